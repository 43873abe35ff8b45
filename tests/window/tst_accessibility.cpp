// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen-reader or keyboard-only user meets: announcements that leave the focus where it
// is, said as a listener understands them and shown too, the product readable again, the undo
// history, the focus led to a box that is no number, the product menu from the keyboard,
// Ctrl+Enter for Multiply, access keys that never type, names that can be told apart.
// Runs offscreen in the suite and on X11 with the AT-SPI bus (scripts/check-accessibility);
// whether a screen reader really speaks the announcements is scripts/check-speech's to show.
#include "WindowFixture.h"

#include "form/Announcer.h"
#include "form/Controls.h"
#include "core/NumberText.h"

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

const QString Product1To8 =
    u"Product: 1 is minus 16, 1 tilde is minus 20, i is 22, i tilde is 40"_s;
const QString AlphabeticRefill =
    u"Alphabetic: operands set to a, b, c, d and a prime, b prime, c prime, d prime"_s;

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
    void act(const QString &what);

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
    void productIsSpokenAsAListenerUnderstandsIt_data();
    void productIsSpokenAsAListenerUnderstandsIt();
    void whatIsHeardIsShown_data();
    void whatIsHeardIsShown();
    void announcementLeavesNoTextBehind();
    void failureIsTheMessageBoxsToTell();
    void productBoxesGiveTheirWholeText();
    void undoHistory_data();
    void undoHistory();
    void undoInABoxUndoesItsTypingFirst();
    void pastedProductFillsAnOperand_data();
    void pastedProductFillsAnOperand();
    void invalidEntryLeadsToTheBox_data();
    void invalidEntryLeadsToTheBox();
    void tabSelectsOnceTheFocusIsReported();
    void ctrlEnterMultipliesFromAnOperandBox_data();
    void ctrlEnterMultipliesFromAnOperandBox();
    void accessKeysPressTheirControls_data();
    void accessKeysPressTheirControls();
    void altWithALetterNeverTypes_data();
    void altWithALetterNeverTypes();
    void accessKeysAreUnderlinedOnlyWhileAltIsHeld();
    void flipKey_data();
    void flipKey();
    void leftBoxesKeepNoSelection();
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
                           << QStringList{AlphabeticRefill, u"Numeric: operands set to 0"_s};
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
        << QStringList{AlphabeticRefill, u"Undone: Numeric mode, operands and product restored"_s};
    QTest::newRow("Enter on the link") << u"txtInternetURL"_s << QKeySequence(Qt::Key_Return)
                                       << QStringList{u"Opening https://www.example.org/"_s};
    QTest::newRow("Alt+M in an operand box")
        << u"Text1_2"_s << QKeySequence(Qt::ALT | Qt::Key_M) << QStringList{Product1To8};
    QTest::newRow("Clear, then the product again")
        << u"Command3"_s
        << QKeySequence(QKeyCombination(Qt::Key_Space), Qt::CTRL | Qt::SHIFT | Qt::Key_P)
        << QStringList{u"Vantoric 1 set to 0, product emptied"_s, u"No product"_s};
    QTest::newRow("Clear, then a copy")
        << u"Command3"_s
        << QKeySequence(QKeyCombination(Qt::Key_Space), Qt::CTRL | Qt::SHIFT | Qt::Key_C)
        << QStringList{u"Vantoric 1 set to 0, product emptied"_s, u"No product to copy"_s};
}

void TestAccessibility::actionsAreAnnounced()
{
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, announcements);
    multiply1To8();
    QWidget *control = w.find(from);
    control->setFocus();
    QApplication::clipboard()->setText(u"kept"_s);
    press(keys);
    QCOMPARE(this->announcements(), announcements);
    if (!from.startsWith(u"Option1"_s))
        QCOMPARE(QApplication::focusWidget(), control);
    if (announcements.last() == u"No product to copy"_s)
        QCOMPARE(QApplication::clipboard()->text(), u"kept"_s);
}

