// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop user expects beyond the window's description: reading and copying the
// product, a link box that acts like a link, Enter on buttons, and exact colours in the panel.
#include "pictures/CaptionInk.h"
#include "ModalBoxes.h"
#include "WindowFixture.h"
#include "core/NumberText.h"
#include "core/TextDirection.h"
#include "form/Controls.h"
#include "platform/DesktopServices.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QMenu>
#include <QScopeGuard>
#include <QStyleOptionButton>

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

class TestDesktopUse : public WindowTest
{
    Q_OBJECT

    // Multiplies x × (1, 1, 0, 0), the unit of both pairs, through the window: the product row
    // shows x as the program writes numbers.
    void showProduct(const QStringList &x)
    {
        w.typeOperands(x, {u"1"_s, u"1"_s, u"0"_s, u"0"_s});
        w.click(u"Command1"_s);
    }

private slots:
    void longProductShowsItsStart();
    void productsReadFromTheirStartInArabic();
    void cutProductsSaySo_data();
    void cutProductsSaySo();
    void formulasThatReadAsNumbersShowTheirStart_data();
    void formulasThatReadAsNumbersShowTheirStart();
    void cutProductsSayTheirNumber_data();
    void cutProductsSayTheirNumber();
    void adlamShowsAlikeInEveryBox();
    void editedArabicBoxShowsCursorAndSelection();
    void programWrittenOperandsShowTheirStart();
    void copyWholeProductFromTheMenu();
    void copyOneComponentFromTheMenu_data();
    void copyOneComponentFromTheMenu();
    void copyWholeProductFromTheKeyboard();
    void productBoxesStayDisabled();
    void linkOpensOncePerClick_data();
    void linkOpensOncePerClick();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInAnOperandBoxPressesNothing();
    void panelControlsAreWhiteAndWhole();
    void desktopThemeReachesBoxesAndMenusOnly();
    void theApplicationKeepsTheDesktopsFont();
};

void TestDesktopUse::longProductShowsItsStart()
{
    showProduct({u"-123456788999988"_s, u"0"_s, u"0"_s, u"0"_s});
    QLineEdit *product = w.box("Text3", 0);
    QCOMPARE(product->text(), u"-123456788999988"_s);
    QVERIFY(product->fontMetrics().horizontalAdvance(product->text()) > product->width());
    // The view is scrolled to the start: the cursor, at the first character, is at the left.
    QCOMPARE(product->cursorPosition(), 0);
    QVERIFY(product->inputMethodQuery(Qt::ImCursorRectangle).toRect().left()
            < product->width() / 4);
    QCOMPARE(product->toolTip(), product->text());
}

