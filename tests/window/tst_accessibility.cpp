// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen-reader or keyboard-only user meets: announcements that leave the focus where it
// is, the product readable again, one step of undo, the focus led to a box that is no number,
// the product menu from the keyboard, Ctrl+Enter for Multiply, names that can be told apart.
// Runs offscreen in the suite and on X11 with the AT-SPI bus (scripts/check-accessibility);
// whether a screen reader really speaks the announcements is scripts/check-speech's to show.
#include "WindowFixture.h"

#include "form/Announcer.h"
#include "form/Controls.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Product1To8 = u"Product: 1 is -16, 1 tilde is -20, i is 22, i tilde is 40"_s;

// What screen readers are told of the announcer: its name, through its accessible interface,
// each time it appears as a notification. A notification is spoken when it appears, so an
// announcement needs it hidden, renamed and shown: a name changed while it shows, or an empty
// one, is silent. Qt tells the bridge of the appearance as it sends the widget its show event,
// and the offscreen platform has no bridge, so the show event stands for it here.
class AnnouncerEvents final : public QObject
{
public:
    QStringList appeared;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            const QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            appeared << (shown && shown->role() == QAccessible::Notification
                             ? shown->text(QAccessible::Name)
                             : u"<not a notification>"_s);
        }
        return false;
    }
};

} // namespace

class TestAccessibility : public WindowTest
{
    Q_OBJECT

    std::unique_ptr<AnnouncerEvents> announcerEvents;

    // The announcements screen readers were told of since the last call.
    QStringList announcements() { return std::exchange(announcerEvents->appeared, {}); }
    void forgetAnnouncements() { announcerEvents->appeared.clear(); }

    // Every box and option of both operands and the product row, and which mode is chosen.
    QStringList everything() const
    {
        return w.texts("Text1") + w.texts("Text2") + w.texts("Text3")
               << (w.find<QRadioButton>(u"Option1_0"_s)->isChecked() ? u"Numeric"_s
                                                                     : u"Alphabetic"_s);
    }

    void multiply1To8()
    {
        w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
        QTest::keyClick(w.box("Text1", 0), Qt::Key_Return, Qt::ControlModifier);
        forgetAnnouncements();
    }

    // Shift+F10 as a key; the Menu key as what the desktop makes of it, a keyboard context
    // menu event for the focused control (the offscreen platform has no Menu key of its own;
    // scripts/check-accessibility presses the real one on X11).
    QMenu *openMenu(QWidget *from, const QKeySequence &keys)
    {
        from->setFocus();
        if (keys == QKeySequence(Qt::Key_Menu)) {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                      from->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(from, &menuKey);
        } else {
            QTest::keySequence(from->window()->windowHandle(), keys);
        }
        // Only a menu with its first entry active (on X11 once the window's activation is
        // reported) is open for the keyboard.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu && QTest::qWaitFor([menu] { return menu->activeAction() != nullptr; })
                   ? menu
                   : nullptr;
    }
    static QStringList entries(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }
    // Keys pressed as the user presses them: on the focused control, one after the other.
    static void press(const QKeySequence &keys)
    {
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(QApplication::focusWidget(), keys[i].key(),
                            keys[i].keyboardModifiers());
    }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        auto *announcer = w.form->findChild<qorvel::Announcer *>();
        QVERIFY(announcer);
        announcerEvents = std::make_unique<AnnouncerEvents>();
        announcer->installEventFilter(announcerEvents.get());
    }
    void cleanup()
    {
        closeWindow();
        announcerEvents.reset();
    }

    void actionsAreAnnounced_data();
    void actionsAreAnnounced();
    void failureIsTheMessageBoxsToTell();
    void productBoxesGiveTheirWholeText();
    void undoRestoresWhatARefillReplaced_data();
    void undoRestoresWhatARefillReplaced();
    void undoInABoxUndoesItsTypingFirst();
    void invalidEntryLeadsToTheBox_data();
    void invalidEntryLeadsToTheBox();
    void tabSelectsOnceTheFocusIsReported();
    void ctrlEnterMultipliesFromAnOperandBox_data();
    void ctrlEnterMultipliesFromAnOperandBox();
    void productMenuFromTheKeyboard_data();
    void productMenuFromTheKeyboard();
    void keyboardEntriesCopy();
    void boxesAreNamedAndLabelled_data();
    void boxesAreNamedAndLabelled();
    void boxNamesDifferWithoutPunctuation();
    void positionsAreWhereControlsAreDrawn_data();
    void positionsAreWhereControlsAreDrawn();
    void menuEntriesAreWhereTheyAreDrawn_data();
    void menuEntriesAreWhereTheyAreDrawn();
};