// What the product's announcement says, in the words round it: English, so an English voice
// reads its numbers (ASCII digits, "minus", a decimal point, "times ten to the power of") in
// every locale, while the boxes keep the locale's form; formulas from their terms, a factor
// that is a number or holds blanks kept apart.
void TestAccessibility::productIsSpokenAsAListenerUnderstandsIt_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QStringList>("first"); // numbers typed as the locale writes them
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("spoken");

    // 1.5 × -2.25 and 1E300 × -2: a decimal point, signs, a large exponent.
    const QString numeric = u"Product: 1 is minus 3.375, 1 tilde is minus 2 times ten to the "
                            u"power of 300, i is 0, i tilde is 0"_s;
    const QStringList first{u"1.5"_s, u"1E300"_s, u"0"_s, u"0"_s};
    const QStringList second{u"-2.25"_s, u"-2"_s, u"0"_s, u"0"_s};
    for (const char *locale : {"en_US", "sv_SE", "ar_EG", "de_DE"})
        QTest::newRow(locale) << QString::fromLatin1(locale) << false << first << second << numeric;
    QTest::newRow("en_US, a tiny product")
        << u"en_US"_s << false << QStringList{u"3E-300"_s, u"0"_s, u"0"_s, u"0"_s}
        << QStringList{u"-1"_s, u"0"_s, u"0"_s, u"0"_s}
        << u"Product: 1 is minus 3 times ten to the power of minus 300, 1 tilde is 0, i is 0, "
           u"i tilde is 0"_s;

    const QStringList symbolsFirst{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    const QStringList symbolsSecond{u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};
    QTest::newRow("default symbols")
        << u"en_US"_s << true << symbolsFirst << symbolsSecond
        << u"Product: 1 is a times a prime, minus c times c prime; 1 tilde is b times b prime, "
           u"minus d times d prime; i is a times c prime, plus c times a prime; i tilde is b "
           u"times d prime, plus d times b prime"_s;
    QTest::newRow("a numeric symbol")
        << u"en_US"_s << true << QStringList{u"1.2E+300"_s, u"b"_s, u"0"_s, u"d"_s}
        << QStringList{u"1"_s, u"b'"_s, u"c'"_s, u"d'"_s}
        << u"Product: 1 is 1.2 times ten to the power of 300 times 1; 1 tilde is b times b "
           u"prime, minus d times d prime; i is 1.2 times ten to the power of 300 times c "
           u"prime; i tilde is b times d prime, plus d times b prime"_s;
    QTest::newRow("a numeric symbol, sv_SE")
        << u"sv_SE"_s << true << QStringList{u"1.5"_s, u"0"_s, u"0"_s, u"0"_s} << symbolsSecond
        << u"Product: 1 is 1.5 times a prime; 1 tilde is 0; i is 1.5 times c prime; i tilde "
           u"is 0"_s;
    QTest::newRow("symbols with blanks, empty and signed")
        << u"en_US"_s << true << QStringList{u"a b"_s, QString(), u"c"_s, u"-d"_s} << symbolsSecond
        << u"Product: 1 is a b times a prime, minus c times c prime; 1 tilde is b prime, minus "
           u"minus d times d prime; i is a b times c prime, plus c times a prime; i tilde is d "
           u"prime, plus minus d times b prime"_s;
    QTest::newRow("terms left out")
        << u"en_US"_s << true << QStringList{u"0"_s, u"b"_s, u"c"_s, u"0"_s} << symbolsSecond
        << u"Product: 1 is minus c times c prime; 1 tilde is b times b prime; i is c times a "
           u"prime; i tilde is b times d prime"_s;
    QTest::newRow("both factors empty")
        << u"en_US"_s << true << QStringList{QString(), u"0"_s, u"0"_s, u"0"_s}
        << QStringList{QString(), u"0"_s, u"0"_s, u"0"_s}
        << u"Product: 1 is empty; 1 tilde is 0; i is 0; i tilde is 0"_s;
}

