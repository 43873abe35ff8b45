/*
 * Checks the conversion between text and double in both directions, with textToDouble() reading
 * and doubleToText() writing. Most tests are pairs: a _data() function fills a table and the slot
 * of the same name runs once for each row. Fixed tables cover accepted, refused and written texts,
 * a round trip feeds the writer's output back to the reader, and a last comparison takes its
 * expected values from QLocale itself. The locale is passed explicitly except in the test of the
 * default locale.
 */
#include "NumberText.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace qorvel;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void writesShortestReadableText_data();
    void writesShortestReadableText();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
    void followsTheDefaultLocale();
    void agreesWithQLocale_data();
    void agreesWithQLocale();
};

namespace {
// English and German swap the roles of full stop and comma, so the same text can be a number in
// one and must be refused in the other.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
} // namespace

void TestNumberText::readsNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("en integer") << english << u"42"_qs << 42.0;
    QTest::newRow("en blanks around") << english << u"  -2.5 "_qs << -2.5;
    QTest::newRow("en plus sign") << english << u"+3"_qs << 3.0;
    QTest::newRow("en exponent") << english << u"1.5E+300"_qs << 1.5e300;
    QTest::newRow("en lower exponent") << english << u"1e-5"_qs << 1e-5;
    QTest::newRow("en leading zeros") << english << u"00"_qs << 0.0;
    // The 15 digits are a rounded form of the smallest subnormal, and the nearest double to them
    // is still that value, so it must be read and not treated as underflow.
    QTest::newRow("en subnormal") << english << u"4.94065645841247E-324"_qs
                                  << std::numeric_limits<double>::denorm_min();
    // All 17 digits matter here: rounded to 15, the text would be 1.79769313486232E+308, which
    // lies beyond the largest double and overflows.
    QTest::newRow("en largest double") << english << u"1.7976931348623157E+308"_qs
                                       << std::numeric_limits<double>::max();
    QTest::newRow("de comma") << german << u"0,5"_qs << 0.5;
    QTest::newRow("de exponent") << german << u"1,5E+300"_qs << 1.5e300;
    QTest::newRow("C full stop") << QLocale::c() << u"0.25"_qs << 0.25;
}

void TestNumberText::readsNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    const auto value = textToDouble(text, locale);
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
}

void TestNumberText::refusesNonNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << english << QString();
    QTest::newRow("blanks") << english << u"   "_qs;
    QTest::newRow("symbol") << english << u"a'"_qs;
    // Spellings of infinity and NaN are refused, whatever their case. The overflow and underflow
    // rows below extend this to well-formed numbers out of range: 1E400 must not become infinity,
    // nor 1E-400 zero.
    QTest::newRow("inf") << english << u"inf"_qs;
    QTest::newRow("-INF") << english << u"-INF"_qs;
    QTest::newRow("nan") << english << u"nan"_qs;
    QTest::newRow("NaN") << german << u"NaN"_qs;
    QTest::newRow("overflow") << english << u"1E400"_qs;
    QTest::newRow("negative overflow") << english << u"-1E400"_qs;
    QTest::newRow("underflow") << english << u"1E-400"_qs;
    // A group separator makes the text unreadable instead of being skipped or taken for a decimal
    // sign: "1,500" in English is neither 1500 nor 1.5. The German rows ask the same of the full
    // stop, even in "0.5".
    QTest::newRow("en group separator") << english << u"1,500"_qs;
    QTest::newRow("de group separator") << german << u"1.500"_qs;
    QTest::newRow("de full stop") << german << u"0.5"_qs;
    QTest::newRow("C comma") << QLocale::c() << u"1,500"_qs;
    QTest::newRow("hexadecimal") << english << u"0x10"_qs;
    QTest::newRow("two numbers") << english << u"1 2"_qs;
}

void TestNumberText::refusesNonNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // A refusal is an empty optional, which keeps it apart from a valid zero such as the "00"
    // accepted in readsNumbers_data().
    QCOMPARE(textToDouble(text, locale), std::nullopt);
}

void TestNumberText::writesShortestReadableText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The product is really 0.30000000000000004; rounding to 15 significant digits removes the
    // tail and leaves "0.3".
    QTest::newRow("0.1 x 3") << english << 0.1 * 3 << u"0.3"_qs;
    QTest::newRow("negative zero") << english << -0.0 << u"0"_qs;
    QTest::newRow("no group separator") << english << 123456789.0 << u"123456789"_qs;
    // This value and the next mark where the form changes. The decimal exponent 14 is below the
    // precision of 15, so all digits are written out; 1e15 has exponent 15 and switches to
    // "1E+15".
    QTest::newRow("15 digits") << english << 123456789012345.0 << u"123456789012345"_qs;
    QTest::newRow("1E15 in exponent form") << english << 1e15 << u"1E+15"_qs;
    // The exponent is written with at least two digits, hence "1E-05", although the reader also
    // accepts "1e-5".
    QTest::newRow("small") << english << 1e-5 << u"1E-05"_qs;
    QTest::newRow("de decimal comma") << german << 0.25 << u"0,25"_qs;
    QTest::newRow("de no group separator") << german << 1234567.5 << u"1234567,5"_qs;
    QTest::newRow("de exponent") << german << 1.5e300 << u"1,5E+300"_qs;
}

void TestNumberText::writesShortestReadableText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(doubleToText(value, locale), expected);
}

