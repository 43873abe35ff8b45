// What a desktop user expects beyond the window's description: reading and copying the
// product, a link box that acts like a link, Enter on buttons, and exact colours in the panel.
#include "support/CaptionInk.h"
#include "ModalBoxes.h"
#include "WindowFixture.h"
#include "form/Controls.h"
#include "platform/DesktopServices.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QMenu>
#include <QScopeGuard>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

class TestDesktopUse : public QObject
{
    Q_OBJECT

    WindowFixture w;

    // Multiplies x × (1, 1, 0, 0), the unit of both pairs, through the window: the product row
    // shows x as the program writes numbers.
    void showProduct(const QStringList &x)
    {
        w.typeOperands(x, {u"1"_s, u"1"_s, u"0"_s, u"0"_s});
        w.click(u"Command1"_s);
    }

private slots:
    void initTestCase() { WindowFixture::setUpApplication(); }
    void init()
    {
        QVERIFY(w.open());
        QApplication::clipboard()->clear();
    }
    void cleanup() { w.form.reset(); }

    void longProductShowsItsStart();
    void productsReadFromTheirStartInArabic();
    void cutProductsSaySo_data();
    void cutProductsSaySo();
    void programWrittenOperandsShowTheirStart();
    void copyWholeProductFromTheMenu();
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

    // The first character of the one with an exponent (the rest of the box holds the
    // exponent), the sign and four digits of the other.
    for (const auto &[k, characters] : {std::pair{0, 1}, std::pair{1, 6}}) {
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
    QTest::newRow("long number") << false << u"-123456.789012345"_s << u"-123"_s << u"\u2026"_s;
    QTest::newRow("formula") << true << u"alpha"_s << u"alpha"_s << u"\u2026"_s;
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
    WindowFixture::type(w.box("Text1", 0), x0);
    if (!alphabetic)
        WindowFixture::type(w.box("Text2", 0), u"1"_s);
    w.click(u"Command1"_s);

    auto *box = w.find<qorvel::DisplayBox>(u"Text3_0"_s);
    const QString whole = box->text();
    const QString shown = box->shownText(box->contentsRect().width() - 4);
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
    QCOMPARE(frameEntries, (QStringList{u"Copy product"_s, u"Copy product as plain numbers"_s}));
}

void TestDesktopUse::copyOneComponentFromTheMenu()
{
    w.click(u"Option1_1"_s);
    w.click(u"Command1"_s);
    const QStringList entries =
        WindowFixture::menuEntriesAfterRightClick(w.box("Text3", 2), u"Copy component i"_s);
    QCOMPARE(entries, (QStringList{u"Copy product"_s, u"Copy component i"_s}));
    QCOMPARE(QApplication::clipboard()->text(), u"ac' + ca'"_s);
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
