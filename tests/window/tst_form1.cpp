// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/CaptionInk.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QRegularExpression>
#include <QStyleOption>
#include <QToolTip>

using namespace Qt::StringLiterals;

// Drives a calculator window through real clicks, keys and double clicks, then compares its boxes,
// geometry, colours and accessibility data with fixed expectations. Qt Test runs the private slots
// in order, and a slot with the _data suffix supplies the rows for the slot of the same name.
// Checks go through the inherited w, which finds controls by object name and records message and
// shell calls in w.services. Tests and data rows count on starting from the window's initial state
// with empty recordings. Within a test, the mode must be chosen before operands are typed, because
// switching mode refills them.
class TestForm1 : public WindowTest
{
    Q_OBJECT

private slots:
    void initialState();
    void windowIsFixedAndTitled();
    void geometryKeepsItsQuirks();
    void everyControlIsNamedForScreenReaders();
    void screenReadersSeeRolesStatesAndLabels();
    void captionsFitTheirControls();
    void framesShowTheirExactColours_data();
    void framesShowTheirExactColours();
    void tabOrder_data();
    void tabOrder();
    void productBoxesTakeNoInput();

    void multiply_data();
    void multiply();
    void failedMultiplyKeepsTheEarlierProduct();
    void clearingButtons_data();
    void clearingButtons();

    void switchingModeRefillsOperands();
    void reselectingTheSelectedOptionChangesNothing();
    void arrowKeysSwitchMode();
    void toggle_data();
    void toggle();
    void toggleChangesOnlyTheClickedBox();
    void doubleClickStillSelectsAWordWhereNoToggle();

    void aboutFlipsTheNotice();
    void linkOpensTheBoxText_data();
    void linkOpensTheBoxText();
    void linkChangesNoOtherControl();
};