void TestAccessibility::productIsSpokenAsAListenerUnderstandsIt()
{
    QFETCH(QString, locale);
    QFETCH(bool, alphabetic);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, spoken);
    const qorvel::NumberFormat numbers{QLocale(locale)};
    QVERIFY(w.open(numbers));
    QCOMPARE(numbers.locale().name(), locale); // the locale is the one the row names
    w.form->findChild<qorvel::Announcer *>()->installEventFilter(announcerEvents.get());
    if (alphabetic)
        w.click(u"Option1_1"_s);
    // Each number typed as the locale writes it.
    const auto inLocale = [&numbers](QStringList texts) {
        for (QString &text : texts)
            if (const auto value = qorvel::textToDouble(text, qorvel::NumberFormat(QLocale::c())))
                text = qorvel::doubleToText(*value, numbers);
        return texts;
    };
    const QStringList typedFirst = inLocale(first), typedSecond = inLocale(second);
    // Typed a character a key, as a keyboard of the locale types them.
    const auto type = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(box->text(), text);
    };
    for (int k = 0; k < 4; ++k) {
        type(w.box("Text1", k), typedFirst[k]);
        type(w.box("Text2", k), typedSecond[k]);
    }
    forgetAnnouncements();
    QTest::keyClick(w.box("Text1", 0), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(announcements(), QStringList{spoken});
    QTest::keyClick(w.box("Text1", 0), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(announcements(), QStringList{spoken});
    if (!alphabetic && first == QStringList{u"1.5"_s, u"1E300"_s, u"0"_s, u"0"_s}) {
        // The boxes still show the locale's own form.
        const QString shown = w.box("Text3", 0)->text();
        QCOMPARE(shown, qorvel::doubleToText(-3.375, numbers));
        QCOMPARE(shown == u"-3.375"_s, locale == u"en_US"_s);
    }
}

// Copies and undos show by the product row for a few seconds, or until the next key: what a
// listener hears, a sighted user sees.
void TestAccessibility::whatIsHeardIsShown_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("shown");
    const QKeyCombination undo = Qt::CTRL | Qt::Key_Z;
    QTest::newRow("copy") << u"Text1_2"_s << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)
                          << u"Product copied"_s;
    QTest::newRow("nothing to undo") << u"Command2"_s << QKeySequence(undo) << u"Nothing to undo"_s;
    QTest::newRow("Clear, undo") << u"Command3"_s
                                 << QKeySequence(QKeyCombination(Qt::Key_Space), undo)
                                 << u"Undone: operands and product restored"_s;
    QTest::newRow("Clear, copy") << u"Command3"_s
                                 << QKeySequence(QKeyCombination(Qt::Key_Space),
                                                 Qt::CTRL | Qt::SHIFT | Qt::Key_C)
                                 << u"No product to copy"_s;
    QTest::newRow("typing undone in a box")
        << u"Text2_1"_s << QKeySequence(QKeyCombination(Qt::Key_9), undo)
        << u"Typing undone: 0"_s; // the box's typing since it was last written
}

void TestAccessibility::whatIsHeardIsShown()
{
    QFETCH(QString, from);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, shown);
    multiply1To8();
    auto *announcer = w.form->findChild<qorvel::Announcer *>();
    QCOMPARE(announcer->shownText(), QString());
    w.find(from)->setFocus();
    if (auto *box = qobject_cast<QLineEdit *>(w.find(from)))
        box->end(false); // a digit typed goes after the text
    const QImage atRest = w.form->grab().toImage();
    press(keys);
    QTRY_COMPARE(announcer->shownText(), shown);
    // By the product row, and the window itself unchanged.
    auto *tip = w.form->findChild<QLabel *>(u"qt_announcer_shown"_s);
    QVERIFY(tip && tip->isWindow());
    const QRect row(w.find(u"Frame3"_s)->mapToGlobal(QPoint()), w.find(u"Frame3"_s)->size());
    QVERIFY(qAbs(tip->geometry().top() - row.bottom()) <= 4
            || qAbs(tip->geometry().bottom() - row.top()) <= 4);
    QCOMPARE(tip->x(), row.x());
    if (keys.count() == 1 && !shown.startsWith(u"Typing"_s))
        QCOMPARE(w.form->grab().toImage(), atRest);
    // The next key takes it away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(announcer->shownText(), QString());
}

