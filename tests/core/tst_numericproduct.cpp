// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Vantoric.h"

#include <QRandomGenerator>
#include <QtTest>

#include <bit>
#include <charconv>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

using namespace qorvel;

// Checks multiplication of two four-component operands given as text, chiefly in numeric mode.
// Table rows feed operands to MultiplyOperands or NumericProduct, and the outcome, either a
// Product or a ProductFailure, is flattened to texts or compared field by field. A randomised test
// recomputes the components in plain double arithmetic and compares both the texts and the bits of
// the values. Operand and ProductFailure are registered as metatypes because QTest stores table
// columns in QVariant.
Q_DECLARE_METATYPE(qorvel::Operand)
Q_DECLARE_METATYPE(qorvel::ProductFailure)

namespace {

Operand operand(const QString &c0, const QString &c1, const QString &c2, const QString &c3)
{
    return Operand{c0, c1, c2, c3};
}

// Seventeen significant digits are enough for a double to read back unchanged, so a row tests
// exactly the value it names. The C locale matches cNumbers, which parses these texts.
Operand operand(double c0, double c1, double c2, double c3)
{
    const QLocale c = QLocale::c();
    return Operand{c.toString(c0, 'g', 17), c.toString(c1, 'g', 17), c.toString(c2, 'g', 17),
                   c.toString(c3, 'g', 17)};
}

const NumberFormat cNumbers{QLocale::c()};
// Here the comma is the decimal separator and the full stop groups digits, the reverse of
// cNumbers.
const NumberFormat germanNumbers{QLocale(QLocale::German, QLocale::Germany)};

// A failure becomes a one-element list, so it can never equal an expected list of four texts, and
// first() still works on it.
QStringList texts(const ProductOutcome &outcome)
{
    if (const auto *product = std::get_if<Product>(&outcome))
        return QStringList(product->texts.begin(), product->texts.end());
    return {u"<failure>"_s};
}

} // namespace

// QTest runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, so a renamed test must keep that pairing or it loses its rows.
class TestNumericProduct : public QObject
{
    Q_OBJECT

private slots:
    void products_data();
    void products();
    void operandOrderDoesNotMatter_data();
    void operandOrderDoesNotMatter();
    void failures_data();
    void failures();
    void eachProductIsRoundedBeforeTheDifference();
    void agreesWithSeparatelyRoundedDoubles();
    void germanLocale_data();
    void germanLocale();
    void alphabeticModeTreatsNumbersAsSymbols();
};

// With operands x and y the components are x0*y0 - x2*y2, x1*y1 - x3*y3, x0*y2 + x2*y0 and x1*y3 +
// x3*y1. For 1234 x 5678 that is 5 - 21 = -16, 12 - 32 = -20, 7 + 15 = 22 and 16 + 24 = 40.
void TestNumericProduct::products_data()
{
    QTest::addColumn<Operand>("x");
    QTest::addColumn<Operand>("y");
    QTest::addColumn<QStringList>("expected");

    const QStringList zeros{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    QTest::newRow("start state") << operand(0, 0, 0, 0) << operand(0, 0, 0, 0) << zeros;
    QTest::newRow("1234 x 5678") << operand(1, 2, 3, 4) << operand(5, 6, 7, 8)
                                 << QStringList{u"-16"_s, u"-20"_s, u"22"_s, u"40"_s};
    QTest::newRow("i squared") << operand(0, 0, 1, 0) << operand(0, 0, 1, 0)
                               << QStringList{u"-1"_s, u"0"_s, u"0"_s, u"0"_s};
    QTest::newRow("i~ squared") << operand(0, 0, 0, 1) << operand(0, 0, 0, 1)
                                << QStringList{u"0"_s, u"-1"_s, u"0"_s, u"0"_s};
    QTest::newRow("1~ squared") << operand(0, 1, 0, 0) << operand(0, 1, 0, 0)
                                << QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s};
    // Components 0 and 2 form one pair, 1 and 3 the other. A factor from each, such as x0*y1,
    // occurs in none of the four formulas.
    QTest::newRow("pairs never mix: 1 x 1~") << operand(1, 0, 0, 0) << operand(0, 1, 0, 0) << zeros;
    QTest::newRow("pairs never mix: i x i~") << operand(0, 0, 1, 0) << operand(0, 0, 0, 1) << zeros;
    QTest::newRow("1 x i") << operand(1, 0, 0, 0) << operand(0, 0, 1, 0)
                           << QStringList{u"0"_s, u"0"_s, u"1"_s, u"0"_s};
    QTest::newRow("half squared") << operand(0.5, 0, 0, 0) << operand(0.5, 0, 0, 0)
                                  << QStringList{u"0.25"_s, u"0"_s, u"0"_s, u"0"_s};
    // In doubles 0.1 * 3 is 0.30000000000000004; the text shows 15 significant digits, which
    // leaves 0.3.
    QTest::newRow("0.1 x 3 shows 0.3") << operand(0.1, 0, 0, 0) << operand(3, 0, 0, 0)
                                       << QStringList{u"0.3"_s, u"0"_s, u"0"_s, u"0"_s};
    // In double arithmetic -0 * 5 - 0 * 0 is -0, but the text must carry no minus sign.
    QTest::newRow("zero of negative factors is 0")
        << operand(-0.0, -1, 0, 0) << operand(5, -0.0, 0, 0) << zeros;
    // Unlike alphabetic mode, numeric mode goes by the value read, so surrounding blanks, a sign
    // or extra zeros still give zero.
    QTest::newRow("texts that read as zero")
        << operand(u"00"_s, u"0.0"_s, u"-0"_s, u" +0 "_s) << operand(7, 7, 7, 7) << zeros;
    // 1e-400 lies below the smallest subnormal and rounds to 0, which counts as a product and not
    // as a failure.
    QTest::newRow("underflow is a result")
        << operand(1e-200, 0, 0, 0) << operand(1e-200, 0, 0, 0) << zeros;
    // Subnormals near 1e-320 are multiples of about 4.94e-324, so the nearest one prints with
    // visibly fewer correct digits.
    QTest::newRow("subnormal is a result")
        << operand(1e-160, 0, 0, 0) << operand(1e-160, 0, 0, 0)
        << QStringList{u"9.99988867182683e-321"_s, u"0"_s, u"0"_s, u"0"_s};
    // Rounded to 15 digits this value would end in 232 and exceed the largest double, so it could
    // not be read back. The expected text is cut to 231 instead.
    QTest::newRow("largest double survives")
        << operand(1.7976931348623157e308, 0, 0, 0) << operand(1, 0, 0, 0)
        << QStringList{u"1.79769313486231e+308"_s, u"0"_s, u"0"_s, u"0"_s};
}

