// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Channels.h"
#include "cli/LineProduct.h"
#include "support/QorvelProgram.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace qorvel;
using namespace qorvel::cli;

namespace {

// Bytes from a string in pieces of `piece` bytes, so lines, records and the byte-order mark
// also arrive split across reads.
class StringSource final : public InputSource
{
public:
    StringSource(QByteArray bytes, std::size_t piece)
        : bytes(std::move(bytes))
        , piece(piece)
    {}
    std::ptrdiff_t read(char *buffer, std::size_t size) override
    {
        // The smallest of three limits: the room in the buffer, the piece size and what is left.
        // The position stays within the size, so the subtraction cannot wrap, and at the end the
        // count is 0, which ends the input.
        const std::size_t count = std::min({size, piece, std::size_t(bytes.size()) - position});
        std::memcpy(buffer, bytes.constData() + position, count);
        position += count;
        return std::ptrdiff_t(count);
    }
    std::string lastError() const override { return {}; }

private:
    QByteArray bytes;
    std::size_t piece;
    std::size_t position = 0;
};

// Standard input and files from strings.
class StringChannels final : public Channels
{
public:
    // In the initialisers the names in parentheses are the parameters, not the members of the same
    // name. That matters for piece: the member is declared last and so is set last, while input
    // already needs the value.
    StringChannels(QByteArray input, std::size_t piece, QMap<QString, QByteArray> files = {})
        : input(input, piece)
        , files(std::move(files))
        , piece(piece)
    {}

    std::ptrdiff_t readInput(char *buffer, std::size_t size) override
    {
        // Standard input is one source for the life of the channels, so each read goes on where
        // the last one stopped.
        return input.read(buffer, size);
    }
    bool exists(const std::string &path) override
    {
        // The path is taken as UTF-8, so a name with an umlaut in the arguments finds its entry in
        // the map.
        return files.contains(QString::fromStdString(path));
    }
    // Each opening starts a new source at the first byte, which is what lets files_data name a.tsv
    // twice in one run. A missing name gives null and the reason in why.
    std::unique_ptr<InputSource> openFile(const std::string &path, std::string &why) override
    {
        const auto found = files.constFind(QString::fromStdString(path));
        if (found == files.constEnd()) {
            why = "No such file or directory";
            return nullptr;
        }
        return std::make_unique<StringSource>(*found, piece);
    }
    Written writeOutput(std::string_view bytes) override
    {
        // Output is appended over many writes and compared as a whole, so the tests do not depend
        // on how the program divides it.
        output.append(bytes.data(), qsizetype(bytes.size()));
        return Written::Done;
    }
    void writeError(std::string_view bytes) override
    {
        errors.append(bytes.data(), qsizetype(bytes.size()));
    }
    std::string lastError() const override { return {}; }

    StringSource input;
    QMap<QString, QByteArray> files;
    QByteArray output, errors;

private:
    std::size_t piece;
};

// The status has no default here because run is the one place that makes an Outcome, and it sets
// all three members.
struct Outcome
{
    QByteArray output, errors;
    int status;
};

// Runs the whole command in this process, from the argument list to the exit status. The default
// piece lets up to a mebibyte arrive in one read; smaller ones split the input.
Outcome run(const QStringList &arguments, const QByteArray &input, std::size_t piece = 1 << 20,
            const QMap<QString, QByteArray> &files = {})
{
    std::vector<std::string> utf8;
    for (const QString &argument : arguments)
        utf8.push_back(argument.toStdString());
    StringChannels channels(input, piece, files);
    const int status = runQorvel(utf8, channels);
    return {channels.output, channels.errors, status};
}

QByteArray shortest(double value)
{
    char buffer[AsciiNumberCapacity];
    // doubleToAscii returns the end of what it wrote, so the difference is the length and no
    // terminating zero is needed.
    return QByteArray(buffer, doubleToAscii(value, ShortestDigits, buffer) - buffer);
}

// Reads a number independently of any locale and accepts it only if it fills the whole text:
// "1.5x" stops at the x and gives nothing, as does an empty text.
std::optional<double> readBack(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The line that ends most messages with status 2. Messages about missing files do without it.
const QByteArray Usage = "Try 'qorvel --help' for more information.\n";

} // namespace

// The tables and the comparisons on random input run inside this process through run or
// LineProduct. Only realProgram, coprocess and the two tests kept from Windows start the built
// program, for what strings cannot show: real pipes, statuses and write errors.
class TestQorvel : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void files_data();
    void files();
    void plainReadingIsTheWindowsUnderC_data();
    void plainReadingIsTheWindowsUnderC();
    void readingIsTheWindowsOnRandomTexts();
    void numericProductsAgreeWithTheCoreAndRoundTrip();
    void localeFormIsWhatTheWindowShows();
    void alphabeticProductsAgreeWithTheCore();
    void helpAndVersion();
    void realProgram();
    void coprocess();
#ifndef Q_OS_WIN
    // These tests need a POSIX shell with its pipes, and the device /dev/full.
    void closedPipeEndsQuietly();
    void writeErrorIsReported_data();
    void writeErrorIsReported();
#endif
};

