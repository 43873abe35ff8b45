// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/Speech.h"

#include "core/PlainNumber.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace qorvel {

namespace {

// The words a translation would replace.
const QString Minus = u"minus"_s;
const QString Plus = u"plus"_s;
const QString TimesTenToThePowerOf = u"times ten to the power of"_s;
const QString Times = u"times"_s;
const QString Prime = u"prime"_s;
const QString Tilde = u"tilde"_s;
const QString Empty = u"empty"_s;

// Whatever is not '+' becomes "minus", so both '-' and U+2212 come out right, but a caller must
// already know that the character is a sign.
QString signWord(QChar sign) { return sign == u'+' ? Plus : Minus; }

bool isSign(QChar c) { return c == u'-' || c == u'+' || c == u'\u2212'; }

} // namespace

// `k` indexes ComponentNames unchecked, so it must lie from 0 to ComponentCount - 1.
QString spokenComponentName(int k)
{
    return ComponentNames[k].toString().replace(u"~"_s, u' ' + Tilde);
}

std::optional<QString> spokenPlainNumber(std::string_view plain)
{
    // Groups: 1 the sign, 2 the digits, 3 the exponent's sign, 4 its digits without leading zeros.
    // "-1.5e-07" gives "-", "1.5", "-" and "7"; an exponent of "00" still leaves one "0" in group
    // 4. Static, so the pattern is built once.
    static const QRegularExpression form(
        u"^([-+]?)(\\d+\\.?\\d*|\\.\\d+)(?:[eE]([-+]?)0*(\\d+))?$"_s);
    const QRegularExpressionMatch match =
        form.match(QString::fromLatin1(plain.data(), qsizetype(plain.size())));
    if (!match.hasMatch())
        return std::nullopt;
    QString words;
    if (!match.captured(1).isEmpty())
        words += signWord(match.captured(1).front()) + u' ';
    words += match.captured(2);
    // Group 4 is captured only when there is an exponent. Its minus is spoken and its plus is not:
    // "2e+05" reads "2 times ten to the power of 5".
    if (match.hasCaptured(4)) {
        words += u' ' + TimesTenToThePowerOf + u' ';
        if (match.captured(3) == u"-"_s)
            words += Minus + u' ';
        words += match.captured(4);
    }
    return words;
}

QString spokenValue(double value)
{
    char buffer[AsciiNumberCapacity];
    const char *const end = doubleToAscii(value, WindowDigits, buffer);
    // Dereferenced unchecked, so `value` must be finite: the pattern has no form for an infinity
    // or a NaN.
    return *spokenPlainNumber(std::string_view(buffer, std::size_t(end - buffer)));
}

QString spokenSymbol(const QString &text, const NumberFormat &numbers)
{
    const QString trimmed = text.trimmed();
    // As typed where it is already in the plain form («00» stays «00»), else by its value.
    if (trimmed.size() == trimmed.toLatin1().size()) {
        const QByteArray latin1 = trimmed.toLatin1();
        if (auto words = spokenPlainNumber(std::string_view(latin1.constData(), latin1.size())))
            return *words;
    }
    // Reached by numbers that only the locale's form explains: «1,5» with a decimal comma is read
    // as a double, rewritten as "1.5" and then spoken.
    if (const std::optional<double> value = textToDouble(text, numbers)) {
        char buffer[AsciiNumberCapacity];
        const char *const end = doubleToAscii(*value, ShortestDigits, buffer);
        return *spokenPlainNumber(std::string_view(buffer, std::size_t(end - buffer)));
    }
    // No number, so it is spelled out: "-a'" becomes "minus a prime". Only a leading sign with
    // something after it turns into a word; a lone or inner sign stays as typed. An empty text
    // gives an empty result, which spokenFormulas takes as no factor.
    QString words;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (i == 0 && isSign(c) && trimmed.size() > 1)
            words += signWord(c) + u' ';
        else if (c == u'\'' || c == u'\u2032')
            words += u' ' + Prime;
        else if (c == u'~')
            words += u' ' + Tilde;
        else
            words += c;
    }
    return words;
}

ProductResult spokenFormulas(const Operand &first, const Operand &second,
                             const NumberFormat &numbers)
{
    // The symbolic rule's own pieces: which factors make each term, and which terms it leaves out.
    std::array<bool, 2 * ComponentCount> isZero;
    for (int k = 0; k < ComponentCount; ++k) {
        // The first operand's flags come before the second's, the numbering that the formula
        // pieces use below. Only the exact zeroText() counts as zero, not another spelling of it.
        isZero[std::size_t(k)] = first[std::size_t(k)] == zeroText();
        isZero[std::size_t(ComponentCount + k)] = second[std::size_t(k)] == zeroText();
    }
    const auto formulas = SymbolicFormulas(isZero);
    ProductResult spoken;
    for (int k = 0; k < ComponentCount; ++k) {
        const Formula &formula = formulas[std::size_t(k)];
        QString words;
        QStringList factors; // of the term being read; an empty text is no factor
        // Closes one term; clearing the factors keeps them out of the next. A term whose texts
        // were all empty is still said, as "empty".
        const auto endTerm = [&] {
            words += factors.isEmpty() ? Empty : factors.join(u' ' + Times + u' ');
            factors.clear();
        };
        for (int i = 0; i < formula.count; ++i) {
            // Negative pieces are markers (zero or a joiner); the others number a factor, first
            // operand before second.
            const signed char piece = formula.pieces[std::size_t(i)];
            if (piece == ZeroText) {
                words = zeroText();
            } else if (piece == MinusText || piece == PlusText) {
                // A difference without its first term begins with its joiner.
                const QString &joiner = piece == MinusText ? Minus : Plus;
                words += (i == 0 ? QString() : u", "_s) + joiner + u' ';
            } else {
                const QString &text = piece < ComponentCount
                                          ? first[std::size_t(piece)]
                                          : second[std::size_t(piece - ComponentCount)];
                if (const QString said = spokenSymbol(text, numbers); !said.isEmpty())
                    factors << said;
                // Neighbouring factors belong to one term until a marker or the end: factor,
                // factor, MinusText, factor, factor reads "a times b, minus c times d".
                if (i + 1 == formula.count || formula.pieces[std::size_t(i + 1)] < 0)
                    endTerm();
            }
        }
        spoken[std::size_t(k)] = words;
    }
    return spoken;
}

QString spokenProduct(const ProductResult &spokenComponents, bool formulas)
{
    QStringList parts;
    // Name and text go into one arg() call, which replaces both places in a single pass, so a "%1"
    // typed as a symbol stays as it is.
    for (int k = 0; k < ComponentCount; ++k)
        parts << u"%1 is %2"_s.arg(spokenComponentName(k),
                                   spokenComponents[k].isEmpty() ? Empty : spokenComponents[k]);
    return u"Product: "_s + parts.join(formulas ? u"; "_s : u", "_s);
}

} // namespace qorvel
