// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1.h"

#include "form/AccessKeys.h"
#include "form/Announcer.h"
#include "form/Controls.h"
#include "form/FormBuilder.h"
#include "menus/ProductMenus.h"
#include "menus/Speech.h"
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

#include <functional>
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
    announcer->setShownBy(Frame3); // copies and undos show by the product row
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
    offerAccessKeys();
    offerZeroOneKey();
    offerProductPaste();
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
}

// Alt+letter on every button and option, pressed as a click would (an option takes the focus
// too); each control's tooltip and description say its keys.
void Form1::offerAccessKeys()
{
    auto *keys = new AccessKeys(this);
    const auto give = [keys](QAbstractButton *button, QChar letter, const QString &more,
                             std::function<void()> press) {
        keys->add(button, letter, std::move(press));
        const QString key = AccessKeys::keyText(button);
        button->setToolTip(more.isEmpty() ? key : key + u"; "_s + more);
        button->setAccessibleDescription(u"Access key "_s + key
                                         + (more.isEmpty() ? u"."_s : u". "_s + more + u'.'));
    };
    const auto clicks = [](QAbstractButton *button) { return [button] { button->click(); }; };
    const auto selects = [](QAbstractButton *button) {
        return [button] {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        };
    };
    const QString undoable = u"Ctrl+Z takes it back"_s;
    give(Command1, u'M', u"Ctrl+Enter from anywhere; Ctrl+Shift+P speaks the product again"_s,
         clicks(Command1));
    give(Command2, u'L', undoable, clicks(Command2));
    give(Command3, u'C', undoable, clicks(Command3));
    give(Command4, u'R', undoable, clicks(Command4));
    give(Command5, u'B', QString(), clicks(Command5));
    give(Option1[0], u'N', undoable, selects(Option1[0]));
    give(Option1[1], u'A', undoable, selects(Option1[1]));
    give(Check1, u'0',
         u"while checked, a double click or Ctrl+T in an operand box flips it between 0 and 1"_s,
         [this] {
             Check1->click();
             announcer->announce(Check1->isChecked() ? u"0/1 toggle on"_s : u"0/1 toggle off"_s);
         });
}

// Ctrl+T flips the focused operand box as the 0/1 double click does; where it cannot, it says
// why.
void Form1::offerZeroOneKey()
{
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            [this] {
                for (const OperandBoxes *boxes : {&Text1, &Text2})
                    for (int k = 0; k < ComponentCount; ++k)
                        if ((*boxes)[k]->hasFocus()) {
                            flipByKey(*boxes, qint16(k));
                            return;
                        }
                announcer->announce(u"The 0/1 flip works in an operand box"_s);
            });
}

void Form1::flipByKey(const OperandBoxes &boxes, qint16 index)
{
    if (!Option1[0]->isChecked()) {
        announcer->announce(u"No 0/1 flip in the Alphabetic mode"_s);
        return;
    }
    if (Check1->checkState() != Qt::Checked) {
        announcer->announce(u"The 0/1 toggle is off"_s);
        return;
    }
    if (!textToDouble(boxes[index]->text(), numbers)) {
        announcer->announce(u"No number to flip"_s);
        return;
    }
    toggleZeroOne(boxes, index);
    // Selected, as on Tab: the next key typed replaces it, and a screen reader, finding the new
    // text selected where the old one was, reads it.
    boxes[index]->selectAll();
}

// Ctrl+Z, where the focused box has no typing of its own to undo, takes back the window's
// steps one at a time: a stray arrow key on the options must not lose eight numbers.
void Form1::offerUndo()
{
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &Form1::undo);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &Form1::redo);
    for (int k = 0; k < ComponentCount; ++k)
        for (TextBox *box : {Text1[k], Text2[k]})
            // The box's own undo says what it brought back, as the window's does.
            connect(box, &TextBox::typingUndone, this, [this, box](bool redone) {
                announcer->announceAndShow((redone ? u"Typing redone: "_s : u"Typing undone: "_s)
                                           + spokenText(box->text()));
            });
}

QString Form1::spokenText(const QString &text) const
{
    return text.isEmpty() ? u"empty"_s : spokenSymbol(text, numbers);
}

WindowState Form1::state() const
{
    return {operandOf(Text1), operandOf(Text2), product, Option1[0]->isChecked(),
            Check1->isChecked()};
}

void Form1::restore(const WindowState &state)
{
    restoring = true; // the mode comes back with the operands, not refilled
    Option1[state.numeric ? 0 : 1]->setChecked(true);
    restoring = false;
    Check1->setVisible(state.numeric);
    Check1->setChecked(state.zeroOneChecked);
    for (int k = 0; k < ComponentCount; ++k) {
        write(Text1[k], state.first[k]);
        write(Text2[k], state.second[k]);
    }
    showProduct(state.product);
}

void Form1::recordStep(const WindowState &before) { history.record(before, state()); }

void Form1::undo()
{
    const bool numeric = Option1[0]->isChecked();
    const UndoHistory::Outcome outcome = history.undo(state());
    announceRestored(outcome, numeric, false);
}

void Form1::redo()
{
    const bool numeric = Option1[0]->isChecked();
    const UndoHistory::Outcome outcome = history.redo(state());
    announceRestored(outcome, numeric, true);
}