// Once a screen reader has read an announcement, it is hidden, so a review of the window does
// not read it as the window's content.
void TestAccessibility::announcementLeavesNoTextBehind()
{
    multiply1To8();
    w.click(u"Command2"_s);
    auto *announcer = w.form->findChild<qorvel::Announcer *>();
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QVERIFY(!notification->state().invisible);
    QCOMPARE(notification->text(QAccessible::Name), u"Both operands set to 0, product emptied"_s);
    QTRY_VERIFY_WITH_TIMEOUT(notification->state().invisible, 8000);
    w.click(u"Command1"_s); // the next one is shown again
    QVERIFY(!notification->state().invisible);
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

namespace {

const QStringList OneToFour{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
const QStringList FiveToEight{u"5"_s, u"6"_s, u"7"_s, u"8"_s};
const QStringList Product1To8Texts{u"-16"_s, u"-20"_s, u"22"_s, u"40"_s};
const QStringList Zeros(4, u"0"_s);
const QStringList Empties(4, QString());
const QStringList Letters{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
const QStringList Primes{u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};

} // namespace

// What a user does, one act at a time, as keys and clicks on the real widgets: "Right" and
// "Left" on the selected option, "Clear1", "Clear2", "ClearAll" (Space on the button),
// "flip:BOX" (a double click), "type:BOX=TEXT", "focus:CONTROL", "uncheck" (a click on 0/1),
// "undo" (Ctrl+Z), "redo" (Ctrl+Shift+Z) and "redoY" (Ctrl+Y) where the focus is.
void TestAccessibility::act(const QString &what)
{
    const QString name = what.section(u':', 1).section(u'=', 0, 0);
    if (what == u"Right"_s || what == u"Left"_s) {
        auto *selected = w.find<QRadioButton>(
            w.find<QRadioButton>(u"Option1_0"_s)->isChecked() ? u"Option1_0"_s : u"Option1_1"_s);
        selected->setFocus();
        QTest::keyClick(selected, what == u"Right"_s ? Qt::Key_Right : Qt::Key_Left);
    } else if (what.startsWith(u"Clear"_s)) {
        const QString button = what == u"ClearAll"_s ? u"Command2"_s
                               : what == u"Clear1"_s ? u"Command3"_s
                                                     : u"Command4"_s;
        w.find(button)->setFocus();
        QTest::keyClick(w.find(button), Qt::Key_Space);
    } else if (what.startsWith(u"flip:"_s)) {
        w.doubleClick(w.find(name));
    } else if (what.startsWith(u"type:"_s)) {
        w.type(w.find<QLineEdit>(name), what.section(u'=', 1));
    } else if (what.startsWith(u"focus:"_s)) {
        w.find(name)->setFocus();
    } else if (what == u"uncheck"_s) {
        w.click(u"Check1"_s);
    } else if (what == u"undo"_s) {
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    } else if (what == u"redo"_s) {
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    } else if (what == u"redoY"_s) {
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    } else {
        QFAIL(qPrintable(u"no such act: "_s + what));
    }
}

void TestAccessibility::undoHistory_data()
{
    QTest::addColumn<QStringList>("acts"); // after 1 to 8 typed and multiplied
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("product");
    QTest::addColumn<QString>("mode"); // and the 0/1 box: shown or hidden, checked or not
    QTest::addColumn<QString>("said"); // the last announcement

    const QString numericChecked = u"Numeric, 0/1 shown and checked"_s;
    const QString restored = u"Undone: operands and product restored"_s;
    QTest::newRow("a stray Right, then Left: both taken back")
        << QStringList{u"Right"_s, u"Left"_s, u"undo"_s, u"undo"_s} << OneToFour << FiveToEight
        << Product1To8Texts << numericChecked
        << u"Undone: Numeric mode, operands and product restored"_s;
    QTest::newRow("one undo too many")
        << QStringList{u"Right"_s, u"Left"_s, u"undo"_s, u"undo"_s, u"undo"_s} << OneToFour
        << FiveToEight << Product1To8Texts << numericChecked << u"Nothing to undo"_s;
    QTest::newRow("Right, Left, one undo")
        << QStringList{u"Right"_s, u"Left"_s, u"undo"_s} << Letters << Primes << Product1To8Texts
        << u"Alphabetic, 0/1 hidden and checked"_s
        << u"Undone: Alphabetic mode, operands and product restored"_s;
    QTest::newRow("a 0/1 flip") << QStringList{u"flip:Text1_1"_s, u"undo"_s} << OneToFour
                                << FiveToEight << Product1To8Texts << numericChecked << restored;
    QTest::newRow("a double click meant to select 7.5")
        << QStringList{u"type:Text2_0=7.5"_s, u"flip:Text2_0"_s, u"undo"_s} << OneToFour
        << QStringList{u"7.5"_s, u"6"_s, u"7"_s, u"8"_s} << Product1To8Texts << numericChecked
        << restored;
    QStringList steps; // 21 steps, each undone
    for (int i = 0; i < 10; ++i)
        steps << u"Right"_s << u"Left"_s;
    steps << u"ClearAll"_s;
    QTest::newRow("21 steps") << steps + QStringList(21, u"undo"_s) << OneToFour << FiveToEight
                              << Product1To8Texts << numericChecked
                              << u"Undone: Numeric mode, operands and product restored"_s;
    QTest::newRow("redo after undo")
        << QStringList{u"ClearAll"_s, u"undo"_s, u"redo"_s} << Zeros << Zeros << Empties
        << numericChecked << u"Redone: operands and product restored"_s;
    QTest::newRow("Ctrl+Y redoes a mode switch")
        << QStringList{u"Right"_s, u"undo"_s, u"redoY"_s} << Letters << Primes << Product1To8Texts
        << u"Alphabetic, 0/1 hidden and checked"_s
        << u"Redone: Alphabetic mode, operands and product restored"_s;
    QTest::newRow("nothing to redo after a new step")
        << QStringList{u"Clear1"_s, u"undo"_s, u"Clear2"_s, u"redo"_s} << OneToFour << Zeros
        << Empties << numericChecked << u"Nothing to redo"_s;
    QTest::newRow("typing between steps: the box's own undo first, then the step")
        << QStringList{u"ClearAll"_s, u"type:Text1_0=9"_s, u"undo"_s, u"undo"_s} << OneToFour
        << FiveToEight << Product1To8Texts << numericChecked << restored;
    QTest::newRow("typing between steps is never taken back")
        << QStringList{u"ClearAll"_s, u"type:Text1_0=9"_s, u"focus:Command1"_s, u"undo"_s}
        << QStringList{u"9"_s, u"0"_s, u"0"_s, u"0"_s} << Zeros << Empties << numericChecked
        << u"Undo the typing in its box first"_s;
    QTest::newRow("the 0/1 box's state comes back")
        << QStringList{u"Right"_s, u"Left"_s, u"uncheck"_s, u"undo"_s} << Letters << Primes
        << Product1To8Texts << u"Alphabetic, 0/1 hidden and checked"_s
        << u"Undone: Alphabetic mode, operands and product restored"_s;
}

void TestAccessibility::undoHistory()
{
    QFETCH(QStringList, acts);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, product);
    QFETCH(QString, mode);
    QFETCH(QString, said);
    multiply1To8();
    for (const QString &what : std::as_const(acts))
        act(what);
    QCOMPARE(w.texts("Text1"), first);
    QCOMPARE(w.texts("Text2"), second);
    QCOMPARE(w.texts("Text3"), product);
    auto *zeroOne = w.find<QCheckBox>(u"Check1"_s);
    QCOMPARE(u"%1, 0/1 %2 and %3"_s.arg(
                 w.find<QRadioButton>(u"Option1_0"_s)->isChecked() ? u"Numeric"_s : u"Alphabetic"_s,
                 zeroOne->isVisible() ? u"shown"_s : u"hidden"_s,
                 zeroOne->isChecked() ? u"checked"_s : u"not checked"_s),
             mode);
    QCOMPARE(announcements().last(), said);
    // The restored product is the one computed, doubles and all: its plain copy still works.
    if (product == Product1To8Texts) {
        QTest::keyClick(w.box("Text1", 0), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(announcements(), QStringList{Product1To8});
    }
}

// Ctrl+Z keeps its meaning in a box with typing of its own, and says what it brought back.
void TestAccessibility::undoInABoxUndoesItsTypingFirst()
{
    multiply1To8();
    w.click(u"Command2"_s);
    QLineEdit *box = w.box("Text1", 1);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, u"-9.5"_s);
    forgetAnnouncements();
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(box->text(), u"0"_s); // the box's own undo
    QCOMPARE(announcements(), QStringList{u"Typing undone: 0"_s});
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(box->text(), u"-9.5"_s);
    QCOMPARE(announcements(), QStringList{u"Typing redone: minus 9.5"_s});
}

// A copied product row pasted into an operand box fills that operand's four boxes, as one step;
// any other paste stays one box's text.
void TestAccessibility::pastedProductFillsAnOperand_data()
{
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QString>("into");
    QTest::addColumn<QString>("how");        // Ctrl+V, Shift+Insert or the edit menu's Paste
    QTest::addColumn<QString>("clipboard");  // empty: what Copy product gives
    QTest::addColumn<QStringList>("filled"); // the operand's boxes after the paste
    QTest::newRow("numeric, Ctrl+V into Vantoric 2")
        << false << u"Text2_2"_s << u"Ctrl+V"_s << QString() << Product1To8Texts;
    QTest::newRow("numeric, the edit menu's Paste into Vantoric 1")
        << false << u"Text1_0"_s << u"menu"_s << QString() << Product1To8Texts;
    QTest::newRow("numeric, Shift+Insert, a spreadsheet's row")
        << false << u"Text1_3"_s << u"Shift+Insert"_s << u"1\t2.5\t-3\t4\r\n"_s
        << QStringList{u"1"_s, u"2.5"_s, u"-3"_s, u"4"_s};
    QTest::newRow("alphabetic, Ctrl+V into Vantoric 1")
        << true << u"Text1_1"_s << u"Ctrl+V"_s << QString()
        << QStringList{u"aa' - cc'"_s, u"bb' - dd'"_s, u"ac' + ca'"_s, u"bd' + db'"_s};
    QTest::newRow("three fields stay one box's text")
        << false << u"Text1_1"_s << u"Ctrl+V"_s << u"1\t2\t3"_s
        << QStringList{u"1"_s, u"1\t2\t3"_s, u"3"_s, u"4"_s};
    QTest::newRow("one number stays one box's text")
        << false << u"Text2_0"_s << u"Ctrl+V"_s << u"42"_s
        << QStringList{u"42"_s, u"6"_s, u"7"_s, u"8"_s};
}

void TestAccessibility::pastedProductFillsAnOperand()
{
    QFETCH(bool, alphabetic);
    QFETCH(QString, into);
    QFETCH(QString, how);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, filled);
    if (alphabetic)
        w.click(u"Option1_1"_s);
    else
        w.typeOperands(OneToFour, FiveToEight);
    QTest::keyClick(w.box("Text1", 0), Qt::Key_Return, Qt::ControlModifier);
    if (clipboard.isEmpty())
        QTest::keyClick(w.box("Text1", 0), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QApplication::clipboard()->setText(clipboard);
    const QStringList first = w.texts("Text1"), second = w.texts("Text2");
    const char *array = into.startsWith(u"Text1"_s) ? "Text1" : "Text2";
    auto *box = w.find<QLineEdit>(into);
    box->setFocus();
    box->selectAll();
    forgetAnnouncements();
    if (how == u"Ctrl+V"_s) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == u"Shift+Insert"_s) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QMenu *menu = openMenu(box, QKeySequence(Qt::SHIFT | Qt::Key_F10));
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().remove(u'&').startsWith(u"Paste"_s))
                paste = action;
        QVERIFY(paste);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    }
    QCOMPARE(w.texts(array), filled);
    QCOMPARE(w.texts(array == QByteArray("Text1") ? "Text2" : "Text1"),
             array == QByteArray("Text1") ? second : first);
    const bool whole = filled.size() == 4 && !filled.join(QString()).contains(u'\t')
                       && filled != (array == QByteArray("Text1") ? first : second)
                       && !filled.contains(u"42"_s);
    if (whole) {
        QVERIFY2(announcements().join(QString()).startsWith(
                     u"Pasted into Vantoric %1: 1 is "_s.arg(array[4])),
                 "the paste is said");
        // One step back gives all four boxes back.
        w.find(u"Command1"_s)->setFocus();
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(w.texts("Text1"), first);
        QCOMPARE(w.texts("Text2"), second);
    }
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