// Arabic writes a mark before a negative number's sign and before an exponent's sign. The boxes
// still lay the text out from the left: a long product shows its sign and leading digits, as a
// box holding only those does, so does an operand box not being edited, and all four
// components start at the same place.
void TestDesktopUse::productsReadFromTheirStartInArabic()
{
    static const qorvel::NumberFormat arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    w.form.reset();
    QVERIFY(w.open(arabic));
    showProduct({u"109739369010974e287"_s, u"-123456789012345e-10"_s, u"5"_s, u"-7"_s});
    QCOMPARE(w.box("Text3", 0)->text(),
             u"\u0661\u066B\u0660\u0669\u0667\u0663\u0669\u0663\u0666\u0669\u0660\u0661"
             u"\u0660\u0669\u0667\u0664\u0627\u0633\u061C+\u0663\u0660\u0661"_s);
    const QString negative = w.box("Text3", 1)->text();
    QVERIFY(negative.startsWith(u"\u061C-\u0661\u0662\u0663"_s));

    // The first digit of each, and the sign of the negative one (cut, each shows its exponent).
    for (const auto &[k, characters] : {std::pair{0, 1}, std::pair{1, 3}}) {
        QLineEdit *box = w.box("Text3", k);
        const QString whole = box->text();
        const QImage shown = caption_ink::rendering(box);
        box->setText(whole.left(characters));
        const QRect start(0, 0, caption_ink::inkOf(box).right() + 1, shown.height());
        const QImage leading = caption_ink::rendering(box);
        QVERIFY2(shown.copy(start) == leading.copy(start), qPrintable(whole));
    }
    // A product pasted back into an operand box shows so too, once the box is left.
    QLineEdit *operand = w.box("Text1", 2);
    QApplication::clipboard()->setText(negative);
    operand->setFocus();
    QTest::keyClick(operand, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(operand, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(w.box("Text1", 3), Qt::LeftButton);
    QVERIFY(!operand->hasFocus());
    {
        const QImage shown = caption_ink::rendering(operand);
        const QString whole = operand->text();
        QCOMPARE(whole, negative);
        operand->setText(whole.left(6));
        const QRect start(0, 0, caption_ink::inkOf(operand).right() + 1, shown.height());
        QVERIFY2(shown.copy(start) == caption_ink::rendering(operand).copy(start),
                 qPrintable(whole));
    }

    QStringList lefts;
    int first = 0, last = 0;
    for (int k = 0; k < 4; ++k) {
        const int left = caption_ink::inkOf(w.box("Text3", k)).left();
        first = k == 0 ? left : qMin(first, left);
        last = qMax(last, left);
        lefts << QString::number(left);
    }
    QVERIFY2(last - first <= 2, qPrintable(lefts.join(u' ')));
}

void TestDesktopUse::cutProductsSaySo_data()
{
    QTest::addColumn<bool>("alphabetic");
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("number with an exponent")
        << false << u"1.09739369010974e21"_s << u"1"_s << u"\u2026e+21"_s;
    QTest::newRow("long number") << false << u"-123456.789012345"_s << u"-1"_s << u"\u2026e+05"_s;
    QTest::newRow("formula") << true << u"alpha"_s << u"alpha"_s << u"\u2026"_s;
    // The last term holds the session's exponent letter: a formula is no number, and keeps
    // no tail after it.
    QTest::newRow("formula with the exponent's letter")
        << true << u"alpha"_s << u"alpha"_s << u"\u2026"_s;
    // Letters outside the basic plane: the cut never splits one.
    QTest::newRow("formula of surrogate pairs")
        << true << QString(40, u' ').replace(u" "_s, u"\U0001D4E6"_s) << u"\U0001D4E6"_s
        << u"\u2026"_s;
}

// A product wider than its box is drawn cut, with an ellipsis (and a number's exponent); the
// text, what a screen reader reads and the copy stay whole.
void TestDesktopUse::cutProductsSaySo()
{
    QFETCH(bool, alphabetic);
    QFETCH(QString, x0);
    QFETCH(QString, start);
    QFETCH(QString, end);
    if (alphabetic)
        w.click(u"Option1_1"_s);
    // Pasted, as a user brings a text that has letters outside the basic plane.
    QApplication::clipboard()->setText(x0);
    w.box("Text1", 0)->setFocus();
    QTest::keyClick(w.box("Text1", 0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.box("Text1", 0), Qt::Key_V, Qt::ControlModifier);
    if (!alphabetic)
        WindowFixture::type(w.box("Text2", 0), u"1"_s);
    if (QByteArray(QTest::currentDataTag()).contains("letter"))
        WindowFixture::type(w.box("Text1", 2), WindowFixture::numbers().locale().exponential());
    w.click(u"Command1"_s);

    auto *box = w.find<qorvel::DisplayBox>(u"Text3_0"_s);
    const QString whole = box->text();
    const QString shown = box->shownText();
    // In any width: a half of a pair is narrower than a whole one, so a cut might end on one.
    for (int width = 1; width <= box->width(); ++width)
        QVERIFY2(box->shownText(width).isValidUtf16(), qPrintable(QString::number(width)));
    // The ellipsis has its room: the cut text fits, so the box looks cut.
    QVERIFY2(box->fontMetrics().horizontalAdvance(qorvel::leftToRight(shown)) <= box->textWidth(),
             qPrintable(shown));
    // The exponent as the session writes it: «e» in C, «E» in English.
    QVERIFY2(shown.startsWith(start) && shown.endsWith(end, Qt::CaseInsensitive)
                 && shown.size() < whole.size(),
             qPrintable(shown));
    // What is drawn is the cut text, as a box holding only that draws it.
    const QImage drawn = caption_ink::rendering(box);
    box->setText(shown);
    QCOMPARE(caption_ink::rendering(box), drawn);
    box->setText(whole);

    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), whole);
    QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text().section(u'\t', 0, 0), whole);
}

