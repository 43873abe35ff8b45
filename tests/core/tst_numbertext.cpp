// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"
#include "core/PlainNumber.h"
#include "core/TextDirection.h"
#include "QLocaleReference.h"

#include <QRandomGenerator>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

using namespace qorvel;

// Qt Test stores the columns in QVariant, which needs this type registered before addColumn and
// QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<double>)

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void readsPastedForms_data();
    void readsPastedForms();
    void reducesToThePlainForm_data();
    void reducesToThePlainForm();
    void readsUtf8Bytes_data();
    void readsUtf8Bytes();
    void writes_data();
    void writes();
    void writesWhatRoundingToThePrecisionWrites();
    void readsWhateverQLocaleReads_data();
    void readsWhateverQLocaleReads();
    void everyLocaleWritesWhatItReads();
    void marksOnlyWhereLocalesWriteThem();
    void usesTheFormatItIsGiven();
    void systemFormatIsTheRegionalSettings();
};

namespace {
// Language and territory are both named, so the symbols expected in the rows do not depend on the
// settings of the machine running the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
const QLocale hebrew(QLocale::Hebrew, QLocale::Israel);
const QLocale persian(QLocale::Persian, QLocale::Iran);

constexpr double largest = std::numeric_limits<double>::max();
constexpr double subnormal = std::numeric_limits<double>::denorm_min();

// What C's "%.15g" makes of `value`, read back: the value a 15-digit text of it denotes.
double fifteenDigitValue(double value)
{
    // The longest texts with 15 digits, such as "-1.79769313486231e+308", take 22 characters, so
    // 32 are enough and the error code of to_chars needs no check.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    double rounded = 0;
    // Rounded to nearest, the largest double becomes 1.79769313486232e+308, which is above the
    // range and fails to read back. The writer cuts to ...231 there, so the expected value does
    // too, with the sign of the input.
    if (std::from_chars(buffer, end, rounded).ec != std::errc{})
        return std::copysign(1.79769313486231e308, value); // rounded toward zero at the top
    return rounded;
}

// Digits of the mantissa (before the locale's exponent), whatever the script.
int significantDigits(const QString &text, const QLocale &locale)
{
    // The exponent symbol can hold digits of its own, as the "10" in the Swedish "×10^", so the
    // text is cut before the symbol and not merely before the exponent's digits. Without an
    // exponent the whole text is the mantissa.
    const qsizetype exponent = text.lastIndexOf(locale.exponential());
    const QString mantissa = exponent < 0 ? text : text.left(exponent);
    int digits = 0;
    bool leading = true;
    // Some scripts have digits outside the Basic Multilingual Plane, Adlam for one. They take two
    // UTF-16 units, so the loop goes over code points; a single QChar would not be recognised as a
    // digit.
    for (char32_t c : mantissa.toUcs4()) {
        if (QChar::digitValue(c) < 0)
            continue;
        // Zeros before the first nonzero digit do not count, those after it do: "0.00120" has 3
        // significant digits, and a plain "0" has none.
        leading = leading && QChar::digitValue(c) == 0;
        digits += leading ? 0 : 1;
    }
    return digits;
}
} // namespace

