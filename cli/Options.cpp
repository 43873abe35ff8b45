// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <QLocale>

#include <charconv>

namespace qorvel::cli {

namespace {

// Turns the command line into an Invocation: help, version, a usage error, the operands of one
// product, or a list of files with the options for reading them. parseArguments first walks the
// arguments, storing options and collecting the others, and only then checks what depends on
// several options together, so their order does not matter there. The small parsers before it
// return nothing for a bad value, or in fieldsFrom the message itself, and the caller words the
// error. Each failure goes through usageError, which starts a fresh Invocation, so half-read
// options are not passed on.
Invocation usageError(std::string message)
{
    Invocation invocation;
    invocation.kind = Invocation::Kind::UsageError;
    invocation.usageError = std::move(message);
    return invocation;
}

// An argument that starts like a number, "-1" or "-.5", is an operand: options are letters.
bool isOption(const std::string &argument)
{
    // A lone "-" stands for standard input, so it counts as a file and not as an option.
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    const char second = argument[1];
    return second == '-' || (second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z');
}

// The whole text must be one decimal int without a sign. from_chars takes a leading minus, so that
// is refused by hand; a plus or a blank it refuses itself, trailing characters show in `end`, and
// overflow in `error`. "12" gives 12; "12x", "-3" and "99999999999" give nothing.
std::optional<int> numberFrom(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text[0] == '-' || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// QLocale takes any name and falls back to C for one it does not know.
std::optional<NumberFormat> localeFrom(std::string_view name)
{
    const QLocale locale(QString::fromUtf8(name.data(), qsizetype(name.size())));
    const bool asksForC = name == "C" || name.starts_with("C.") || name == "POSIX";
    // The C language alone does not prove the name was unknown, since "C", "C.UTF-8" and "POSIX"
    // ask for it; only a C that was not asked for is an error.
    if (locale.language() == QLocale::C && !asksForC)
        return std::nullopt;
    return NumberFormat(locale);
}

// How many bytes the UTF-8 character at the start of `text` takes; 0 if it is none.
std::size_t characterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    // Checked before the loop, which would otherwise read past the end of a text that stops inside
    // a character.
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::optional<std::string> delimiterFrom(std::string_view value)
{
    // The two characters backslash and t, as a shell passes them from '\t', stand for a tab.
    if (value == "\\t")
        return "\t";
    // The first character must fill the whole value, so ";" and a single multi-byte character
    // pass, but ";;" has a first character of length 1 in a value of 2 and is refused. A quote and
    // the line ends have their own meaning in delimited records and could not separate fields too.
    if (value.empty() || characterLength(value) != value.size() || value == "\"" || value == "\n"
        || value == "\r")
        return std::nullopt;
    return std::string(value);
}

// "3-10", "2,4,6-11" as cut takes them, in the order given, or names: eight columns in all.
std::optional<std::string> fieldsFrom(std::string_view list, std::vector<Options::Pick> &picks)
{
    // A repeated --fields replaces the earlier list and does not add to it.
    picks.clear();
    for (std::size_t start = 0;;) {
        // Without a further comma, find gives npos and the minimum makes it the end of the list,
        // which is also how the loop knows its last item. After a trailing comma, as in "1,2,",
        // one more round finds an empty item and reports it.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        // Only digits and dashes make a range, so a column name with a dash in it, such as "x-1",
        // is still taken as a name.
        const bool isRange = dash != std::string_view::npos
                             && item.find_first_not_of("0123456789-") == std::string_view::npos;
        if (item.empty())
            return "an empty item in --fields '" + std::string(list) + "'";
        if (isRange) {
            // As in cut, "-8" starts at column 1. An open end such as "3-" is refused below,
            // because the number of columns must be known here.
            const auto from = dash == 0 ? std::optional<int>(1) : numberFrom(item.substr(0, dash));
            const auto to = numberFrom(item.substr(dash + 1));
            if (!to)
                return "the range '" + std::string(item) + "' in --fields has no end";
            if (!from || *from < 1 || *to < *from)
                return "invalid range '" + std::string(item) + "' in --fields";
            // Tested before the loop below, so "1-2000000000" fails at once and does not fill
            // memory first. "3-10" has a difference of 7 and gives exactly eight columns. Both
            // ends are at least 1 by now, so the subtraction cannot overflow.
            if (*to - *from >= FieldCount)
                return "--fields '" + std::string(list) + "' gives more than 8 columns";
            for (int n = *from; n <= *to; ++n)
                picks.push_back({n, {}});
        } else if (const auto number = numberFrom(item)) {
            if (*number < 1)
                return "columns are numbered from 1, not '" + std::string(item) + "'";
            picks.push_back({*number, {}});
        } else {
            // Number 0 marks a pick by name; real columns start at 1, and parseArguments relies on
            // this mark to ask for --header.
            picks.push_back({0, std::string(item)});
        }
        if (picks.size() > std::size_t(FieldCount))
            return "--fields '" + std::string(list) + "' gives more than 8 columns";
        if (comma == list.size())
            break;
        start = comma + 1;
    }
    // Longer lists have already returned inside the loop, so only a list that is too short gets
    // here: "1-3" gives 3 columns, not 8.
    if (picks.size() != std::size_t(FieldCount))
        return "--fields '" + std::string(list) + "' gives " + std::to_string(picks.size())
               + (picks.size() == 1 ? " column" : " columns") + ", not 8";
    return std::nullopt;
}

} // namespace

// `exists` is asked only about the operands of a single product, to tell them from file names;
// whether the files in a list exist is not checked here.
Invocation parseArguments(const std::vector<std::string> &arguments,
                          const std::function<bool(const std::string &)> &exists)
{
    Invocation invocation;
    Options &options = invocation.options;
    std::vector<std::string> rest;
    bool optionsEnded = false, csv = false, alphabeticGiven = false, outputDelimiterGiven = false;
    std::string digitsText;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // The value of `--name=VALUE`, `--name VALUE`, `-x VALUE` or `-xVALUE`; false when the
        // argument is not this option.
        std::string_view value;
        bool missingValue = false;
        // Returns true also when the value is missing, with `missingValue` set, so that the
        // caller's branch can name its option in the error. An empty `shortName` means there is
        // none. `value` points into `arguments`, and so stays valid after `i` moves on.
        const auto takes = [&](std::string_view shortName, std::string_view longName) {
            if (!longName.empty() && argument == longName) {
            } else if (!longName.empty() && argument.starts_with(longName)
                       && argument[longName.size()] == '=') {
                value = std::string_view(argument).substr(longName.size() + 1);
                return true;
            } else if (!shortName.empty() && argument.starts_with(shortName)) {
                if (argument.size() > shortName.size()) {
                    value = std::string_view(argument).substr(shortName.size());
                    return true;
                }
            } else {
                return false;
            }
            // The next argument is taken whatever it looks like, even one that starts with a dash,
            // and moving `i` keeps the main loop from reading it again.
            if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                missingValue = true;
            return true;
        };
        if (optionsEnded || !isOption(argument)) {
            rest.push_back(argument);
        } else if (argument == "--") {
            // From here on each argument goes to `rest`, so a file named "--csv" can be given
            // after "--".
            optionsEnded = true;
        } else if (argument == "-a" || argument == "--alphabetic") {
            options.mode = EntryMode::Alphabetic;
            alphabeticGiven = true;
        } else if (argument == "--help") {
            // Ends the parsing at once: a mistake earlier on the line is still reported first,
            // while later arguments are not looked at.
            invocation.kind = Invocation::Kind::Help;
            return invocation;
        } else if (argument == "--version") {
            invocation.kind = Invocation::Kind::Version;
            return invocation;
        } else if (argument == "--exact") {
            options.exact = true;
        } else if (argument == "--csv") {
            csv = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--header") {
            options.header = true;
        } else if (argument == "--append") {
            options.append = true;
        } else if (argument == "--locale") {
            // The name must be joined with "=", as it is optional: in "--locale de_DE" the second
            // word is an operand or a file.
            options.locale = NumberFormat::system();
        } else if (argument.starts_with("--locale=")) {
            const std::string_view name = std::string_view(argument).substr(9);
            options.locale = localeFrom(name);
            if (!options.locale)
                return usageError("unknown locale '" + std::string(name) + "'");
        } else if (takes("", "--digits")) {
            if (missingValue)
                return usageError("option '--digits' requires an argument");
            const auto digits = numberFrom(value);
            // Only the lower bound can be tested yet. The upper one depends on --exact, which may
            // come later, so `digitsText` keeps the value as typed for the message after the loop.
            if (!digits || *digits < 1)
                return usageError("invalid number of digits '" + std::string(value)
                                  + "' (1 to 17)");
            options.digits = *digits;
            digitsText = value;
        } else if (takes("-j", "--jobs")) {
            if (missingValue)
                return usageError("option '--jobs' requires an argument");
            const auto jobs = numberFrom(value);
            if (!jobs || *jobs < 1 || *jobs > MaxJobs)
                return usageError("invalid number of jobs '" + std::string(value) + "' (1 to "
                                  + std::to_string(MaxJobs) + ")");
            options.jobs = *jobs;
        } else if (takes("-d", "--delimiter")) {
            if (missingValue)
                return usageError("option '--delimiter' requires an argument");
            options.delimiter = delimiterFrom(value);
            if (!options.delimiter)
                return usageError("the delimiter must be one character other than a quote or a "
                                  "line end, not '"
                                  + std::string(value) + "'");
        } else if (takes("", "--output-delimiter")) {
            if (missingValue)
                return usageError("option '--output-delimiter' requires an argument");
            // Unlike the input delimiter, this may be a string of several characters; only the
            // spelling for a tab is translated.
            options.outputDelimiter = value == "\\t" ? "\t" : std::string(value);
            outputDelimiterGiven = true;
        } else if (takes("-f", "--fields")) {
            if (missingValue)
                return usageError("option '--fields' requires an argument");
            if (const auto problem = fieldsFrom(value, options.fields))
                return usageError(*problem);
        } else if (argument.starts_with("--")) {
            return usageError("unrecognized option '" + argument + "'");
        } else {
            return usageError("invalid option -- '" + argument.substr(1, 1) + "'");
        }
    }

    if (alphabeticGiven && options.exact)
        return usageError("'--exact' multiplies numbers; it cannot be used with '-a'");
    // Exact decimals have every digit to round to; a double has 17.
    constexpr int ExactMaxDigits = 100'000;
    // "--digits=20 --exact" passes in either order, while "--digits=20" alone is refused.
    if (options.digits > (options.exact ? ExactMaxDigits : MaxDigits))
        return usageError("invalid number of digits '" + digitsText
                          + (options.exact ? "' (1 to 100000 with --exact)" : "' (1 to 17)"));
    // A delimiter given with -d wins over the comma of --csv, whichever comes first.
    if (csv && !options.delimiter)
        options.delimiter = ",";
    // JSON output wins over delimited output, so "--csv --json" reads comma-separated records and
    // writes JSON. The delimiter still governs the input.
    options.csvOutput = options.delimiter.has_value() && !options.json;
    if (options.delimiter && !outputDelimiterGiven)
        options.outputDelimiter = *options.delimiter;
    if (options.json && outputDelimiterGiven)
        return usageError("'--output-delimiter' has no use with '--json'");
    for (const Options::Pick &pick : options.fields)
        if (pick.number == 0 && !options.header)
            return usageError("the column '" + pick.name
                              + "' in --fields is a name: names need '--header'");

    // Eight arguments are the operands of one product, unless an option that reads tables says
    // they are files; any other number of arguments are files.
    const bool tableOptions = options.header || options.append || !options.fields.empty();
    // --csv, --delimiter and --json do not count as table options, so eight arguments with one of
    // them are still one product. The --fields=1-8 advised in the message fills `options.fields`,
    // which makes the same eight arguments files.
    if (rest.size() == std::size_t(FieldCount) && !tableOptions) {
        // Never guessed: eight names of which one is a file's could be either.
        for (const std::string &operand : rest)
            if (operand == "-" || exists(operand))
                return usageError("'" + operand
                                  + "' is a file, but eight arguments are the eight operands of "
                                    "one product; to read eight files, add --fields=1-8");
        options.operands = std::move(rest);
        return invocation;
    }
    options.files = std::move(rest);
    // With no arguments left, standard input is read, so the file list is never empty when this
    // return is reached.
    if (options.files.empty())
        options.files.push_back("-");
    return invocation;
}

// The text is a raw string: "\t" appears as typed, and a closing parenthesis directly before a
// double quote would end it. Its limits and option names are written by hand, so a change to the
// checks in parseArguments must be repeated here.
std::string helpText()
{
    return R"(Usage: qorvel [OPTION]... X1 X1~ Xi Xi~ Y1 Y1~ Yi Yi~
  or:  qorvel [OPTION]... [FILE]...
Multiply two Vantoric numbers X and Y, and write the product's components
1, 1~, i and i~, tab separated. Given files, or none (standard input), or -,
every record (line) holds the eight components and gives one record of output,
in order, across all the files; a record that fails gives an empty line (four
empty fields with --csv or --append) and a message on standard error.

Operands or files: exactly eight arguments are the operands of one product;
any other number of arguments are files to read, - for standard input. With
--header, --fields or --append every argument is a file. Eight arguments of
which one names a file are refused, never guessed at; a name that is neither a
file nor one of eight operands gives "no such file" and status 2.

  -a, --alphabetic    the components are symbols: write the product's formulas,
                        leaving out every term with a factor of exactly 0
      --exact         read every component as the exact decimal it writes and
                        write the product's exact decimals (not with -a)
      --digits=N      write at most N significant digits (1 to 17), rounded
                        half to even; without it, the shortest text that reads
                        back to the same number (with --exact: every digit)
      --locale[=NAME] read and write numbers in a locale's own form, as the
                        window does: the user's locale, or NAME (such as de_DE)
  -j, --jobs=N        answer the records of files and pipes on N threads (by
                        default one a core, at most 8), written in input order
                        as one thread writes them; at a terminal or to a program
                        that waits for each answer, each line is answered at once

Tables:
      --csv           read and write comma-separated values (RFC 4180): fields
                        optionally in double quotes, a quote inside doubled,
                        commas and line breaks inside quotes part of the field
  -d, --delimiter=CHAR  the same with CHAR between fields (such as ';'; '\t'
                        for a tab); output is separated by CHAR too
      --output-delimiter=STRING  what goes between output fields
      --header        the first record of each input names its columns; the
                        output starts with a header too
  -f, --fields=LIST   the eight operand columns of a wider table, in order: by
                        number, 1-based ranges as cut takes them (3-10,
                        2,4,6-11), or with --header by name (x1,x1~,...)
      --append        write each record's own fields, then the product's four
      --json          write one JSON object a record (JSON Lines):
                        {"1":-16,"1~":-20,"i":22,"i~":40}, or {"error":"..."}

      --help          display this help and exit
      --version       output version information and exit

Without --locale, numbers are read and written in one form in every locale: an
optional sign, digits with an optional '.', an optional exponent (e or E).
In the Numeric mode a line that holds a tab is split at every tab (blanks round
a field are ignored, and an empty field is an error); a line without a tab is
split at runs of blanks. In the Alphabetic mode only tabs separate, and fields
are taken as written.
An argument that starts with '-' and then no letter, such as -1 or -.5, is an
operand, not an option; '--' ends the options.

Exit status:
 0  if every product was made,
 1  if an operand or a record failed, or on a read or write error,
 2  on a usage error, or a file that does not exist.
)";
}

std::string versionText()
{
    // The macros must expand to string literals, because the compiler joins them with their
    // neighbours into one text. The spaces around them are needed: a name directly after a closing
    // quote would be read as a literal suffix.
    return "qorvel (" QORVEL_PRODUCT_NAME ") " QORVEL_VERSION "\n" QORVEL_COPYRIGHT "\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace qorvel::cli