void TestDesktopUse::formulasThatReadAsNumbersShowTheirStart_data()
{
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("y0");
    QTest::newRow("leading zeros") << u"0000000000"_s << u"0000000001"_s;
    QTest::newRow("eighteen digits") << u"123456789"_s << u"012345678"_s;
    QTest::newRow("with an exponent") << u"1234567890123"_s << u"45e-3"_s;
}

// In the Alphabetic mode a product is a formula, even one that reads as a number: cut, it shows
// its start and an ellipsis, never a number's cut such as «1E+00».
void TestDesktopUse::formulasThatReadAsNumbersShowTheirStart()
{
    QFETCH(QString, x0);
    QFETCH(QString, y0);
    w.click(u"Option1_1"_s);
    WindowFixture::type(w.box("Text1", 0), x0);
    WindowFixture::type(w.box("Text2", 0), y0);
    WindowFixture::type(w.box("Text1", 2), u"0"_s); // the second term left out
    w.click(u"Command1"_s);

    auto *box = w.find<qorvel::DisplayBox>(u"Text3_0"_s);
    const QString whole = box->text();
    QCOMPARE(whole, x0 + y0);
    const QString shown = box->shownText();
    QVERIFY2(shown.endsWith(u'\u2026') && whole.startsWith(shown.chopped(1)), qPrintable(shown));
    // What is drawn is that start, as a box holding only it draws it.
    const QImage drawn = caption_ink::rendering(box);
    box->setText(shown);
    QCOMPARE(caption_ink::rendering(box), drawn);
}

void TestDesktopUse::cutProductsSayTheirNumber_data()
{
    QTest::addColumn<QLocale>("locale");
    for (const char *name :
         {"en_US", "de_DE", "sv_SE", "he_IL", "ar_EG", "fa_IR", "ff_Adlm_SN", "ja_JP"})
        QTest::newRow(name) << QLocale(QString::fromLatin1(name));
}

namespace {
// The significant digits and the decimal exponent of a value: «1234e5» for 1.234e+05.
QString digitsAndPower(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 14)
                         .ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    const qsizetype e = text.indexOf(u'e');
    QString digits = text.left(e).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    return digits + u'e' + QString::number(text.mid(e + 1).toInt());
}
} // namespace

