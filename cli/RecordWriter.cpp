// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordWriter.h"

#include <QString>

namespace qorvel::cli {

namespace {

// Turns products, failures and blank records into table rows or JSON lines in an Output. header,
// product, failure and blank each end their own line, except that header writes nothing for JSON.
// Values go through component, and text through field, which quotes it only for CSV, or
// jsonString, which escapes it. With `append` the input's fields come before the values, so
// header, product and failure must keep the same order of columns.
constexpr std::string_view ComponentLabels[ComponentCount] = {"1", "1~", "i", "i~"};

// ASCII is valid UTF-8 as it stands, so jsonString can skip the full check for such text.
bool isAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (c & 0x80)
            return false;
    return true;
}

} // namespace

RecordWriter::RecordWriter(const Options &options, Output &output)
    : options(options)
    , output(output)
    , numbersNeedQuotes(options.outputDelimiter.find_first_of("0123456789.e+-")
                        != std::string::npos)
{
    // Only the delimiter's first byte is marked, and needsQuotes compares the rest. An empty
    // delimiter has no first byte, so the quote, marked anyway, stands in for it.
    for (const char c :
         {'"', '\r', '\n', options.outputDelimiter.empty() ? '"' : options.outputDelimiter[0]})
        special[static_cast<unsigned char>(c)] = true;
}

// Whether a piece holds a quote, a line end or the delimiter: one table look-up a byte.
bool RecordWriter::needsQuotes(std::string_view piece) const
{
    const std::string_view delimiter = options.outputDelimiter;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (!special[static_cast<unsigned char>(piece[i])])
            continue;
        const char c = piece[i];
        // A marked byte may be only the start of a delimiter: with "::", a:b needs no quotes and
        // a::b does.
        if (c == '"' || c == '\r' || c == '\n' || piece.substr(i).starts_with(delimiter))
            return true;
    }
    return false;
}

// The pieces are one field, written one after another without being joined in memory. One piece
// that needs quotes puts the whole field in quotes.
void RecordWriter::field(std::span<const std::string_view> pieces)
{
    if (options.csvOutput) {
        bool quote = false;
        for (const std::string_view piece : pieces)
            quote = quote || needsQuotes(piece);
        if (quote) {
            output.append('"');
            for (std::string_view piece : pieces) {
                // Writes up to and including each quote, then a second one: a"b comes out as
                // "a""b".
                for (std::size_t q; (q = piece.find('"')) != std::string_view::npos;) {
                    output.append(piece.substr(0, q + 1));
                    output.append('"');
                    piece.remove_prefix(q + 1);
                }
                output.append(piece);
            }
            output.append('"');
            return;
        }
    }
    for (const std::string_view piece : pieces)
        output.append(piece);
}

// A JSON string; bytes that are no UTF-8 (a failed record's fields) become U+FFFD.
void RecordWriter::jsonString(std::span<const std::string_view> pieces)
{
    constexpr char Hex[] = "0123456789abcdef";
    output.append('"');
    for (const std::string_view piece : pieces) {
        std::string_view text = piece;
        // Declared outside the branch because `text` may point into it until the piece is written.
        QByteArray repaired;
        if (!isAscii(text) && !isUtf8(text)) {
            repaired = QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8();
            text = std::string_view(repaired.constData(), std::size_t(repaired.size()));
        }
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // The byte is unsigned, so those of 0x80 and above pass here and UTF-8 sequences stay
            // whole.
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            // Runs without escapes are written in one piece; `from` is where the next one starts.
            output.append(text.substr(from, i - from));
            from = i + 1;
            output.append('\\');
            switch (c) {
            case '"':
            case '\\':
                output.append(char(c));
                break;
            case '\n':
                output.append('n');
                break;
            case '\r':
                output.append('r');
                break;
            case '\t':
                output.append('t');
                break;
            default:
                output.append("u00");
                output.append(Hex[c >> 4]);
                output.append(Hex[c & 15]);
            }
        }
        output.append(text.substr(from));
    }
    output.append('"');
}

// Leaves the object open: the caller adds the remaining members and the closing brace. The list
// ends with a comma, so at least one member must follow.
void RecordWriter::jsonFields(std::span<const std::string_view> fields)
{
    output.append("{");
    if (!options.append)
        return;
    output.append("\"fields\":[");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            output.append(',');
        jsonString(fields.subspan(i, 1));
    }
    output.append("],");
}

void RecordWriter::header(std::span<const std::string_view> inputNames)
{
    // Each JSON line names its own values.
    if (options.json)
        return;
    if (options.append) {
        for (const std::string_view name : inputNames) {
            field(name);
            output.append(options.outputDelimiter);
        }
    }
    for (int k = 0; k < ComponentCount; ++k) {
        if (k > 0)
            output.append(options.outputDelimiter);
        field(ComponentLabels[k]);
    }
    output.append('\n');
}

// Doubles are formatted straight into the output's buffer where they need no quotes. Other
// products come as pieces of text.
void RecordWriter::component(const ProductPieces &product, int k)
{
    if (product.doubles) {
        const double value = product.values[std::size_t(k)];
        if (!options.csvOutput || !numbersNeedQuotes) {
            output.appendNumber(value, options.digits);
            return;
        }
        // The delimiter holds a character that numbers use, so the number is made here first and
        // checked as text: with "." as delimiter, 1.5 is written as "1.5" in quotes.
        char buffer[AsciiNumberCapacity];
        const char *const end = doubleToAscii(value, options.digits, buffer);
        field(std::string_view(buffer, std::size_t(end - buffer)));
        return;
    }
    const std::span pieces(product.pieces[std::size_t(k)].data(),
                           std::size_t(product.counts[std::size_t(k)]));
    if (!options.json)
        field(pieces);
    else if (product.numbers)
        output.append(pieces[0]);
    else
        jsonString(pieces);
}

void RecordWriter::product(std::span<const std::string_view> fields, const ProductPieces &product)
{
    if (options.json) {
        jsonFields(fields);
        for (int k = 0; k < ComponentCount; ++k) {
            if (k > 0)
                output.append(',');
            output.append('"');
            // Written without escaping: the labels hold no quote, backslash or control character.
            output.append(ComponentLabels[k]);
            output.append("\":");
            component(product, k);
        }
        output.append("}\n");
        return;
    }
    if (options.append) {
        for (const std::string_view text : fields) {
            field(text);
            output.append(options.outputDelimiter);
        }
    }
    for (int k = 0; k < ComponentCount; ++k) {
        if (k > 0)
            output.append(options.outputDelimiter);
        component(product, k);
    }
    output.append('\n');
}

// Writes one line for a record without a product, so output lines stay in step with records. JSON
// carries the message as its "error" member; a table leaves the message out and keeps its columns
// with empty fields, three delimiters for four values.
void RecordWriter::failure(std::span<const std::string_view> fields, std::string_view message)
{
    if (options.json) {
        jsonFields(fields);
        output.append("\"error\":");
        jsonString(std::span(&message, 1));
        output.append("}\n");
        return;
    }
    if (options.append) {
        for (const std::string_view text : fields) {
            field(text);
            output.append(options.outputDelimiter);
        }
    }
    // Four empty fields where a table goes on; an empty line as before.
    if (options.append || options.csvOutput)
        for (int k = 1; k < ComponentCount; ++k)
            output.append(options.outputDelimiter);
    output.append('\n');
}

// An empty object keeps each line valid JSON.
void RecordWriter::blank() { output.append(options.json ? "{}\n" : "\n"); }

} // namespace qorvel::cli