void TestNumberText::readsNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("en integer") << english << u"42"_s << 42.0;
    QTest::newRow("en blanks around") << english << u"  -2.5 "_s << -2.5;
    QTest::newRow("en plus sign") << english << u"+3"_s << 3.0;
    QTest::newRow("en exponent") << english << u"1.5E+300"_s << 1.5e300;
    QTest::newRow("en lower exponent") << english << u"1e-5"_s << 1e-5;
    QTest::newRow("en leading zeros") << english << u"00"_s << 0.0;
    QTest::newRow("en no integer digits") << english << u"-.5"_s << -0.5;
    QTest::newRow("en subnormal") << english << u"4.94065645841247E-324"_s << subnormal;
    QTest::newRow("en largest double") << english << u"1.7976931348623157E+308"_s << largest;
    // Too small and too large are treated differently: an underflow reads as zero, while an
    // overflow such as "1E400" is refused in refusesNonNumbers.
    QTest::newRow("en underflow reads as zero") << english << u"1E-400"_s << 0.0;
    // Half the smallest subnormal is about 2.47e-324. So 2e-324 rounds to zero, and 3e-324 in the
    // next row rounds up to the subnormal itself.
    QTest::newRow("en below half the smallest subnormal") << english << u"2e-324"_s << 0.0;
    QTest::newRow("en rounds up to the smallest subnormal") << english << u"3e-324"_s << subnormal;
    QTest::newRow("en long fraction underflows")
        << english << u"0.000000000000000001e-390"_s << 0.0;
    // Neither part fits a double alone, for the mantissa is about 1.1e399 and the exponent -800.
    // Taken together they give about 1.1e-401, so the magnitude must be judged from both.
    QTest::newRow("en many digits, tiny") << english << QString(400, u'1') + u"e-800"_s << 0.0;
    QTest::newRow("de comma") << german << u"0,5"_s << 0.5;
    QTest::newRow("de exponent") << german << u"1,5E+300"_s << 1.5e300;
    QTest::newRow("C full stop") << QLocale::c() << u"0.25"_s << 0.25;
    QTest::newRow("C upper exponent") << QLocale::c() << u"2E3"_s << 2000.0;
    QTest::newRow("sv own exponent and minus")
        << swedish << u"\u22121,5\u00D710^\u221207"_s << -1.5e-7;
    QTest::newRow("sv lower e") << swedish << u"1e5"_s << 1e5;
    QTest::newRow("sv ASCII minus") << swedish << u"-2,5"_s << -2.5;
    QTest::newRow("ar own digits and marks") << arabic << u"\u061C-\u0661\u066B\u0665"_s << -1.5;
    QTest::newRow("ar own exponent") << arabic << u"\u0661\u0627\u0633\u061C+\u0663"_s << 1000.0;
    QTest::newRow("ar ASCII digits") << arabic << u"12\u066B5"_s << 12.5;
    QTest::newRow("he bidi mark before the sign") << hebrew << u"\u200E-1.5"_s << -1.5;
    QTest::newRow("he marks on both sides of the sign") << hebrew << u"\u200E-\u200E1.5"_s << -1.5;
    QTest::newRow("mark outside the blanks") << english << u"\u200E 5"_s << 5.0;
    QTest::newRow("marks and blanks mixed at the end") << english << u"5 \u200E \u200E"_s << 5.0;
    QTest::newRow("ar right-to-left mark before digits") << arabic << u"\u200F\u0665"_s << 5.0;
    QTest::newRow("he own sign in the exponent") << hebrew << u"1.5E\u200E-07"_s << 1.5e-7;
    QTest::newRow("fa own signs")
        << persian << u"\u200E\u2212\u06F1\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F7"_s
        << -1.5e-7;
    // The 323 zeros must not be taken for magnitude: the value is still 1e-324, below half the
    // smallest subnormal. With 5e-324 after just as many zeros, the row further down expects the
    // subnormal.
    QTest::newRow("plus before many zeros, underflow")
        << english << u"+"_s + QString(323, u'0') + u"1e-324"_s << 0.0;
    QTest::newRow("plus, underflow") << english << u"+1e-324"_s << 0.0;
    QTest::newRow("plus, subnormal")
        << english << u"+"_s + QString(323, u'0') + u"5e-324"_s << subnormal;
    QTest::newRow("fa exponent with ASCII digits") << persian << u"1\u00D710^3"_s << 1000.0;
    QTest::newRow("ar ASCII exponent among own digits")
        << arabic << u"\u0661\u066B\u0665e\u2212\u0667 "_s << 1.5e-7;
    // A blank followed by a right-to-left mark is harmless after a number made of Arabic digits
    // alone. Once an exponent letter or a minus is involved, the same ending is refused in
    // refusesNonNumbers.
    QTest::newRow("ar blank and mark after digits alone")
        << arabic << u"\u200F \u0661\u066B\u0662 \u200F"_s << 1.2;
    // The order at the end matters: mark then blank is accepted here, while blank then mark after
    // the same number is refused below. The digit is also a surrogate pair in UTF-16.
    QTest::newRow("adlam mark after a signed number")
        << QLocale(u"ff_Adlm_SN"_s) << u"-\U0001E951\u200F "_s << -1.0;
}

void TestNumberText::readsNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    const NumberFormat format(locale);
    const auto value = textToDouble(text, format);
    // This has to come before the comparison: QVERIFY leaves the function on failure, and an empty
    // optional must not be dereferenced.
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
    // The same from UTF-8 bytes, as qorvel reads them.
    QCOMPARE(utf8ToDouble(text.toStdString(), format), value);
}