void TestAccessibility::accessKeysPressTheirControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("Multiply") << u"Command1"_s << int(Qt::Key_M) << Product1To8;
    QTest::newRow("Clear All") << u"Command2"_s << int(Qt::Key_L)
                               << u"Both operands set to 0, product emptied"_s;
    QTest::newRow("Clear 1") << u"Command3"_s << int(Qt::Key_C)
                             << u"Vantoric 1 set to 0, product emptied"_s;
    QTest::newRow("Clear 2") << u"Command4"_s << int(Qt::Key_R)
                             << u"Vantoric 2 set to 0, product emptied"_s;
    QTest::newRow("About") << u"Command5"_s << int(Qt::Key_B)
                           << u"Notice shown: Qorvel Calc version %1 is copyright \u00A9 2026 "
                              "Qorvel and free software under the GNU General Public License, "
                              "version 3 or later, with no warranty."_s.arg(
                                  QCoreApplication::applicationVersion());
    QTest::newRow("Alphabetic") << u"Option1_1"_s << int(Qt::Key_A) << AlphabeticRefill;
    QTest::newRow("0/1") << u"Check1"_s << int(Qt::Key_0) << u"0/1 toggle off"_s;
}

// Alt+letter from an operand box presses its control as a click does (an option takes the
// focus), and each control's tooltip and description say the key.
void TestAccessibility::accessKeysPressTheirControls()
{
    QFETCH(QString, control);
    QFETCH(int, letter);
    QFETCH(QString, announcement);
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    if (control == u"Command1"_s)
        QCOMPARE(w.texts("Text3"), QStringList(4, QString()));
    QLineEdit *box = w.box("Text1", 2);
    box->setFocus();
    forgetAnnouncements();
    QTest::keyClick(box, Qt::Key(letter), Qt::AltModifier);
    QCOMPARE(announcements(), QStringList{announcement});
    QCOMPARE(QApplication::focusWidget(), control.startsWith(u"Option1"_s) ? w.find(control) : box);
    if (control == u"Check1"_s)
        QVERIFY(!w.find<QCheckBox>(control)->isChecked());

    auto *button = w.find<QAbstractButton>(control);
    const QString key = u"Alt+"_s + QKeySequence(letter).toString();
    QVERIFY2(button->toolTip().startsWith(key), qPrintable(button->toolTip()));
    QVERIFY(QAccessible::queryAccessibleInterface(button)
                ->text(QAccessible::Description)
                .startsWith(u"Access key "_s + key + u'.'));
    if (control == u"Command1"_s)
        QVERIFY(button->toolTip().contains(u"Ctrl+Enter"_s));
}