namespace {
// Operands of numeric mode at start and after clearing, and also the product of zero operands.
const QStringList zeros{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
// Product boxes before a multiplication or after a clear. A null QString compares equal to an
// empty one, so these match boxes whose text is merely empty.
const QStringList empties{QString(), QString(), QString(), QString()};
// Operands that alphabetic mode fills in by itself. They must match the window's own defaults,
// since several tests compare against them without typing anything.
const QStringList symbolsFirst{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
const QStringList symbolsSecond{u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};
} // namespace

void TestForm1::initialState()
{
    QVERIFY(w.find<QRadioButton>(u"Option1_0"_s)->isChecked());
    QVERIFY(!w.find<QRadioButton>(u"Option1_1"_s)->isChecked());
    QVERIFY(w.find<QCheckBox>(u"Check1"_s)->isChecked());
    QVERIFY(w.find(u"Check1"_s)->isVisible());
    QCOMPARE(w.texts("Text1"), zeros);
    QCOMPARE(w.texts("Text2"), zeros);
    QCOMPARE(w.texts("Text3"), empties);
    // The product boxes start disabled, which productBoxesTakeNoInput and the tab order rely on.
    for (int k = 0; k < 4; ++k)
        QVERIFY(!w.box("Text3", k)->isEnabled());
    QVERIFY(!w.find(u"Label2"_s)->isVisible());
    // The notice names this build: MAJOR.MINOR.BUILD, the version every package shows.
    const QString version = QCoreApplication::applicationVersion();
    // \A and \z tie the pattern to the whole string, so not even a trailing newline passes. 1.02.3
    // matches; 0.10.3 fails on the leading zero and 1.2.3 on the single-digit minor part. The
    // version is printed when the check fails.
    QVERIFY2(
        QRegularExpression(u"\\A[1-9][0-9]*\\.[0-9]{2}\\.[0-9]+\\z"_s).match(version).hasMatch(),
        qPrintable(version));
    QCOMPARE(w.find<QLabel>(u"Label2"_s)->text(),
             u"\u00A9 2026 Qorvel, GPL 3+, version "_s + version);
    QCOMPARE(w.find<QLineEdit>(u"txtInternetURL"_s)->text(), u"https://www.example.org/"_s);
    // Typing can start at once in the first operand box; tabOrder starts from this focus too.
    QCOMPARE(QApplication::focusWidget(), w.box("Text1", 0));
}

void TestForm1::windowIsFixedAndTitled()
{
    QCOMPARE(w.form->windowTitle(), u"Vantoric Calculator"_s);
    QCOMPARE(w.form->objectName(), u"Form1"_s);
    // Comparing the whole list also fails if a further icon size is added.
    QCOMPARE(w.form->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(w.form->size(), QSize(448, 245));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
    const Qt::WindowFlags flags = w.form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    const QRect screen = w.form->screen()->availableGeometry();
    // One pixel of slack is allowed because QRect::center() works in whole pixels, so halving may
    // round differently for window and screen.
    QVERIFY(qAbs(w.form->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(w.form->geometry().center().y() - screen.center().y()) <= 1);
}

// Pins uneven positions and sizes as they are: the first box sits at x 56 in one frame and 54 in
// the other, and the first product box is 24 high while the second is 21. Aligning the layout
// breaks this test by design.
void TestForm1::geometryKeepsItsQuirks()
{
    QCOMPARE(w.box("Text1", 0)->geometry(), QRect(56, 34, 29, 21));
    QCOMPARE(w.box("Text2", 0)->geometry(), QRect(54, 34, 29, 21));
    QCOMPARE(w.find(u"Label1_4"_s)->x(), 54);
    QCOMPARE(w.box("Text3", 0)->height(), 24);
    QCOMPARE(w.box("Text3", 1)->height(), 21);
    QCOMPARE(w.find(u"Command3"_s)->geometry(), QRect(8, 30, 41, 21));
    QCOMPARE(w.find(u"Command4"_s)->geometry(), QRect(8, 28, 39, 21));
    QCOMPARE(w.find(u"Frame4"_s)->geometry(), QRect(232, 8, 207, 171));
    // A child's geometry is relative to its parent, so moving this button into a frame would also
    // change what its coordinates mean.
    QCOMPARE(w.find(u"Command5"_s)->parentWidget(), w.form.get());
    // The surrounding spaces belong to the expected caption; trimming them fails the comparison.
    QCOMPARE(w.find<QLabel>(u"Label1_1"_s)->text(), u" 1~ "_s);
    QCOMPARE(w.find<QGroupBox>(u"Frame1"_s)->title(), u"Vantoric 1 "_s);
    QCOMPARE(w.find<QGroupBox>(u"Frame3"_s)->title(), u"Vantoric Product"_s);
    // QLineEdit stops at 32767 characters by default, so the limit has to be raised explicitly for
    // long entries. One box of each array is checked.
    for (const char *array : {"Text1", "Text2", "Text3"})
        QCOMPARE(w.box(array, 0)->maxLength(), std::numeric_limits<int>::max());
}

// What a screen reader is told: the accessible interface's name, not the widget property.
void TestForm1::everyControlIsNamedForScreenReaders()
{
    const QList<QWidget *> controls = w.form->findChildren<QWidget *>(Qt::FindChildrenRecursively);
    const auto spoken = [](QWidget *control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    // Counted so that a control that loses its object name, and would then be skipped below, still
    // fails the test.
    int named = 0;
    for (QWidget *control : controls) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_"))
            continue; // Qt's own inner widgets
        QVERIFY2(!spoken(control).isEmpty(), qPrintable(control->objectName()));
        ++named;
    }
    // Adding or removing a named control means changing this total, and probably the caption count
    // in captionsFitTheirControls.
    QCOMPARE(named, 38 + 1); // the controls, and the group of the two options
    QAccessibleInterface *options = QAccessible::queryAccessibleInterface(w.find(u"Option1"_s));
    QCOMPARE(options->role(), QAccessible::Grouping);
    QCOMPARE(options->text(QAccessible::Name), u"Entry mode"_s);
    QCOMPARE(options->childCount(), 2);
    for (int k = 0; k < 2; ++k)
        QCOMPARE(options->child(k)->role(), QAccessible::RadioButton);
    // The four boxes of an array stand for the components in a fixed order; index 1 is "1 tilde"
    // and index 2 is "i".
    QCOMPARE(spoken(w.box("Text1", 1)), u"Vantoric 1, component 1 tilde"_s);
    QCOMPARE(spoken(w.box("Text3", 2)), u"Product, component i"_s);
    // The notice is read out as its visible short text, while its description carries the full
    // sentence.
    QCOMPARE(spoken(w.find(u"Label2"_s)), w.find<QLabel>(u"Label2"_s)->text());
    QVERIFY(QAccessible::queryAccessibleInterface(w.find(u"Label2"_s))
                ->text(QAccessible::Description)
                .startsWith(u"Qorvel Calc version "_s + QCoreApplication::applicationVersion()
                            + u" is copyright"_s));
    QCOMPARE(spoken(w.find(u"txtInternetURL"_s)), u"Web site"_s);
    QVERIFY(QAccessible::queryAccessibleInterface(w.find(u"txtInternetURL"_s))
                ->text(QAccessible::Description)
                .contains(u"Enter"_s));
}

// The window is a window; a product box is read-only text that takes no focus, its value the
// product and its description not a copy of it; each box is labelled by its component label.
void TestForm1::screenReadersSeeRolesStatesAndLabels()
{
    QCOMPARE(QAccessible::queryAccessibleInterface(w.form.get())->role(), QAccessible::Window);

    // Nonzero operands give the product box a value that can't be mistaken for a default: element
    // 1 is 2*6 - 4*8 = -20.
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    w.click(u"Command1"_s);
    QAccessibleInterface *product = QAccessible::queryAccessibleInterface(w.box("Text3", 1));
    QVERIFY(product->state().readOnly);
    QVERIFY(!product->state().editable);
    QVERIFY(!product->state().focusable);
    QCOMPARE(product->text(QAccessible::Value), u"-20"_s);
    QVERIFY(product->text(QAccessible::Description) != u"-20"_s);

    // Follows the accessibility relation from a box to its label and returns the label's spoken
    // name. A box without a label yields an empty string, so the comparison fails instead of
    // first() being called on an empty list.
    const auto labelOf = [](QWidget *box) {
        const auto relations =
            QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        return relations.isEmpty() ? QString() : relations.first().first->text(QAccessible::Name);
    };
    QCOMPARE(labelOf(w.box("Text1", 1)), u"1 tilde"_s);
    QCOMPARE(labelOf(w.box("Text2", 3)), u"i tilde"_s);
    QCOMPARE(labelOf(w.box("Text3", 2)), u"i"_s);
}

// QFontInfo reports the family really in use after font matching, not the one asked for. A missing
// font therefore fails at the start instead of letting the captions be judged in a substitute.
void TestForm1::captionsFitTheirControls()
{
    // With the installed fonts, no caption may be cut off. CTest runs this once with the
    // system's fonts and once with DejaVu Sans alone.
    if (qEnvironmentVariable("FONTCONFIG_FILE").endsWith(u"dejavu-only.conf"_s))
        QCOMPARE(QFontInfo(w.find(u"Command1"_s)->font()).family(), u"DejaVu Sans"_s);
    else
        QCOMPARE(QFontInfo(w.find(u"Command1"_s)->font()).family(), u"Liberation Sans"_s);
    // Judged from renderings: each caption's ink is as large in place as in a larger control.
    w.click(u"Command5"_s); // the notice too
    // Guards against the loop passing because it skipped too much.
    int captions = 0;
    for (QWidget *control : w.form->findChildren<QWidget *>()) {
        if (control->objectName().startsWith(u"qt_") || caption_ink::captionOf(control).isEmpty())
            continue;
        QVERIFY2(caption_ink::showsWhole(control), qPrintable(control->objectName()));
        ++captions;
    }
    // The 38 controls less these five leave 33. The product boxes are empty because nothing has
    // been multiplied yet, so a click on Command1 earlier in this test would change the count.
    QCOMPARE(captions, 33); // all but Frame4 and the four product boxes, which are empty
    // The notice's words fit its box in the window's own size, not in a smaller one.
    QCOMPARE(w.find(u"Label2"_s)->font().pointSizeF(), w.form->font().pointSizeF());
}

void TestForm1::framesShowTheirExactColours_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Frame1") << u"Frame1"_s << QColor(0xFF, 0xC0, 0x80);
    QTest::newRow("Frame2") << u"Frame2"_s << QColor(0xFF, 0x80, 0x00);
    QTest::newRow("Frame3") << u"Frame3"_s << QColor(0xC0, 0x00, 0x00);
    QTest::newRow("Frame4") << u"Frame4"_s << QColor(Qt::white);
}

// Inside and outside its frame line, away from its controls and its caption, a frame's
// background is exactly its colour.
void TestForm1::framesShowTheirExactColours()
{
    QFETCH(QString, frame);
    QFETCH(QColor, colour);
    auto *box = w.find<QGroupBox>(frame);
    // A fixed 8-bit format without transparency lets pixelColor() be compared exactly with the
    // expected QColor. The loops below use widget coordinates as image coordinates, which presumes
    // one image pixel per widget unit.
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The top edge isn't trimmed here because the next step removes a full-width strip there.
    QRegion background(box->rect().adjusted(3, 0, -3, -3)); // the frame line's sides and bottom
    // Font height plus 9 pixels, so the strip grows with the font and keeps caption pixels out of
    // the comparison.
    background -= QRect(0, 0, box->width(), box->fontMetrics().height() + 9); // caption, top line
    // Direct children only: their geometry is in the frame's coordinates, whereas a deeper
    // widget's is relative to its own parent. The 2-pixel margin leaves out what is drawn right at
    // a control's edge.
    for (const QWidget *control : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        background -= control->geometry().adjusted(-2, -2, 2, 2);
    int checked = 0;
    // A QRegion iterates as rectangles that don't overlap, so no pixel is counted twice. bottom()
    // and right() are inclusive, hence <= in the loops.
    for (const QRect &rect : background)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x, ++checked)
                if (image.pixelColor(x, y) != colour)
                    QFAIL(qPrintable(u"%1 at %2,%3 is %4"_s.arg(frame).arg(x).arg(y).arg(
                        image.pixelColor(x, y).name())));
    // If the subtractions left nothing, the loops would find no wrong pixel and the test would
    // pass unseen; this demands a real area.
    QVERIFY(checked > 1000);
}

void TestForm1::tabOrder_data()
{
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QStringList>("stops");

    // Both modes share these first ten stops. The product boxes are missing because they take no
    // focus.
    const QStringList operands{u"Text1_0"_s,  u"Text1_1"_s, u"Text1_2"_s, u"Text1_3"_s,
                               u"Text2_0"_s,  u"Text2_1"_s, u"Text2_2"_s, u"Text2_3"_s,
                               u"Command3"_s, u"Command4"_s};
    // Of the two options only the selected one is a stop. The list ends with Text1_0 again to
    // prove that Tab wraps round.
    QTest::newRow("numeric") << false << operands + QStringList{u"Option1_0"_s, u"Command2"_s,
                                                                u"Command1"_s,  u"Check1"_s,
                                                                u"Command5"_s,  u"txtInternetURL"_s,
                                                                u"Text1_0"_s};
    // Differs from the numeric row in two places: Option1_1 is the selected option, and Check1
    // drops out because hidden widgets are skipped.
    QTest::newRow("alphabetic, check box hidden")
        << true << operands + QStringList{u"Option1_1"_s, u"Command2"_s,       u"Command1"_s,
                                          u"Command5"_s,  u"txtInternetURL"_s, u"Text1_0"_s};
}

void TestForm1::tabOrder()
{
    QFETCH(bool, alphabetic);
    QFETCH(QStringList, stops);
    if (alphabetic) {
        w.click(u"Option1_1"_s);
        // Puts the focus back on the first stop, so that both rows start from the same place
        // whatever the click did to it.
        w.box("Text1", 0)->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), w.box("Text1", 0));
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Starts at 1 because the starting box is already in the list; the 17 numeric stops thus take
    // 16 key presses. Each press goes to the widget that has the focus at that moment.
    for (int i = 1; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, stops);
}

void TestForm1::productBoxesTakeNoInput()
{
    // Puts "0" in the box first. An empty box would have no text to select, and a zero would turn
    // into 1 if the double-click toggle reached it.
    w.click(u"Command1"_s);
    QLineEdit *product = w.box("Text3", 0);
    QCOMPARE(product->text(), u"0"_s);
    QTest::mouseDClick(product, Qt::LeftButton);
    QTest::keyClicks(product, u"9"_s);
    QCOMPARE(product->text(), u"0"_s);
    QVERIFY(!product->hasSelectedText());
}

// With operands a, b, c, d and a', b', c', d', the four results are aa' - cc', bb' - dd', ac' +
// ca' and bd' + db', as the symbolic row spells out.
void TestForm1::multiply_data()
{
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("product");

    QTest::newRow("numeric start state") << false << zeros << zeros << zeros;
    // Traced: 1*5 - 3*7 = -16, 2*6 - 4*8 = -20, 1*7 + 3*5 = 22 and 2*8 + 4*6 = 40.
    QTest::newRow("numeric 1234 x 5678") << false << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}
                                         << QStringList{u"5"_s, u"6"_s, u"7"_s, u"8"_s}
                                         << QStringList{u"-16"_s, u"-20"_s, u"22"_s, u"40"_s};
    QTest::newRow("alphabetic default symbols")
        << true << symbolsFirst << symbolsSecond
        << QStringList{u"aa' - cc'"_s, u"bb' - dd'"_s, u"ac' + ca'"_s, u"bd' + db'"_s};
    // An empty symbol acts as a factor left out, not as zero: with a empty, aa' shrinks to a' and
    // ac' to c', and the terms stay.
    QTest::newRow("alphabetic empty texts")
        << true << QStringList{QString(), u"b"_s, u"c"_s, u"d"_s} << symbolsSecond
        << QStringList{u"a' - cc'"_s, u"bb' - dd'"_s, u"c' + ca'"_s, u"bd' + db'"_s};
}

void TestForm1::multiply()
{
    QFETCH(bool, alphabetic);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, product);
    if (alphabetic)
        w.click(u"Option1_1"_s);
    // Typed after the mode click, which would otherwise overwrite the operands with its defaults.
    w.typeOperands(first, second);
    w.click(u"Command1"_s);
    QCOMPARE(w.texts("Text3"), product);
    QCOMPARE(w.services.messages.size(), 0);
    // Multiplying must leave the operands as they were typed.
    QCOMPARE(w.texts("Text1"), first);
}