void TestNumberText::refusesNonNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << english << QString();
    QTest::newRow("blanks") << english << u"   "_s;
    QTest::newRow("symbol") << english << u"a'"_s;
    QTest::newRow("inf") << english << u"inf"_s;
    QTest::newRow("-INF") << english << u"-INF"_s;
    QTest::newRow("nan") << english << u"nan"_s;
    QTest::newRow("NaN") << german << u"NaN"_s;
    // An overflow is refused instead of being read as infinity, so a value that comes back from
    // the reader is finite.
    QTest::newRow("overflow") << english << u"1E400"_s;
    QTest::newRow("negative overflow") << english << u"-1E400"_s;
    // This is the largest double rounded to nearest at 15 digits, and it lies outside the range.
    // For that reason the writer cuts the top values toward zero; otherwise its own text could not
    // be read again.
    QTest::newRow("just above the largest double") << english << u"1.79769313486232E+308"_s;
    QTest::newRow("huge mantissa") << english << u"1"_s + QString(400, u'0');
    // Group separators are refused and not skipped. "1,500" would be 1.5 to a German reader, so
    // guessing could change a value a thousandfold.
    QTest::newRow("en group separator") << english << u"1,500"_s;
    QTest::newRow("de group separator") << german << u"1.500"_s;
    QTest::newRow("de full stop") << german << u"0.5"_s;
    QTest::newRow("C comma") << QLocale::c() << u"1,500"_s;
    QTest::newRow("sv group separator") << swedish << u"1\u00A0500"_s;
    QTest::newRow("ar group separator") << arabic << u"\u0661\u066C\u0665\u0660\u0660"_s;
    QTest::newRow("hexadecimal") << english << u"0x10"_s;
    QTest::newRow("two numbers") << english << u"1 2"_s;
    QTest::newRow("two points") << english << u"1.5.5"_s;
    QTest::newRow("two signs") << english << u"+-1"_s;
    QTest::newRow("sign in the middle") << english << u"1-2"_s;
    QTest::newRow("exponent alone") << english << u"e5"_s;
    QTest::newRow("no exponent digits") << english << u"1e+"_s;
    QTest::newRow("only a bidi mark") << hebrew << u"\u200E"_s;
    // Shown as «34.12» and «1500,»: read, they would be another number than the one on screen.
    QTest::newRow("en marks around the point") << english << u"12\u200F.\u200F34"_s;
    QTest::newRow("de marks around the comma") << german << u"1\u200F,\u200F500"_s;
    QTest::newRow("mark after the point") << english << u"12.\u200F34"_s;
    QTest::newRow("mark between digits") << english << u"12\u200E34"_s;
    QTest::newRow("mark among the exponent's digits") << english << u"1e1\u061C5"_s;
    QTest::newRow("mark before the exponent") << english << u"1\u200Fe5"_s;
    // Shown «1.5E7-», «5-», «-.5», «1.5-E-07», «−۱۰×۱٫۵^−۰۷» and «−۷^۱۰×۱٫۵» where Qt lays them
    // out.
    QTest::newRow("mark beside the exponent's sign") << english << u"1.5E\u200F-7"_s;
    QTest::newRow("left-to-right mark beside the exponent's sign") << english << u"1e\u200E-3"_s;
    QTest::newRow("right-to-left mark after a left-to-right one") << english << u"\u200E\u200F-5"_s;
    QTest::newRow("mark after a trailing point") << english << u"\u200E-5.\u200E"_s;
    QTest::newRow("he mark inside the own sign") << hebrew << u"\u200E\u200F-1.5E\u200E-07"_s;
    QTest::newRow("fa right-to-left mark after the own minus")
        << persian
        << u"\u200E\u2212\u200F\u06F1\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F0\u06F7"_s;
    QTest::newRow("fa leading right-to-left mark")
        << persian << u"\u200F\u06F1\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F7"_s;
    // The Arabic sign carries its own mark, U+061C, and is accepted with it in readsNumbers. A
    // left-to-right mark added in front is what causes the refusal.
    QTest::newRow("ar left-to-right mark before the own sign")
        << arabic << u"\u200E\u061C-\u0661\u0662"_s;
    // A blank before a right-to-left mark at the end goes into the number: «١e ٢», «- 𞥑».
    QTest::newRow("ar blank and mark after an ASCII exponent")
        << arabic << u"\u0661e\u0662 \u200F"_s;
    QTest::newRow("ar blank and mark after a negative exponent")
        << arabic << u"\u0661\u066B\u0665e\u2212\u0667 \u200F"_s;
    QTest::newRow("adlam blank and mark after a signed number")
        << QLocale(u"ff_Adlm_SN"_s) << u"-\U0001E951 \u200F"_s;
    // A right-to-left mark turns a number of right-to-left digits and a "e" round: «٧-١٫٥e».
    QTest::newRow("ar right-to-left mark before an ASCII exponent's number")
        << arabic << u"\u200F\u0661\u066B\u0665e-\u0667"_s;
}