// From the control with the focus, the keys a user presses, and what the screen reader is told:
// once per action, with the focus left where it was (an arrow key moves it between the options).
void TestAccessibility::actionsAreAnnounced_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("announcements");
    const QKeySequence space(Qt::Key_Space);
    QTest::newRow("Ctrl+Enter") << u"Text2_3"_s << QKeySequence(Qt::CTRL | Qt::Key_Return)
                                << QStringList{Product1To8};
    QTest::newRow("Multiply") << u"Command1"_s << space << QStringList{Product1To8};
    QTest::newRow("Clear 1") << u"Command3"_s << space
                             << QStringList{u"Vantoric 1 set to 0, product emptied"_s};
    QTest::newRow("Clear 2") << u"Command4"_s << space
                             << QStringList{u"Vantoric 2 set to 0, product emptied"_s};
    QTest::newRow("Clear All") << u"Command2"_s << space
                               << QStringList{u"Both operands set to 0, product emptied"_s};
    QTest::newRow("modes") << u"Option1_0"_s << QKeySequence(Qt::Key_Right, Qt::Key_Left)
                           << QStringList{
                                  u"Alphabetic: operands set to a, b, c, d and a', b', c', d'"_s,
                                  u"Numeric: operands set to 0"_s};
    QTest::newRow("About twice")
        << u"Command5"_s << QKeySequence(Qt::Key_Space, Qt::Key_Space)
        << QStringList{u"Notice shown: Qorvel Calc version %1 is copyright \u00A9 2026 Qorvel and "
                       "free software under the GNU General Public License, version 3 or later, "
                       "with no warranty."_s.arg(QCoreApplication::applicationVersion()),
                       u"Notice hidden"_s};
    QTest::newRow("copy") << u"Text1_2"_s << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)
                          << QStringList{u"Product copied"_s};
    QTest::newRow("repeat key") << u"Command2"_s << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)
                                << QStringList{Product1To8};
    QTest::newRow("undo, none kept")
        << u"Command2"_s << QKeySequence(Qt::CTRL | Qt::Key_Z) << QStringList{u"Nothing to undo"_s};
    QTest::newRow("Clear All, undo")
        << u"Command2"_s << QKeySequence(QKeyCombination(Qt::Key_Space), Qt::CTRL | Qt::Key_Z)
        << QStringList{u"Both operands set to 0, product emptied"_s,
                       u"Undone: operands and product restored"_s};
    QTest::newRow("mode, undo")
        << u"Option1_0"_s << QKeySequence(QKeyCombination(Qt::Key_Right), Qt::CTRL | Qt::Key_Z)
        << QStringList{u"Alphabetic: operands set to a, b, c, d and a', b', c', d'"_s,
                       u"Undone: Numeric mode, operands and product restored"_s};
}

void TestAccessibility::actionsAreAnnounced()
{
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, announcements);
    multiply1To8();
    QWidget *control = w.find(from);
    control->setFocus();
    press(keys);
    QCOMPARE(this->announcements(), announcements);
    if (!from.startsWith(u"Option1"_s))
        QCOMPARE(QApplication::focusWidget(), control);
}

// A failure is the message box's to tell; nothing else is announced.
void TestAccessibility::failureIsTheMessageBoxsToTell()
{
    w.type(w.box("Text1", 0), u"a"_s);
    forgetAnnouncements();
    w.click(u"Command1"_s);
    QCOMPARE(w.services.messages.size(), 1);
    QCOMPARE(announcements(), QStringList());
}