void TestQorvel::table_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<int>("status");

    const QStringList none;
    const QStringList alphabetic{u"-a"_s};
    // The product of 1 to 8: 1·5 - 3·7 = -16, 2·6 - 4·8 = -20, 1·7 + 3·5 = 22 and 2·8 + 4·6 = 40.
    // The eight values differ, so a swapped pair of operands changes the result.
    const QByteArray product = "-16\t-20\t22\t40\n";
    const QByteArray symbols = "a\tb\tc\td\ta'\tb'\tc'\td'";
    const QByteArray formulas = "aa' - cc'\tbb' - dd'\tac' + ca'\tbd' + db'\n";

    // Numeric, the plain form.
    QTest::newRow("a product") << none << "1 2 3 4 5 6 7 8\n"_ba << product << ""_ba << 0;
    QTest::newRow("runs of blanks separate, ends ignored")
        << none << "  1 2 3  4    5 6 7 8 \n"_ba << product << ""_ba << 0;
    // A line that holds a tab is split at every tab: no empty field ever shifts a column.
    QTest::newRow("tabs, blanks round the fields ignored")
        << none << " 1 \t 2\t3 \t4\t5\t6\t7\t8 \n"_ba << product << ""_ba << 0;
    // Output line n belongs to input line n: a failed line leaves an empty one behind, so the six
    // lines here give six. The message names the empty operand when the count is right, and the
    // count together with the field's number when it is wrong.
    QTest::newRow("empty fields, every other line answered")
        << none
        << "1\t2\t\t4\t5\t6\t7\t8\n1 2 3 4 5 6 7 8\n\t2\t3\t4\t5\t6\t7\t8\n"
           "1\t2\t3\t4\t5\t6\t7\t\n1\t\t3\t4\t5\t6\t7\t8\t9\n1\t2\t3\t4\t5\t6\t7\t8\n"_ba
        << "\n" + product + "\n\n\n" + product
        << "qorvel: line 1: Xi is empty\nqorvel: line 3: X1 is empty\n"
           "qorvel: line 4: Yi~ is empty\nqorvel: line 5: 9 fields, not 8; field 2 is empty\n"_ba
        << 1;
    // Between tabs a field is trimmed before it is judged, so two blanks count as nothing.
    QTest::newRow("a blank field between tabs is empty") << none << "1\t2\t3\t4\t  \t6\t7\t8\n"_ba
                                                         << "\n"_ba
                                                         << "qorvel: line 1: Y1 is empty\n"_ba << 1;
    // The one tab turns off splitting at blanks for the whole line: "1" is the first field and "2
    // 3 4 5 6 7 8" the second.
    QTest::newRow("a tab and blanks: only the tab separates")
        << none << "1\t2 3 4 5 6 7 8\n"_ba
        << "\n"_ba
        << "qorvel: line 1: 2 fields, not 8\n"_ba << 1;
    // In doubles 0.1 times 3 is not the double nearest to 0.3, and the default form writes as many
    // digits as it takes to read the same double back.
    QTest::newRow("shortest round trip") << none << "0.1 0 0 0 3 0 0 0\n"_ba
                                         << "0.30000000000000004\t0\t0\t0\n"_ba
                                         << ""_ba << 0;
    // 1E21 comes back as 1e+21, and Xi times Y1 as 1.5e-07: the exponent is written with its sign
    // and at least two digits.
    QTest::newRow("exponents where shorter") << none << "1E21 0 1.5e-7 0 1 0 0 0\n"_ba
                                             << "1e+21\t0\t1.5e-07\t0\n"_ba
                                             << ""_ba << 0;
    // Signs, a missing digit before or after the point, and both cases of e. Traced: 1·1 - 5·1 =
    // -4, -0.5·0.2 - 1·10 = -10.1, 1·1 + 5·1 = 6 and -0.5·10 + 1·0.2 = -4.8.
    QTest::newRow("plain forms") << none << "+1 -.5 5. 1e+0 1 2e-1 1 1E1\n"_ba
                                 << "-4\t-10.1\t6\t-4.8\n"_ba
                                 << ""_ba << 0;
    // The first component is -1·0 - 0·0, which is a negative zero in floating point, and the
    // second is one too. Both are written without the sign.
    QTest::newRow("negative zero is 0") << none << "-1 -0 0 0 0 1 0 0\n"_ba
                                        << "0\t0\t0\t0\n"_ba
                                        << ""_ba << 0;
    // A number too small for a double is read as zero without a message, while one too large is an
    // error, as 1e400 shows further down.
    QTest::newRow("too small is zero") << none << "1e-400 0 0 0 1 0 0 0\n"_ba
                                       << "0\t0\t0\t0\n"_ba
                                       << ""_ba << 0;
    // U+2212 is accepted as a minus sign in the plain form too. The literal is split because the
    // escape before it would otherwise take in the digit 1.
    QTest::newRow("unicode minus, as the window reads it") << none
                                                           << "\xE2\x88\x92"
                                                              "1 0 0 0 1 0 0 0\n"_ba
                                                           << "-1\t0\t0\t0\n"_ba
                                                           << ""_ba << 0;
    // The carriage return belongs to the line end and not to the eighth field, and the output ends
    // its lines in LF whatever the input does.
    QTest::newRow("CRLF") << none << "1 2 3 4 5 6 7 8\r\n1 0 0 0 1 0 0 0\r\n"_ba
                          << product + "1\t0\t0\t0\n"
                          << ""_ba << 0;
    QTest::newRow("byte-order mark") << none
                                     << "\xEF\xBB\xBF"
                                        "1 2 3 4 5 6 7 8\n"_ba
                                     << product << ""_ba << 0;
    // Here the mark is not at the start of the input, so it reaches the number reader, which
    // passes over it as padding. The alphabetic form treats the same bytes differently; see the
    // later row on symbols.
    QTest::newRow("byte-order mark on a later line, padding as in the window")
        << none
        << "\n\xEF\xBB\xBF"
           "1 2 3 4 5 6 7 8\n"_ba
        << "\n" + product << ""_ba << 0;
    QTest::newRow("empty lines") << none << "\n1 2 3 4 5 6 7 8\n\n"_ba
                                 << "\n" + product + "\n"
                                 << ""_ba << 0;
    // The line holds a tab, but nothing else than blanks, so it counts as an empty line and not as
    // two empty fields. It is no error and the status stays 0.
    QTest::newRow("blank line is empty") << none << " \t \n"_ba
                                         << "\n"_ba
                                         << ""_ba << 0;
    // The end of the input ends the last line as well, and its answer still gets a line end.
    QTest::newRow("no final newline") << none << "1 2 3 4 5 6 7 8"_ba << product << ""_ba << 0;
    QTest::newRow("no input") << none << ""_ba
                              << ""_ba
                              << ""_ba << 0;
    // Leading zeros make a line of half a million bytes whose operands are still 1 to 8, so
    // neither a line nor a field may depend on a fixed length.
    QTest::newRow("very long line")
        << none << QByteArray(200000, '0') + "1 2 3 4 5 6 7 " + QByteArray(300000, '0') + "8\n"
        << product << ""_ba << 0;
    QTest::newRow("no number, the other lines answered")
        << none << "1 2 3 4 5 6 7 8\n1 2 3 x 5 6 7 8\n1 2 3 4 5 6 7 8\n"_ba
        << product + "\n" + product << "qorvel: line 2: Xi~ is no number: \"x\"\n"_ba << 1;
    QTest::newRow("line numbers count empty, blank and CRLF lines")
        << none << "\n \t\n\r\n1 x 3 4 5 6 7 8\n1 2 3 4 5 6 7 8\n\n8 7 6 5 4 3 2\n"_ba
        << "\n\n\n\n" + product + "\n\n"
        << "qorvel: line 4: X1~ is no number: \"x\"\nqorvel: line 7: 7 fields, not 8\n"_ba << 1;
    QTest::newRow("group separator") << none << "1'500 0 0 0 1 0 0 0\n"_ba
                                     << "\n"_ba
                                     << "qorvel: line 1: X1 is no number: \"1'500\"\n"_ba << 1;
    // The hint is given for "1,5", which a decimal comma would make a number, and left out for
    // "1,5,0", which it would not.
    QTest::newRow("a decimal comma hints at --locale")
        << none << "1,5 0 0 0 1 0 0 0\n1,5,0 0 0 0 1 0 0 0\n"_ba
        << "\n\n"_ba
        << "qorvel: line 1: X1 is no number: \"1,5\" (for a decimal comma use --locale)\n"
           "qorvel: line 2: X1 is no number: \"1,5,0\"\n"_ba
        << 1;
    // The hints depend on what the single field holds: commas lead to --csv, semicolons to -d. The
    // third line is split at blanks and merely one field short, so it gets the count alone.
    QTest::newRow("separated lines hint at --csv and -d")
        << none << "1,2,3,4,5,6,7,8\n1;2;3;4;5;6;7;8\n1 2 3 4 5 6 7\n"_ba
        << "\n\n\n"_ba
        << "qorvel: line 1: 1 field, not 8; for comma-separated input use --csv\n"
           "qorvel: line 2: 1 field, not 8; for semicolon-separated input use -d ';'\n"
           "qorvel: line 3: 7 fields, not 8\n"_ba
        << 1;
    // "1e400" is written as a number and is therefore called out of range, while the other three
    // are no numbers in this form, even though C's own reader takes them.
    QTest::newRow("inf, nan, hexadecimal, beyond a double")
        << none
        << "inf 0 0 0 0 0 0 0\n0 nan 0 0 0 0 0 0\n0 0 0x10 0 0 0 0 0\n0 0 0 0 0 0 0 1e400\n"_ba
        << "\n\n\n\n"_ba
        << "qorvel: line 1: X1 is no number: \"inf\"\nqorvel: line 2: X1~ is no number: \"nan\"\n"
           "qorvel: line 3: Xi is no number: \"0x10\"\nqorvel: line 4: Yi~ is out of range: \"1e400\"\n"_ba
        << 1;
    // The message quotes the first 40 of the 100 characters and marks the cut with three dots.
    QTest::newRow("long field quoted short")
        << none << QByteArray(100, 'z') + " 0 0 0 0 0 0 0\n"
        << "\n"_ba
        << "qorvel: line 1: X1 is no number: \"" + QByteArray(40, 'z') + "...\"\n"
        << 1;
    // Nothing in a message may steer the terminal: C0, DEL, C1 and the bidi controls escaped.
    QTest::newRow("control characters shown")
        << none
        << "1\x01\x1b[2J\x7f 0 0 0 0 0 0 0\n"
           "1\xc2\x9b"
           "31m\xc2\x85\xc2\xa0 0 0 0 0 0 0 0\n"
           "\xe2\x80\xae"
           "1\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad 0 0 0 0 0 0 0\n"
           "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c\xd8\xa7 0 0 0 0 0 0 0\n"_ba
        << "\n\n\n\n"_ba
        << "qorvel: line 1: X1 is no number: \"1\\x01\\x1b[2J\\x7f\"\n"
           "qorvel: line 2: X1 is no number: \"1\\u009b31m\\u0085\xc2\xa0\"\n"
           "qorvel: line 3: X1 is no number: \"\\u202e1\\u202a\\u202b\\u202c\\u202d\"\n"
           "qorvel: line 4: X1 is no number: "
           "\"\\u2066\\u2067\\u2068\\u2069\\u200e\\u200f\\u061c\xd8\xa7\"\n"_ba
        << 1;
    // 1e200 times 1e200 is 1e400, beyond the largest double of about 1.8e308. On the second line
    // Xi~ times Y1~ overflows, and the message names that component, i~. Every operand by itself
    // is in range.
    QTest::newRow("component too large")
        << none << "1e200 0 0 0 1e200 0 0 0\n0 0 0 1e300 0 1e300 0 0\n"_ba
        << "\n\n"_ba
        << "qorvel: line 1: the product's component 1 is too large for a double\n"
           "qorvel: line 2: the product's component i~ is too large for a double\n"_ba
        << 1;
    // The message says "field" for one and "fields" for other counts.
    QTest::newRow("field counts") << none << "1 2 3\n1 2 3 4 5 6 7 8 9\n1\n"_ba
                                  << "\n\n\n"_ba
                                  << "qorvel: line 1: 3 fields, not 8\n"
                                     "qorvel: line 2: 9 fields, not 8\n"
                                     "qorvel: line 3: 1 field, not 8\n"_ba
                                  << 1;
    // Three ways to break the encoding: FF occurs nowhere in UTF-8, C0 80 is an overlong form of
    // U+0000, and ED A0 80 encodes a surrogate.
    QTest::newRow("not UTF-8")
        << none << "\xFF 0 0 0 0 0 0 0\n\xC0\x80 0 0 0 0 0 0 0\n\xED\xA0\x80 0 0 0 0 0 0 0\n"_ba
        << "\n\n\n"_ba
        << "qorvel: line 1: X1 is not UTF-8\nqorvel: line 2: X1 is not UTF-8\n"
           "qorvel: line 3: X1 is not UTF-8\n"_ba
        << 1;

    // Numeric, other forms.
    QTest::newRow("digits 3") << QStringList{u"--digits=3"_s} << "3.14159 0 0 0 1 0 0 0\n"_ba
                              << "3.14\t0\t0\t0\n"_ba
                              << ""_ba << 0;
    // At 15 digits the excess of 0.30000000000000004 is rounded away, which leaves 0.3.
    QTest::newRow("digits 15 as the window")
        << QStringList{u"--digits"_s, u"15"_s} << "0.1 0 0 0 3 0 0 0\n"_ba
        << "0.3\t0\t0\t0\n"_ba
        << ""_ba << 0;
    QTest::newRow("digits 17, all a double has")
        << QStringList{u"--digits=17"_s} << "0.1 0 0 0 1 0 0 0\n"_ba
        << "0.10000000000000001\t0\t0\t0\n"_ba
        << ""_ba << 0;
    // 0.25 times 10 is exactly 2.5, a true tie between 2 and 3, and the even digit wins.
    QTest::newRow("digits ties to even")
        << QStringList{u"--digits=1"_s} << "0.25 0 0 0 10 0 0 0\n"_ba
        << "2\t0\t0\t0\n"_ba
        << ""_ba << 0;
    // Rounded to two digits this would be 1.8e+308, which no double can hold and which could not
    // be read back, so the last digit is cut down instead.
    QTest::newRow("digits never round past the largest double")
        << QStringList{u"--digits=2"_s} << "1.7976931348623157e308 0 0 0 1 0 0 0\n"_ba
        << "1.7e+308\t0\t0\t0\n"_ba
        << ""_ba << 0;
    // With a locale the comma is the decimal sign in and out. The point is then no decimal sign,
    // and "1.5" is refused rather than read as 1.5 or 15.
    QTest::newRow("German") << QStringList{u"--locale=de_DE"_s}
                            << "0,1 0 0 0 3 0 0 0\n1.5 0 0 0 1 0 0 0\n"_ba
                            << "0,30000000000000004\t0\t0\t0\n\n"_ba
                            << "qorvel: line 2: X1 is no number: \"1.5\"\n"_ba << 1;
    QTest::newRow("German, out of range")
        << QStringList{u"--locale=de_DE"_s} << "1,5e400 0 0 0 1 0 0 0\n"_ba
        << "\n"_ba
        << "qorvel: line 1: X1 is out of range: \"1,5e400\"\n"_ba << 1;
    // The locale name may carry a codeset such as .UTF-8, as the names in an environment do.
    QTest::newRow("German, 15 digits")
        << QStringList{u"--locale=de_DE.UTF-8"_s, u"--digits=15"_s} << "0,1 0 0 0 -3 0 0 0\n"_ba
        << "-0,3\t0\t0\t0\n"_ba
        << ""_ba << 0;
    // The ASCII minus is accepted on input, while the output uses the locale's own sign, U+2212.
    QTest::newRow("Swedish minus") << QStringList{u"--locale=sv_SE"_s} << "-1,5 0 0 0 1 0 0 0\n"_ba
                                   << "\xE2\x88\x92"
                                      "1,5\t0\t0\t0\n"_ba
                                   << ""_ba << 0;

    // Alphabetic.
    QTest::newRow("symbols") << alphabetic << symbols + "\n" << formulas << ""_ba << 0;
    QTest::newRow("symbols, CRLF and no final newline")
        << alphabetic << symbols + "\r\n" + symbols << formulas + formulas << ""_ba << 0;
    // A symbol that is exactly 0 drops its term. With a and c both 0 the first and third
    // components have no term left and are written as 0.
    QTest::newRow("the 0-term rule") << alphabetic << "0\tb\t0\td\ta'\tb'\tc'\td'\n"_ba
                                     << "0\tbb' - dd'\t0\tbd' + db'\n"_ba
                                     << ""_ba << 0;
    // Only a is 0. The first component loses its first term but keeps " - " with the blank before
    // it, while in the third the plus sign goes together with the dropped term.
    QTest::newRow("first term left out") << alphabetic << "0\tb\tc\td\ta'\tb'\tc'\td'\n"_ba
                                         << " - cc'\tbb' - dd'\tca'\tbd' + db'\n"_ba
                                         << ""_ba << 0;
    // Only a bare 0 is the zero: "0 " with a blank stays a symbol and appears in the formulas. An
    // empty symbol is allowed here, unlike in the numeric form, and leaves just the other factor,
    // as in d'.
    QTest::newRow("fields as written, spaces kept")
        << alphabetic << "x y\t b\t0 \t\ta'\tb'\tc'\td'\n"_ba
        << "x ya' - 0 c'\t bb' - d'\tx yc' + 0 a'\t bd' + b'\n"_ba
        << ""_ba << 0;
    QTest::newRow("non-ASCII symbols") << alphabetic << "\xCE\xB1\tb\tc\td\ta'\tb'\tc'\td'\n"_ba
                                       << "\xCE\xB1"
                                          "a' - cc'\tbb' - dd'\t\xCE\xB1"
                                          "c' + ca'\tbd' + db'\n"_ba
                                       << ""_ba << 0;
    // The mark at the very start belongs to the encoding and is not part of the symbol a.
    QTest::newRow("symbols, byte-order mark")
        << alphabetic << "\xEF\xBB\xBF" + symbols << formulas << ""_ba << 0;
    // On the second line the mark is text like any other, so it stays in X1 and turns up in both
    // components that use X1.
    QTest::newRow("symbols, a later byte-order mark kept") << alphabetic
                                                           << "\xEF\xBB\xBF"
                                                              "\n\xEF\xBB\xBF"
                                                                  + symbols
                                                           << "\n\xEF\xBB\xBF"
                                                              "aa' - cc'\tbb' - dd'\t\xEF\xBB\xBF"
                                                              "ac' + ca'\tbd' + db'\n"_ba
                                                           << ""_ba << 0;
    QTest::newRow("symbols, empty line") << alphabetic << "\n"_ba
                                         << "\n"_ba
                                         << ""_ba << 0;
    QTest::newRow("symbols, line numbers after empty lines")
        << alphabetic << "\n\r\nx\n"_ba
        << "\n\n\n"_ba
        << "qorvel: line 3: 1 field, not 8\n"_ba << 1;
    // Symbols may hold blanks, so a line without a tab is one single field, however many blanks it
    // has.
    QTest::newRow("symbols, only tabs separate") << alphabetic << "a b c d a' b' c' d'\n"_ba
                                                 << "\n"_ba
                                                 << "qorvel: line 1: 1 field, not 8\n"_ba << 1;
    QTest::newRow("symbols, not UTF-8") << alphabetic << "\xFE" + symbols + "\n"
                                        << "\n"_ba
                                        << "qorvel: line 1: X1 is not UTF-8\n"_ba << 1;

    // Operands from the arguments.
    QTest::newRow("arguments") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s,
                                              u"5"_s, u"6"_s, u"7"_s, u"8"_s}
                               << ""_ba << product << ""_ba << 0;
    // An argument that begins with a minus and goes on as a number is taken as an operand, not as
    // an option.
    QTest::newRow("negative numbers are operands")
        << QStringList{u"-1"_s, u"-.5"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s} << ""_ba
        << "-1\t-0.5\t0\t0\n"_ba
        << ""_ba << 0;
    // Without the -- the argument -x would be refused as an unknown option, as a row below shows.
    QTest::newRow("-- ends the options") << QStringList{u"-a"_s, u"--"_s, u"-x"_s, u"b"_s,  u"c"_s,
                                                        u"d"_s,  u"a'"_s, u"b'"_s, u"c'"_s, u"d'"_s}
                                         << ""_ba
                                         << "-xa' - cc'\tbb' - dd'\t-xc' + ca'\tbd' + db'\n"_ba
                                         << ""_ba << 0;
    // An operand that comes as an argument has no line, so the message gives no line number and no
    // empty line is written in its place.
    QTest::newRow("argument no number")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"a b"_s} << ""_ba
        << ""_ba
        << "qorvel: Yi~ is no number: \"a b\"\n"_ba << 1;
    QTest::newRow("arguments too large")
        << QStringList{u"1e300"_s, u"0"_s, u"0"_s, u"0"_s, u"1e300"_s, u"0"_s, u"0"_s, u"0"_s}
        << ""_ba
        << ""_ba
        << "qorvel: the product's component 1 is too large for a double\n"_ba << 1;
    QTest::newRow("- reads standard input")
        << QStringList{u"-"_s} << "1 2 3 4 5 6 7 8\n"_ba << product << ""_ba << 0;

    // Usage errors.
    QTest::newRow("unknown option") << QStringList{u"--fast"_s} << ""_ba
                                    << ""_ba
                                    << "qorvel: unrecognized option '--fast'\n" + Usage << 2;
    QTest::newRow("unknown short option") << QStringList{u"-x"_s} << ""_ba
                                          << ""_ba
                                          << "qorvel: invalid option -- 'x'\n" + Usage << 2;
    // Any count of arguments but eight means files. Both missing names are reported, and the
    // closing message explains the rule to someone who meant operands; with a single argument, in
    // the next row, that explanation is left out.
    QTest::newRow("two operands are two files")
        << QStringList{u"1"_s, u"2"_s} << ""_ba
        << ""_ba
        << "qorvel: 1: no such file\nqorvel: 2: no such file\n"
           "qorvel: 2 arguments are read as files: exactly eight arguments are the operands of "
           "one product\n"_ba
        << 2;
    QTest::newRow("one operand is one file") << QStringList{u"-a"_s, u"x"_s} << ""_ba
                                             << ""_ba
                                             << "qorvel: x: no such file\n"_ba << 2;
    // 0 and 18 lie just outside the range. "3x" checks that the whole value is read and not just
    // its leading digits.
    for (const char *digits : {"0", "18", "x", "3x", ""})
        QTest::addRow("digits '%s'", digits)
            << QStringList{u"--digits="_s + QLatin1StringView(digits)} << ""_ba
            << ""_ba
            << "qorvel: invalid number of digits '" + QByteArray(digits) + "' (1 to 17)\n" + Usage
            << 2;
    QTest::newRow("digits without a value")
        << QStringList{u"--digits"_s} << ""_ba
        << ""_ba
        << "qorvel: option '--digits' requires an argument\n" + Usage << 2;
    QTest::newRow("unknown locale") << QStringList{u"--locale=xx_YY"_s} << ""_ba
                                    << ""_ba
                                    << "qorvel: unknown locale 'xx_YY'\n" + Usage << 2;
}

