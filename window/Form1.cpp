// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1.h"

#include "form/Announcer.h"
#include "form/Controls.h"
#include "form/FormBuilder.h"
#include "menus/ProductMenus.h"
#include "window/Form1Description.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <utility>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

// A handler must never meet a missing control: a table that lacks one, or gives it another
// kind, stops the program at start in every build.
template <typename T>
T *control(const QHash<QString, QWidget *> &byName, const QString &name)
{
    auto *widget = qobject_cast<T *>(byName.value(name));
    if (!widget)
        qFatal("Form1: the form has no control %s of the kind its handlers use", qPrintable(name));
    return widget;
}

QString element(const char *array, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1StringView(array)).arg(index);
}

// Shows a text from its start, sign first, whatever the box's width: QLineEdit keeps its
// cursor, and so its view, at the end of a text set from code.
void write(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

// The product boxes show the whole text on hover too; a tooltip of a huge symbolic formula
// would take seconds to lay out, so very long texts are cut there (copying gives them whole).
void writeProduct(DisplayBox *box, const QString &text, bool isNumber)
{
    constexpr qsizetype LongestToolTip = 1000;
    constexpr qsizetype LongestPlainToolTip = 80; // longer ones wrap, as rich text does
    if (isNumber)
        box->showNumber(text);
    else
        box->setText(text);
    box->setCursorPosition(0);
    const QString tip =
        text.size() <= LongestToolTip ? text : text.left(LongestToolTip) + u'\u2026';
    box->setToolTip(tip.size() <= LongestPlainToolTip ? tip
                                                      : u"<p>"_s + tip.toHtmlEscaped() + u"</p>"_s);
}

const QString AlphabeticFirst[ComponentCount] = {u"a"_s, u"b"_s, u"c"_s, u"d"_s};
const QString AlphabeticSecond[ComponentCount] = {u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};

} // namespace

Form1::Form1(PlatformServices &platformServices, const NumberFormat &numberFormat, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , services(platformServices)
    , numbers(numberFormat)
{
    findControls(buildForm(this, form1Window(), form1Controls()));
    connectHandlers();
    keepSelectedOptionAsTabStop();
    announcer = new Announcer(this);
    // The operands' and the address's edit menus carry the product entries too.
    const ProductMenus::Controls menuControls{.window = this,
                                              .product = {Text3[0], Text3[1], Text3[2], Text3[3]},
                                              .productFrame = Frame3,
                                              .editBoxes = {Text1[0], Text1[1], Text1[2], Text1[3],
                                                            Text2[0], Text2[1], Text2[2], Text2[3],
                                                            txtInternetURL},
                                              .first = {Text1[0], Text1[1], Text1[2], Text1[3]},
                                              .second = {Text2[0], Text2[1], Text2[2], Text2[3]}};
    menus =
        new ProductMenus(menuControls, product, numbers, *announcer, *QGuiApplication::clipboard());
    offerMultiplyKeys();
    offerUndo();
    centreOnScreen();
    Text1[0]->setFocus();
}

void Form1::findControls(const QHash<QString, QWidget *> &byName)
{
    for (int k = 0; k < ComponentCount; ++k) {
        Text1[k] = control<TextBox>(byName, element("Text1", k));
        Text2[k] = control<TextBox>(byName, element("Text2", k));
        Text3[k] = control<DisplayBox>(byName, element("Text3", k));
        Text3[k]->setNumberFormat(&numbers); // a cut number still says that number
    }
    option1Group = new QButtonGroup(this);
    for (int index = 0; index < 2; ++index) {
        Option1[index] = control<QRadioButton>(byName, element("Option1", index));
        option1Group->addButton(Option1[index], index);
    }
    Option1[0]->parentWidget()->setAccessibleName(u"Entry mode"_s); // their group
    // Each component label names its box for a screen reader ("labelled by").
    for (int k = 0; k < ComponentCount; ++k) {
        control<QLabel>(byName, element("Label1", k))->setBuddy(Text1[k]);
        control<QLabel>(byName, element("Label1", 4 + k))->setBuddy(Text2[k]);
        control<QLabel>(byName, element("Label1", 8 + k))->setBuddy(Text3[k]);
    }
    Frame3 = control<QGroupBox>(byName, u"Frame3"_s);
    Check1 = control<QCheckBox>(byName, u"Check1"_s);
    Label2 = control<QLabel>(byName, u"Label2"_s);
    txtInternetURL = control<LinkBox>(byName, u"txtInternetURL"_s);
    Command1 = control<QPushButton>(byName, u"Command1"_s);
    Command2 = control<QPushButton>(byName, u"Command2"_s);
    Command3 = control<QPushButton>(byName, u"Command3"_s);
    Command4 = control<QPushButton>(byName, u"Command4"_s);
    Command5 = control<QPushButton>(byName, u"Command5"_s);
}

void Form1::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    // Only a change of selection is a mode switch: a stray click on the selected option
    // must not wipe what the user typed.
    connect(option1Group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        keepSelectedOptionAsTabStop();
        if (checked && !restoring)
            Option1_Click(qint16(id));
    });
    for (int k = 0; k < ComponentCount; ++k) {
        connect(Text1[k], &TextBox::doubleClicked, this, [this, k] { Text1_DblClick(qint16(k)); });
        connect(Text2[k], &TextBox::doubleClicked, this, [this, k] { Text2_DblClick(qint16(k)); });
    }
    connect(txtInternetURL, &LinkBox::clicked, this, &Form1::txtInternetURL_Click);
}