void TestAccessibility::altWithALetterNeverTypes_data()
{
    QTest::addColumn<QString>("box");
    for (const char *array : {"Text1", "Text2"})
        for (int k = 0; k < 4; ++k) {
            const QString name = u"%1_%2"_s.arg(QLatin1StringView(array)).arg(k);
            QTest::newRow(qPrintable(name)) << name;
        }
    QTest::newRow("txtInternetURL") << u"txtInternetURL"_s;
}

// Every letter and digit with Alt, in every box, its text selected: the text stays (Alt+M
// multiplies, and the operands are what it multiplies).
void TestAccessibility::altWithALetterNeverTypes()
{
    QFETCH(QString, box);
    auto *edit = w.find<QLineEdit>(box);
    w.type(edit, u"5"_s);
    const QString access = u"LCRNAB0"_s; // these change the operands or move the focus
    for (int key = Qt::Key_0; key <= Qt::Key_Z; ++key) {
        if (key > Qt::Key_9 && key < Qt::Key_A)
            continue;
        if (access.contains(QChar(key)))
            continue;
        edit->setFocus();
        edit->selectAll();
        for (Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier})
            QTest::keyClick(edit, Qt::Key(key), modifiers);
        QVERIFY2(edit->text() == u"5"_s, qPrintable(QKeySequence(key).toString()));
        QVERIFY(edit->hasSelectedText());
    }
}