// What pasting brings along: invisible characters at the ends, and isolates round the number.
void TestNumberText::readsPastedForms_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");

    // An empty optional of the column's exact type, since Qt Test checks that the type streamed
    // into a row matches the column.
    const std::optional<double> refused;
    QTest::newRow("byte-order mark before") << english << u"\uFEFF5"_s << std::optional(5.0);
    QTest::newRow("zero-width space after") << english << u"-5\u200B"_s << std::optional(-5.0);
    QTest::newRow("both, with blanks")
        << english << u" \u200B\uFEFF-1.5e-7 \u200B"_s << std::optional(-1.5e-7);
    QTest::newRow("first-strong isolate") << english << u"\u2068-5\u2069"_s << std::optional(-5.0);
    QTest::newRow("left-to-right isolate")
        << german << u"\u2066-2,5\u2069"_s << std::optional(-2.5);
    // Nested isolates are taken off layer by layer, as long as each opening character has its
    // closing one at the other end. An isolate left open, or opened at the end, makes the rows
    // below fail to read.
    QTest::newRow("isolates twice")
        << english << u"\u2068\u2066-5\u2069\u2069"_s << std::optional(-5.0);
    QTest::newRow("he isolate round the own sign")
        << hebrew << u"\u2068\u200E-1.5\u2069"_s << std::optional(-1.5);
    QTest::newRow("only invisible characters")
        << english << u"\uFEFF\u200B\u2068\u2069"_s << refused;
    // Invisible characters are dropped at the ends only. Between digits, or between the sign and
    // the first digit, they make the text no number.
    QTest::newRow("zero-width space inside") << english << u"1\u200B5"_s << refused;
    QTest::newRow("byte-order mark after the sign") << english << u"-\uFEFF5"_s << refused;
    // Qt lays out the start of a text by its first letter outside isolates: these show «5-».
    QTest::newRow("right-to-left isolate") << english << u"\u2067-5\u2069"_s << refused;
    QTest::newRow("isolate left open") << english << u"\u2068-5"_s << refused;
    QTest::newRow("isolate at the end") << english << u"-5\u2068"_s << refused;
    QTest::newRow("ar isolate round the number")
        << arabic << u"\u2068\u061C-\u0661\u2069"_s << refused;
}

void TestNumberText::readsPastedForms()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    // Comparing whole optionals covers both outcomes in one step: a refused row expects an empty
    // one, any other row its value.
    QCOMPARE(textToDouble(text, NumberFormat(locale)), expected);
}

// The plain form before the range is checked: what an exact reader takes.
void TestNumberText::reducesToThePlainForm_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // null: refused

    // Symbols are translated but digits are kept as typed, so the exponent "07" keeps its leading
    // zero. The comma becomes a point and "×10^" an "e".
    QTest::newRow("sv own exponent and minus")
        << swedish << u"\u22121,5\u00D710^\u221207"_s << u"-1.5e-07"_s;
    QTest::newRow("ar own digits and marks")
        << arabic << u"\u061C-\u0661\u066B\u0665"_s << u"-1.5"_s;
    QTest::newRow("fa own signs")
        << persian << u"\u200E\u2212\u06F1\u066B\u06F5\u00D7\u06F1\u06F0^\u200E\u2212\u06F7"_s
        << u"-1.5e-7"_s;
    // Blanks go but the plus stays, so whoever takes the plain form must accept a leading "+".
    QTest::newRow("blanks and a plus") << english << u" +3 "_s << u"+3"_s;
    QTest::newRow("no integer digits") << english << u"-.5"_s << u"-.5"_s;
    // The form alone is judged here. textToDouble refuses the same text because its value is out
    // of range, while a reader without that limit can still use it.
    QTest::newRow("too large for a double, still a number") << english << u"1E400"_s << u"1e400"_s;
    QTest::newRow("de group separator") << german << u"1.500"_s << QString();
    QTest::newRow("no exponent digits") << english << u"1e+"_s << QString();
    QTest::newRow("a point alone") << english << u"."_s << QString();
    QTest::newRow("sign in the middle") << english << u"1-2"_s << QString();
    QTest::newRow("two signs") << english << u"+-1"_s << QString();
    QTest::newRow("mark beside the exponent's sign") << english << u"1.5E\u200F-7"_s << QString();
}

void TestNumberText::reducesToThePlainForm()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QString, plain);
    const std::optional<std::string> got = textToPlainNumber(text, NumberFormat(locale));
    // A refusal is turned into a null string, which is how the rows mark it, so a single
    // comparison handles both cases.
    QCOMPARE(got ? QString::fromStdString(*got) : QString(), plain);
}

void TestNumberText::refusesNonNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(textToDouble(text, NumberFormat(locale)), std::nullopt);
    // Texts and bytes are two ways into the reader, and a row passes only if both refuse it.
    QCOMPARE(utf8ToDouble(text.toStdString(), NumberFormat(locale)), std::nullopt);
}

