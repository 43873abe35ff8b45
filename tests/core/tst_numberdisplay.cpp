// SPDX-License-Identifier: GPL-3.0-or-later
// What a number text looks like on the screen, with FriBidi as the oracle of the order a line
// displays in: every text the reader accepts must show the number it is read as, however marks
// and pasted invisible characters are placed in it.
#include "core/NumberText.h"
#include "core/TextDirection.h"

#include <QtTest>

#include <fribidi.h>

#include <map>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

using namespace qorvel;

class TestNumberDisplay : public QObject
{
    Q_OBJECT

private slots:
    void acceptedTextsShowTheirNumber();
};

namespace {

enum class Paragraph { LeftToRight, RightToLeft };

// The characters of `text` in the order a line shows them, left to right.
std::vector<char32_t> displayed(const QString &text, Paragraph paragraph)
{
    std::vector<FriBidiChar> line;
    for (const char32_t c : text.toUcs4())
        line.push_back(c);
    const auto size = FriBidiStrIndex(line.size());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(line.data(), size, types.data());
    fribidi_get_bracket_types(line.data(), size, types.data(), brackets.data());
    FriBidiParType direction =
        paragraph == Paragraph::LeftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), size, &direction,
                                             levels.data())
        || !fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), size, 0, direction,
                                 levels.data(), line.data(), nullptr))
        qFatal("FriBidi failed");
    return {line.cbegin(), line.cend()};
}

bool isControl(char32_t c) { return isInvisible(c) || (c >= 0x202A && c <= 0x202E); }

// What a reader makes of a displayed line: the line in the paragraph's direction, with each run
// of the other direction (its letters or digits and what stands between them) read in its own.
QString reading(const std::vector<char32_t> &shown, Paragraph paragraph)
{
    std::vector<char32_t> seen;
    for (const char32_t c : shown)
        if (!isControl(c))
            seen.push_back(c);
    const bool rightToLeft = paragraph == Paragraph::RightToLeft;
    const auto isOther = [&](char32_t c) {
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        if (rightToLeft)
            return type == FRIBIDI_TYPE_LTR || type == FRIBIDI_TYPE_EN || type == FRIBIDI_TYPE_AN;
        return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
    };
    if (rightToLeft)
        std::reverse(seen.begin(), seen.end());
    const auto isOwn = [&](char32_t c) {
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        return rightToLeft ? type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL
                           : type == FRIBIDI_TYPE_LTR;
    };
    for (auto run = seen.begin(); run != seen.end();) {
        if (!isOther(*run)) {
            ++run;
            continue;
        }
        // The run ends at its last character before one of the paragraph's own direction.
        auto stop = run;
        for (auto c = run; c != seen.end() && !isOwn(*c); ++c)
            if (isOther(*c))
                stop = c;
        std::reverse(run, stop + 1);
        run = stop + 1;
    }
    QString text;
    for (const char32_t c : seen)
        text.append(QString::fromUcs4(&c, 1));
    return text;
}

} // namespace

// One locale for each set of symbols Qt's locales write numbers with.
std::vector<QLocale> localeOfEachSymbolGroup()
{
    std::map<std::tuple<QString, QString, QString, QString, QString>, QLocale> groups;
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        groups.try_emplace({locale.zeroDigit(), locale.decimalPoint(), locale.negativeSign(),
                            locale.positiveSign(), locale.exponential()},
                           locale);
    std::vector<QLocale> locales;
    for (const auto &[symbols, locale] : groups)
        locales.push_back(locale);
    return locales;
}

QString visible(const QString &text)
{
    QString shown;
    for (const char32_t c : text.toUcs4())
        shown +=
            isControl(c) ? u"‹%1›"_s.arg(uint(c), 4, 16, QChar(u'0')) : QString::fromUcs4(&c, 1);
    return shown;
}

