// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace qorvel;

// Checks the product of two operands whose components are arbitrary symbols, where multiplying
// means joining texts. The table rows and the direct tests call SymbolicProduct and compare its
// four result texts, while the last test confirms that MultiplyOperands hands over the same result
// in alphabetic mode. Operand is registered as a metatype so that it can be a table column.
Q_DECLARE_METATYPE(qorvel::Operand)

namespace {

const Operand defaultFirst{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
const Operand defaultSecond{u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s};

QStringList texts(const ProductResult &result) { return QStringList(result.begin(), result.end()); }

} // namespace

class TestSymbolicProduct : public QObject
{
    Q_OBJECT

private slots:
    void formulas_data();
    void formulas();
    void operandOrderMatters();
    void pairsNeverMix();
    void keepsEveryCharacter();
    void dispatchedInAlphabeticMode();
};

// A term is the x text followed by the y text, and it is left out if either is exactly "0".
// Components 0 and 1 join their terms with " - ", components 2 and 3 with " + "; if both terms
// vanish the result is "0".
void TestSymbolicProduct::formulas_data()
{
    QTest::addColumn<Operand>("x");
    QTest::addColumn<Operand>("y");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("default symbols")
        << defaultFirst << defaultSecond
        << QStringList{u"aa' - cc'"_s, u"bb' - dd'"_s, u"ac' + ca'"_s, u"bd' + db'"_s};
    // With x1 zero, component 1 loses bb' but must keep " - " with its leading blank, since dd' is
    // still subtracted. Component 3 loses bd' and needs no plus before db'.
    QTest::newRow("x1 zero: difference keeps its minus, sum drops its plus")
        << Operand{u"a"_s, u"0"_s, u"c"_s, u"d"_s} << defaultSecond
        << QStringList{u"aa' - cc'"_s, u" - dd'"_s, u"ac' + ca'"_s, u"db'"_s};
    QTest::newRow("x2 zero: second terms left out")
        << Operand{u"a"_s, u"b"_s, u"0"_s, u"d"_s} << defaultSecond
        << QStringList{u"aa'"_s, u"bb' - dd'"_s, u"ac'"_s, u"bd' + db'"_s};
    QTest::newRow("x0 zero: first terms left out")
        << Operand{u"0"_s, u"b"_s, u"c"_s, u"d"_s} << defaultSecond
        << QStringList{u" - cc'"_s, u"bb' - dd'"_s, u"ca'"_s, u"bd' + db'"_s};
    QTest::newRow("both terms zero") << Operand{u"0"_s, u"b"_s, u"0"_s, u"d"_s} << defaultSecond
                                     << QStringList{u"0"_s, u"bb' - dd'"_s, u"0"_s, u"bd' + db'"_s};
    QTest::newRow("second operand zeros")
        << defaultFirst << Operand{u"a'"_s, u"0"_s, u"c'"_s, u"0"_s}
        << QStringList{u"aa' - cc'"_s, u"0"_s, u"ac' + ca'"_s, u"0"_s};
    QTest::newRow("cleared operand gives zeros")
        << defaultFirst << Operand{u"0"_s, u"0"_s, u"0"_s, u"0"_s}
        << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    QTest::newRow("numbers are concatenated")
        << Operand{u"2"_s, u"0"_s, u"0"_s, u"0"_s} << Operand{u"3"_s, u"0"_s, u"0"_s, u"0"_s}
        << QStringList{u"23"_s, u"0"_s, u"0"_s, u"0"_s};
    // Texts are not simplified: -c stays as typed, even directly after a minus.
    QTest::newRow("signs are copied")
        << Operand{u"a"_s, u"b"_s, u"-c"_s, u"d"_s} << defaultSecond
        << QStringList{u"aa' - -cc'"_s, u"bb' - dd'"_s, u"ac' + -ca'"_s, u"bd' + db'"_s};
    // An empty factor adds no characters but its term remains, so x0*y0 becomes a' alone.
    QTest::newRow("empty text is not zero")
        << Operand{QString(), u"b"_s, u"c"_s, u"d"_s} << defaultSecond
        << QStringList{u"a' - cc'"_s, u"bb' - dd'"_s, u"c' + ca'"_s, u"bd' + db'"_s};
    QTest::newRow("00 is not zero")
        << Operand{u"00"_s, u"b"_s, u"c"_s, u"d"_s} << defaultSecond
        << QStringList{u"00a' - cc'"_s, u"bb' - dd'"_s, u"00c' + ca'"_s, u"bd' + db'"_s};
    // Zero is recognised by exact text, without trimming or reading a number, so "0 " joined to b'
    // gives "0 b'".
    QTest::newRow("blank and padded zero are not zero")
        << Operand{u" "_s, u"0 "_s, u"c"_s, u"d"_s} << defaultSecond
        << QStringList{u" a' - cc'"_s, u"0 b' - dd'"_s, u" c' + ca'"_s, u"0 d' + db'"_s};
    QTest::newRow("swapped operands")
        << defaultSecond << defaultFirst
        << QStringList{u"a'a - c'c"_s, u"b'b - d'd"_s, u"a'c + c'a"_s, u"b'd + d'b"_s};
}

void TestSymbolicProduct::formulas()
{
    QFETCH(Operand, x);
    QFETCH(Operand, y);
    QFETCH(QStringList, expected);
    QCOMPARE(texts(SymbolicProduct(x, y)), expected);
}

// Joining texts is not commutative: aa' turns into a'a when the operands are swapped, unlike the
// numeric product.
void TestSymbolicProduct::operandOrderMatters()
{
    QVERIFY(texts(SymbolicProduct(defaultFirst, defaultSecond))
            != texts(SymbolicProduct(defaultSecond, defaultFirst)));
}

void TestSymbolicProduct::pairsNeverMix()
{
    const ProductResult base = SymbolicProduct(defaultFirst, defaultSecond);
    // Only components 1 and 3 differ from defaultFirst, so results 0 and 2, built from components
    // 0 and 2, must stay the same.
    const Operand changed13{u"a"_s, u"B"_s, u"c"_s, u"0"_s};
    const ProductResult other = SymbolicProduct(changed13, defaultSecond);
    QCOMPARE(other[0], base[0]);
    QCOMPARE(other[2], base[2]);
    QVERIFY(other[1] != base[1]);
}

void TestSymbolicProduct::keepsEveryCharacter()
{
    // A null character, an unpaired surrogate, a right-to-left mark and a combining accent would
    // each show up truncation, re-encoding or normalisation of the text.
    const QString odd = QString(QChar(0)) + QChar(0xD800) + QChar(0x200F) + u"e\u0301"_s;
    const QString big(10000, u'x');
    // Crossing the two texts puts each of them first and last in a term, so both ends of every
    // join are checked.
    const ProductResult result =
        SymbolicProduct(Operand{odd, u"0"_s, big, u"0"_s}, Operand{big, u"0"_s, odd, u"0"_s});
    QCOMPARE(result[0], odd + big + u" - "_s + big + odd);
    QCOMPARE(result[2], odd + odd + u" + "_s + big + big);
}

void TestSymbolicProduct::dispatchedInAlphabeticMode()
{
    const auto outcome = MultiplyOperands(EntryMode::Alphabetic, defaultFirst, defaultSecond,
                                          NumberFormat(QLocale::c()));
    // The values are std::nullopt because a symbolic product has no doubles behind its texts.
    QCOMPARE(std::get<Product>(outcome),
             (Product{SymbolicProduct(defaultFirst, defaultSecond), std::nullopt}));
}

QTEST_GUILESS_MAIN(TestSymbolicProduct)
#include "tst_symbolicproduct.moc"