// A product cut in its box is whole for a screen reader: its value and its text interface.
void TestAccessibility::productBoxesGiveTheirWholeText()
{
    w.typeOperands({u"123456789.123"_s, u"1"_s, u"1"_s, u"0"_s},
                   {u"987654321.987"_s, u"1"_s, u"0"_s, u"0"_s});
    QTest::keyClick(w.box("Text1", 0), Qt::Key_Return, Qt::ControlModifier);
    auto *box = w.find<qorvel::DisplayBox>(u"Text3_0"_s);
    const QString whole = box->text();
    QVERIFY2(whole.startsWith(u"1.21932631355969"_s), qPrintable(whole));
    QVERIFY2(box->shownText(box->width()).contains(u'\u2026'), "the test needs a cut product");
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface *text = object->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), whole.size());
    QCOMPARE(text->text(0, text->characterCount()), whole);
    QCOMPARE(object->text(QAccessible::Value), whole);
    QVERIFY(object->state().readOnly);
    QVERIFY(!object->state().editable);
    QVERIFY(!object->editableTextInterface());
    QVERIFY(box->rect().translated(box->mapToGlobal(QPoint())).contains(text->characterRect(0)));
    QCOMPARE(w.find<qorvel::DisplayBox>(u"Text3_1"_s)->text(), u"1"_s);
}

void TestAccessibility::undoRestoresWhatARefillReplaced_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("undoFrom");
    const QKeySequence space(Qt::Key_Space);
    QTest::newRow("Clear 1, undo on the button") << u"Command3"_s << space << u"Command3"_s;
    QTest::newRow("Clear 2, undo in a cleared box") << u"Command4"_s << space << u"Text2_1"_s;
    QTest::newRow("Clear All, undo in the link box")
        << u"Command2"_s << space << u"txtInternetURL"_s;
    QTest::newRow("mode by a stray arrow")
        << u"Option1_0"_s << QKeySequence(Qt::Key_Right) << u"Option1_1"_s;
    QTest::newRow("mode, then the arrow back")
        << u"Option1_0"_s << QKeySequence(Qt::Key_Right, Qt::Key_Left) << u"Option1_0"_s;
}

// One step back, and no further: a second Ctrl+Z changes nothing.
void TestAccessibility::undoRestoresWhatARefillReplaced()
{
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, undoFrom);
    multiply1To8();
    const QStringList before = everything();
    w.find(from)->setFocus();
    press(keys);
    const QStringList refilled = everything();
    QVERIFY(refilled != before);
    w.find(undoFrom)->setFocus();
    const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
    press(undo);
    const QStringList restored = everything();
    if (keys.count() == 2) { // two refills: undo brings back what the second one replaced
        QCOMPARE(restored.mid(0, 8),
                 (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s}));
        QCOMPARE(restored.mid(8), before.mid(8, 4) << u"Alphabetic"_s);
    } else {
        QCOMPARE(restored, before);
    }
    const QStringList afterOne = everything();
    forgetAnnouncements();
    press(undo);
    QCOMPARE(everything(), afterOne);
    QCOMPARE(announcements(), QStringList{u"Nothing to undo"_s});
}

// Ctrl+Z keeps its meaning in a box with typing of its own; what was typed since a refill is
// never taken back by the refill's undo.
void TestAccessibility::undoInABoxUndoesItsTypingFirst()
{
    multiply1To8();
    w.click(u"Command2"_s);
    QLineEdit *box = w.box("Text1", 1);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, u"9"_s);
    const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
    press(undo);
    QCOMPARE(box->text(), u"0"_s); // the box's own undo
    forgetAnnouncements();
    press(undo);
    QCOMPARE(announcements(), QStringList{u"Nothing to undo"_s});
    QCOMPARE(w.texts("Text1"), QStringList(4, u"0"_s));
}

void TestAccessibility::invalidEntryLeadsToTheBox_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("focus");
    QTest::newRow("a letter") << QStringList{u"1"_s, u"2"_s, u"x"_s, u"4"_s}
                              << QStringList{u"5"_s, u"6"_s, u"7"_s, u"8"_s} << u"Text1_2"_s;
    QTest::newRow("the first of two")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u""_s} << QStringList{u"?"_s, u"6"_s, u"7"_s, u"8"_s}
        << u"Text1_3"_s;
    QTest::newRow("in Vantoric 2")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}
        << QStringList{u"5"_s, u"6"_s, u"7"_s, u"1E400"_s} << u"Text2_3"_s;
    QTest::newRow("too large a product: focus stays")
        << QStringList{u"1E300"_s, u"0"_s, u"0"_s, u"0"_s}
        << QStringList{u"1E300"_s, u"0"_s, u"0"_s, u"0"_s} << u"Command1"_s;
}

