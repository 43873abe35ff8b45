// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExactDecimal.h"

#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

using namespace qorvel;

namespace {

QStringList listOf(const ExactTexts &texts)
{
    QStringList list;
    for (const std::string &text : texts)
        list << QString::fromStdString(text);
    return list;
}

// Both paths, which must agree; "<field N>" when a text is no exact decimal.
QStringList product(const QStringList &x, const QStringList &y, int digits, bool wide)
{
    // The eight converted strings stay in one array until the call has returned, so xs and ys may
    // refer to them without owning a copy. The slots 0 to 3 hold x and 4 to 7 hold y.
    std::array<std::string, 8> storage;
    DecimalTexts xs, ys;
    for (int k = 0; k < ComponentCount; ++k) {
        storage[std::size_t(k)] = x[k].toStdString();
        storage[std::size_t(k + 4)] = y[k].toStdString();
        xs[std::size_t(k)] = storage[std::size_t(k)];
        ys[std::size_t(k)] = storage[std::size_t(k + 4)];
    }
    ExactTexts texts;
    const auto failure =
        wide ? multiplyExactWide(xs, ys, digits, texts) : multiplyExact(xs, ys, digits, texts);
    // The field number runs through x and then y, from 0 to 7: a bad third component of y gives
    // "<field 6>".
    if (failure)
        return {QStringLiteral("<field %1>").arg(failure->field)};
    return listOf(texts);
}

std::string written(std::string_view text, int digits)
{
    // The starting text shows up in a comparison if writeDecimal reports success without setting
    // its output.
    std::string out = "untouched";
    if (const auto error = writeDecimal(text, digits, out))
        return *error == DecimalError::NoNumber ? "<no number>" : "<exponent out of range>";
    return out;
}

QStringList split(const char *texts) { return QString::fromLatin1(texts).split(u' '); }

} // namespace

class TestExactDecimal : public QObject
{
    Q_OBJECT

private slots:
    void products_data();
    void products();
    void texts_data();
    void texts();
    void failureNamesTheFirstBadField();
    void shortestDoublesAreWrittenAsDoubleToAsciiWritesThem();
    void roundedAsDoubleToAsciiRoundsExactDoubles();
};

void TestExactDecimal::products_data()
{
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QStringList>("expected");

    // Pins which components are combined: 1*5 - 3*7 = -16, 2*6 - 4*8 = -20, 1*7 + 3*5 = 22 and 2*8
    // + 4*6 = 40. Components 0 and 2 form one complex product, 1 and 3 the other.
    QTest::newRow("component order, signs")
        << split("1 2 3 4") << split("5 6 7 8") << AllDigits << split("-16 -20 22 40");
    QTest::newRow("0.1 x 3 is 0.3")
        << split("0.1 0 0 0") << split("3 0 0 0") << AllDigits << split("0.3 0 0 0");
    // With n = 10^16 the first component is (n+1)^2 - n^2 = 2n + 1, and the third is 2n(n+1) =
    // 2*10^32 + 2*10^16. A double cannot even hold n + 1.
    QTest::newRow("a square that doubles lose")
        << split("10000000000000001 0 10000000000000000 0")
        << split("10000000000000001 0 10000000000000000 0") << AllDigits
        << split("20000000000000001 0 2.0000000000000002e+32 0");
    QTest::newRow("18 digits each, 36 in the product")
        << split("123456789.123456789 0 0 0") << split("987654321.987654321 0 0 0") << AllDigits
        << split("121932631356500531.347203169112635269 0 0 0");
    // The second product is negative, so subtracting it gives 10^30 + 10^-30, which needs 61
    // decimal digits once both terms share an exponent. The third component is -1 + 1 = 0.
    QTest::newRow("past 128 bits when aligned: 1e30 - 1e-30")
        << split("1e15 0 1e-15 0") << split("1e15 0 -1e-15 0") << AllDigits
        << split("1000000000000000000000000000000.000000000000000000000000000001 0 0 0");
    QTest::newRow("beyond any double") << split("7e+5000 0 1e-400 0") << split("3 0 0 2e-401")
                                       << AllDigits << split("2.1e+5001 0 3e-400 0");
    // A zero is accepted whatever its exponent, although a nonzero number with an exponent that
    // large is refused, and no result is written as "-0".
    QTest::newRow("negative zero and zeros with exponents are 0")
        << split("-0 -0.000 0e999999999999999999999 +0") << split("5 -5 5 -5") << AllDigits
        << split("0 0 0 0");
    QTest::newRow("an exact zero difference")
        << split("0.1 0 0.1 0") << split("0.1 0 0.1 0") << AllDigits << split("0 0 0.02 0");
    // With one digit, 0.5*5 and 2.5*1 are both the tie 2.5 and go to the even 2. The third
    // component is 1.25*5 = 6.25, which is no tie and gives 6.
    QTest::newRow("rounded, ties to even")
        << split("0.5 2.5 1.25 0") << split("5 1 0 0") << 1 << split("2 2 6 0");
    QTest::newRow("rounded product of the 18-digit operands")
        << split("123456789.123456789 0 0 0") << split("987654321.987654321 0 0 0") << 20
        << split("121932631356500531.35 0 0 0");
    QTest::newRow("more digits than the value has")
        << split("0.1 0 0 0") << split("3 0 0 0") << 40 << split("0.3 0 0 0");
}