void TestQorvel::table()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    QFETCH(int, status);

    // Whole, and in pieces that split lines, line ends and the byte-order mark.
    for (std::size_t piece : {std::size_t(1) << 20, std::size_t(2)}) {
        // At two bytes a read the row with the very long line would take some 250000 reads. 4093
        // still splits it, at places that do not line up with buffers whose size is a power of
        // two.
        if (piece == 2 && input.size() > 10000)
            piece = 4093;
        const Outcome outcome = run(arguments, input, piece);
        QCOMPARE(outcome.output, output);
        QCOMPARE(outcome.errors, errors);
        QCOMPARE(outcome.status, status);
    }
}

using Files = QMap<QString, QByteArray>;

void TestQorvel::files_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<int>("status");

    const QByteArray product = "-16\t-20\t22\t40\n";
    // The second line of a.tsv fails on purpose, so that messages have a file and a line to name.
    // The other name is not ASCII and has to survive the way through UTF-8.
    const Files two{{u"a.tsv"_s, "1 2 3 4 5 6 7 8\nx 2 3 4 5 6 7 8\n"_ba},
                    {u"M\u00fcller.csv"_s, "1,2,3,4,5,6,7,8\n"_ba}};
    QTest::newRow("files in order, messages naming file and line")
        << QStringList{u"a.tsv"_s, u"-"_s, u"a.tsv"_s} << two << product + "\n\n" + product + "\n"
        << "qorvel: a.tsv:2: X1 is no number: \"x\"\nqorvel: line 1: Yi~ is empty\n"
           "qorvel: a.tsv:2: X1 is no number: \"x\"\n"_ba
        << 1;
    // a.tsv exists and could be answered, but the names are checked before anything is read, so
    // the output stays empty.
    QTest::newRow("a name that is no file: nothing read")
        << QStringList{u"a.tsv"_s, u"data.cvs"_s} << two << ""_ba
        << "qorvel: data.cvs: no such file\n"_ba << 2;
    // Eight arguments are operands by their number, even if one is the name of a file. That is a
    // usage error here rather than "no number", because the user may have meant files.
    QTest::newRow("eight arguments of which one is a file")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"a.tsv"_s} << two
        << ""_ba
        << "qorvel: 'a.tsv' is a file, but eight arguments are the eight operands of one "
           "product; to read eight files, add --fields=1-8\n"
               + Usage
        << 2;
    QTest::newRow("--fields makes eight arguments files")
        << QStringList{u"-f1-8"_s,           u"--csv"_s,           u"M\u00fcller.csv"_s,
                       u"M\u00fcller.csv"_s, u"M\u00fcller.csv"_s, u"M\u00fcller.csv"_s,
                       u"M\u00fcller.csv"_s, u"M\u00fcller.csv"_s, u"M\u00fcller.csv"_s,
                       u"M\u00fcller.csv"_s}
        << two << QByteArray("-16,-20,22,40\n").repeated(8) << ""_ba << 0;
    // The lengths are given because the texts hold zero bytes, at which a plain C string would
    // end. The first file starts with the mark FF FE; the second has no mark and is known as
    // big-endian all the same. Neither adds a line to the output, and a.tsv after them is still
    // answered.
    QTest::newRow("UTF-16, one message for the file")
        << QStringList{u"le.txt"_s, u"be.txt"_s, u"a.tsv"_s}
        << Files{{u"le.txt"_s, QByteArray("\xff\xfe"
                                          "1\0 \0"
                                          "2\0\n\0",
                                          10)},
                 {u"be.txt"_s, QByteArray("\0"
                                          "1\0 \0"
                                          "2\0\n",
                                          8)},
                 {u"a.tsv"_s, "1 2 3 4 5 6 7 8\n"_ba}}
        << product
        << "qorvel: le.txt is UTF-16 (little-endian), not UTF-8: convert it first, such as with "
           "iconv -f UTF-16 -t UTF-8\nqorvel: be.txt is UTF-16 (big-endian), not UTF-8: convert "
           "it first, such as with iconv -f UTF-16 -t UTF-8\n"_ba
        << 1;

    // Headers and columns; a header in each input, one in the output.
    const Files wide{{u"w.csv"_s,
                      "id,x1,x1~,xi,xi~,y1,y1~,yi,yi~,note\nr1,1,2,3,4,5,6,7,8,\"a, b\"\n"
                      "r2,1,2,3,4,5,6,7\n"_ba},
                     {u"v.csv"_s, "xi,x1,x1~,xi~,y1,y1~,yi,yi~\r\n3,1,2,4,5,6,7,8\r\n"_ba}};
    // The record r2 has eight fields and therefore no column 9. Its answer is three commas, four
    // empty fields, so the output keeps its number of columns.
    QTest::newRow("--header, --fields by number")
        << QStringList{u"--csv"_s, u"--header"_s, u"-f"_s, u"2-9"_s, u"w.csv"_s} << wide
        << "1,1~,i,i~\n" + "-16,-20,22,40\n,,,\n"_ba
        << "qorvel: w.csv:3: 8 fields, too few for column 9 of --fields\n"_ba << 1;
    // In v.csv the column xi comes first, so the names have to be looked up anew in each header;
    // the product is still that of 1 to 8. Its own header is not written again, and its records
    // follow as they stand, with their different order of columns.
    QTest::newRow("--header, --fields by name in each input, --append")
        << QStringList{u"--csv"_s,    u"--header"_s,
                       u"--append"_s, u"--fields=x1,x1~,xi,xi~,y1,y1~,yi,yi~"_s,
                       u"w.csv"_s,    u"v.csv"_s}
        << wide
        << "id,x1,x1~,xi,xi~,y1,y1~,yi,yi~,note,1,1~,i,i~\n"
           "r1,1,2,3,4,5,6,7,8,\"a, b\",-16,-20,22,40\n"
           "r2,1,2,3,4,5,6,7,,,,\n"
           "3,1,2,4,5,6,7,8,-16,-20,22,40\n"_ba
        << "qorvel: w.csv:3: 8 fields, too few for column 9 of --fields\n"_ba << 1;
    QTest::newRow("a name the header lacks")
        << QStringList{u"--csv"_s, u"--header"_s, u"--fields=a,x1~,xi,xi~,y1,y1~,yi,yi~"_s,
                       u"v.csv"_s}
        << wide << ""_ba
        << "qorvel: v.csv:1: the header has no column \"a\"; the records of this input are not "
           "read\n"_ba
        << 1;
    // Without --fields the first eight columns are taken in their order, whatever the header calls
    // them. The operands are then 3 1 2 4 and 5 6 7 8: 3·5 - 2·7 = 1, 1·6 - 4·8 = -26, 3·7 + 2·5 =
    // 31 and 1·8 + 4·6 = 32.
    QTest::newRow("--json: no header line, the fields with --append")
        << QStringList{u"--json"_s, u"--csv"_s, u"--header"_s, u"--append"_s, u"v.csv"_s} << wide
        << "{\"fields\":[\"3\",\"1\",\"2\",\"4\",\"5\",\"6\",\"7\",\"8\"],\"1\":1,"
           "\"1~\":-26,\"i\":31,\"i~\":32}\n"_ba
        << ""_ba << 0;
    // 0.1 times 3 is 0.3 here, without the rounding of doubles. 1e400 times 1e-401 is 0.1, though
    // neither operand fits a double.
    QTest::newRow("--exact from a file, in JSON")
        << QStringList{u"--exact"_s, u"--json"_s, u"e.tsv"_s}
        << Files{{u"e.tsv"_s, "0.1\t0\t0\t0\t3\t0\t0\t0\n1e400 0 0 0 1e-401 0 0 0\n"_ba}}
        << "{\"1\":0.3,\"1~\":0,\"i\":0,\"i~\":0}\n{\"1\":0.1,\"1~\":0,\"i\":0,\"i~\":0}\n"_ba
        << ""_ba << 0;
}