// Said first, then done: the boxes' reports of their new texts, which a screen reader has to
// look at before it speaks, come after the announcement (as for every window step).
void Form1::announceRestored(const UndoHistory::Outcome &outcome, bool numericBefore, bool redone)
{
    if (const auto *refusal = std::get_if<UndoHistory::Refusal>(&outcome)) {
        switch (*refusal) {
        case UndoHistory::Refusal::NothingToUndo:
            announcer->announceAndShow(u"Nothing to undo"_s);
            break;
        case UndoHistory::Refusal::NothingToRedo:
            announcer->announceAndShow(u"Nothing to redo"_s);
            break;
        case UndoHistory::Refusal::TypedSince:
            announcer->announceAndShow(redone ? u"Nothing to redo: an operand was typed in since"_s
                                              : u"Undo the typing in its box first"_s);
            break;
        }
        return;
    }
    const WindowState &state = std::get<WindowState>(outcome);
    const QString mode = state.numeric == numericBefore ? QString()
                         : state.numeric                ? u"Numeric mode, "_s
                                                        : u"Alphabetic mode, "_s;
    announcer->announceAndShow((redone ? u"Redone: "_s : u"Undone: "_s) + mode
                               + u"operands and product restored"_s);
    restore(state);
}

// A copied product row (four tab-separated components) pasted into an operand box fills that
// operand's four boxes, as one step.
void Form1::offerProductPaste()
{
    for (const OperandBoxes *boxes : {&Text1, &Text2})
        for (TextBox *box : *boxes)
            box->setPasteTaker(
                [this, boxes](const QString &text) { return pasteProduct(*boxes, text); });
}

bool Form1::pasteProduct(const OperandBoxes &boxes, const QString &text)
{
    QString row = text;
    if (row.endsWith(u'\n')) // as a spreadsheet copies a row
        row.chop(row.endsWith(u"\r\n"_s) ? 2 : 1);
    const QStringList components = row.split(u'\t');
    if (components.size() != ComponentCount)
        return false;
    const WindowState before = state();
    QStringList spoken;
    for (int k = 0; k < ComponentCount; ++k) {
        spoken << u"%1 is %2"_s.arg(spokenComponentName(k), spokenText(components[k]));
        write(boxes[k], components[k]);
    }
    recordStep(before);
    announcer->announce(u"Pasted into Vantoric %1: "_s.arg(&boxes == &Text1 ? 1 : 2)
                        + spoken.join(u", "_s));
    return true;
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
        // A formula is spoken from its terms, so the factors of each are kept with it.
        std::optional<ProductResult> spoken;
        if (mode == EntryMode::Alphabetic)
            spoken = spokenFormulas(first, second, numbers);
        showProduct(
            ProductRow(std::move(*made), std::move(first), std::move(second), std::move(spoken)));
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
    const WindowState before = state();
    announcer->announce(u"Both operands set to 0, product emptied"_s);
    clearOperands({&Text1, &Text2});
    recordStep(before);
}

void Form1::Command3_Click()
{
    const WindowState before = state();
    announcer->announce(u"Vantoric 1 set to 0, product emptied"_s);
    clearOperands({&Text1});
    recordStep(before);
}

void Form1::Command4_Click()
{
    const WindowState before = state();
    announcer->announce(u"Vantoric 2 set to 0, product emptied"_s);
    clearOperands({&Text2});
    recordStep(before);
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
    WindowState before = state();
    before.numeric = !numeric; // the option is already the new one
    const auto spoken = [this](const QString(&symbols)[ComponentCount]) {
        QStringList words;
        for (const QString &symbol : symbols)
            words << spokenSymbol(symbol, numbers);
        return words.join(u", "_s);
    };
    announcer->announce(numeric ? u"Numeric: operands set to 0"_s
                                : u"Alphabetic: operands set to "_s + spoken(AlphabeticFirst)
                                      + u" and "_s + spoken(AlphabeticSecond));
    Check1->setVisible(numeric);
    for (int k = 0; k < ComponentCount; ++k)
        write(Text1[k], numeric ? zeroText() : AlphabeticFirst[k]);
    for (int k = 0; k < ComponentCount; ++k)
        write(Text2[k], numeric ? zeroText() : AlphabeticSecond[k]);
    recordStep(before);
}

// A text that is no number is left as it is: there is nothing to toggle.
void Form1::toggleZeroOne(const OperandBoxes &boxes, qint16 index)
{
    if (!Option1[0]->isChecked() || Check1->checkState() != Qt::Checked)
        return;
    TextBox *box = boxes[index];
    if (const auto value = textToDouble(box->text(), numbers)) {
        const WindowState before = state();
        write(box, QString::number(*value == 0 ? 1 : 0));
        recordStep(before);
    }
}

void Form1::Text1_DblClick(qint16 index) { toggleZeroOne(Text1, index); }

void Form1::Text2_DblClick(qint16 index) { toggleZeroOne(Text2, index); }

void Form1::txtInternetURL_Click()
{
    const QString address = txtInternetURL->text();
    announcer->announce(address.trimmed().isEmpty() ? u"Opening an empty address"_s
                                                    : u"Opening "_s + address);
    constexpr int ShowNormal = 1;
    const qint32 result = services.shellExecute(winId(), u"open"_s, txtInternetURL->text(), u"1"_s,
                                                u"1"_s, ShowNormal);
    if (result >= 0 && result <= 32)
        services.showMessage(this, u"Error executing command"_s, std::nullopt);
}

} // namespace qorvel
