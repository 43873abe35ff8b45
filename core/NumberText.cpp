// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"
#include "core/TextDirection.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

QString withoutBidiMarks(const QString &text)
{
    QString bare;
    for (char32_t c : text.toUcs4())
        if (!isBidiMark(c))
            bare.append(QString::fromUcs4(&c, 1));
    return bare;
}

QString withAsciiDigits(const QString &text, char32_t zeroDigit)
{
    QString ascii;
    for (char32_t c : text.toUcs4()) {
        if (c >= zeroDigit && c <= zeroDigit + 9)
            c = U'0' + (c - zeroDigit);
        ascii.append(QString::fromUcs4(&c, 1));
    }
    return ascii;
}

// The invisible characters that set a direction (the others, such as the first-strong isolate,
// take the text's own).
bool pointsLeftToRight(char32_t c) { return c == 0x200E || c == 0x2066; }
bool pointsRightToLeft(char32_t c) { return c == 0x200F || c == 0x061C || c == 0x2067; }
bool isIsolateStart(char32_t c) { return c >= 0x2066 && c <= 0x2068; }

char32_t lastCodePoint(QStringView text)
{
    const qsizetype size = text.size();
    if (size >= 2 && text[size - 1].isLowSurrogate() && text[size - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[size - 2], text[size - 1]);
    return text[size - 1].unicode();
}

using AsciiNumber = QVarLengthArray<char, 64>;

} // namespace

NumberFormat::NumberFormat(const QLocale &locale)
    : source(locale)
    , decimalPoint(locale.decimalPoint())
    , negativeSign(locale.negativeSign())
    , positiveSign(locale.positiveSign())
    , exponential(locale.exponential())
{
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    zeroDigit = zero.size() == 1 ? char32_t(zero.front()) : U'0';
    for (char32_t d = 0; d < 10; ++d) {
        const char32_t digit = zeroDigit + d;
        digits[d] = QString::fromUcs4(&digit, 1);
    }

    digitsRightToLeft = isWrittenRightToLeft(digits[0]);
    negativeRead = withoutBidiMarks(negativeSign);
    const QString positiveRead = withoutBidiMarks(positiveSign);
    const QString ownExponent = withoutBidiMarks(exponential);
    QStringList exponents{ownExponent, withAsciiDigits(ownExponent, zeroDigit), u"e"_s, u"E"_s};
    exponents.removeDuplicates();
    exponents.removeAll(QString());
    std::stable_sort(exponents.begin(), exponents.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });

    const auto add = [this](const QString &text, char plain, bool asTheLocaleWrites = false) {
        if (text.isEmpty())
            return;
        readSymbols.push_back(
            {.text = text,
             .plain = plain,
             .asTheLocaleWrites = asTheLocaleWrites,
             .ownExponent = plain == 'e' && (text.size() > 1 || exponential.contains(text)),
             .rightToLeft = isWrittenRightToLeft(text),
             .leftToRightLetter = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
                 return c.direction() == QChar::DirL;
             })});
    };
    add(decimalPoint, '.');
    for (const QString &exponent : exponents)
        add(exponent, 'e');
    add(negativeSign, '-', true);
    add(negativeRead, '-');
    add(u"-"_s, '-');
    add(u"\u2212"_s, '-');
    add(positiveSign, '+', true);
    add(positiveRead, '+');
    add(u"+"_s, '+');

    const QChar point = decimalPoint.size() == 1 ? decimalPoint[0] : QChar();
    if (point.unicode() > 0 && point.unicode() < 0x80
        && !QStringView(u"0123456789eE+-").contains(point))
        asciiDecimalPoint = point.unicode();

    std::array<char16_t, 128> units{};
    bool single = true;
    for (const char c : std::string_view("-+.e0123456789")) {
        const QString &symbol = symbolOfPlain(c);
        single = single && symbol.size() == 1;
        units[std::size_t(c)] = single ? symbol[0].unicode() : 0;
    }
    if (single)
        unitOfPlain = units;
}

const QString &NumberFormat::symbolOfPlain(char c) const
{
    switch (c) {
    case '-':
        return negativeSign;
    case '+':
        return positiveSign;
    case '.':
        return decimalPoint;
    case 'e':
        return exponential;
    default:
        return digits[std::size_t(c - '0')];
    }
}

const NumberFormat &NumberFormat::system()
{
    static const NumberFormat format(QLocale::system());
    return format;
}

// The reader's first step: the text's symbols in the plain form, or false where a character is
// no number's or would move on the screen. The form is not yet checked as a number.
struct NumberReader
{
    static bool toPlainSymbols(QStringView text, const NumberFormat &format, AsciiNumber &number);
    static bool plainAsItStands(QStringView text, const NumberFormat &format, char *out);
    static const NumberFormat::ReadSymbol *symbolAt(QStringView text, qsizetype i,
                                                    const NumberFormat &format, bool signsOnly,
                                                    bool asTheLocaleWrites);
};