void TestNumericProduct::products()
{
    QFETCH(Operand, x);
    QFETCH(Operand, y);
    QFETCH(QStringList, expected);
    QCOMPARE(texts(MultiplyOperands(EntryMode::Numeric, x, y, cNumbers)), expected);
}

void TestNumericProduct::operandOrderDoesNotMatter_data()
{
    QTest::addColumn<Operand>("x");
    QTest::addColumn<Operand>("y");
    QTest::newRow("integers") << operand(1, 2, 3, 4) << operand(5, 6, 7, 8);
    QTest::newRow("fractions") << operand(0.1, -2.5, 1e10, 3.25) << operand(-7.5, 1e-3, 0.3, 9);
}

// Exact text equality is a fair demand: double multiplication and addition are commutative, so
// swapping the operands only swaps the two terms of each sum.
void TestNumericProduct::operandOrderDoesNotMatter()
{
    QFETCH(Operand, x);
    QFETCH(Operand, y);
    QCOMPARE(texts(NumericProduct(x, y, cNumbers)), texts(NumericProduct(y, x, cNumbers)));
}

// Entries are judged before any arithmetic, first operand before second and component 0 to 3
// within each; the first bad one is reported. Only then can a component be out of range, again the
// lowest index first.
void TestNumericProduct::failures_data()
{
    QTest::addColumn<Operand>("x");
    QTest::addColumn<Operand>("y");
    QTest::addColumn<ProductFailure>("failure");

    const Operand zeros = operand(0, 0, 0, 0);
    const auto x = [](int k) { return ProductFailure::noNumber(0, k); };
    const auto y = [](int k) { return ProductFailure::noNumber(1, k); };
    const auto product = [](int k) { return ProductFailure::outOfRange(k); };
    QTest::newRow("symbol") << operand(u"a"_s, u"0"_s, u"0"_s, u"0"_s) << zeros << x(0);
    QTest::newRow("primed symbol") << zeros << operand(u"0"_s, u"0"_s, u"0"_s, u"a'"_s) << y(3);
    // The other factors being zero must not short-cut the check: an empty text is no number even
    // where the product would be 0 anyway.
    QTest::newRow("empty text, all factors zero")
        << zeros << operand(u"0"_s, QString(), u"0"_s, u"0"_s) << y(1);
    QTest::newRow("blanks") << operand(u"0"_s, u"0"_s, u"  "_s, u"0"_s) << zeros << x(2);
    QTest::newRow("inf") << operand(u"inf"_s, u"0"_s, u"0"_s, u"0"_s) << zeros << x(0);
    QTest::newRow("nan") << zeros << operand(u"nan"_s, u"0"_s, u"0"_s, u"0"_s) << y(0);
    // The text itself exceeds the range of double, so it is reported as an entry without a number,
    // not as a product out of range.
    QTest::newRow("1E400") << operand(u"0"_s, u"1E400"_s, u"0"_s, u"0"_s) << zeros << x(1);
    QTest::newRow("the first of several, the second operand's last")
        << operand(u"1"_s, u"2"_s, u"3"_s, u"?"_s) << operand(u"a"_s, u"0"_s, u"0"_s, u"b"_s)
        << x(3);
    QTest::newRow("the second operand, after a whole first")
        << operand(1e200, 0, 0, 0) << operand(u"0"_s, u"0"_s, u"x"_s, u"0"_s) << y(2);
    QTest::newRow("product overflows")
        << operand(1e200, 0, 0, 0) << operand(1e200, 0, 0, 0) << product(0);
    QTest::newRow("unused pair's product overflows")
        << operand(0, 1e200, 0, 0) << operand(0, 0, 0, 1e200) << product(3);
    // Both products are finite at 1.7e308 in size, but 1.7e308 - (-1.7e308) is 3.4e308, above the
    // maximum of about 1.798e308.
    QTest::newRow("difference overflows, products finite")
        << operand(1e154, 0, 1e154, 0) << operand(1.7e154, 0, -1.7e154, 0) << product(0);
    QTest::newRow("sum overflows, products finite")
        << operand(0, 1e154, 0, 1e154) << operand(0, 1.7e154, 0, 1.7e154) << product(3);
    // Component 1 overflows in x1*y1 and component 3 in x3*y1; the lower index is the one
    // reported.
    QTest::newRow("the first of two overflowing components")
        << operand(0, 1e200, 0, 1e200) << operand(0, 1e200, 0, 1) << product(1);
    QTest::newRow("group separator")
        << operand(u"1,500"_s, u"0"_s, u"0"_s, u"0"_s) << zeros << x(0);
}