// Valid operands first give -16, -20, 22, 40. Then the last operand becomes a letter, which
// numeric mode rejects; the four earlier results must stay, neither cleared nor partly replaced.
void TestForm1::failedMultiplyKeepsTheEarlierProduct()
{
    w.typeOperands({u"1"_s, u"2"_s, u"3"_s, u"4"_s}, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    w.click(u"Command1"_s);
    const QStringList earlier = w.texts("Text3");
    WindowFixture::type(w.box("Text2", 3), u"a"_s);
    w.click(u"Command1"_s);

    QCOMPARE(w.texts("Text3"), earlier);
    QCOMPARE(w.services.messages.size(), 1);
    QCOMPARE(w.services.messages[0].prompt, u"Invalid entry"_s);
    // The title is optional in the recording: here one is passed, while the link's message has
    // none.
    QCOMPARE(w.services.messages[0].title, std::optional<QString>(u"Error"_s));
    // The rejected entry stays in its box so that the user can correct it.
    QCOMPARE(w.box("Text2", 3)->text(), u"a"_s);
}

void TestForm1::clearingButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");

    QTest::newRow("Clear All") << u"Command2"_s << false << zeros << zeros;
    // Clearing writes zeros even in alphabetic mode; the default symbols come back only through a
    // mode switch.
    QTest::newRow("Clear All in Alphabetic") << u"Command2"_s << true << zeros << zeros;
    // The single-operand buttons leave the other operand alone. The symbols filled in by the mode
    // switch make that visible.
    QTest::newRow("Clear Vantoric 1") << u"Command3"_s << true << zeros << symbolsSecond;
    QTest::newRow("Clear Vantoric 2") << u"Command4"_s << true << symbolsFirst << zeros;
}