// Bytes: a byte-order mark is read as the character it is, and what is no UTF-8 is no number.
void TestNumberText::readsUtf8Bytes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<double>>("expected");
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit after it:
    // "\xBF5" would be one escape and not the byte BF followed by the digit 5.
    QTest::newRow("byte-order mark before") << english
                                            << QByteArray("\xEF\xBB\xBF"
                                                          "5")
                                            << std::optional(5.0);
    QTest::newRow("de comma as it stands")
        << german << QByteArray("-2,5e3") << std::optional(-2500.0);
    QTest::newRow("de full stop") << german << QByteArray("2.5") << std::optional<double>();
    // E2 88 are the first two bytes of a three-byte sequence, for example E2 88 92, the minus
    // U+2212. The digit before them must not be read as 5 with the rest ignored.
    QTest::newRow("cut sequence") << english << QByteArray("5\xE2\x88") << std::optional<double>();
    QTest::newRow("stray continuation byte") << english
                                             << QByteArray("\x80"
                                                           "5")
                                             << std::optional<double>();
    // C0 AD would decode to 0x2D, the ASCII minus, if the two bytes were combined without a check.
    // UTF-8 forbids such longer spellings, so the text is not -5.
    QTest::newRow("overlong minus") << english
                                    << QByteArray("\xC0\xAD"
                                                  "5")
                                    << std::optional<double>();
}

void TestNumberText::readsUtf8Bytes()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(utf8ToDouble(bytes.toStdString(), NumberFormat(locale)), expected);
}

void TestNumberText::writes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // In doubles 0.1 * 3 is 0.30000000000000004. Writing 15 significant digits rounds that away,
    // and trailing zeros are dropped.
    QTest::newRow("0.1 x 3") << english << 0.1 * 3 << u"0.3"_s;
    QTest::newRow("negative zero") << english << -0.0 << u"0"_s;
    QTest::newRow("no group separator") << english << 123456789.0 << u"123456789"_s;
    QTest::newRow("15 digits") << english << 123456789012345.0 << u"123456789012345"_s;
    // The plain form reaches up to 15 integer digits, as in the row before. 1e15 has a decimal
    // exponent of 15, which is no longer below the count of digits, and switches the form.
    QTest::newRow("1E15 in exponent form") << english << 1e15 << u"1E+15"_s;
    QTest::newRow("small") << english << 1e-5 << u"1E-05"_s;
    QTest::newRow("C lower exponent") << QLocale::c() << 1e15 << u"1e+15"_s;
    // The value is exactly representable, so this is a true tie between ...250 and ...251, and the
    // even last digit wins. The next row has the tie between ...251 and ...252 and goes up for the
    // same reason.
    QTest::newRow("tie rounds to even, down")
        << english << 516338625233250.5 << u"516338625233250"_s;
    QTest::newRow("tie rounds to even, up") << german << 516338625233251.5 << u"516338625233252"_s;
    QTest::newRow("largest double rounds toward zero")
        << english << largest << u"1.79769313486231E+308"_s;
    QTest::newRow("negative largest") << german << -largest << u"-1,79769313486231E+308"_s;
    // The cut toward zero is reserved for values whose nearest text would overflow. Here the
    // sixteenth digit is 4, so rounding to nearest gives ...231 without it.
    QTest::newRow("just below the top still rounds to nearest")
        << english << 1.797693134862314e308 << u"1.79769313486231E+308"_s;
    QTest::newRow("de decimal comma") << german << 0.25 << u"0,25"_s;
    QTest::newRow("de no group separator") << german << 1234567.5 << u"1234567,5"_s;
    QTest::newRow("de exponent") << german << 1.5e300 << u"1,5E+300"_s;
    QTest::newRow("sv exponent") << swedish << 0.1 * 0.000003 << u"3\u00D710^\u221207"_s;
    // The product is built in two factors and lands on the smallest subnormal. It is still written
    // with 15 digits, although a subnormal this small holds far less precision.
    QTest::newRow("sv tiny") << swedish << 1e-300 * 4.94065645841247e-24
                             << u"4,94065645841247\u00D710^\u2212324"_s;
    QTest::newRow("ar digits and marks") << arabic << -1.5 << u"\u061C-\u0661\u066B\u0665"_s;
    QTest::newRow("ar zero") << arabic << 0.0 << u"\u0660"_s;
}

void TestNumberText::writes()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(doubleToText(value, NumberFormat(locale)), expected);
}

