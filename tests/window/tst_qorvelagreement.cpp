// SPDX-License-Identifier: GPL-3.0-or-later
// The window and qorvel, the command-line twin, make the same products: the window driven as a
// user drives it, qorvel run as a program on the same operand texts.
#include "WindowFixture.h"
#include "support/QorvelProgram.h"

#include <QClipboard>
#include <QProcess>

using namespace Qt::StringLiterals;
using namespace qorvel;

namespace {

// qorvel's output lines for `lines` of operands.
QStringList runQorvel(const QStringList &arguments, const QStringList &lines)
{
    QProcess qorvel;
    qorvel.start(qorvel_program::path(), arguments);
    if (!qorvel.waitForStarted(20000))
        return {};
    qorvel.write(lines.join(u'\n').toUtf8() + '\n');
    qorvel.closeWriteChannel();
    if (!qorvel.waitForFinished(60000) || qorvel.exitCode() != 0)
        return {u"qorvel failed: "_s + QString::fromUtf8(qorvel.readAllStandardError())};
    QStringList answers = QString::fromUtf8(qorvel.readAllStandardOutput()).split(u'\n');
    answers.removeLast();
    return answers;
}

} // namespace

class TestQorvelAgreement : public WindowTest
{
    Q_OBJECT

    // Picks `entry` from the first product box's menu; false when the menu lacks it.
    bool pickFromProductMenu(const QString &entry)
    {
        return WindowFixture::menuEntriesAfterRightClick(w.box("Text3", 0), entry).contains(entry);
    }

private slots:
    void plainCopyIsTheDoublesComputed();
    void plainCopyOnlyForANumericProduct();
    void numericProductsAgreeBitForBit();
    void alphabeticProductsAgree();
    void exactCopyIsTheProductOfWhatWasTyped_data();
    void exactCopyIsTheProductOfWhatWasTyped();
    void exactCopyOnlyWhileTheOperandsStand();
    void exactCopiesAgreeWithQorvel();
};

void TestQorvelAgreement::plainCopyIsTheDoublesComputed()
{
    const NumberFormat &numbers = WindowFixture::numbers();
    const auto text = [&](double value) { return doubleToText(value, numbers); };
    w.typeOperands({text(0.1), text(1e300), u"0"_s, u"0"_s}, {u"3"_s, text(1.5), u"0"_s, u"0"_s});
    w.click(u"Command1"_s);
    QCOMPARE(w.box("Text3", 0)->text(), text(0.3)); // 15 digits shown
    QVERIFY(pickFromProductMenu(u"Copy product as plain numbers"_s));
    QCOMPARE(QApplication::clipboard()->text(), u"0.30000000000000004\t1.5e+300\t0\t0"_s);
}

void TestQorvelAgreement::plainCopyOnlyForANumericProduct()
{
    const QString plain = u"Copy product as plain numbers"_s;
    QVERIFY(!pickFromProductMenu(plain)); // nothing multiplied yet
    w.click(u"Command1"_s);
    QVERIFY(pickFromProductMenu(plain));
    QCOMPARE(QApplication::clipboard()->text(), u"0\t0\t0\t0"_s);

    // "Invalid entry" leaves the product, and so its numbers.
    w.services.reset();
    WindowFixture::type(w.box("Text1", 0), u"x"_s);
    w.click(u"Command1"_s);
    QCOMPARE(w.services.messages.size(), 1);
    QVERIFY(pickFromProductMenu(plain));

    w.click(u"Command2"_s); // Clear All empties the product row
    QVERIFY(!pickFromProductMenu(plain));
    QApplication::clipboard()->clear();
    QTest::keyClick(w.find(u"Command2"_s), Qt::Key_Z,
                    Qt::ControlModifier); // and undo brings it back
    QVERIFY(pickFromProductMenu(plain));
    QCOMPARE(QApplication::clipboard()->text(), u"0\t0\t0\t0"_s);

    w.click(u"Option1_1"_s);
    w.click(u"Command1"_s);
    QVERIFY(!pickFromProductMenu(plain)); // formulas are no numbers
}