void TestForm1::clearingButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, alphabetic);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    // Switching mode fills in the symbols by itself; in numeric mode they are typed, so that the
    // boxes don't already hold the zeros expected after clearing.
    if (alphabetic)
        w.click(u"Option1_1"_s);
    else
        w.typeOperands(symbolsFirst, symbolsSecond);
    w.click(u"Command1"_s); // an earlier product

    // The second press works on boxes that are already cleared and must give the same result.
    for (int press = 0; press < 2; ++press) {
        w.click(button);
        QCOMPARE(w.texts("Text1"), first);
        QCOMPARE(w.texts("Text2"), second);
        QCOMPARE(w.texts("Text3"), empties);
        // Clearing keeps the entry mode, and with it the visibility of the check box.
        QCOMPARE(w.find<QRadioButton>(u"Option1_1"_s)->isChecked(), alphabetic);
        QCOMPARE(w.find(u"Check1"_s)->isVisible(), !alphabetic);
    }
    // With both operands zero, the product is plain "0" in alphabetic mode as well, not a string
    // of symbols such as "00 - 00".
    w.click(u"Command2"_s);
    w.click(u"Command1"_s);
    QCOMPARE(w.texts("Text3"), zeros);
}

// Sets up a product, an unchecked box and a typed 7 before switching, so that each can be seen to
// survive or not. The first box goes from 7 to a to 0: typed operands are lost in both directions,
// while the product and the check state persist.
void TestForm1::switchingModeRefillsOperands()
{
    w.click(u"Command1"_s);
    w.find<QCheckBox>(u"Check1"_s)->setChecked(false);
    WindowFixture::type(w.box("Text1", 0), u"7"_s);

    w.click(u"Option1_1"_s);
    QCOMPARE(w.texts("Text1"), symbolsFirst);
    QCOMPARE(w.texts("Text2"), symbolsSecond);
    QVERIFY(!w.find(u"Check1"_s)->isVisible());
    QCOMPARE(w.texts("Text3"), zeros);

    w.click(u"Option1_0"_s);
    QCOMPARE(w.texts("Text1"), zeros);
    QCOMPARE(w.texts("Text2"), zeros);
    QVERIFY(w.find(u"Check1"_s)->isVisible());
    // The box is only hidden and shown again; its state isn't reset to the initial checked one.
    QVERIFY(!w.find<QCheckBox>(u"Check1"_s)->isChecked());
    QCOMPARE(w.texts("Text3"), zeros);
}

