/*
 * Checks the product of two operands of four texts each, which is built by joining strings and not
 * by calculating. Most cases are rows of formulas_data(), compared with SymbolicProduct() in
 * formulas(). The other slots test properties of the same function: operand order, independence of
 * the two index pairs and preservation of unusual characters. The last slot checks that
 * MultiplyOperands() gives the same result in alphabetic mode.
 */
#include "core/Vantoric.h"

#include <QtTest>

using namespace qorvel;

Q_DECLARE_METATYPE(qorvel::Operand)

namespace {

const Operand defaultFirst{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
const Operand defaultSecond{u"a'"_qs, u"b'"_qs, u"c'"_qs, u"d'"_qs};

// Turns the result into a string list, so that it can be compared directly with the expected
// column.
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

// For operands x and y the four results are x0y0 - x2y2, x1y1 - x3y3, x0y2 + x2y0 and x1y3 + x3y1,
// with the factors written side by side. A term is left out when one of its factors is exactly
// "0", and a result with no terms left is "0".
void TestSymbolicProduct::formulas_data()
{
    QTest::addColumn<Operand>("x");
    QTest::addColumn<Operand>("y");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("default symbols")
        << defaultFirst << defaultSecond
        << QStringList{u"aa' - cc'"_qs, u"bb' - dd'"_qs, u"ac' + ca'"_qs, u"bd' + db'"_qs};
    // With x1 zero, bb' and bd' drop out. The difference keeps its separator with both blanks,
    // giving " - dd'", while the sum is reduced to "db'" alone.
    QTest::newRow("x1 zero: difference keeps its minus, sum drops its plus")
        << Operand{u"a"_qs, u"0"_qs, u"c"_qs, u"d"_qs} << defaultSecond
        << QStringList{u"aa' - cc'"_qs, u" - dd'"_qs, u"ac' + ca'"_qs, u"db'"_qs};
    QTest::newRow("x2 zero: second terms left out")
        << Operand{u"a"_qs, u"b"_qs, u"0"_qs, u"d"_qs} << defaultSecond
        << QStringList{u"aa'"_qs, u"bb' - dd'"_qs, u"ac'"_qs, u"bd' + db'"_qs};
    QTest::newRow("x0 zero: first terms left out")
        << Operand{u"0"_qs, u"b"_qs, u"c"_qs, u"d"_qs} << defaultSecond
        << QStringList{u" - cc'"_qs, u"bb' - dd'"_qs, u"ca'"_qs, u"bd' + db'"_qs};
    QTest::newRow("both terms zero")
        << Operand{u"0"_qs, u"b"_qs, u"0"_qs, u"d"_qs} << defaultSecond
        << QStringList{u"0"_qs, u"bb' - dd'"_qs, u"0"_qs, u"bd' + db'"_qs};
    QTest::newRow("second operand zeros")
        << defaultFirst << Operand{u"a'"_qs, u"0"_qs, u"c'"_qs, u"0"_qs}
        << QStringList{u"aa' - cc'"_qs, u"0"_qs, u"ac' + ca'"_qs, u"0"_qs};
    QTest::newRow("cleared operand gives zeros")
        << defaultFirst << Operand{u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}
        << QStringList{u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs};
    // "2" and "3" give "23", not 6: digits are treated like any other text.
    QTest::newRow("numbers are concatenated")
        << Operand{u"2"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << Operand{u"3"_qs, u"0"_qs, u"0"_qs, u"0"_qs}
        << QStringList{u"23"_qs, u"0"_qs, u"0"_qs, u"0"_qs};
    // The sign belongs to the text of the factor and is not merged with the operator, so " - "
    // followed by "-cc'" stays as it is.
    QTest::newRow("signs are copied")
        << Operand{u"a"_qs, u"b"_qs, u"-c"_qs, u"d"_qs} << defaultSecond
        << QStringList{u"aa' - -cc'"_qs, u"bb' - dd'"_qs, u"ac' + -ca'"_qs, u"bd' + db'"_qs};
    // Only the exact text "0" removes a term. An empty factor adds no characters, but its term
    // remains, so x0y0 becomes "a'"; the next two rows show the same for "00", a blank and a zero
    // followed by a blank.
    QTest::newRow("empty text is not zero")
        << Operand{QString(), u"b"_qs, u"c"_qs, u"d"_qs} << defaultSecond
        << QStringList{u"a' - cc'"_qs, u"bb' - dd'"_qs, u"c' + ca'"_qs, u"bd' + db'"_qs};
    QTest::newRow("00 is not zero")
        << Operand{u"00"_qs, u"b"_qs, u"c"_qs, u"d"_qs} << defaultSecond
        << QStringList{u"00a' - cc'"_qs, u"bb' - dd'"_qs, u"00c' + ca'"_qs, u"bd' + db'"_qs};
    QTest::newRow("blank and padded zero are not zero")
        << Operand{u" "_qs, u"0 "_qs, u"c"_qs, u"d"_qs} << defaultSecond
        << QStringList{u" a' - cc'"_qs, u"0 b' - dd'"_qs, u" c' + ca'"_qs, u"0 d' + db'"_qs};
    QTest::newRow("swapped operands")
        << defaultSecond << defaultFirst
        << QStringList{u"a'a - c'c"_qs, u"b'b - d'd"_qs, u"a'c + c'a"_qs, u"b'd + d'b"_qs};
}

void TestSymbolicProduct::formulas()
{
    QFETCH(Operand, x);
    QFETCH(Operand, y);
    QFETCH(QStringList, expected);
    QCOMPARE(texts(SymbolicProduct(x, y)), expected);
}

void TestSymbolicProduct::operandOrderMatters()
{
    QVERIFY(texts(SymbolicProduct(defaultFirst, defaultSecond))
            != texts(SymbolicProduct(defaultSecond, defaultFirst)));
}

void TestSymbolicProduct::pairsNeverMix()
{
    const ProductResult base = SymbolicProduct(defaultFirst, defaultSecond);
    // Only indices 1 and 3 differ from the default operand, so results 0 and 2 must stay
    // identical. Result 1 changes from "bb' - dd'" to "Bb'".
    const Operand changed13{u"a"_qs, u"B"_qs, u"c"_qs, u"0"_qs};
    const ProductResult other = SymbolicProduct(changed13, defaultSecond);
    QCOMPARE(other[0], base[0]);
    QCOMPARE(other[2], base[2]);
    QVERIFY(other[1] != base[1]);
}

void TestSymbolicProduct::keepsEveryCharacter()
{
    // A NUL, an unpaired surrogate, an invisible direction mark and a combining accent: text that
    // was cut at the NUL, repaired or normalised on the way would no longer match.
    const QString odd = QString(QChar(0)) + QChar(0xD800) + QChar(0x200F) + u"e\u0301"_qs;
    const QString big(10000, u'x');
    // The zeros at indices 1 and 3 leave only results 0 and 2 of interest. Each joins two terms
    // with a three-character separator, so result 0 has 2 x 10005 + 3 = 20013 code units.
    const ProductResult result = SymbolicProduct(Operand{odd, u"0"_qs, big, u"0"_qs},
                                                 Operand{big, u"0"_qs, odd, u"0"_qs});
    QCOMPARE(result[0], odd + big + u" - "_qs + big + odd);
    QCOMPARE(result[2], odd + odd + u" + "_qs + big + big);
}

void TestSymbolicProduct::dispatchedInAlphabeticMode()
{
    const auto outcome = MultiplyOperands(EntryMode::Alphabetic, defaultFirst, defaultSecond,
                                          NumberFormat(QLocale::c()));
    // Checked first because std::get throws if the variant holds another type, whereas a failing
    // QVERIFY ends the test with a plain failure.
    QVERIFY(std::holds_alternative<ProductResult>(outcome));
    QCOMPARE(std::get<ProductResult>(outcome), SymbolicProduct(defaultFirst, defaultSecond));
}

QTEST_GUILESS_MAIN(TestSymbolicProduct)
#include "tst_symbolicproduct.moc"