// Random operands typed as the window writes numbers; the window's plain copy and qorvel's
// default output the same doubles, bit for bit.
void TestQorvelAgreement::numericProductsAgreeBitForBit()
{
    const NumberFormat &numbers = WindowFixture::numbers();
    QRandomGenerator random(5);
    QStringList lines, copies;
    for (int n = 0; n < 25; ++n) {
        QStringList first, second;
        for (int k = 0; k < 4; ++k) {
            first << doubleToText(qorvel_program::randomOperand(random), numbers, MaxDigits);
            second << doubleToText(qorvel_program::randomOperand(random), numbers, MaxDigits);
        }
        w.typeOperands(first, second);
        w.click(u"Command1"_s);
        QVERIFY(pickFromProductMenu(u"Copy product as plain numbers"_s));
        copies << QApplication::clipboard()->text();
        lines << (first + second).join(u'\t');
    }
    // qorvel reads the window's form and writes it too; its texts read back to their doubles.
    QStringList plain;
    for (const QString &line : runQorvel({u"--locale="_s + numbers.locale().name()}, lines)) {
        QStringList components;
        for (const QString &text : line.split(u'\t')) {
            char buffer[AsciiNumberCapacity];
            const auto value = textToDouble(text, numbers);
            components << (value ? QString::fromLatin1(
                               buffer, doubleToAscii(*value, ShortestDigits, buffer) - buffer)
                                 : text);
        }
        plain << components.join(u'\t');
    }
    QCOMPARE(plain, copies);
}

void TestQorvelAgreement::alphabeticProductsAgree()
{
    static const QStringList symbols{u"0"_s,  u"a"_s,   u"b'"_s, u"00"_s, u" "_s,
                                     u"-c"_s, u"x y"_s, u"0 "_s, u"1"_s}; // typed: ASCII keys
    w.click(u"Option1_1"_s);
    QRandomGenerator random(9);
    QStringList lines, shown;
    for (int n = 0; n < 25; ++n) {
        QStringList first, second;
        for (int k = 0; k < 4; ++k) {
            first << symbols[random.bounded(int(symbols.size()))];
            second << symbols[random.bounded(int(symbols.size()))];
        }
        w.typeOperands(first, second);
        w.click(u"Command1"_s);
        shown << w.texts("Text3").join(u'\t');
        lines << (first + second).join(u'\t');
    }
    QCOMPARE(runQorvel({u"-a"_s}, lines), shown);
}

namespace {

// Formats that outlive the windows opened with them.
const NumberFormat &formatOf(const QString &name)
{
    static const NumberFormat german(QLocale(QLocale::German, QLocale::Germany));
    return name == u"de_DE"_s ? german : WindowFixture::numbers();
}

// A plain "[-]digits[.digits][E[-]digits]" text as a user of `numbers` types it.
QString typed(QString text, const NumberFormat &numbers)
{
    return text.replace(u'.', numbers.locale().decimalPoint());
}

} // namespace

void TestQorvelAgreement::exactCopyIsTheProductOfWhatWasTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("copied");

    for (const QString &locale : {u"C"_s, u"de_DE"_s}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", name, qPrintable(locale)) << locale;
        };
        row("0.1 x 3") << QStringList{u"0.1"_s, u"0"_s, u"0"_s, u"0"_s}
                       << QStringList{u"3"_s, u"0"_s, u"0"_s, u"0"_s} << u"0.3\t0\t0\t0"_s;
        row("a square that doubles lose")
            << QStringList{u"10000000000000001"_s, u"0"_s, u"10000000000000000"_s, u"0"_s}
            << QStringList{u"10000000000000001"_s, u"0"_s, u"10000000000000000"_s, u"0"_s}
            << u"20000000000000001\t0\t2.0000000000000002e+32\t0"_s;
        row("18 digits each") << QStringList{u"123456789.123456789"_s, u"0"_s, u"0"_s, u"0"_s}
                              << QStringList{u"987654321.987654321"_s, u"0"_s, u"0"_s, u"0"_s}
                              << u"121932631356500531.347203169112635269\t0\t0\t0"_s;
        // Read as the window reads them: blanks around, a plus sign, either exponent letter.
        row("as the reader reads") << QStringList{u" +1.5E3 "_s, u"-0.000"_s, u"2e-5"_s, u"7"_s}
                                   << QStringList{u"2"_s, u"-3"_s, u"1"_s, u"0.25"_s}
                                   << u"2999.99998\t-1.75\t1500.00004\t-21"_s;
    }
}