// The refill must depend on a change of mode, not on a click. Otherwise clicking the selected
// option would wipe the typed 5, or in alphabetic mode the typed x.
void TestForm1::reselectingTheSelectedOptionChangesNothing()
{
    WindowFixture::type(w.box("Text1", 2), u"5"_s);
    w.click(u"Option1_0"_s);
    QCOMPARE(w.box("Text1", 2)->text(), u"5"_s);

    w.click(u"Option1_1"_s);
    WindowFixture::type(w.box("Text1", 2), u"x"_s);
    w.click(u"Option1_1"_s);
    QCOMPARE(w.box("Text1", 2)->text(), u"x"_s);
    QVERIFY(w.find<QRadioButton>(u"Option1_1"_s)->isChecked());
}

// The keyboard changes the selection without a mouse click, so the refill must also follow this
// route.
void TestForm1::arrowKeysSwitchMode()
{
    auto *numeric = w.find<QRadioButton>(u"Option1_0"_s);
    numeric->setFocus();
    QTest::keyClick(numeric, Qt::Key_Right);
    QVERIFY(w.find<QRadioButton>(u"Option1_1"_s)->isChecked());
    QCOMPARE(w.texts("Text1"), symbolsFirst);
    // The first arrow key moved the focus along with the selection, so the key back goes to the
    // focused option rather than to numeric.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(numeric->isChecked());
    QCOMPARE(w.texts("Text1"), zeros);
}