// Inputs named on the command line, read through the channels' files.
void TestQorvel::files()
{
    QFETCH(QStringList, arguments);
    QFETCH(Files, files);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);
    QFETCH(int, status);
    for (const std::size_t piece : {std::size_t(1) << 20, std::size_t(3)}) {
        // Every row gets this standard input, but it is read only where the arguments name "-".
        // Its last field is empty, so reading it shows up as a message without a file name.
        const Outcome outcome = run(arguments, "2\t0\t0\t0\t1\t0\t0\t\n"_ba, piece, files);
        QCOMPARE(outcome.output, output);
        QCOMPARE(outcome.errors, errors);
        QCOMPARE(outcome.status, status);
    }
}

void TestQorvel::plainReadingIsTheWindowsUnderC_data()
{
    QTest::addColumn<QString>("text");
    // Besides odd spellings the list holds the edges of a double. The smallest one is about
    // 4.9e-324 and half of it 2.47e-324, so 2.4e-324 becomes zero and 2.5e-324 does not.
    // 1.7976931348623159e308 lies just past the largest, and 9007199254740993 is 2 to the 53rd
    // plus 1, halfway between two doubles.
    for (const char16_t *text : {u"0",
                                 u"-0",
                                 u"+0",
                                 u"00012",
                                 u".5",
                                 u"5.",
                                 u".",
                                 u"-.",
                                 u"+-1",
                                 u"-+1",
                                 u"--1",
                                 u"++1",
                                 u"1e5",
                                 u"1E5",
                                 u"1e+5",
                                 u"1e-5",
                                 u"1e",
                                 u"e5",
                                 u"1e5.5",
                                 u"1.2.3",
                                 u"1e400",
                                 u"-1e400",
                                 u"1e-400",
                                 u"-1e-400",
                                 u"4.9e-324",
                                 u"2.4e-324",
                                 u"2.5e-324",
                                 u"1.7976931348623157e308",
                                 u"1.7976931348623159e308",
                                 u"0x1p3",
                                 u"inf",
                                 u"-inf",
                                 u"nan",
                                 u"infinity",
                                 u"1,5",
                                 u"1_000",
                                 u"\u22121",
                                 u"1e\u22125",
                                 u"\u00A01",
                                 u"1\u00A0",
                                 u"\u200E-1",
                                 u"-\u200E1",
                                 u"1\u200E2",
                                 u"\u20021\u3000",
                                 u"\v1\f",
                                 u"1\r",
                                 u"\u0661",
                                 u"\uFF11",
                                 u"1\u0000",
                                 u"\uFEFF1",
                                 u"",
                                 u"-",
                                 u"+",
                                 u"1e5e5",
                                 u"0.000000000000000000000000000001e-300",
                                 u"123456789012345678901234567890",
                                 u"9007199254740993"})
        QTest::newRow(QStringView(text).toUtf8().toPercentEncoding().constData())
            << QStringView(text).toString(); // fromUtf16 would drop a byte-order mark
}