// In every kind of locale, a product cut to fit its box still says its number: its sign, a
// digit, and its power of ten (the exponent whole or shorter), with the ellipsis where digits
// were left out; what is drawn is that text, and it fits.
void TestDesktopUse::cutProductsSayTheirNumber()
{
    QFETCH(QLocale, locale);
    const qorvel::NumberFormat format(locale);
    w.form.reset();
    QVERIFY(w.open(format));
    const double values[] = {7.6e-5,
                             -4.6e106,
                             4.27e300,
                             -4.27e300,
                             8e-307,
                             -8.9e71,
                             2.2e64,
                             -1.23456789012345e-204,
                             1.79769313486231e308,
                             -4.94065645841247e-324,
                             -123456.789012345,
                             123456789012345,
                             -0.000123456789012345,
                             -12.34,
                             1.09739369010974e21,
                             -9.99999999999999e-100};
    QStringList table;
    int cut = 0;
    for (std::size_t first = 0; first < std::size(values); first += 4) {
        QStringList x;
        for (std::size_t k = first; k < first + 4; ++k)
            x << qorvel::doubleToText(values[k], format);
        for (int k = 0; k < 4; ++k) {
            QApplication::clipboard()->setText(x[k]);
            w.box("Text1", k)->setFocus();
            QTest::keyClick(w.box("Text1", k), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.box("Text1", k), Qt::Key_V, Qt::ControlModifier);
            WindowFixture::type(w.box("Text2", k), k < 2 ? u"1"_s : u"0"_s);
        }
        w.click(u"Command1"_s);
        for (int k = 0; k < 4; ++k) {
            const double value = values[first + k];
            auto *box = w.find<qorvel::DisplayBox>(u"Text3_%1"_s.arg(k));
            const QString whole = box->text();
            QCOMPARE(whole, x[k]);
            const QString shown = box->shownText();
            if (shown == whole)
                continue;
            ++cut;
            table << shown;
            const QString why = locale.name() + u" «"_s + whole + u"» shown «"_s + shown + u'»';
            // It fits, in the narrowest boxes with the box's inner margin, in a wide face in a
            // smaller size.
            const QFont font = box->shownFont();
            QVERIFY2(QFontMetrics(font).horizontalAdvance(qorvel::leftToRight(shown))
                         <= box->textWidth() + 2,
                     qPrintable(why));
            // The text without its ellipsis is a start of the same number, at the same power.
            const auto read = qorvel::textToDouble(QString(shown).remove(u'\u2026'), format);
            QVERIFY2(read && std::signbit(*read) == std::signbit(value), qPrintable(why));
            const QString expected = digitsAndPower(value), seen = digitsAndPower(*read);
            const QString seenDigits = seen.section(u'e', 0, 0);
            QVERIFY2(seen.section(u'e', 1) == expected.section(u'e', 1)
                         && expected.startsWith(seenDigits),
                     qPrintable(why + u' ' + seen + u' ' + expected));
            // What is drawn is that text, as a box holding only it draws it.
            const QImage drawn = caption_ink::rendering(box);
            const QFont boxFont = box->font();
            box->setFont(font);
            box->setText(shown);
            QVERIFY2(caption_ink::rendering(box) == drawn, qPrintable(why));
            box->setText(whole);
            box->setFont(boxFont);
        }
    }
    qInfo("%s: %d of %zu cut: %s", qPrintable(locale.name()), cut, std::size(values),
          qPrintable(table.join(u"  "_s)));
}

