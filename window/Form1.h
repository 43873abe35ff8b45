// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PlatformServices.h"
#include "core/Vantoric.h"
#include "menus/ProductRow.h"

#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qorvel {

class Announcer;
class DisplayBox;
class LinkBox;
class ProductMenus;
class TextBox;

// The calculator's one window. All of its state lives in its controls.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // `numbers`: the regional settings numbers are read and written in.
    explicit Form1(PlatformServices &services, const NumberFormat &numbers = NumberFormat::system(),
                   QWidget *parent = nullptr);

private slots:
    // The nine handlers, each connected once to its control (connectHandlers).
    void Command1_Click();             // Multiply
    void Command2_Click();             // Clear All
    void Command3_Click();             // Clear, Vantoric 1
    void Command4_Click();             // Clear, Vantoric 2
    void Command5_Click();             // About ...: shows or hides the notice
    void Option1_Click(qint16 index);  // Numeric (0) or Alphabetic (1) selected
    void Text1_DblClick(qint16 index); // 0/1 toggle in Vantoric 1
    void Text2_DblClick(qint16 index); // 0/1 toggle in Vantoric 2
    void txtInternetURL_Click();       // the web address opened

private:
    using OperandBoxes = std::array<TextBox *, ComponentCount>;

    void findControls(const QHash<QString, QWidget *> &byName);
    void connectHandlers();
    void keepSelectedOptionAsTabStop();
    void centreOnScreen();
    void offerMultiplyKeys();
    void offerUndo();
    void keepUndoStep(bool numericBefore);
    void undo();
    void showProduct(const ProductRow &row);
    void focusTheBoxOf(const ProductFailure &failure);

    void clearOperands(std::initializer_list<const OperandBoxes *> operands);
    void toggleZeroOne(const OperandBoxes &boxes, qint16 index);
    static Operand operandOf(const OperandBoxes &boxes);

    // What the last mode switch, Clear or Clear All replaced; dropped once an operand is edited,
    // so an undo never takes back what was typed after it.
    struct UndoStep
    {
        Operand first, second;
        ProductRow product;
        bool numeric;
    };
    std::optional<UndoStep> undoStep;
    bool restoring = false;

    PlatformServices &services;
    const NumberFormat &numbers;
    OperandBoxes Text1{};
    OperandBoxes Text2{};
    std::array<DisplayBox *, ComponentCount> Text3{};
    ProductRow product; // what Text3 shows, texts and doubles together
    QGroupBox *Frame3 = nullptr;
    Announcer *announcer = nullptr;
    ProductMenus *menus = nullptr; // the product's menus, copies and announcement
    std::array<QRadioButton *, 2> Option1{};
    QButtonGroup *option1Group = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label2 = nullptr;
    LinkBox *txtInternetURL = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
};

} // namespace qorvel