void TestAccessibility::invalidEntryLeadsToTheBox()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, focus);
    w.typeOperands(first, second);
    w.find(u"Command1"_s)->setFocus();
    QTest::keyClick(w.find(u"Command1"_s), Qt::Key_Space);
    QCOMPARE(w.services.messages.size(), 1);
    QCOMPARE(w.services.messages.first().prompt, u"Invalid entry"_s);
    QCOMPARE(QApplication::focusWidget(), w.find(focus));
    // The bad text is selected: what the user types next replaces it whole.
    if (auto *box = qobject_cast<QLineEdit *>(w.find(focus))) {
        QTest::keyClicks(box, u"9"_s);
        QCOMPARE(box->text(), u"9"_s);
    }
}

// Tab selects a box's text after the focus has been reported (so a screen reader names the box
// first), yet a key typed at once still replaces the whole text; the box left keeps no visible
// selection behind.
void TestAccessibility::tabSelectsOnceTheFocusIsReported()
{
    QLineEdit *first = w.box("Text1", 0);
    QLineEdit *second = w.box("Text1", 1);
    w.type(second, u"12"_s);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->hasSelectedText(), false); // not yet: the focus is reported first
    QTest::keyClicks(second, u"7"_s);
    QCOMPARE(second->text(), u"7"_s);

    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), first);
    QTRY_VERIFY(first->hasSelectedText());
    QCOMPARE(first->selectedText(), first->text());
}

void TestAccessibility::ctrlEnterMultipliesFromAnOperandBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+keypad Enter")
        << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier);
}

void TestAccessibility::ctrlEnterMultipliesFromAnOperandBox()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    QTest::keyClick(w.box("Text1", 2), Qt::Key(key), modifiers);
    QCOMPARE(w.texts("Text3"), (QStringList{u"-16"_s, u"-20"_s, u"22"_s, u"40"_s}));
    QVERIFY(QAccessible::queryAccessibleInterface(w.find(u"Command1"_s))
                ->text(QAccessible::Description)
                .contains(u"Ctrl+Enter"_s));
}

void TestAccessibility::productMenuFromTheKeyboard_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("editMenu");
    QTest::newRow("button, Shift+F10")
        << u"Command2"_s << QKeySequence(Qt::SHIFT | Qt::Key_F10) << false;
    QTest::newRow("button, Menu key") << u"Command2"_s << QKeySequence(Qt::Key_Menu) << false;
    QTest::newRow("operand, Shift+F10")
        << u"Text1_1"_s << QKeySequence(Qt::SHIFT | Qt::Key_F10) << true;
    QTest::newRow("operand, Menu key") << u"Text1_1"_s << QKeySequence(Qt::Key_Menu) << true;
    QTest::newRow("link, Menu key") << u"txtInternetURL"_s << QKeySequence(Qt::Key_Menu) << true;
}

// The menu starts with the product entries, one per component, a text box's own edit entries
// after them; its first entry is active.
void TestAccessibility::productMenuFromTheKeyboard()
{
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, editMenu);
    QMenu *menu = openMenu(w.find(from), keys);
    QVERIFY(menu);
    const QStringList product{u"Copy product"_s, u"Copy component 1"_s, u"Copy component 1 tilde"_s,
                              u"Copy component i"_s, u"Copy component i tilde"_s};
    const QStringList texts = entries(menu);
    QVERIFY2(texts.mid(0, product.size()) == product, qPrintable(texts.join(u", "_s)));
    QCOMPARE(texts.join(u'\n').remove(u'&').contains(u"Select All"_s), editMenu);
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), product.first());
}

