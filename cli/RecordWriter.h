// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineProduct.h"
#include "Options.h"
#include "Output.h"

#include <array>
#include <span>
#include <string_view>

namespace qorvel::cli {

// Writes one output record for each input record, in the form the options ask: fields between
// the output delimiter (quoted as RFC 4180 needs with --csv or -d), or a JSON object.
class RecordWriter
{
public:
    RecordWriter(const Options &options, Output &output);

    // The header: the input's own names first with --append. Nothing in JSON.
    void header(std::span<const std::string_view> inputNames);
    // `fields`: the input record's own fields, written first with --append.
    void product(std::span<const std::string_view> fields, const ProductPieces &product);
    void failure(std::span<const std::string_view> fields, std::string_view message);
    // What a blank line gives: a blank line, or an empty object.
    void blank();

private:
    void component(const ProductPieces &product, int k);
    void field(std::span<const std::string_view> pieces);
    void field(std::string_view text) { field(std::span(&text, 1)); }
    void jsonString(std::span<const std::string_view> pieces);
    void jsonFields(std::span<const std::string_view> fields);

    bool needsQuotes(std::string_view piece) const;

    const Options &options;
    Output &output;
    // Whether a number's own characters (digits, ".", "e", signs) may need quotes.
    const bool numbersNeedQuotes;
    std::array<bool, 256> special{}; // the first bytes of what needs quotes
};

} // namespace qorvel::cli