// Qt's reader is narrower (no «×10^», no bidi marks, no underflow); whatever it reads, the
// program must read to the same value.
// The plain form with a number of digits is what std::to_chars rounds to that precision,
// however it is made: random doubles, short decimals, and the powers of ten where the form
// changes, with their neighbours.
void TestNumberText::writesWhatRoundingToThePrecisionWrites()
{
    // The seed is fixed, so the same values come up each time and a reported mismatch can be
    // reproduced.
    QRandomGenerator random(20261231);
    std::vector<double> values;
    for (int n = 0; n < 20000; ++n) {
        double value;
        do {
            const quint64 bits = random.generate64();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        values.push_back(value);
        // The upper bound of bounded() is exclusive and the divisor starts at 1, so it runs from 1
        // to 999 and the division never meets a zero.
        values.push_back(double(random.bounded(-100000, 100000)) / double(random.bounded(1, 1000)));
        // Few decimals, and products of them, as typed and multiplied.
        const double a = double(random.bounded(-99999, 99999)) / std::pow(10.0, random.bounded(7));
        const double b = double(random.bounded(-99999, 99999)) / std::pow(10.0, random.bounded(7));
        // The difference of the two products loses leading digits, which leaves the rounding noise
        // of doubles near the digits to be written; a / 3 adds values with no short decimal form.
        values.insert(values.end(), {a, a * b, a * b - b * b, 1e10 * a, a / 3});
    }
    // 10^309 and 10^310 are infinite as doubles, and so is five times 10^308. The loop below drops
    // these through its check for infinity, so the range may reach past the largest double.
    for (int power = -310; power <= 310; ++power) {
        const double ten = std::pow(10.0, power);
        // The neighbours just below and above a power of ten show whether the decimal exponent is
        // taken before or after rounding: 9.999999999999999 has 16 digits, so at 15 it carries to
        // 10 and the exponent grows by one.
        values.insert(values.end(), {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 2 * ten),
                                     -ten, 5 * ten, 9.999999999999999 * ten, 1.5 * ten});
    }
    // The two values near 2.225e-308 are the smallest normal double and the largest subnormal,
    // where the precision begins to shrink.
    values.insert(values.end(), {largest, -largest, subnormal, 2.2250738585072014e-308,
                                 2.225073858507201e-308, 0.1, 0.3, 1.0 / 3.0, 2.0 / 3.0});
    int mismatches = 0;
    for (const double value : values) {
        for (const int digits : {1, 2, 3, 6, 14, 15, 16, 17}) {
            char expected[64];
            const char *const expectedEnd = std::to_chars(expected, expected + sizeof expected,
                                                          value, std::chars_format::general, digits)
                                                .ptr;
            const std::string_view want(expected, std::size_t(expectedEnd - expected));
            // The reference text is read back to find the cases where to_chars rounds out of
            // range: with 2 digits the largest double gives "1.8e+308". The writer differs there
            // on purpose, so these are left out. Infinity itself reads back as infinity and is
            // left out too.
            double back = 0;
            if (std::from_chars(want.data(), want.data() + want.size(), back).ec != std::errc{}
                || std::isinf(back))
                continue; // rounded past the largest double: cut toward zero instead
            char buffer[AsciiNumberCapacity];
            const std::string_view got(buffer,
                                       std::size_t(doubleToAscii(value, digits, buffer) - buffer));
            // For negative zero to_chars writes "-0", while the program writes zero without a
            // sign; this is the one intended difference left at this point.
            const std::string_view expectedText = value == 0 ? std::string_view("0") : want;
            // Mismatches are counted and the first ten printed, so one run shows a pattern where a
            // QCOMPARE in the loop would stop at the first.
            if (got != expectedText && ++mismatches <= 10)
                qWarning("%.17g with %d digits: %.*s, not %.*s", value, digits, int(got.size()),
                         got.data(), int(expectedText.size()), expectedText.data());
        }
    }
    QCOMPARE(mismatches, 0);
}

