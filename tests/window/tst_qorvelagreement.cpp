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

QTEST_MAIN(TestQorvelAgreement)
#include "tst_qorvelagreement.moc"
