// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Vantoric.h"
#include "menus/ProductRow.h"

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
// writes no box; the window owns it and all it works on, the product row it shows included.
class ProductMenus final : public QObject
{
public:
    struct Controls
    {
        QWidget *window = nullptr;
        std::array<QLineEdit *, ComponentCount> product{}; // the boxes a pointer's menu offers
        QGroupBox *productFrame = nullptr;  // a right click on a disabled product box reaches it
        std::vector<QLineEdit *> editBoxes; // their edit menus carry the product entries
        // The operand boxes, read again for the exact copy.
        std::array<QLineEdit *, ComponentCount> first{}, second{};
    };

    // `row`: what the product boxes show, kept up to date by the window; `numbers`: the format
    // the window reads its operands in.
    ProductMenus(const Controls &controls, const ProductRow &row, const NumberFormat &numbers,
                 Announcer &announcer, QClipboard &clipboard);

    // What the product row now shows, each component named and as its box holds it.
    void announceProduct();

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
    void copyExactProduct();
    Operand operandIn(const std::array<QLineEdit *, ComponentCount> &boxes) const;
    void copyComponent(int k);

    const Controls controls;
    const ProductRow &row;
    const NumberFormat &numbers;
    Announcer &announcer;
    QClipboard &clipboard;
    QAction *copyProductAction = nullptr;
};

} // namespace qorvel
