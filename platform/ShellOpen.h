// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <qwindowdefs.h> // WId

namespace qorvel {

// Results in the Windows shell's convention: 0 to 32 is a refusal, above 32 success.
namespace shell_result {
inline constexpr qint32 FileNotFound = 2;   // the opener is missing, did not start, or the text
                                            // cannot be handed to it unaltered
inline constexpr qint32 NoAssociation = 31; // the opener ran and refused
inline constexpr qint32 Accepted = 42;
} // namespace shell_result

// Hands `file` to this platform's opener, the shell's "open" (one implementation per platform,
// chosen by the build).
// - Windows: ShellExecuteA, with the texts in the system's ANSI code page, for every text that
//   code page holds exactly. A text it cannot hold is never passed altered: a web address (a
//   text with a URL scheme) goes as its ASCII form, the UTF-8 percent-encoding of its other
//   characters; any other text goes by ShellExecuteW with the same arguments. Returns the
//   shell's own value.
// - Elsewhere: xdg-open; the operation, parameters, directory and show command are ignored, as
//   the Windows shell ignores parameters for a document or URL.
qint32 shellOpen(WId owner, const QString &operation, const QString &file,
                 const QString &parameters, const QString &directory, int showCommand);

} // namespace qorvel