void TestAccessibility::keyboardEntriesCopy()
{
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    w.click(u"Command1"_s);
    QMenu *menu = openMenu(w.find(u"Command2"_s), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QVERIFY(menu);
    forgetAnnouncements();
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(QApplication::clipboard()->text(), u"-16\t-20\t22\t40"_s);
    QCOMPARE(announcements(), QStringList{u"Product copied"_s});

    menu = openMenu(w.find(u"Command2"_s), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(QApplication::clipboard()->text(), u"-20"_s);
    QCOMPARE(announcements(), QStringList{u"Component 1 tilde copied"_s});

    // The last two entries, from the first: the exact copy, then the plain one.
    for (const auto &[ups, copied, announcement] :
         {std::tuple{2, u"-16\t-20\t22\t40"_s, u"Product copied as exact decimals"_s},
          std::tuple{1, u"-16\t-20\t22\t40"_s, u"Product copied as plain numbers"_s}}) {
        QApplication::clipboard()->clear();
        menu = openMenu(w.find(u"Command2"_s), QKeySequence(Qt::SHIFT | Qt::Key_F10));
        QVERIFY(menu);
        for (int up = 0; up < ups; ++up)
            QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QCOMPARE(announcements(), QStringList{announcement});
    }

    QTest::keyClick(w.box("Text1", 0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(announcements(), QStringList{u"Product copied"_s});
}

void TestAccessibility::boxesAreNamedAndLabelled_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelName");
    const QString operands[] = {u"Vantoric 1"_s, u"Vantoric 2"_s, u"Product"_s};
    const QString components[] = {u"1"_s, u"1 tilde"_s, u"i"_s, u"i tilde"_s};
    for (int array = 0; array < 3; ++array)
        for (int k = 0; k < 4; ++k) {
            const QString box = u"Text%1_%2"_s.arg(array + 1).arg(k);
            QTest::newRow(qPrintable(box))
                << box << u"%1, component %2"_s.arg(operands[array], components[k])
                << u"Label1_%1"_s.arg(4 * array + k) << components[k];
        }
}

// Each box by its full name, as a text (the product ones read-only), labelled by its label.
void TestAccessibility::boxesAreNamedAndLabelled()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, labelName);
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(w.find(box));
    QCOMPARE(object->text(QAccessible::Name), name);
    QCOMPARE(object->role(), QAccessible::EditableText);
    QCOMPARE(object->state().readOnly, box.startsWith(u"Text3"_s));
    QCOMPARE(object->state().focusable, !box.startsWith(u"Text3"_s));
    // Its text as one run of attributes: with an empty run Orca leaves the value unsaid.
    QLineEdit *edit = w.find<QLineEdit>(box);
    edit->setText(u"-12.5"_s);
    QAccessibleTextInterface *text = object->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), u"-12.5"_s);
    int start = -1, end = -1;
    text->attributes(2, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 5));
    QObjectList labels; // the component label, and the frame round it by its title
    for (const auto &[other, relation] : object->relations(QAccessible::Label))
        labels << other->object();
    QCOMPARE(labels, (QObjectList{w.find(label), w.find(label)->parentWidget()}));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.find(label))->text(QAccessible::Name),
             labelName);
}

// At the punctuation levels most screen-reader users choose, "~", "'" and "," are not spoken.
void TestAccessibility::boxNamesDifferWithoutPunctuation()
{
    QSet<QString> spoken;
    for (const char *array : {"Text1", "Text2", "Text3"})
        for (int k = 0; k < 4; ++k) {
            QString name =
                QAccessible::queryAccessibleInterface(w.box(array, k))->text(QAccessible::Name);
            name.remove(QRegularExpression(u"[[:punct:]~']"_s));
            spoken.insert(name.simplified());
        }
    QCOMPARE(spoken.size(), 12);
}

namespace {

// Where `widget` is drawn on the screen in the pixels a screen reader is given: device pixels on
// Linux (AT-SPI takes Qt's positions as they come), logical ones on Windows (Qt's UI Automation
// bridge scales them itself). The offscreen screen starts at 0, 0.
QRect drawnAt(const QRect &logical, const QWidget *widget)
{
#ifdef Q_OS_WIN
    Q_UNUSED(widget);
    return logical;
#else
    // A screen's corner is where it is in both kinds of pixel; from there on, device pixels are
    // logical ones times the scale.
    const qreal scale = widget->devicePixelRatioF();
    const QPointF corner = widget->screen()->geometry().topLeft();
    return {((QPointF(logical.topLeft()) - corner) * scale + corner).toPoint(),
            (QSizeF(logical.size()) * scale).toSize()};
#endif
}

// Where a control is drawn, in logical pixels: an option or a check box by its clickable part,
// the indicator and its caption, as Qt reports them.
QRect logicalPlace(const QWidget *widget)
{
    QRect local = widget->rect();
    const bool option = qobject_cast<const QRadioButton *>(widget);
    if (option || qobject_cast<const QCheckBox *>(widget)) {
        const auto *button = static_cast<const QAbstractButton *>(widget);
        QStyleOptionButton style;
        style.initFrom(button);
        style.text = button->text();
        style.icon = button->icon();
        style.iconSize = button->iconSize();
        local = widget->style()->subElementRect(option ? QStyle::SE_RadioButtonClickRect
                                                       : QStyle::SE_CheckBoxClickRect,
                                                &style, widget);
    }
    return local.translated(widget->mapToGlobal(QPoint()));
}

void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &into)
{
    into << node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i))
            collect(child, into);
}

} // namespace