// Most texts are ASCII digits, signs, "e" and the decimal point alone, which mean themselves in
// every locale and hold nothing to move: read unit by unit.
bool NumberReader::plainAsItStands(QStringView text, const NumberFormat &format, char *out)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'e' || u == u'-' || u == u'+')
            *out++ = char(u);
        else if (u == u'E')
            *out++ = 'e'; // one form of the plain text
        else if (u == format.asciiDecimalPoint && u != 0)
            *out++ = '.';
        else
            return false;
    }
    return true;
}

// The first of the locale's symbols that stands at `i`; only those that begin with the unit
// there are compared. The locale's own signs with their marks only where it writes them:
// before the number and after its own exponent symbol («اس؜-», not «e؜-», which shows
// «e7-»).
const NumberFormat::ReadSymbol *NumberReader::symbolAt(QStringView text, qsizetype i,
                                                       const NumberFormat &format, bool signsOnly,
                                                       bool asTheLocaleWrites)
{
    const QChar first = text[i];
    for (const NumberFormat::ReadSymbol &symbol : format.readSymbols) {
        if (symbol.text.front() != first
            || (signsOnly && symbol.plain != '-' && symbol.plain != '+')
            || (symbol.asTheLocaleWrites && !asTheLocaleWrites))
            continue;
        if (symbol.text.size() == 1 || text.sliced(i).startsWith(symbol.text))
            return &symbol;
    }
    return nullptr;
}

bool NumberReader::toPlainSymbols(QStringView text, const NumberFormat &format, AsciiNumber &number)
{
    number.resize(text.size());
    if (plainAsItStands(text, format, number.data()))
        return true;
    number.clear();

    // Blanks, marks and what pasting brings along (byte-order marks, zero-width spaces,
    // isolates), in any mix, around the number.
    const auto isPadding = [](char32_t c) { return QChar::isSpace(c) || isInvisible(c); };
    QVarLengthArray<char32_t, 8> outerMarks; // around the number and beside its own sign
    qsizetype closedIsolates = 0;
    // A blank before a right-to-left mark at the end is no longer the line's trailing blank: it
    // goes with the mark, into a right-to-left number («١e٢ ‏» shows «١e ٢»).
    bool blankBeforeRightToLeftMark = false, rightToLeftMarkAfter = false;
    while (!text.isEmpty() && isPadding(lastCodePoint(text))) {
        const char32_t c = lastCodePoint(text);
        if (isIsolateStart(c))
            return false; // it would hold nothing, or the number's end
        closedIsolates += c == 0x2069 ? 1 : 0;
        if (isInvisible(c))
            outerMarks.push_back(c);
        rightToLeftMarkAfter = rightToLeftMarkAfter || c == 0x200F || c == 0x061C;
        blankBeforeRightToLeftMark =
            blankBeforeRightToLeftMark || (rightToLeftMarkAfter && QChar::isSpace(c));
        text.chop(QChar::requiresSurrogates(c) ? 2 : 1);
    }
    // A mark after a trailing decimal point takes the point round to the front («-5.‏» shows
    // «-.5»).
    if (!outerMarks.empty() && text.endsWith(format.decimalPoint))
        return false;
    const QStringView untrimmed = text;
    qsizetype openIsolates = 0;
    while (!text.isEmpty() && isPadding(codePointAt(text, 0).first)) {
        const auto [c, units] = codePointAt(text, 0);
        openIsolates += isIsolateStart(c) ? 1 : 0;
        if (isInvisible(c))
            outerMarks.push_back(c);
        text = text.sliced(units);
    }
    // Qt lays a text out in the direction of its first letter outside isolates: a number in an
    // isolate left open, or in a right-to-left one, is laid out as if it held no letter.
    if (openIsolates > closedIsolates)
        return false;
    // The marks of the locale's own sign («؜-» in Arabic) are the locale's writing, not padding.
    bool ownSignMarksRightToLeft = false;
    for (const QString *sign : {&format.negativeSign, &format.positiveSign}) {
        if (sign->size() < 2)
            continue;
        const QStringView bare = QStringView(*sign).sliced(sign->size() - 1);
        const QStringView marks = QStringView(*sign).chopped(1);
        if (text.startsWith(bare)
            && untrimmed.first(untrimmed.size() - text.size()).endsWith(marks)) {
            outerMarks.resize(outerMarks.size() - marks.size());
            ownSignMarksRightToLeft = hasRightToLeftCharacter(marks);
            break;
        }
    }

    number.reserve(text.size());
    qsizetype i = 0;
    // The number's own sign, and marks beside it.
    if (!text.isEmpty())
        if (const auto *sign = symbolAt(text, 0, format, true, true)) {
            number.append(sign->plain);
            i = sign->text.size();
            while (i < text.size() && isBidiMark(text[i].unicode()))
                outerMarks.push_back(text[i++].unicode());
        }

    // Anywhere else a mark would reorder what the box shows («12‏.‏34» shows «34.12»,
    // «1.5E‏-7» shows «1.5E7-»), so the text would read as a number other than the one on the
    // screen.
    bool rightToLeftText = ownSignMarksRightToLeft;
    bool leftToRightLetter = false, digitsAndPointAlone = number.isEmpty();
    bool afterOwnExponent = false;
    const char32_t zero = format.zeroDigit;
    while (i < text.size()) {
        const bool signAsTheLocaleWrites = std::exchange(afterOwnExponent, false);
        const char16_t u = text[i].unicode();
        if (u >= u'0' && u <= u'9') {
            number.append(char(u));
            ++i;
            continue;
        }
        if (zero != U'0') {
            const auto [c, units] = codePointAt(text, i);
            if (c >= zero && c <= zero + 9) {
                number.append(char('0' + (c - zero)));
                rightToLeftText = rightToLeftText || format.digitsRightToLeft;
                i += units;
                continue;
            }
        }
        const auto *symbol = symbolAt(text, i, format, false, signAsTheLocaleWrites);
        if (!symbol)
            return false; // a mark, a group separator, a blank inside, any other character
        number.append(symbol->plain);
        i += symbol->text.size();
        rightToLeftText = rightToLeftText || symbol->rightToLeft;
        leftToRightLetter = leftToRightLetter || symbol->leftToRightLetter;
        digitsAndPointAlone = digitsAndPointAlone && symbol->plain == '.';
        afterOwnExponent = symbol->ownExponent;
    }

    // A mark that points against the text's own direction turns the sign or the digits round
    // in some box («‎‏-5» shows «5-»), so only marks of the text's own direction are taken.
    // A right-to-left number with a left-to-right letter in it («١٫٥e-٧») is laid out whole
    // only in a left-to-right line: a right-to-left mark outside it turns its parts round
    // («٧-١٫٥e»).
    const bool mixed = rightToLeftText && leftToRightLetter;
    for (const char32_t mark : outerMarks)
        if (rightToLeftText
                ? pointsLeftToRight(mark) || isIsolateStart(mark) || (mixed && isBidiMark(mark))
                : pointsRightToLeft(mark))
            return false;
    // The blank goes along only to the front of the number's last right-to-left part, harmless
    // only where that is the whole number.
    return !(rightToLeftText && blankBeforeRightToLeftMark && !digitsAndPointAlone);
}