// What qorvel makes of `text` as X1 against what the window's reader reads in `format` (C for
// the plain form). X1 · 1 is X1 exactly, so the product shows what was read. Empty when they
// agree.
static QString disagreement(const QString &text, const LineProduct &product,
                            const NumberFormat &format)
{
    // The window's answer comes first and sets the expectation: a number gives four written
    // components, a refusal gives an empty text.
    const auto window = textToDouble(text, format);
    // Zero is written through the format as well, since a locale may have digits of its own.
    const QString zero = doubleToText(0, format);
    const QByteArray expected =
        window ? QStringList{doubleToText(*window, format, ShortestDigits), zero, zero, zero}
                     .join(u'\t')
                     .toUtf8()
               : QByteArray();

    const QByteArray utf8 = text.toUtf8();
    Fields fields{"", "0", "0", "0", "1", "0", "0", "0"};
    // The view points into utf8, which is kept in a named variable so that it lives until multiply
    // has read the field.
    fields[0] = std::string_view(utf8.constData(), std::size_t(utf8.size()));
    ProductPieces pieces;
    // An empty result means success; otherwise it holds the reason for the refusal.
    const auto reason = product.multiply(fields, pieces);
    QByteArray got;
    // After a refusal the loop does not run and the text stays empty. The product comes either as
    // doubles, which are written here, or as text already made.
    for (int k = 0; !reason && k < ComponentCount; ++k)
        got += (k > 0 ? "\t" : "")
               + (pieces.doubles ? shortest(pieces.values[k])
                                 : QByteArray::fromStdString(std::string(pieces.pieces[k][0])));
    // Both sides have to agree on whether the text is a number and on how the result is written.
    // Comparing the decision separately keeps an empty result from passing for a refusal.
    if (!reason == window.has_value() && got == expected)
        return {};
    return u"«%1»: qorvel %2, the window %3"_s.arg(
        text, reason ? QString::fromStdString(*reason) : QString::fromUtf8(got),
        window ? QString::fromUtf8(expected) : u"no number"_s);
}