// The two options are one Tab stop, the selected one; Qt alone would stop at the one that
// last had the focus. The arrow keys still move the selection between them.
void Form1::keepSelectedOptionAsTabStop()
{
    for (QRadioButton *option : Option1)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Multiply from anywhere; Enter alone still presses only a focused button.
void Form1::offerMultiplyKeys()
{
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))})
        connect(new QShortcut(keys, this), &QShortcut::activated, Command1, &QPushButton::click);
    Command1->setAccessibleDescription(
        u"Shortcut: Ctrl+Enter. Ctrl+Shift+P speaks the product again."_s);
}

// Ctrl+Z, where the focused box has no typing of its own to undo, takes back one mode switch,
// Clear or Clear All: a stray arrow key on the options must not lose eight numbers.
void Form1::offerUndo()
{
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &Form1::undo);
    for (int k = 0; k < ComponentCount; ++k)
        for (TextBox *box : {Text1[k], Text2[k]})
            connect(box, &QLineEdit::textEdited, this, [this] { undoStep.reset(); });
}

void Form1::keepUndoStep(bool numericBefore)
{
    undoStep = UndoStep{operandOf(Text1), operandOf(Text2), product, numericBefore};
}

void Form1::undo()
{
    if (!undoStep) {
        announcer->announce(u"Nothing to undo"_s);
        return;
    }
    const UndoStep step = *std::exchange(undoStep, std::nullopt);
    const bool modeChanges = step.numeric != Option1[0]->isChecked();
    restoring = true; // the mode comes back with the operands, not refilled
    Option1[step.numeric ? 0 : 1]->setChecked(true);
    restoring = false;
    Check1->setVisible(step.numeric);
    for (int k = 0; k < ComponentCount; ++k) {
        write(Text1[k], step.first[k]);
        write(Text2[k], step.second[k]);
    }
    showProduct(step.product);
    const QString mode = !modeChanges   ? QString()
                         : step.numeric ? u"Numeric mode, "_s
                                        : u"Alphabetic mode, "_s;
    announcer->announce(u"Undone: "_s + mode + u"operands and product restored"_s);
}