// Adlam digits are written right to left: a product box and an operand box not being edited
// show the same number alike, sign first, digits in their own order.
void TestDesktopUse::adlamShowsAlikeInEveryBox()
{
    static const qorvel::NumberFormat adlam(QLocale(u"ff_Adlm_SN"_s));
    w.form.reset();
    QVERIFY(w.open(adlam));
    const QString number = qorvel::doubleToText(-12.34, adlam);
    QVERIFY(number.size() > 8); // surrogate pairs
    QApplication::clipboard()->setText(number);
    QLineEdit *operand = w.box("Text1", 0);
    operand->setFocus();
    QTest::keyClick(operand, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(operand, Qt::Key_V, Qt::ControlModifier);
    WindowFixture::type(w.box("Text2", 0), u"1"_s);
    w.click(u"Command1"_s);
    QLineEdit *product = w.box("Text3", 0);
    QCOMPARE(product->text(), number);
    QVERIFY(!operand->hasFocus());
    // In both the sign is the leftmost ink, and digits follow it.
    for (QLineEdit *box : {operand, product}) {
        const QRect whole = caption_ink::inkOf(box);
        box->setText(number.left(1));
        const QRect sign = caption_ink::inkOf(box);
        box->setText(number);
        QVERIFY2(qAbs(sign.left() - whole.left()) <= 1 && whole.right() > sign.right() + 10,
                 qPrintable(box->objectName()));
    }
    QVERIFY(!operand->hasFocus());
}

// While an operand box is edited Qt draws it, whatever its script: the cursor and a selection
// show.
void TestDesktopUse::editedArabicBoxShowsCursorAndSelection()
{
    static const qorvel::NumberFormat arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    w.form.reset();
    QVERIFY(w.open(arabic));
    QLineEdit *box = w.box("Text1", 0);
    QApplication::clipboard()->setText(qorvel::doubleToText(-1.5e-7, arabic));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(box->hasSelectedText());
    const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
    // Inside the focus ring, which is of the same navy.
    const QImage image = box->grab().toImage();
    const int ring = 4 * int(box->devicePixelRatioF());
    int highlighted = 0;
    for (int y = ring; y < image.height() - ring; ++y)
        for (int x = ring; x < image.width() - ring; ++x)
            highlighted += image.pixelColor(x, y) == highlight ? 1 : 0;
    QVERIFY2(highlighted > 20, qPrintable(QString::number(highlighted)));
}

void TestDesktopUse::programWrittenOperandsShowTheirStart()
{
    QLineEdit *box = w.box("Text1", 0);
    WindowFixture::type(box, QString(200, u'9'));
    w.click(u"Option1_1"_s);
    QCOMPARE(box->text(), u"a"_s);
    WindowFixture::type(box, QString(200, u'x'));
    w.click(u"Command3"_s);
    QCOMPARE(box->text(), u"0"_s);
    QCOMPARE(box->cursorPosition(), 0);
}

void TestDesktopUse::copyWholeProductFromTheMenu()
{
    showProduct({u"1.5"_s, u"-2"_s, u"3"_s, u"4E-20"_s});
    const QStringList entries =
        WindowFixture::menuEntriesAfterRightClick(w.box("Text3", 1), u"Copy product"_s);
    QVERIFY(entries.contains(u"Copy product"_s));
    QCOMPARE(w.box("Text3", 1)->text(), u"-2"_s);
    QCOMPARE(QApplication::clipboard()->text(),
             w.texts("Text3").join(u'\t')); // «1.5	-2	3	4E-20»

    // The frame around the boxes offers the whole product too, but no single component.
    const QStringList frameEntries = WindowFixture::menuEntriesAfterRightClick(w.find(u"Frame3"_s));
    QCOMPARE(frameEntries, (QStringList{u"Copy product"_s, u"Copy product as exact decimals"_s,
                                        u"Copy product as plain numbers"_s}));
}

void TestDesktopUse::copyOneComponentFromTheMenu_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("fromKeyboard");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("copied");
    const char *entries[] = {"Copy component 1", "Copy component 1 tilde", "Copy component i",
                             "Copy component i tilde"};
    const char16_t *formulas[] = {u"aa' - cc'", u"bb' - dd'", u"ac' + ca'", u"bd' + db'"};
    for (int k = 0; k < 4; ++k)
        for (bool fromKeyboard : {false, true})
            QTest::addRow("%s, %s", entries[k], fromKeyboard ? "Shift+F10" : "right click")
                << k << fromKeyboard << QString::fromLatin1(entries[k])
                << QString::fromUtf16(formulas[k]);
}

// Each component's entry copies that component, from the box under the pointer and from the
// keyboard's menu, where the entries follow "Copy product" in component order.
void TestDesktopUse::copyOneComponentFromTheMenu()
{
    QFETCH(int, k);
    QFETCH(bool, fromKeyboard);
    QFETCH(QString, entry);
    QFETCH(QString, copied);
    w.click(u"Option1_1"_s);
    w.click(u"Command1"_s);
    if (fromKeyboard) {
        QTest::keyClick(w.find(u"Command2"_s), Qt::Key_F10, Qt::ShiftModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (int down = 0; down <= k; ++down)
            QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), entry);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        const QStringList entries =
            WindowFixture::menuEntriesAfterRightClick(w.box("Text3", k), entry);
        QCOMPARE(entries, (QStringList{u"Copy product"_s, entry}));
    }
    QCOMPARE(QApplication::clipboard()->text(), copied);
    QCOMPARE(w.box("Text3", k)->text(), copied);
}