void TestExactDecimal::products()
{
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    QFETCH(int, digits);
    QFETCH(QStringList, expected);
    QCOMPARE(product(x, y, digits, false), expected);
    QCOMPARE(product(x, y, digits, true), expected);
}

void TestExactDecimal::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *text, int digits, const char *expected) {
        QTest::addRow("%s to %d", text, digits)
            << QString::fromLatin1(text) << digits << QString::fromLatin1(expected);
    };
    // The shorter notation, the plain one when both are as long.
    row("100000", AllDigits, "1e+05");
    // "10000" and "1e+04" both take five characters, so the plain form wins; one more zero makes
    // the exponent form shorter.
    row("10000", AllDigits, "10000");
    row("0.0001", AllDigits, "1e-04");
    row("0.001", AllDigits, "0.001");
    row("0.00012", AllDigits, "0.00012");
    row("1234567e-10", AllDigits, "0.0001234567");
    row("123e-7", AllDigits, "1.23e-05");
    row("+1.50E+3", AllDigits, "1500");
    row("-000.000", AllDigits, "0");
    row(".5", AllDigits, "0.5");
    row("5.", AllDigits, "5");
    row("-12.3400", AllDigits, "-12.34");
    row("1e-400", AllDigits, "1e-400");
    row("7e+5000", AllDigits, "7e+5000");
    row("1e100000", AllDigits, "1e+100000");
    // The limit applies to the value's leading digit, not to the exponent as typed: 0.01e-99998 is
    // 1e-100000 and just fits, while 0.01e-99999 is 1e-100001 and is refused below.
    row("0.01e-99998", AllDigits, "1e-100000");
    // Rounded to a count of digits, ties to even, written as doubles are with that count.
    row("2.5", 1, "2");
    row("3.5", 1, "4");
    row("-2.5", 1, "-2");
    // The last digit, far behind the tie, must still count: it lifts the value above 2.5, so the
    // result is 3 and not the even 2.
    row("2.5000000000000000000000000001", 1, "3");
    row("9.95", 2, "10");
    row("9.96", 2, "10");
    // Rounding carries into a new digit, giving 10^5. With a count of digits the form depends on
    // the decimal exponent: 5 is not below the count 4, so the exponent form is used.
    row("99999", 4, "1e+05");
    row("123456", 3, "1.23e+05");
    row("123456", 6, "123456");
    row("0.00012345", 3, "0.000123");
    row("0.000012345", 3, "1.23e-05");
    row("1e+20", 25, "100000000000000000000");
    // Not exact decimals.
    for (const char *text :
         {"",    " 1",    "1 ",    "abc",  "inf", "-nan", "1e", "1e+", "--1", "+-1",
          "-+1", "1.2.3", "1e5.5", "0x10", "1,5", ".",    "+",  "-",   "e5",  "1e 5"})
        row(text, AllDigits, "<no number>");
    for (const char *text : {"1e100001", "-1e-100001", "100e99999", "0.01e-99999"})
        row(text, AllDigits, "<exponent out of range>");
}