// The texts in the boxes, in the user's locale, multiplied exactly: not the doubles.
void TestQorvelAgreement::exactCopyIsTheProductOfWhatWasTyped()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, copied);
    const NumberFormat &numbers = formatOf(locale);
    QVERIFY(w.open(numbers));
    for (QString &text : first)
        text = typed(text, numbers);
    for (QString &text : second)
        text = typed(text, numbers);
    w.typeOperands(first, second);
    w.click(u"Command1"_s);
    QVERIFY(w.services.messages.isEmpty());
    QVERIFY(pickFromProductMenu(u"Copy product as exact decimals"_s));
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TestQorvelAgreement::exactCopyOnlyWhileTheOperandsStand()
{
    const QString exact = u"Copy product as exact decimals"_s;
    QVERIFY(!pickFromProductMenu(exact)); // nothing multiplied yet
    w.typeOperands({u"0.1"_s, u"0"_s, u"0"_s, u"0"_s}, {u"3"_s, u"0"_s, u"0"_s, u"0"_s});
    w.click(u"Command1"_s);
    QVERIFY(pickFromProductMenu(exact));
    QCOMPARE(QApplication::clipboard()->text(), u"0.3\t0\t0\t0"_s);

    // An operand edited after Multiply: the product no longer comes from the boxes' texts.
    QLineEdit *box = w.box("Text2", 0);
    WindowFixture::type(box, u"3.0"_s);
    QVERIFY(!pickFromProductMenu(exact));
    QVERIFY(pickFromProductMenu(u"Copy product as plain numbers"_s)); // the doubles shown stay
    WindowFixture::type(box, u"3"_s);                                 // the same text again
    QVERIFY(pickFromProductMenu(exact));

    w.click(u"Command2"_s); // Clear All empties the product row
    QVERIFY(!pickFromProductMenu(exact));
    QApplication::clipboard()->clear();
    QTest::keyClick(w.find(u"Command2"_s), Qt::Key_Z, Qt::ControlModifier); // undo brings both back
    QVERIFY(pickFromProductMenu(exact));
    QCOMPARE(QApplication::clipboard()->text(), u"0.3\t0\t0\t0"_s);

    w.click(u"Option1_1"_s);
    w.click(u"Command1"_s);
    QVERIFY(!pickFromProductMenu(exact)); // formulas are no numbers
}

// Random decimals typed into the window in a comma locale; its exact copy and qorvel --exact in
// the same locale give the same numbers.
void TestQorvelAgreement::exactCopiesAgreeWithQorvel()
{
    const NumberFormat &numbers = formatOf(u"de_DE"_s);
    QVERIFY(w.open(numbers));
    QRandomGenerator random(28);
    const auto randomText = [&] {
        QString digits;
        for (int n = random.bounded(1, 31); n > 0; --n)
            digits += QChar(u'0' + random.bounded(10));
        if (random.bounded(2))
            digits.insert(random.bounded(int(digits.size()) + 1), u'.');
        if (digits == u"."_s)
            digits = u"0"_s;
        QString text = (random.bounded(3) == 0 ? u"-"_s : QString()) + digits;
        if (random.bounded(2))
            text += u"E"_s + QString::number(random.bounded(-60, 60));
        return typed(text, numbers);
    };
    QStringList lines, copies;
    for (int n = 0; n < 20; ++n) {
        QStringList first, second;
        for (int k = 0; k < 4; ++k) {
            first << randomText();
            second << randomText();
        }
        w.typeOperands(first, second);
        w.click(u"Command1"_s);
        QVERIFY(pickFromProductMenu(u"Copy product as exact decimals"_s));
        copies << QApplication::clipboard()->text();
        lines << (first + second).join(u'\t');
    }
    // qorvel writes the locale's form; reduced to the plain one, it is the window's copy.
    QStringList plain;
    for (const QString &line : runQorvel({u"--exact"_s, u"--locale=de_DE"_s}, lines)) {
        QStringList components;
        for (const QString &text : line.split(u'\t'))
            components << QString::fromStdString(textToPlainNumber(text, numbers).value_or("?"));
        plain << components.join(u'\t');
    }
    QCOMPARE(plain, copies);
}

QTEST_MAIN(TestQorvelAgreement)
#include "tst_qorvelagreement.moc"
