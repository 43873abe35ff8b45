#pragma once

namespace qorvel {

// The maker's notice of rights, shown by "About ...".
inline constexpr char16_t MakerNotice[] = u"Copyright \u00A9 2026 Qorvel. All rights reserved.";

// The maker's web address, the link box's text at start.
inline constexpr char16_t MakerWebAddress[] = u"https://www.example.org/";

} // namespace qorvel