// Drawn with the letter underlined while Alt is down, exactly as before once it is up.
void TestAccessibility::accessKeysAreUnderlinedOnlyWhileAltIsHeld()
{
    QList<QWidget *> controls;
    for (const QString &name : {u"Command1"_s, u"Command3"_s, u"Option1_0"_s, u"Check1"_s})
        controls << w.find(name);
    QList<QImage> atRest;
    for (QWidget *control : controls)
        atRest << control->grab().toImage();
    QWidget *box = w.box("Text1", 0);
    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    for (int i = 0; i < controls.size(); ++i)
        QVERIFY2(controls[i]->grab().toImage() != atRest[i], qPrintable(controls[i]->objectName()));
    QTest::keyRelease(box, Qt::Key_Alt);
    for (int i = 0; i < controls.size(); ++i)
        QVERIFY2(controls[i]->grab().toImage() == atRest[i], qPrintable(controls[i]->objectName()));
}

void TestAccessibility::flipKey_data()
{
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("announcement"); // none where the box's new text is what is heard
    QTest::newRow("0 becomes 1") << false << true << u"0"_s << u"1"_s << QString();
    QTest::newRow("7 becomes 0") << false << true << u"7"_s << u"0"_s << QString();
    QTest::newRow("no number") << false << true << u"x"_s << u"x"_s << u"No number to flip"_s;
    QTest::newRow("toggle off") << false << false << u"0"_s << u"0"_s << u"The 0/1 toggle is off"_s;
    QTest::newRow("Alphabetic") << true << true << u"0"_s << u"0"_s
                                << u"No 0/1 flip in the Alphabetic mode"_s;
}