namespace {

// Whether a plain form is "[sign]digits[.digits][e[sign]digits]", a digit at least before the
// exponent.
bool isWellFormed(std::string_view plain)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < plain.size() && plain[i] >= '0' && plain[i] <= '9')
            ++i;
        return i - from;
    };
    const auto sign = [&] {
        if (i < plain.size() && (plain[i] == '-' || plain[i] == '+'))
            ++i;
    };
    sign();
    std::size_t mantissa = digits();
    if (i < plain.size() && plain[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < plain.size() && (plain[i] == 'e' || plain[i] == 'E')) {
        ++i;
        sign();
        if (digits() == 0)
            return false;
    }
    return i == plain.size();
}

} // namespace

std::optional<double> utf8ToDouble(std::string_view utf8, const NumberFormat &format)
{
    if (char plain[32]; utf8.size() <= sizeof plain) {
        const char point = char(format.asciiDecimalPoint);
        bool asItStands = true;
        for (std::size_t i = 0; i < utf8.size() && asItStands; ++i) {
            const char c = utf8[i];
            asItStands = (c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == '-' || c == '+'
                         || (c == point && point != 0);
            plain[i] = c == point ? '.' : c;
        }
        if (asItStands)
            return asciiToDouble(std::string_view(plain, utf8.size()));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                     | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        return std::nullopt;
    return textToDouble(text, format);
}

std::optional<std::string> textToPlainNumber(QStringView text, const NumberFormat &format)
{
    AsciiNumber number;
    if (!NumberReader::toPlainSymbols(text, format, number))
        return std::nullopt;
    std::string plain(number.cbegin(), number.cend());
    if (!isWellFormed(plain))
        return std::nullopt;
    return plain;
}

std::optional<double> textToDouble(QStringView text, const NumberFormat &format)
{
    // What a user types, read without a buffer to size.
    if (char plain[32]; text.size() <= qsizetype(sizeof plain)
                        && NumberReader::plainAsItStands(text, format, plain))
        return asciiToDouble(std::string_view(plain, std::size_t(text.size())));
    AsciiNumber number;
    if (!NumberReader::toPlainSymbols(text, format, number))
        return std::nullopt;
    return asciiToDouble(std::string_view(number.cbegin(), std::size_t(number.size())));
}

QString doubleToText(double value, const NumberFormat &format, int significantDigits)
{
    char buffer[AsciiNumberCapacity];
    const char *const end = doubleToAscii(value, significantDigits, buffer);

    return inLocaleSymbols({buffer, std::size_t(end - buffer)}, format);
}

namespace {

// Where `text` has shown its first significant digit, and a digit from `from` on: the sign,
// marks and leading zeros before it say nothing of the number by themselves.
qsizetype throughLeadingDigit(QStringView text, qsizetype from = 0)
{
    bool significant = false;
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, units] = codePointAt(text, i);
        i += units;
        significant = significant || QChar::digitValue(c) > 0;
        if (significant && i > from && QChar::digitValue(c) >= 0)
            return i;
    }
    return text.size();
}

} // namespace