void TestDesktopUse::copyWholeProductFromTheKeyboard()
{
    showProduct({u"7"_s, u"8"_s, u"9"_s, u"10"_s});
    QLineEdit *operand = w.box("Text2", 1);
    WindowFixture::type(operand, u"selected"_s);
    operand->selectAll();

    QTest::keyClick(operand, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"7\t8\t9\t10"_s);

    // Ctrl+C still copies the selection in an operand box and in the link box.
    QTest::keyClick(operand, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"selected"_s);
    auto *link = w.find<QLineEdit>(u"txtInternetURL"_s);
    link->setFocus();
    link->selectAll();
    QTest::keyClick(link, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), link->text());
    QVERIFY(w.services.shellCalls.isEmpty());
}

void TestDesktopUse::productBoxesStayDisabled()
{
    showProduct({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    for (int k = 0; k < 4; ++k) {
        QLineEdit *product = w.box("Text3", k);
        QVERIFY(!product->isEnabled());
        WindowFixture::menuEntriesAfterRightClick(product, u"Copy product"_s);
        QVERIFY(!product->hasSelectedText());
        QVERIFY(QApplication::focusWidget() != product);
    }
}

void TestDesktopUse::linkOpensOncePerClick_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("opened");
    QTest::newRow("click") << u"click"_s << 1;
    QTest::newRow("double click") << u"double click"_s << 1;
    QTest::newRow("drag selecting the address") << u"drag"_s << 0;
    QTest::newRow("right click") << u"right click"_s << 0;
    QTest::newRow("Return") << u"Return"_s << 1;
    QTest::newRow("keypad Enter") << u"keypad Enter"_s << 1;
}

void TestDesktopUse::linkOpensOncePerClick()
{
    QFETCH(QString, gesture);
    QFETCH(int, opened);
    auto *link = w.find<QLineEdit>(u"txtInternetURL"_s);
    const QPoint left(link->width() / 4, link->height() / 2);
    const QPoint right(3 * link->width() / 4, link->height() / 2);

    if (gesture == u"click"_s) {
        QTest::mouseClick(link, Qt::LeftButton, {}, left);
    } else if (gesture == u"double click"_s) {
        // A user's double click: press, release, then the second press as a double click.
        QTest::mouseClick(link, Qt::LeftButton, {}, left);
        QTest::mouseDClick(link, Qt::LeftButton, {}, left);
    } else if (gesture == u"drag"_s) {
        QTest::mousePress(link, Qt::LeftButton, {}, left);
        QTest::mouseMove(link, right);
        QTest::mouseRelease(link, Qt::LeftButton, {}, right);
        QVERIFY(link->hasSelectedText());
    } else if (gesture == u"right click"_s) {
        QTest::mouseClick(link, Qt::RightButton, {}, left);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close(); // the text box's own Cut/Copy/Paste menu
    } else {
        link->setFocus();
        if (gesture == u"Return"_s)
            QTest::keyClick(link, Qt::Key_Return);
        else
            QTest::keyClick(link, Qt::Key_Enter, Qt::KeypadModifier);
    }
    QCOMPARE(w.services.shellCalls.size(), opened);
    for (const RecordingServices::ShellCall &call : w.services.shellCalls)
        QCOMPARE(call.file, link->text());
}

void TestDesktopUse::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("About, Return") << u"Command5"_s << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("About, keypad Enter")
        << u"Command5"_s << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Multiply, Return") << u"Command1"_s << Qt::Key_Return << Qt::KeyboardModifiers();
}

