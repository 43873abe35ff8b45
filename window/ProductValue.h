#pragma once

namespace qorvel {

// A product box's double, held beside its text while the box shows a numeric product: plain
// copies give it.
inline constexpr char PlainValue[] = "plainValue";

} // namespace qorvel