void TestNumberText::writtenTextReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");

    // The later locales differ in more than the decimal sign: Qt's data gives Arabic for Egypt its
    // own digits and Swedish a minus sign that is not the ASCII hyphen. The reader has to accept
    // whatever the writer produces for the same locale.
    const QList<QPair<const char *, QLocale>> locales = {
        {"C", QLocale::c()}, {"en", english}, {"de", german},
        {"fr", QLocale(QLocale::French, QLocale::France)},
        {"ar", QLocale(QLocale::Arabic, QLocale::Egypt)},
        {"sv", QLocale(QLocale::Swedish, QLocale::Sweden)},
        {"ur", QLocale(QLocale::Urdu, QLocale::India)}};
    // Eight values in seven locales make 56 rows. The largest values are the hard ones at the top
    // of the range, since rounding them up to 15 digits would give a text that overflows when read
    // back.
    const QList<QPair<const char *, double>> values = {
        {"largest", std::numeric_limits<double>::max()},
        {"smallest normal", std::numeric_limits<double>::min()},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"negative subnormal", -3 * std::numeric_limits<double>::denorm_min()},
        {"thousands", 1234567.0},
        {"third", 1.0 / 3.0},
        {"negative small", -2.5e-10},
        {"negative largest", -std::numeric_limits<double>::max()}};
    for (const auto &[localeName, locale] : locales)
        for (const auto &[valueName, value] : values)
            QTest::addRow("%s %s", localeName, valueName) << locale << value;
}

// The relative tolerance suits ordinary values: one third written as 0.333333333333333 is off by
// about 3.3e-16, well within 3.3e-15. For the smallest subnormals that product rounds to zero, so
// the second condition allows a difference of one subnormal step instead.
void TestNumberText::writtenTextReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    const QString text = doubleToText(value, locale);
    const auto readBack = textToDouble(text, locale);
    QVERIFY2(readBack.has_value(), qPrintable(text));
    // 15 digits are not always enough to round-trip exactly; the sign and magnitude must hold.
    QVERIFY2(std::fabs(*readBack - value) <= std::fabs(value) * 1e-14
                 || std::fabs(*readBack - value) <= std::numeric_limits<double>::denorm_min(),
             qPrintable(text));
}

void TestNumberText::followsTheDefaultLocale()
{
    // A default-constructed QLocale copies the current default, so it must be made before
    // setDefault() changes it.
    const QLocale saved;
    QLocale::setDefault(german);
    const auto read = textToDouble(u"0,5"_qs);
    const QString written = doubleToText(0.25);
    // The default is shared by the whole process. It is restored before the comparisons because a
    // failing QCOMPARE returns at once and would leave German in force for later tests.
    QLocale::setDefault(saved);

    QCOMPARE(read, std::optional<double>(0.5));
    QCOMPARE(written, u"0,25"_qs);
}

// The fast path for plain decimals must give exactly what QLocale gives, or leave the text to it.
void TestNumberText::agreesWithQLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // No expected values are listed, since agreesWithQLocale() computes them. Several texts sit on
    // rounding borders: 9007199254740993 is 2^53 + 1 and has no exact double;
    // 2.4703282292062328e-324 is just over half the smallest subnormal and its neighbour ending in
    // 7 just under; 1.7976931348623158e308 still rounds to the largest double, while the one
    // ending in 9 overflows.
    const QStringList texts{
        u"1."_qs, u".5"_qs, u"-.5"_qs, u"+.5"_qs, u"+-1"_qs, u"-+1"_qs, u"++1"_qs, u"1e5"_qs,
        u"1E+05"_qs, u"1e"_qs, u"e5"_qs, u"-"_qs, u"+"_qs, u"."_qs, u","_qs, u"-0"_qs, u"0e-400"_qs,
        u"1,"_qs, u",5"_qs, u"1,5"_qs, u"1.5"_qs, u"1.5.5"_qs, u"1,5,5"_qs, u"5e-324"_qs,
        u"2.4703282292062328e-324"_qs, u"2.4703282292062327e-324"_qs, u"1e-320"_qs,
        u"123456789012345678901234567890"_qs, u"9007199254740993"_qs,
        u"1.7976931348623158e308"_qs, u"1.7976931348623159e308"_qs, u" 7 "_qs, u"\t7"_qs,
        u"7\u00A0"_qs, u"1e+"_qs, u"1e-"_qs, u"0x1p3"_qs, u"1_000"_qs, u"١٢"_qs, u"\u22123"_qs,
        QString(64, u'1'), QString(65, u'1'), u"0."_qs + QString(70, u'0') + u"1"_qs};
    const QList<QPair<const char *, QLocale>> locales = {
        {"C", QLocale::c()}, {"en", english}, {"de", german},
        {"fr", QLocale(QLocale::French, QLocale::France)}};
    for (const auto &[name, locale] : locales)
        for (const QString &text : texts)
            QTest::addRow("%s «%s»", name, qPrintable(text)) << locale << text;
}

void TestNumberText::agreesWithQLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale reference = locale;
    // By default QLocale accepts group separators when reading and inserts them when writing. Both
    // are switched off on this copy to match the rules tested above, and the locale handed to the
    // functions under test keeps its own options.
    reference.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    const double value = reference.toDouble(text, &ok);
    // An infinite result counts as a refusal even when QLocale reports success, because
    // textToDouble() returns finite values only.
    const auto expected = ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    QCOMPARE(textToDouble(text, locale), expected);

    // Beyond 1.797693134862314E+308 the writer deliberately leaves 15 digits (see above).
    if (expected && *expected != 0 && std::fabs(*expected) < 1.7e308)
        QCOMPARE(doubleToText(*expected, locale), reference.toString(*expected, 'g', 15));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