void TestDesktopUse::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QWidget *target = w.find(button);
    target->setFocus();
    QTest::keyClick(target, key, modifiers);
    if (button == u"Command5"_s)
        QVERIFY(w.find(u"Label2"_s)->isVisible());
    else
        QCOMPARE(w.texts("Text3"), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
}

void TestDesktopUse::enterInAnOperandBoxPressesNothing()
{
    for (QPushButton *button : w.form->findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    QLineEdit *operand = w.box("Text1", 2);
    operand->setFocus();
    QTest::keyClick(operand, Qt::Key_Return);
    QTest::keyClick(operand, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.texts("Text3"), (QStringList{QString(), QString(), QString(), QString()}));
    QVERIFY(!w.find(u"Label2"_s)->isVisible());
    QVERIFY(w.services.messages.isEmpty() && w.services.shellCalls.isEmpty());
}

void TestDesktopUse::panelControlsAreWhiteAndWhole()
{
    for (const QString &name : {u"Option1_0"_s, u"Option1_1"_s, u"Check1"_s}) {
        auto *button = w.find<QAbstractButton>(name);
        const QImage image = button->grab().toImage();
        // The far right of each control is background only.
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() / 2), QColor(Qt::white));
        QCOMPARE(image.pixelColor(image.width() - 2, 1), QColor(Qt::white));
    }
    auto *check = w.find<QCheckBox>(u"Check1"_s);
    QStyleOptionButton option;
    option.initFrom(check);
    const QRect indicator =
        check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    QVERIFY2(check->rect().contains(indicator), qPrintable(u"%1,%2 %3x%4"_s.arg(indicator.x())
                                                               .arg(indicator.y())
                                                               .arg(indicator.width())
                                                               .arg(indicator.height())));
}

// A desktop theme that changes the application's font and palette once the program runs (as
// qt6ct does) reaches the message boxes and menus whole, and leaves the window as it was.
void TestDesktopUse::desktopThemeReachesBoxesAndMenusOnly()
{
    const QImage window = w.form->grab().toImage();
    const QFont desktopFont = QApplication::font();
    const QPalette desktopPalette = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(desktopFont);
        QApplication::setPalette(desktopPalette);
    });
    QFont large(u"DejaVu Serif"_s);
    large.setPointSizeF(16);
    large.setLetterSpacing(QFont::PercentageSpacing, 120);
    const QPalette dark(QColor(0x30, 0x30, 0x30));
    QApplication::setFont(large);
    QApplication::setPalette(dark);

    QCOMPARE(w.form->grab().toImage(), window);

    QFont boxFont;
    QPalette boxPalette;
    ModalBoxWatcher watcher([&](QMessageBox *box) {
        boxFont = box->font();
        boxPalette = box->palette();
        box->accept();
    });
    qorvel::DesktopServices().showMessage(w.form.get(), u"Invalid entry"_s, u"Error"_s);
    QCOMPARE(boxFont.pointSizeF(), 16.0);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button})
        QCOMPARE(boxPalette.color(role), dark.color(role));

    QApplication::setActiveWindow(w.form.get()); // back from the box
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.find(u"Command2"_s)->setFocus();
    QTest::keySequence(w.form->windowHandle(), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QFont menuFont = menu->font();
    const QColor menuBackground = menu->palette().color(QPalette::Window);
    menu->close();
    QCOMPARE(menuFont.pointSizeF(), 16.0);
    QCOMPARE(menuBackground, dark.color(QPalette::Window));
}

// The window is built under its own font, which is not left as the application's: message
// boxes, menus and tooltips take the desktop's, also after a change of theme.
void TestDesktopUse::theApplicationKeepsTheDesktopsFont()
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QCOMPARE(QApplication::font(), desktop);
    QVERIFY(QApplication::font() != w.form->font());

    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    QApplication::setFont(QFont(u"DejaVu Serif"_s, 16));
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(w.form.get(), &themeChange);
    QCOMPARE(QApplication::font(), desktop);
}

QTEST_MAIN(TestDesktopUse)
#include "tst_desktopuse.moc"
