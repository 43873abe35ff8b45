// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QClipboard;
class QGroupBox;
class QLineEdit;
class QMenu;
class QWidget;

namespace qorvel {

class Announcer;

// The product's menus, copies and announcement over a window's controls: the menu on the
// product row, the Menu key's and Shift+F10's menu wherever the focus is, the text boxes' edit
// menus carrying the product entries, Ctrl+Shift+C and Ctrl+Shift+P. It adds no control and
// writes no box but the product's doubles; the window owns it and all it works on.
class ProductMenus final : public QObject
{
public:
    struct Controls
    {
        QWidget *window = nullptr;
        std::array<QLineEdit *, ComponentCount> product{}; // copied and announced
        QGroupBox *productFrame = nullptr;  // a right click on a disabled product box reaches it
        std::vector<QLineEdit *> editBoxes; // their edit menus carry the product entries
    };

    ProductMenus(const Controls &controls, Announcer &announcer, QClipboard &clipboard);

    // What the product row now shows, each component named and as its box shows it.
    void announceProduct();
    // The doubles of the numeric product the row shows, for plain copies; none while it shows
    // no numeric product. The window sets them whenever it writes the row.
    std::optional<Components> plainProduct() const;
    void setPlainProduct(const std::optional<Components> &product);
    // The spoken forms of the symbolic product the row shows (Speech's spokenFormulas); none
    // while it shows no symbolic product. The window sets them whenever it writes the row.
    std::optional<ProductResult> spokenFormulas() const;
    void setSpokenFormulas(const std::optional<ProductResult> &spoken);

private:
    void offerProductCopies();
    void offerKeyboardPaths();
    void addProductEntries(QMenu *menu, const std::vector<int> &components);
    void showProductMenu(const QPoint &position);
    void showKeyboardMenu();
    void showEditMenu(QLineEdit *box, std::optional<QPoint> position = std::nullopt);
    void popUpFromKeyboard(QMenu *menu);
    void copyProduct();
    void copyPlainProduct();
    void copyComponent(int k);
    bool rowIsEmpty() const;

    const Controls controls;
    Announcer &announcer;
    QClipboard &clipboard;
    QAction *copyProductAction = nullptr;
};

} // namespace qorvel