void TestNumberDisplay::acceptedTextsShowTheirNumber()
{
    const std::vector<QLocale> locales = localeOfEachSymbolGroup();
    const double values[] = {-1.5e-7, 1.5e-7, -12.34, 4.27e300, 5, -0.5};
    const char32_t invisibles[] = {0x200E, 0x200F, 0x061C, 0xFEFF, 0x200B,
                                   0x2066, 0x2067, 0x2068, 0x2069};
    int texts = 0, places = 0, candidates = 0, accepted = 0, failures = 0;
    std::map<QString, int> failing; // by way of showing
    for (const QLocale &locale : locales) {
        const NumberFormat format(locale);
        QStringList bases;
        for (const double value : values)
            bases << doubleToText(value, format);
        bases << doubleToText(-5, format) + locale.decimalPoint() // a trailing point
              << u"-1"_s + locale.decimalPoint() + u"5e-7"_s;     // ASCII, as typed
        // The locale's digits with an ASCII exponent, as typed on a keyboard of its script.
        QString bareMinus = locale.negativeSign();
        bareMinus.removeIf([](QChar c) { return isBidiMark(c.unicode()); });
        for (const QString &e : {u"e"_s, u"E"_s}) {
            bases << doubleToText(1, format) + e + doubleToText(2, format)
                  << doubleToText(-1.5, format) + e + doubleToText(300, format);
            for (const QString &minus : {bareMinus, u"\u2212"_s})
                bases << doubleToText(1.5, format) + e + minus + doubleToText(7, format);
        }
        for (const QString &base : bases) {
            ++texts;
            // Each invisible character at each place, and the number in each isolate.
            QStringList withInvisible{base};
            const QList<uint> points = base.toUcs4();
            places += int(points.size()) + 1;
            const auto inserted = [&](qsizetype at, std::initializer_list<char32_t> added) {
                QList<uint> with = points;
                for (auto c = added.end(); c != added.begin();)
                    with.insert(at, *--c);
                return QString::fromUcs4(reinterpret_cast<const char32_t *>(with.constData()),
                                         with.size());
            };
            for (qsizetype at = 0; at <= points.size(); ++at) {
                for (const char32_t invisible : invisibles)
                    withInvisible << inserted(at, {invisible});
                // A blank beside a direction mark: the mark may take the blank along.
                for (const char32_t mark : {0x200E, 0x200F, 0x061C})
                    withInvisible << inserted(at, {U' ', mark}) << inserted(at, {mark, U' '});
            }
            for (const QChar isolate : {u'\u2066', u'\u2067', u'\u2068'})
                withInvisible << isolate + base + u'\u2069';
            for (const QString &text : withInvisible) {
                {
                    ++candidates;
                    const std::optional<double> value = textToDouble(text, format);
                    if (!value)
                        continue;
                    ++accepted;
                    const auto check = [&](const char *way, const QString &drawn,
                                           Paragraph paragraph) {
                        const QString seen = reading(displayed(drawn, paragraph), paragraph);
                        if (textToDouble(seen, format) == value)
                            return;
                        ++failing[QString::fromLatin1(way)];
                        if (++failures <= 30)
                            qWarning("%s «%s» (%g) %s: seen «%s»", qPrintable(locale.name()),
                                     qPrintable(visible(text)), *value, way,
                                     qPrintable(visible(seen)));
                    };
                    const Paragraph picked =
                        text.isRightToLeft() ? Paragraph::RightToLeft : Paragraph::LeftToRight;
                    check("edited", text, picked);
                    check("drawn", leftToRight(text), Paragraph::LeftToRight);
                }
            }
        }
    }
    qInfo("%zu locales, %d texts, %d places for %zu invisible characters and 6 pairs of a blank "
          "and a mark, 3 isolates round each text: %d texts, %d accepted, %d refused",
          locales.size(), texts, places, std::size(invisibles), candidates, accepted,
          candidates - accepted);
    for (const auto &[way, count] : failing)
        qInfo("%s: %d", qPrintable(way), count);
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(TestNumberDisplay)
#include "tst_numberdisplay.moc"