void TestNumberText::readsWhateverQLocaleReads_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // Valid and invalid texts are mixed on purpose, and several sit at a limit.
    // 2.4703282292062328e-324 is just above half the smallest subnormal and the one ending in 7
    // just below; 1.7976931348623158e308 still rounds to the largest double, while ...159e308
    // overflows. 9007199254740993 is 2^53 + 1, which no double holds.
    const QStringList texts{u"1."_s,
                            u".5"_s,
                            u"-.5"_s,
                            u"+.5"_s,
                            u"+-1"_s,
                            u"-+1"_s,
                            u"++1"_s,
                            u"1e5"_s,
                            u"1E+05"_s,
                            u"1e"_s,
                            u"e5"_s,
                            u"-"_s,
                            u"+"_s,
                            u"."_s,
                            u","_s,
                            u"-0"_s,
                            u"0e-400"_s,
                            u"1,"_s,
                            u",5"_s,
                            u"1,5"_s,
                            u"1.5"_s,
                            u"1.5.5"_s,
                            u"1,5,5"_s,
                            u"5e-324"_s,
                            u"2.4703282292062328e-324"_s,
                            u"2.4703282292062327e-324"_s,
                            u"1e-320"_s,
                            u"123456789012345678901234567890"_s,
                            u"9007199254740993"_s,
                            u"1.7976931348623158e308"_s,
                            u"1.7976931348623159e308"_s,
                            u" 7 "_s,
                            u"\t7"_s,
                            u"7\u00A0"_s,
                            u"1e+"_s,
                            u"1e-"_s,
                            u"0x1p3"_s,
                            u"1_000"_s,
                            u"١٢"_s,
                            u"\u22123"_s,
                            QString(64, u'1'),
                            QString(65, u'1'),
                            u"0."_s + QString(70, u'0') + u"1"_s};
    const QList<QPair<const char *, QLocale>> locales = {
        {"C", QLocale::c()}, {"en", english}, {"de", german},
        {"sv", swedish},     {"ar", arabic},  {"fr", QLocale(QLocale::French, QLocale::France)}};
    for (const auto &[name, locale] : locales)
        for (const QString &text : texts)
            QTest::addRow("%s «%s»", name, qPrintable(text)) << locale << text;
}

void TestNumberText::readsWhateverQLocaleReads()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // The check goes one way: where the reference yields no value the row passes without comparing
    // anything, since the program may read more than Qt does.
    if (const auto expected = qlocaleReading(text, locale))
        QCOMPARE(textToDouble(text, NumberFormat(locale)), expected);
}

// One loop over every locale Qt knows: what we write has at most 15 digits and reads back to
// the value those digits denote; what Qt itself writes reads too.
void TestNumberText::everyLocaleWritesWhatItReads()
{
    const double values[] = {0.0,
                             1.0,
                             -2.5,
                             0.1 * 3,
                             1.0 / 3.0,
                             123456789.0,
                             -1234567.25,
                             1e15,
                             1e-5,
                             1.5e-300,
                             -1.5e300,
                             largest,
                             -largest,
                             1.797693134862314e308,
                             subnormal,
                             -3 * subnormal,
                             std::numeric_limits<double>::min(),
                             516338625233250.5,
                             0.5,
                             1e-320};
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards against an empty or shortened list, with which the loop below would pass while
    // checking next to nothing.
    QVERIFY(locales.size() > 500);
    int failures = 0;
    for (const QLocale &locale : locales) {
        const NumberFormat format(locale);
        // Qt groups digits by default and would write -1234567.25 with separators, which the
        // reader refuses. The option is set on a copy, so the locale used for our own format stays
        // as it was.
        QLocale qt = locale;
        qt.setNumberOptions(QLocale::OmitGroupSeparator);
        for (const double value : values) {
            const QString text = doubleToText(value, format);
            const auto readBack = textToDouble(text, format);
            // Two conditions are needed: the digit limit alone would accept a wrong number, and
            // the value alone would not notice too many digits.
            const bool ours = significantDigits(text, locale) <= 15 && readBack
                              && *readBack == fifteenDigitValue(value);
            bool theirs = true;
            for (int precision : {6, 15}) {
                const QString qtText = qt.toString(value, 'g', precision);
                // The same value and precision in the C locale tell which number Qt's text
                // denotes, rounding included. One third at 6 digits must read as 0.333333, not as
                // the original value.
                const QString cText = QLocale::c().toString(value, 'g', precision);
                bool inRange = false;
                const double denoted = QLocale::c().toDouble(cText, &inRange);
                // Qt rounds the largest double up to 1.79769313486232e+308 at 15 digits, which is
                // out of range and cannot be expected to read. At 6 digits it is 1.79769e+308,
                // which is checked.
                if (inRange)
                    theirs = theirs && textToDouble(qtText, format) == std::optional(denoted);
            }
            if ((!ours || !theirs) && ++failures <= 10)
                qWarning("%s %.17g: wrote «%s»%s", qPrintable(locale.name()), value,
                         qPrintable(text), theirs ? "" : ", and Qt's own text did not read");
        }
    }
    QCOMPARE(failures, 0);
}