void TestQorvel::plainReadingIsTheWindowsUnderC()
{
    QFETCH(QString, text);
    // Static, so the product is set up once and shared by all rows. Options left at their defaults
    // give the plain form.
    static const Options options;
    static const LineProduct product(options, false);
    QCOMPARE(disagreement(text, product, NumberFormat(QLocale::c())), QString());
}

// Random texts in the plain form and in locales' forms; qorvel's shortcuts for plain bytes must
// read exactly what the window's reader reads.
void TestQorvel::readingIsTheWindowsOnRandomTexts()
{
    // Mostly the bytes of numbers, sometimes what only the full reader takes or refuses.
    static const QStringList pieces{
        u"0"_s, u"1"_s, u"5"_s,      u"9"_s,      u"."_s,      u","_s,      u"e"_s,
        u"E"_s, u"-"_s, u"+"_s,      u"3"_s,      u"7"_s,      u" "_s,      u"\u2212"_s,
        u"x"_s, u"'"_s, u"\u00A0"_s, u"\u200F"_s, u"\u0663"_s, u"\u066B"_s, u"2"_s};
    for (const char *name :
         {"C", "de_DE", "fr_FR", "en_US", "sv_SE", "de_CH", "ar_EG", "ar_MA", "he_IL", "fa_IR"}) {
        Options options;
        // For C the locale stays unset, which selects the plain form instead of a locale form that
        // happens to be C's.
        if (qstrcmp(name, "C") != 0)
            options.locale = NumberFormat(QLocale(QString::fromLatin1(name)));
        const LineProduct product(options, false);
        const NumberFormat format = options.locale.value_or(NumberFormat(QLocale::c()));
        // The same seed for each locale: all ten read the same 20000 texts, and a difference comes
        // from the locale and not from the draw.
        QRandomGenerator random(20);
        int accepted = 0;
        for (int n = 0; n < 20000; ++n) {
            QString text;
            // The upper bound is left out, so a text has one to nine pieces.
            const int length = int(random.bounded(1, 10));
            for (int i = 0; i < length; ++i)
                text += pieces[random.bounded(random.bounded(4) ? 12 : int(pieces.size()))];
            // The first twelve pieces, digits, point, comma, e and signs, are drawn alone three
            // times in four; else any of the 21 may come, among them the blank, U+2212 and Arabic
            // digits.
            const QString found = disagreement(text, product, format);
            if (!found.isEmpty())
                QFAIL(qPrintable(QLatin1StringView(name) + u": "_s + found));
            accepted += textToDouble(text, format).has_value();
        }
        // Two readers that refuse everything would agree as well, so more than a tenth of the
        // texts must be numbers.
        QVERIFY2(accepted > 2000, name);
    }
}

