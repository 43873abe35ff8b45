// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <QLocale>

#include <charconv>

namespace qorvel::cli {

namespace {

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
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    const char second = argument[1];
    return second == '-' || (second >= 'a' && second <= 'z') || (second >= 'A' && second <= 'Z');
}

std::optional<int> digitsFrom(std::string_view text)
{
    int digits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digits);
    if (error != std::errc{} || end != text.data() + text.size() || digits < 1
        || digits > MaxDigits)
        return std::nullopt;
    return digits;
}

// QLocale takes any name and falls back to C for one it does not know.
std::optional<NumberFormat> localeFrom(std::string_view name)
{
    const QLocale locale(QString::fromUtf8(name.data(), qsizetype(name.size())));
    const bool asksForC = name == "C" || name.starts_with("C.") || name == "POSIX";
    if (locale.language() == QLocale::C && !asksForC)
        return std::nullopt;
    return NumberFormat(locale);
}

} // namespace

Invocation parseArguments(const std::vector<std::string> &arguments)
{
    Invocation invocation;
    Options &options = invocation.options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            options.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-a" || argument == "--alphabetic") {
            options.mode = EntryMode::Alphabetic;
        } else if (argument == "--help") {
            invocation.kind = Invocation::Kind::Help;
            return invocation;
        } else if (argument == "--version") {
            invocation.kind = Invocation::Kind::Version;
            return invocation;
        } else if (argument == "--digits" || argument.starts_with("--digits=")) {
            std::string_view value;
            if (argument.size() > 8)
                value = std::string_view(argument).substr(9);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return usageError("option '--digits' requires an argument");
            const auto digits = digitsFrom(value);
            if (!digits)
                return usageError("invalid number of digits '" + std::string(value)
                                  + "' (1 to 17)");
            options.digits = *digits;
        } else if (argument == "--locale") {
            options.locale = NumberFormat::system();
        } else if (argument.starts_with("--locale=")) {
            const std::string_view name = std::string_view(argument).substr(9);
            options.locale = localeFrom(name);
            if (!options.locale)
                return usageError("unknown locale '" + std::string(name) + "'");
        } else if (argument.starts_with("--")) {
            return usageError("unrecognized option '" + argument + "'");
        } else {
            return usageError("invalid option -- '" + argument.substr(1) + "'");
        }
    }
    if (options.operands.size() == 1 && options.operands.front() == "-")
        options.operands.clear();
    if (!options.operands.empty() && options.operands.size() != FieldCount)
        return usageError(std::to_string(options.operands.size())
                          + " operands: give eight, or none to read standard input");
    return invocation;
}

std::string helpText()
{
    return R"(Usage: qorvel [OPTION]... X1 X1~ Xi Xi~ Y1 Y1~ Yi Yi~
  or:  qorvel [OPTION]... [-]
Multiply two Vantoric numbers X and Y, and write the product's components
1, 1~, i and i~, tab separated. With no operands, or -, every line of standard
input holds the eight components and gives one line of output, in order; a line
that fails gives an empty line and a message on standard error.

  -a, --alphabetic    the components are symbols: write the product's formulas,
                        leaving out every term with a factor of exactly 0
      --digits=N      write at most N significant digits (1 to 17); without it,
                        the shortest text that reads back to the same number
      --locale[=NAME] read and write numbers in a locale's own form, as the
                        window does: the user's locale, or NAME (such as de_DE)
      --help          display this help and exit
      --version       output version information and exit

Without --locale, numbers are read and written in one form in every locale: an
optional sign, digits with an optional '.', an optional exponent (e or E).
Fields are separated by tabs; in the Numeric mode by any run of blanks too.
An argument that starts with '-' and then no letter, such as -1 or -.5, is an
operand, not an option; '--' ends the options.

Exit status:
 0  if every product was made,
 1  if an operand or a line failed, or on a read or write error,
 2  on a usage error.
)";
}

std::string versionText()
{
    return "qorvel (" QORVEL_PRODUCT_NAME ") " QORVEL_VERSION "\n" QORVEL_COPYRIGHT "\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace qorvel::cli