// In every locale: a mark between digits, by the decimal point or in the exponent is refused;
// marks of the number's own direction at the ends, around the blanks and next to its sign are
// not, marks of the other direction are.
void TestNumberText::marksOnlyWhereLocalesWriteThem()
{
    const auto locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    int failures = 0;
    const auto check = [&](const QLocale &locale, const QString &text, bool accepted) {
        if (textToDouble(text, NumberFormat(locale)).has_value() != accepted && ++failures <= 10)
            qWarning("%s «%s» %s", qPrintable(locale.name()), qPrintable(text),
                     accepted ? "refused" : "accepted");
    };
    for (const QLocale &locale : locales) {
        const NumberFormat format(locale);
        // The building blocks come from the writer itself, so each locale is tested with its own
        // digits and symbols and no table of them is needed here.
        const QString one = doubleToText(1, format), two = doubleToText(2, format);
        const QString point = locale.decimalPoint();
        // Cutting the text of 1 off the end of the text of -1 leaves the sign with any marks the
        // locale puts beside it. The length is taken from the text because a digit may be two
        // UTF-16 units long.
        const QString minus = doubleToText(-1, format).chopped(one.size());
        // What remains of 1e-300 after its leading digit is the complete exponent, in English
        // "E-300".
        const QString exponent = doubleToText(1e-300, format).sliced(one.size());
        // The mark of the number's own direction, and the other.
        const bool rightToLeft = isWrittenRightToLeft(one);
        const QString own = rightToLeft ? u"\u200F"_s : u"\u200E"_s;
        const QString other = rightToLeft ? u"\u200E"_s : u"\u200F"_s;
        for (const QString &mark : {u"\u200E"_s, u"\u200F"_s, u"\u061C"_s}) {
            check(locale, one + mark + two, false);
            check(locale, one + mark + point + two, false);
            check(locale, one + point + mark + two, false);
            // A trailing point is no end of the number for this purpose: "1." followed by a mark
            // is refused in either direction.
            check(locale, one + point + mark, false);
            // In English this gives "1E-", the mark and then "300". The text without the mark is
            // accepted further down, which shows that the mark causes the refusal.
            check(locale, one + exponent.chopped(3) + mark + exponent.last(3), false);
        }
        check(locale, own + u' ' + one + point + two + u' ' + own, true);
        check(locale, minus + own + one + point + two, true);
        check(locale, own + minus + one, true);
        check(locale, one + exponent, true);
        // The same shapes as the accepted ones with the mark of the other direction, so nothing
        // but the direction can make the difference.
        check(locale, other + u' ' + one + point + two, false);
        check(locale, minus + other + one + point + two, false);
    }
    QCOMPARE(failures, 0);
}

void TestNumberText::usesTheFormatItIsGiven()
{
    // The default is set to a locale that writes a comma. If the reader looked at the default and
    // not at its argument, the C format would accept "0,5" as well.
    QLocale::setDefault(german);
    const NumberFormat french(QLocale(QLocale::French, QLocale::France));
    const NumberFormat c(QLocale::c());
    const auto frenchRead = textToDouble(u"0,5"_s, french);
    const auto cRead = textToDouble(u"0,5"_s, c);
    const QString cWritten = doubleToText(0.25, c);
    // The default is shared by the whole process, and a failing QCOMPARE returns at once.
    // Restoring it before the first comparison keeps a failure here from spreading to the tests
    // that follow.
    QLocale::setDefault(QLocale::system());

    QCOMPARE(frenchRead, std::optional(0.5));
    QCOMPARE(cRead, std::nullopt);
    QCOMPARE(cWritten, u"0.25"_s);
}

// On Linux the regional settings are LC_ALL / LC_NUMERIC / LANG; CTest also runs this with
// LC_NUMERIC=de_DE.UTF-8.
void TestNumberText::systemFormatIsTheRegionalSettings()
{
    QLocale::setDefault(swedish); // a default chosen in the program is not the user's setting
    const NumberFormat &system = NumberFormat::system();
    QLocale::setDefault(QLocale::system());
    QCOMPARE(system.locale().name(), QLocale::system().name());
    QCOMPARE(system.locale().decimalPoint(), QLocale::system().decimalPoint());
    // LC_ALL takes precedence over LC_NUMERIC, so the German expectations hold only when it is
    // empty. In other environments the test ends with the comparisons above.
    if (qEnvironmentVariable("LC_ALL").isEmpty()
        && qEnvironmentVariable("LC_NUMERIC").startsWith(u"de_DE"_s)) {
        QCOMPARE(textToDouble(u"0,5"_s, system), std::optional(0.5));
        // The full stop must be refused as well, which shows that the comma replaced it and was
        // not merely added.
        QCOMPARE(textToDouble(u"0.5"_s, system), std::nullopt);
        QCOMPARE(doubleToText(1.5, system), u"1,5"_s);
    }
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