// Ctrl+T in an operand box flips it as a double click does; the focus stays in the box.
void TestAccessibility::flipKey()
{
    QFETCH(bool, alphabetic);
    QFETCH(bool, checked);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, announcement);
    if (alphabetic)
        w.click(u"Option1_1"_s);
    if (!checked)
        w.click(u"Check1"_s);
    QLineEdit *box = w.box("Text2", 2);
    w.type(box, before);
    forgetAnnouncements();
    QTest::keyClick(box, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(box->text(), after);
    QCOMPARE(announcements(), announcement.isEmpty() ? QStringList() : QStringList{announcement});
    QCOMPARE(QApplication::focusWidget(), box);
    if (after != before) { // one step, as a double click is
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(box->text(), before);
    }
}

// Tab selects the box entered and drops the selection of the box left (a moment later, once a
// screen reader has read the selection), so reading the box, its selection included, reads that
// box alone.
void TestAccessibility::leftBoxesKeepNoSelection()
{
    QWidget *focus = w.box("Text1", 0);
    for (int stop = 0; stop < 8; ++stop) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    }
    QCOMPARE(focus, w.find(u"Command3"_s));
    QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    QLineEdit *last = w.box("Text2", 3);
    QCOMPARE(QApplication::focusWidget(), last);
    QTRY_VERIFY(last->hasSelectedText());
    for (const char *array : {"Text1", "Text2"})
        for (int k = 0; k < 4; ++k) {
            QLineEdit *box = w.box(array, k);
            QAccessibleTextInterface *text =
                QAccessible::queryAccessibleInterface(box)->textInterface();
            QTRY_COMPARE(text->selectionCount(), box == last ? 1 : 0);
        }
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
    // The caret at the end, where typing puts it: as wide as the caret, after the last one.
    QCOMPARE(w.box("Text1", 0)->cursorPosition(), text->characterCount());
    const QRect end = text->characterRect(text->characterCount());
    const QRect last = text->characterRect(text->characterCount() - 1);
    QVERIFY(box->rect().contains(end));
    QCOMPARE(end.left(), last.right() + 1);
    QCOMPARE(std::pair(end.top(), end.height()), std::pair(last.top(), last.height()));
    QCOMPARE(end.width(),
             qMax(1, int(w.box("Text1", 0)->style()->pixelMetric(QStyle::PM_TextCursorWidth)
                         * w.box("Text1", 0)->devicePixelRatioF())));
    QVERIFY(text->characterRect(text->characterCount() + 1).isEmpty());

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