void TestNumericProduct::failures()
{
    QFETCH(Operand, x);
    QFETCH(Operand, y);
    QFETCH(ProductFailure, failure);
    const ProductOutcome outcome = MultiplyOperands(EntryMode::Numeric, x, y, cNumbers);
    // Has to come before std::get, which throws when the outcome holds a Product; QVERIFY leaves
    // the test function on failure.
    QVERIFY(std::holds_alternative<ProductFailure>(outcome));
    const auto got = std::get<ProductFailure>(outcome);
    QCOMPARE(int(got.cause), int(failure.cause));
    QCOMPARE(got.operand, failure.operand);
    QCOMPARE(got.component, failure.component);
}

void TestNumericProduct::eachProductIsRoundedBeforeTheDifference()
{
    // a·a rounds; a fused multiply-add would subtract the rounded a·a from the exact one and
    // leave the rounding error (about 5.5E-17) instead of 0.
    const QString a = u"1.0000000074505806"_s;
    // The same value in components 0 and 2 makes component 0 of x times x equal to a*a - a*a.
    const Operand x{a, u"0"_s, a, u"0"_s};
    QCOMPARE(texts(NumericProduct(x, x, cNumbers)).first(), u"0"_s);
}

namespace {

// An operand component as a user might type it: a short decimal, or any finite double.
double randomComponent(QRandomGenerator &random)
{
    switch (random.bounded(4)) {
    case 0:
        return 0;
    case 1:
        // The upper bounds are exclusive, so the divisor runs from 1 to 99 and is never zero.
        return double(random.bounded(-1000, 1000)) / double(random.bounded(1, 100));
    case 2:
        return std::ldexp(random.generateDouble() - 0.5, random.bounded(-1100, 1100));
    default: {
        double value;
        do {
            // Random bit patterns spread the values over all exponents, which a uniform range of
            // doubles would not. Patterns that encode infinity or NaN are drawn again.
            const quint64 bits = random.generate64();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    }
    }
}

// "%.15g" as C writes it in its own locale, "-0" and the top of the range aside. Printed with
// std::to_chars so that the session's locale cannot reach it.
QString printed(double value)
{
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (value == 0)
        return u"0"_s;
    // From here up, 15 digits would round to 1.79769313486232e+308, beyond the largest double.
    if (std::fabs(value) >= 1.797693134862315e308)
        return value < 0 ? u"-1.79769313486231e+308"_s : u"1.79769313486231e+308"_s;
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    // std::to_chars writes no terminating null, so the length must come from the end pointer.
    return QString::fromLatin1(text, end - text);
}

// Shortest text that reads back exactly, independent of the session's locale.
QString exact(double value)
{
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, end - text);
}

} // namespace