// The operands written as qorvel writes them, read by both; the products compared bit for bit,
// and every written component read back exactly.
void TestQorvel::numericProductsAgreeWithTheCoreAndRoundTrip()
{
    const NumberFormat c{QLocale::c()};
    QRandomGenerator random(7);
    QByteArray input;
    std::vector<Components> expected;
    for (int n = 0; n < 20000; ++n) {
        Operand first, second;
        QByteArrayList fields;
        for (int f = 0; f < FieldCount; ++f) {
            // The operand is turned into text once, and both sides read that text, so any
            // difference comes from reading or multiplying and not from the way the operand was
            // written.
            const QByteArray text = shortest(qorvel_program::randomOperand(random));
            fields << text;
            (f < ComponentCount ? first[f] : second[f - ComponentCount]) =
                QString::fromLatin1(text);
        }
        const ProductOutcome outcome = NumericProduct(first, second, c);
        const auto *product = std::get_if<Product>(&outcome);
        // Two products of operands below 1e150 add up to less than 2e300, well within a double.
        QVERIFY(product); // no overflow below 1e150
        expected.push_back(*product->values);
        // Odd records are joined by tabs and even ones by blanks, so both ways of splitting a line
        // are used.
        input += fields.join(n % 2 ? '\t' : ' ') + '\n';
    }
    const Outcome outcome = run({}, input);
    QCOMPARE(outcome.errors, QByteArray());
    const QByteArrayList lines = outcome.output.split('\n');
    // The output ends in a line end, so splitting it leaves one empty element after the last
    // answer.
    QCOMPARE(lines.size(), qsizetype(expected.size()) + 1);
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const QByteArrayList written = lines[qsizetype(n)].split('\t');
        QCOMPARE(written.size(), ComponentCount);
        for (int k = 0; k < ComponentCount; ++k) {
            const auto value = readBack(written[k].toStdString());
            QVERIFY2(value, written[k].constData());
            // A negative zero is written as 0, so it is expected as a positive one; the two differ
            // in their sign bit.
            const double want = expected[n][k] == 0 ? 0.0 : expected[n][k];
            // The bits are compared because QCOMPARE on two doubles allows a small relative
            // difference, which would hide an error in the last digit.
            QCOMPARE(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(want));
        }
    }
}

// `--locale --digits=15` writes what the window's product boxes show.
void TestQorvel::localeFormIsWhatTheWindowShows()
{
    for (const char *name : {"de_DE", "sv_SE", "ar_EG", "fa_IR", "en_US"}) {
        const NumberFormat format{QLocale(QString::fromLatin1(name))};
        QRandomGenerator random(11);
        QByteArray input, expected;
        for (int n = 0; n < 500; ++n) {
            Operand first, second;
            QStringList fields;
            for (int f = 0; f < FieldCount; ++f) {
                // The operands are written in the locale's own form, with its digits, signs and
                // decimal mark, so the reading is tested along with the writing.
                const QString text =
                    doubleToText(qorvel_program::randomOperand(random), format, MaxDigits);
                fields << text;
                (f < ComponentCount ? first[f] : second[f - ComponentCount]) = text;
            }
            // std::get would throw if the product had failed, so an unexpected overflow cannot
            // pass unseen. The texts are taken as a copy, since the outcome they come from is a
            // temporary.
            const auto product = std::get<Product>(NumericProduct(first, second, format)).texts;
            input += fields.join(u'\t').toUtf8() + '\n';
            expected += QStringList(product.begin(), product.end()).join(u'\t').toUtf8() + '\n';
        }
        const Outcome outcome =
            run({u"--locale="_s + QLatin1StringView(name), u"--digits=15"_s}, input);
        QCOMPARE(outcome.errors, QByteArray());
        QCOMPARE(outcome.output, expected);
    }
}

void TestQorvel::alphabeticProductsAgreeWithTheCore()
{
    // Next to the bare 0 stand symbols that only look like it or like nothing: "00", "0 ", a blank
    // and the empty text. They must not fall under the rule that drops a term.
    static const QStringList symbols{u"0"_s,  u"a"_s,   u"b'"_s,     u"00"_s, u" "_s, u""_s,
                                     u"-c"_s, u"x y"_s, u"\u03B1"_s, u"0 "_s, u"1"_s, u"\uFEFF"_s};
    QRandomGenerator random(3);
    QByteArray input, expected;
    for (int n = 0; n < 5000; ++n) {
        Operand first, second;
        QStringList fields;
        for (int f = 0; f < FieldCount; ++f) {
            const QString symbol = symbols[random.bounded(int(symbols.size()))];
            fields << symbol;
            (f < ComponentCount ? first[f] : second[f - ComponentCount]) = symbol;
        }
        // The expected line is the core's product joined by tabs, so the command may add or trim
        // nothing, not even blanks at the ends.
        const ProductResult product = SymbolicProduct(first, second);
        input += fields.join(u'\t').toUtf8() + '\n';
        expected += QStringList(product.begin(), product.end()).join(u'\t').toUtf8() + '\n';
    }
    const Outcome outcome = run({u"--alphabetic"_s}, input);
    QCOMPARE(outcome.errors, QByteArray());
    QCOMPARE(outcome.output, expected);
}