// In numeric mode with the check box ticked, a number equal to zero becomes 1 and another number
// becomes 0. Text that isn't a usable number stays as it is.
void TestForm1::toggle_data()
{
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("0 becomes 1") << false << true << u"0"_s << u"1"_s;
    QTest::newRow("1 becomes 0") << false << true << u"1"_s << u"0"_s;
    // Zero is judged by value, not by spelling, so 00 and -0 both become 1.
    QTest::newRow("00 reads as zero") << false << true << u"00"_s << u"1"_s;
    QTest::newRow("-0 reads as zero") << false << true << u"-0"_s << u"1"_s;
    QTest::newRow("7 becomes 0") << false << true << u"7"_s << u"0"_s;
    QTest::newRow("-2 becomes 0") << false << true << u"-2"_s << u"0"_s;
    QTest::newRow("no number stays") << false << true << u"abc"_s << u"abc"_s;
    QTest::newRow("empty text stays") << false << true << QString() << QString();
    // 1E400 is well formed but beyond the range of a double, about 1.8E308, so it counts as no
    // number.
    QTest::newRow("out of range stays") << false << true << u"1E400"_s << u"1E400"_s;
    QTest::newRow("unchecked: nothing") << false << false << u"0"_s << u"0"_s;
    // The check box is still ticked here, though hidden; the mode alone turns the toggle off.
    QTest::newRow("alphabetic: nothing") << true << true << u"0"_s << u"0"_s;
}