// Every control as a magnifier finds it (ctest runs this at 300 % too): its rectangle, the
// control found at its centre, and a button pressed through the same interface.
// The window on each screen: a second one, beside the first, starts at another corner.
static void screensData()
{
    QTest::addColumn<int>("screen");
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        QTest::addRow("screen %d at %d,%d", i, screens[i]->geometry().x(),
                      screens[i]->geometry().y())
            << i;
}

// Moves the window onto screen `index`, a little way in from its corner.
static bool moveToScreen(QWidget *window, int index)
{
    QScreen *screen = QGuiApplication::screens().value(index);
    window->move(screen->geometry().topLeft() + QPoint(48, 32));
    return QTest::qWaitFor([&] { return window->screen() == screen; });
}

void TestAccessibility::positionsAreWhereControlsAreDrawn_data() { screensData(); }
void TestAccessibility::positionsAreWhereControlsAreDrawn()
{
    QFETCH(int, screen);
    QVERIFY(moveToScreen(w.form.get(), screen));
    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(w.form.get()), all);
    QAccessibleInterface *window = all.first();
    int controls = 0;
    for (QAccessibleInterface *node : std::as_const(all)) {
        auto *widget = qobject_cast<QWidget *>(node->object());
        QVERIFY(widget);
        if (!widget->isVisible() || widget->size().isEmpty())
            continue;
        const QRect drawn = drawnAt(logicalPlace(widget), widget);
        QVERIFY2(node->rect() == drawn,
                 qPrintable(u"%1 at %2,%3 %4x%5, drawn at %6,%7 %8x%9"_s.arg(widget->objectName())
                                .arg(node->rect().x())
                                .arg(node->rect().y())
                                .arg(node->rect().width())
                                .arg(node->rect().height())
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(drawn.width())
                                .arg(drawn.height())));
        // Descend from the window the way a client asks for the control under a point.
        QAccessibleInterface *found = window;
        while (QAccessibleInterface *deeper =
                   found->childAt(drawn.center().x(), drawn.center().y()))
            found = deeper;
        if (node->childCount() == 0 && widget != w.form.get())
            QVERIFY2(found->object() == widget, qPrintable(widget->objectName()));
        ++controls;
    }
    QVERIFY(controls >= 30);

    // Each character where it is drawn: inside its box, one after the other, and found again at
    // its own centre.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w.box("Text1", 0));
    w.box("Text1", 0)->setText(u"-1.5"_s);
    QAccessibleTextInterface *text = box->textInterface();
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(box->rect().contains(character), qPrintable(QString::number(offset)));
        if (offset > 0)
            QCOMPARE(character.left(), text->characterRect(offset - 1).right() + 1);
        QCOMPARE(text->offsetAtPoint(character.center()), offset);
    }

    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    QAccessibleInterface *multiply = QAccessible::queryAccessibleInterface(w.find(u"Command1"_s));
    multiply->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(w.texts("Text3"), (QStringList{u"-16"_s, u"-20"_s, u"22"_s, u"40"_s}));
}

void TestAccessibility::menuEntriesAreWhereTheyAreDrawn_data() { screensData(); }
void TestAccessibility::menuEntriesAreWhereTheyAreDrawn()
{
    QFETCH(int, screen);
    QVERIFY(moveToScreen(w.form.get(), screen));
    QMenu *menu = openMenu(w.find(u"Command2"_s), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    QVERIFY(menu);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(list->rect(), drawnAt(QRect(menu->mapToGlobal(QPoint()), menu->size()), menu));
    const QList<QAction *> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator())
            continue;
        const QRect drawn =
            drawnAt(menu->actionGeometry(actions[i]).translated(menu->mapToGlobal(QPoint())), menu);
        QAccessibleInterface *entry = list->child(i);
        QCOMPARE(entry->text(QAccessible::Name).remove(u'&'), actions[i]->text().remove(u'&'));
        QCOMPARE(entry->rect(), drawn);
        QCOMPARE(list->childAt(drawn.center().x(), drawn.center().y()), entry);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