void TestQorvel::helpAndVersion()
{
    const Outcome help = run({u"--help"_s}, {});
    QVERIFY(help.output.startsWith("Usage: qorvel [OPTION]... X1 X1~ Xi Xi~ Y1 Y1~ Yi Yi~\n"));
    QVERIFY(help.output.contains("--locale[=NAME]"));
    QCOMPARE(help.errors, QByteArray());
    QCOMPARE(help.status, 0);

    // The GNU form: name and version (MAJOR.MINOR.BUILD), copyright, licence, no warranty.
    const Outcome version = run({u"--version"_s, u"1"_s}, {});
    // The anchors bind the whole output, and \z, unlike $, does not let a further line end pass.
    // The first number may not begin with 0, and the second has exactly two digits.
    const QRegularExpression form(
        u"\\Aqorvel \\(Qorvel Calc\\) [1-9][0-9]*\\.[0-9]{2}\\.[0-9]+\n"
        "Copyright \\(C\\) 2026 Qorvel\n"
        "License GPLv3\\+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\\.\n"
        "This is free software: you are free to change and redistribute it\\.\n"
        "There is NO WARRANTY, to the extent permitted by law\\.\n\\z"_s);
    QVERIFY2(form.match(QString::fromUtf8(version.output)).hasMatch(), version.output.constData());
    QCOMPARE(version.errors, QByteArray());
    QCOMPARE(version.status, 0);
}

// The program itself: arguments, a pipe with CRLF lines, the exit statuses.
void TestQorvel::realProgram()
{
    QProcess qorvel;
    // The minus on the first operand checks a real command line for numbers that look like
    // options. Against the usual product it changes 1·5 and 1·7 only: -5 - 21 = -26 and -7 + 15 =
    // 8.
    qorvel.start(qorvel_program::path(),
                 {u"-1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    QVERIFY(qorvel.waitForFinished(20000));
    QCOMPARE(qorvel.readAllStandardOutput(), "-26\t-20\t8\t40\n"_ba);
    QCOMPARE(qorvel.exitCode(), 0);

    qorvel.start(qorvel_program::path(), {});
    QVERIFY(qorvel.waitForStarted(20000));
    // Three records in one write: blanks with CRLF, a failure, and tabs without a line end. The
    // last one can be answered only once the channel is closed.
    qorvel.write("1 2 3 4 5 6 7 8\r\nx 2 3 4 5 6 7 8\r\n0.1\t0\t0\t0\t3\t0\t0\t0");
    qorvel.closeWriteChannel();
    QVERIFY(qorvel.waitForFinished(20000));
    QCOMPARE(qorvel.readAllStandardOutput(),
             "-16\t-20\t22\t40\n\n0.30000000000000004\t0\t0\t0\n"_ba);
    QCOMPARE(qorvel.readAllStandardError(), "qorvel: line 2: X1 is no number: \"x\"\n"_ba);
    QCOMPARE(qorvel.exitCode(), 1);

    qorvel.start(qorvel_program::path(), {u"--digits=99"_s});
    QVERIFY(qorvel.waitForFinished(20000));
    QCOMPARE(qorvel.exitCode(), 2);
    // A usage error leaves standard output empty, so a script that reads it takes no message for
    // an answer.
    QCOMPARE(qorvel.readAllStandardOutput(), QByteArray());
}

// One line in, its answer out, standard input still open.
void TestQorvel::coprocess()
{
    QProcess qorvel;
    qorvel.start(qorvel_program::path(), {});
    QVERIFY(qorvel.waitForStarted(20000));
    for (const auto &[line, answer] :
         {std::pair{"1 2 3 4 5 6 7 8\n"_ba, "-16\t-20\t22\t40\n"_ba}, std::pair{"x\n"_ba, "\n"_ba},
          std::pair{"2 0 0 0 3 0 0 0\n"_ba, "6\t0\t0\t0\n"_ba}}) {
        qorvel.write(line);
        QByteArray got;
        // An answer is exactly one line, so the line end closes the wait. This holds for the
        // failed record too, whose answer is the line end alone; without it a peer would hang
        // here.
        while (!got.endsWith('\n') && qorvel.waitForReadyRead(20000))
            got += qorvel.readAllStandardOutput();
        QCOMPARE(got, answer);
        QCOMPARE(qorvel.state(), QProcess::Running);
    }
    qorvel.closeWriteChannel();
    QVERIFY(qorvel.waitForFinished(20000));
    QCOMPARE(qorvel.exitCode(), 1);
    QCOMPARE(qorvel.readAllStandardError(), "qorvel: line 2: 1 field, not 8\n"_ba);
}

#ifndef Q_OS_WIN
// An endless input into a pipe that closes after one line: qorvel ends at once and says nothing.
void TestQorvel::closedPipeEndsQuietly()
{
    QProcess shell;
    // The shell gets the program's path as $0 and uses it in quotes, so a path with blanks stays
    // one word. After its first line head ends and closes the pipe that qorvel writes to.
    shell.start(u"/bin/sh"_s,
                {u"-c"_s, u"yes '1 2 3 4 5 6 7 8' | \"$0\" | head -n 1"_s, qorvel_program::path()});
    // yes does not end by itself, so qorvel has to stop by its own decision when its output is
    // closed.
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(shell.readAllStandardOutput(), "-16\t-20\t22\t40\n"_ba);
    // The three programs share the shell's error channel, so it has to stay empty for each of
    // them.
    QCOMPARE(shell.readAllStandardError(), QByteArray());
}

// One row for each way to produce output: records from standard input, a numeric product, the help
// text and formulas. Each has to notice a failed write.
void TestQorvel::writeErrorIsReported_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("a table from standard input") << QStringList{} << "1 2 3 4 5 6 7 8\n"_ba;
    QTest::newRow("operands as arguments")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s} << ""_ba;
    QTest::newRow("help") << QStringList{u"--help"_s} << ""_ba;
    QTest::newRow("formulas as arguments")
        << QStringList{u"-a"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s}
        << ""_ba;
}

// qorvel ... >/dev/full: the answer could not be written, and qorvel says so.
void TestQorvel::writeErrorIsReported()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QProcess qorvel;
    // This device can be opened like a file but fails every write as a full disk would, so the
    // error first appears when the output is really written out.
    qorvel.setStandardOutputFile(u"/dev/full"_s);
    qorvel.start(qorvel_program::path(), arguments);
    QVERIFY(qorvel.waitForStarted(20000));
    qorvel.write(input);
    qorvel.closeWriteChannel();
    QVERIFY(qorvel.waitForFinished(20000));
    QCOMPARE(qorvel.readAllStandardError(), "qorvel: write error: No space left on device\n"_ba);
    // A failed write gives status 1 even for --help, which has no record that could fail.
    QCOMPARE(qorvel.exitCode(), 1);
}
#endif

// No window is opened, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestQorvel)
#include "tst_qorvel.moc"