QString inLocaleSymbols(std::string_view ascii, const NumberFormat &format)
{
    if (format.unitOfPlain) {
        QString text(qsizetype(ascii.size()), Qt::Uninitialized);
        QChar *out = text.data();
        for (const char c : ascii)
            *out++ = QChar((*format.unitOfPlain)[std::size_t(c) & 127]);
        return text;
    }
    // Sized once and filled: appending symbol by symbol cost more than the conversion.
    qsizetype size = 0;
    for (const char c : ascii)
        size += format.symbolOfPlain(c).size();
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : ascii) {
        const QString &symbol = format.symbolOfPlain(c);
        out = std::copy(symbol.cbegin(), symbol.cend(), out);
    }
    return text;
}

std::vector<NumberCut> numberCuts(QStringView text, const NumberFormat &format)
{
    const std::optional<double> value = textToDouble(text, format);
    if (!value)
        return {};
    std::vector<NumberCut> cuts;
    const qsizetype point = text.indexOf(format.decimalPoint);
    if (*value == 0.0) {
        cuts.push_back({text.toString(), text.size(), {QString()}});
        return cuts;
    }

    // The 15 digits with an exponent, as std::to_chars writes them («-1.23456789012345e+05»),
    // without trailing zeros.
    char buffer[32];
    const char *const end =
        std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::scientific, 14)
            .ptr;
    const std::string_view scientific(buffer, std::size_t(end - buffer));
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    mantissa = mantissa.substr(0, mantissa.find_last_not_of('0') + 1);
    if (mantissa.ends_with('.'))
        mantissa.remove_suffix(1);
    int power = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), end, power);
    const std::string powerDigits = std::to_string(std::abs(power));

    // Shorter forms of the same power: no plus sign and no leading zeros in the locale's symbol
    // («×10^−5»), then «e» with the bare sign («e−5»).
    const QString ownDigits = inLocaleSymbols(powerDigits, format);
    const QStringList shorterPowers{
        format.exponential + (power < 0 ? format.negativeSign : QString()) + ownDigits,
        u"e"_s + (power < 0 ? format.negativeRead : QString()) + ownDigits};
    const auto withExponent = [&](const QString &head, const QString &exponent) {
        QStringList tails = QStringList{exponent} + shorterPowers;
        tails.removeDuplicates();
        cuts.push_back({head, throughLeadingDigit(head), tails});
    };
    if (const qsizetype exponentAt = text.lastIndexOf(format.exponential); exponentAt > 0) {
        withExponent(text.first(exponentAt).toString(), text.sliced(exponentAt).toString());
    } else {
        // Without an exponent a cut may not drop integer digits: that would say a smaller
        // number. Else the same digits with an exponent, cut after the first.
        cuts.push_back({text.toString(),
                        point < 0 ? text.size()
                                  : throughLeadingDigit(text, point + format.decimalPoint.size()),
                        {QString()}});
        withExponent(inLocaleSymbols(mantissa, format),
                     inLocaleSymbols(scientific.substr(e), format));
    }
    // The narrowest, for the narrowest boxes: ASCII signs and digits, which every locale reads,
    // around the locale's decimal point.
    QString narrowest = QString::fromLatin1(mantissa.data(), qsizetype(mantissa.size()));
    narrowest.replace(u"."_s, format.decimalPoint);
    cuts.push_back(
        {narrowest,
         throughLeadingDigit(narrowest),
         {u"e"_s + (power < 0 ? u"-"_s : QString()) + QString::fromStdString(powerDigits)}});
    return cuts;
}

} // namespace qorvel