void TestForm1::toggle()
{
    QFETCH(bool, alphabetic);
    QFETCH(bool, checked);
    QFETCH(QString, before);
    QFETCH(QString, after);
    if (alphabetic)
        w.click(u"Option1_1"_s);
    if (!checked)
        w.click(u"Check1"_s);
    // Confirms the precondition of the row, including that switching mode left the tick in place.
    QCOMPARE(w.find<QCheckBox>(u"Check1"_s)->isChecked(), checked);
    QLineEdit *box = w.box("Text2", 1);
    WindowFixture::type(box, before);
    w.doubleClick(box);
    QCOMPARE(box->text(), after);
}

void TestForm1::toggleChangesOnlyTheClickedBox()
{
    // Fills the product boxes first, so that a toggle which cleared the product would show up as
    // empty texts below.
    w.click(u"Command1"_s);
    w.doubleClick(w.box("Text2", 3));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE(w.texts("Text2"), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"1"_s}));
    QCOMPARE(w.texts("Text1"), zeros);
    QCOMPARE(w.texts("Text3"), zeros);
    w.doubleClick(w.box("Text1", 0));
    QCOMPARE(w.texts("Text1"), (QStringList{u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
    // A second double click on the same box takes it from 1 back to 0.
    w.doubleClick(w.box("Text1", 0));
    QCOMPARE(w.texts("Text1"), zeros);
}

// In alphabetic mode the double click must still reach QLineEdit's own handling, which selects the
// word. Code that swallowed the event while skipping the toggle would leave the selection empty.
void TestForm1::doubleClickStillSelectsAWordWhereNoToggle()
{
    w.click(u"Option1_1"_s);
    QLineEdit *box = w.box("Text1", 0);
    WindowFixture::type(box, u"word"_s);
    w.doubleClick(box);
    QCOMPARE(box->selectedText(), u"word"_s);
}

void TestForm1::aboutFlipsTheNotice()
{
    QWidget *notice = w.find(u"Label2"_s);
    w.click(u"Command5"_s);
    QVERIFY(notice->isVisible());
    // Resting the pointer on the shortened notice shows it as a whole sentence.
    QTest::mouseMove(notice);
    // The tooltip appears only after a delay, so this keeps processing events and retries until it
    // shows or the time runs out.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             u"Qorvel Calc version %1 is copyright \u00A9 2026 Qorvel and free software under the "
             "GNU General Public License, version 3 or later, with no warranty."_s.arg(
                 QCoreApplication::applicationVersion()));
    // A tooltip belongs to the whole application, not to the notice, so it is dismissed before the
    // next step.
    QToolTip::hideText();
    w.click(u"Command5"_s);
    QVERIFY(!notice->isVisible());
}

// Results from 0 to 32 count as refusals and bring up a message. The rows cover both ends of that
// range, with 33 just above it and -1 just below, so a plain "less than 33" test would fail the
// negative row.
void TestForm1::linkOpensTheBoxText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("result");
    QTest::addColumn<bool>("message");

    QTest::newRow("accepted") << u"https://www.example.org/"_s << 33 << false;
    QTest::newRow("0 is a refusal") << u"https://www.example.org/"_s << 0 << true;
    QTest::newRow("2 is a refusal") << u"x"_s << 2 << true;
    QTest::newRow("32 is a refusal") << u"x"_s << 32 << true;
    QTest::newRow("negative is success") << u"x"_s << -1 << false;
    // An empty box is not filtered out: the call is still made, with an empty file argument.
    QTest::newRow("empty text still opens") << QString() << 2 << true;
}