void Form1::centreOnScreen()
{
    if (const QScreen *screen = this->screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
}

Operand Form1::operandOf(const OperandBoxes &boxes)
{
    Operand operand;
    for (int k = 0; k < ComponentCount; ++k)
        operand[k] = boxes[k]->text();
    return operand;
}

void Form1::Command1_Click()
{
    const EntryMode mode = Option1[0]->isChecked() ? EntryMode::Numeric : EntryMode::Alphabetic;
    Operand first = operandOf(Text1), second = operandOf(Text2);
    ProductOutcome outcome = MultiplyOperands(mode, first, second, numbers);
    if (auto *made = std::get_if<Product>(&outcome)) {
        showProduct(ProductRow(std::move(*made), std::move(first), std::move(second)));
        menus->announceProduct();
        return;
    }
    services.showMessage(this, u"Invalid entry"_s, u"Error"_s);
    focusTheBoxOf(std::get<ProductFailure>(outcome));
}

void Form1::showProduct(const ProductRow &row)
{
    product = row;
    for (int k = 0; k < ComponentCount; ++k)
        writeProduct(Text3[k], row.text(k), row.holdsNumbers());
}

// After "Invalid entry", the focus goes to the first component that is no number, its text
// selected to be typed over, so the user hears which one it is; a product too large leaves the
// focus where it was.
void Form1::focusTheBoxOf(const ProductFailure &failure)
{
    if (failure.cause != ProductFailure::Cause::NoNumber)
        return;
    TextBox *box = (failure.operand == 0 ? Text1 : Text2)[failure.component];
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void Form1::clearOperands(std::initializer_list<const OperandBoxes *> operands)
{
    product = ProductRow();
    for (int k = 0; k < ComponentCount; ++k) {
        for (const OperandBoxes *boxes : operands)
            write((*boxes)[k], zeroText());
        writeProduct(Text3[k], QString(), false);
    }
}

void Form1::Command2_Click()
{
    keepUndoStep(Option1[0]->isChecked());
    clearOperands({&Text1, &Text2});
    announcer->announce(u"Both operands set to 0, product emptied"_s);
}

void Form1::Command3_Click()
{
    keepUndoStep(Option1[0]->isChecked());
    clearOperands({&Text1});
    announcer->announce(u"Vantoric 1 set to 0, product emptied"_s);
}

void Form1::Command4_Click()
{
    keepUndoStep(Option1[0]->isChecked());
    clearOperands({&Text2});
    announcer->announce(u"Vantoric 2 set to 0, product emptied"_s);
}

void Form1::Command5_Click()
{
    Label2->setVisible(Label2->isHidden());
    // The whole sentence: the box shows it shortened, in words a listener could mishear.
    announcer->announce(Label2->isVisible() ? u"Notice shown: "_s + Label2->accessibleDescription()
                                            : u"Notice hidden"_s);
}

void Form1::Option1_Click(qint16 index)
{
    const bool numeric = index == 0;
    keepUndoStep(!numeric);
    Check1->setVisible(numeric);
    for (int k = 0; k < ComponentCount; ++k)
        write(Text1[k], numeric ? zeroText() : AlphabeticFirst[k]);
    for (int k = 0; k < ComponentCount; ++k)
        write(Text2[k], numeric ? zeroText() : AlphabeticSecond[k]);
    announcer->announce(numeric ? u"Numeric: operands set to 0"_s
                                : u"Alphabetic: operands set to a, b, c, d and a', b', c', d'"_s);
}

// A text that is no number is left as it is: there is nothing to toggle.
void Form1::toggleZeroOne(const OperandBoxes &boxes, qint16 index)
{
    if (!Option1[0]->isChecked() || Check1->checkState() != Qt::Checked)
        return;
    TextBox *box = boxes[index];
    if (const auto value = textToDouble(box->text(), numbers)) {
        write(box, QString::number(*value == 0 ? 1 : 0));
        undoStep.reset();
    }
}

void Form1::Text1_DblClick(qint16 index) { toggleZeroOne(Text1, index); }

void Form1::Text2_DblClick(qint16 index) { toggleZeroOne(Text2, index); }

void Form1::txtInternetURL_Click()
{
    constexpr int ShowNormal = 1;
    const qint32 result = services.shellExecute(winId(), u"open"_s, txtInternetURL->text(), u"1"_s,
                                                u"1"_s, ShowNormal);
    if (result >= 0 && result <= 32)
        services.showMessage(this, u"Error executing command"_s, std::nullopt);
}

} // namespace qorvel