// Each product and each sum is one double operation, rounded on its own; the texts are C's.
void TestNumericProduct::agreesWithSeparatelyRoundedDoubles()
{
    // The fixed seed gives the same operands on every run, so a failure can be reproduced.
    QRandomGenerator random(20261218);
    int products = 0, overflows = 0;
    for (int round = 0; round < 5000; ++round) {
        volatile double x[4], y[4]; // volatile: no contraction, no reordering
        Operand first, second;
        for (int k = 0; k < 4; ++k) {
            x[k] = randomComponent(random);
            y[k] = randomComponent(random);
            first[k] = exact(x[k]);
            second[k] = exact(y[k]);
        }
        const auto term = [](double a, double b) -> double {
            volatile double product = a * b;
            return product;
        };
        // left holds the first term of each component and right the second, both in component
        // order: 0 and 1 are differences, 2 and 3 are sums.
        const double left[4] = {term(x[0], y[0]), term(x[1], y[1]), term(x[0], y[2]),
                                term(x[1], y[3])};
        const double right[4] = {term(x[2], y[2]), term(x[3], y[3]), term(x[2], y[0]),
                                 term(x[3], y[1])};
        double expected[4];
        bool finite = true;
        for (int k = 0; k < 4; ++k) {
            volatile double result = k < 2 ? left[k] - right[k] : left[k] + right[k];
            expected[k] = result;
            // Terms are checked as well as the result, so an overflow in any step makes the whole
            // outcome a failure.
            finite = finite && std::isfinite(left[k]) && std::isfinite(right[k])
                     && std::isfinite(result);
        }

        const ProductOutcome outcome = NumericProduct(first, second, cNumbers);
        if (!finite) {
            QVERIFY2(std::holds_alternative<ProductFailure>(outcome),
                     qPrintable(QStringList(first.begin(), first.end()).join(u' ')));
            ++overflows;
            continue;
        }
        const QStringList got = texts(outcome);
        const std::optional<Components> values = std::get<Product>(outcome).values;
        QVERIFY(values); // the doubles the texts were written from, handed with them
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(got.value(k), printed(expected[k]));
            // Comparing bits is stricter than QCOMPARE on doubles, which is approximate, and it
            // tells -0 from 0. The values thus keep a sign that the texts drop.
            QCOMPARE(std::bit_cast<quint64>((*values)[k]), std::bit_cast<quint64>(expected[k]));
        }
        ++products;
    }
    // Guards against a change to the generator that would leave one branch almost untested while
    // the loop still passes.
    QVERIFY(products > 1000 && overflows > 100); // both paths were exercised
}

void TestNumericProduct::germanLocale_data()
{
    QTest::addColumn<QString>("x0");
    QTest::addColumn<QString>("y0");
    QTest::addColumn<QString>("r0");

    QTest::newRow("decimal comma") << u"0,5"_s << u"0,5"_s << u"0,25"_s;
    // The full stop is the German group separator, and numbers with group separators are refused,
    // so 0.5 is not read as some other number.
    QTest::newRow("full stop fails") << u"0.5"_s << u"0,5"_s << u"<failure>"_s;
    QTest::newRow("group separator fails") << u"1.500"_s << u"1"_s << u"<failure>"_s;
    QTest::newRow("exponent form") << u"1,5E+150"_s << u"1E+150"_s << u"1,5E+300"_s;
    QTest::newRow("subnormal") << u"1E-160"_s << u"1E-160"_s << u"9,99988867182683E-321"_s;
}

void TestNumericProduct::germanLocale()
{
    QFETCH(QString, x0);
    QFETCH(QString, y0);
    QFETCH(QString, r0);
    const Operand zero{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    const auto outcome = NumericProduct(Operand{x0, u"0"_s, u"0"_s, u"0"_s},
                                        Operand{y0, u"0"_s, u"0"_s, u"0"_s}, germanNumbers);
    QCOMPARE(texts(outcome).first(), r0);

    // A product text must be typeable back in as an operand.
    if (std::holds_alternative<Product>(outcome)) {
        // Multiplying by zero cannot overflow, so a failure here could only mean that the text was
        // not accepted as a number.
        const Operand again{r0, u"0"_s, u"0"_s, u"0"_s};
        QVERIFY(std::holds_alternative<Product>(NumericProduct(again, zero, germanNumbers)));
    }
}

// The digits are joined as symbols, giving 23, where numeric mode would compute 2 * 3 = 6.
void TestNumericProduct::alphabeticModeTreatsNumbersAsSymbols()
{
    const auto outcome =
        MultiplyOperands(EntryMode::Alphabetic, operand(u"2"_s, u"0"_s, u"0"_s, u"0"_s),
                         operand(u"3"_s, u"0"_s, u"0"_s, u"0"_s), cNumbers);
    QCOMPARE(texts(outcome), (QStringList{u"23"_s, u"0"_s, u"0"_s, u"0"_s}));
}

QTEST_GUILESS_MAIN(TestNumericProduct)
#include "tst_numericproduct.moc"