void TestForm1::linkOpensTheBoxText()
{
    QFETCH(QString, text);
    QFETCH(qint32, result);
    QFETCH(bool, message);
    auto *link = w.find<QLineEdit>(u"txtInternetURL"_s);
    WindowFixture::type(link, text);
    w.services.shellResult = result;

    // Two clicks prove that each makes its own call and, on refusal, its own message; nothing is
    // remembered from the first.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(w.services.shellCalls.size(), attempt);
        // The reference points into the recorded list, so it is taken anew after each click, once
        // the call has been added.
        const RecordingServices::ShellCall &call = w.services.shellCalls.last();
        QCOMPARE(call.operation, u"open"_s);
        QCOMPARE(call.file, text);
        // The literal "1" texts and the show command 1 are part of the expected call, whatever the
        // box holds.
        QCOMPARE(call.parameters, u"1"_s);
        QCOMPARE(call.directory, u"1"_s);
        QCOMPARE(call.showCommand, 1);
        QCOMPARE(w.services.messages.size(), message ? attempt : 0);
    }
    if (message) {
        QCOMPARE(w.services.messages[0].prompt, u"Error executing command"_s);
        // No title is passed at all, which the recording keeps apart from an empty one.
        QCOMPARE(w.services.messages[0].title, std::nullopt);
    }
    QCOMPARE(link->text(), text);
}

// Moves the window away from its initial state first: alphabetic mode, a filled product and a
// visible notice. A link click that reset something would then be noticed.
void TestForm1::linkChangesNoOtherControl()
{
    w.click(u"Option1_1"_s);
    w.click(u"Command1"_s);
    w.click(u"Command5"_s);
    // Makes the opener refuse, so the path that also shows a message is the one tested.
    w.services.shellResult = 0;
    // Copies taken just before the click, so the comparison doesn't depend on what the product
    // should be.
    const QStringList first = w.texts("Text1"), second = w.texts("Text2"),
                      product = w.texts("Text3");

    w.click(u"txtInternetURL"_s);
    QCOMPARE(w.texts("Text1"), first);
    QCOMPARE(w.texts("Text2"), second);
    QCOMPARE(w.texts("Text3"), product);
    QVERIFY(w.find<QRadioButton>(u"Option1_1"_s)->isChecked());
    QVERIFY(w.find(u"Label2"_s)->isVisible());
}

// Supplies main() with a QApplication and runs the slots. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