void TestExactDecimal::texts()
{
    QFETCH(QString, text);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    const std::string ascii = text.toStdString();
    QCOMPARE(QString::fromStdString(written(ascii, digits)), expected);
    const auto error = checkDecimal(ascii);
    // checkDecimal writes nothing but must refuse exactly the texts that writeDecimal refuses; the
    // expected texts of refused rows are the ones starting with '<'.
    QCOMPARE(error.has_value(), expected.startsWith(u'<'));
}

void TestExactDecimal::failureNamesTheFirstBadField()
{
    QCOMPARE(product(split("1 2 3 4"), split("5 6 x 1e999999"), AllDigits, false),
             QStringList{QStringLiteral("<field 6>")});
    // Here x[3] is out of range and y[2] is no number. Field 3 comes before field 6, so the order
    // of the fields decides, not the kind of error.
    QCOMPARE(product(split("1 2 3 1e999999"), split("5 6 x 8"), AllDigits, false),
             QStringList{QStringLiteral("<field 3>")});
    // The outputs are filled beforehand to show that a failure in the very last field leaves all
    // four as they were, with no partial result.
    ExactTexts texts{"kept", "kept", "kept", "kept"};
    const DecimalTexts good{"1", "2", "3", "4"};
    const auto failure = multiplyExact(good, {"1", "2", "3", "1e100001"}, AllDigits, texts);
    QCOMPARE(failure, (ExactFailure{7, DecimalError::ExponentOutOfRange}));
    QCOMPARE(listOf(texts), QStringList(4, QStringLiteral("kept")));
}

namespace {

// Finite doubles of every size, from their bit patterns.
std::vector<double> randomDoubles()
{
    // A fixed seed gives the same values on each run, so a failure can be repeated. Random bits
    // spread the values over the whole range of exponents, where a uniform real distribution would
    // yield almost nothing small.
    std::mt19937_64 random(20261231);
    std::vector<double> values;
    while (values.size() < 20000) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}

} // namespace

// The double writer is the oracle of the form: a shortest text holds its own digits exactly, so
// writing it again must give it back.
void TestExactDecimal::shortestDoublesAreWrittenAsDoubleToAsciiWritesThem()
{
    for (const double value : randomDoubles()) {
        char buffer[AsciiNumberCapacity];
        const std::string text(buffer, doubleToAscii(value, ShortestDigits, buffer));
        QCOMPARE(written(text, AllDigits), text);
    }
}

// to_chars rounds a double's exact binary value half to even: the exact decimal expansion of
// the same double, rounded here, must give the same text.
void TestExactDecimal::roundedAsDoubleToAsciiRoundsExactDoubles()
{
    int digits = 1;
    for (const double value : randomDoubles()) {
        if (std::fabs(value) > 1e308)
            continue; // rounded toward zero there, to stay a double
        // No finite double needs more than 767 significant digits, so 770 after the point are
        // exact. With a sign, the first digit, the point and an exponent such as "e-308" the text
        // takes at most 778 characters, which fit in 800.
        char exact[800];
        const char *const end =
            std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 770)
                .ptr;
        char buffer[AsciiNumberCapacity];
        const std::string expected(buffer, doubleToAscii(value, digits, buffer));
        QCOMPARE(written(std::string_view(exact, std::size_t(end - exact)), digits), expected);
        // Steps through the counts 1 to MaxDigits and back to 1, so each count meets many
        // different values. Values skipped above do not advance it.
        digits = digits % MaxDigits + 1;
    }
}

QTEST_APPLESS_MAIN(TestExactDecimal)
#include "tst_exactdecimal.moc"
