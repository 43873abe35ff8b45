#pragma once

#include <QString>
#include <qwindowdefs.h> // WId

namespace qorvel {

// Results in the Windows shell's convention: 0 to 32 is a refusal, above 32 success.
namespace shell_result {
inline constexpr qint32 FileNotFound = 2;   // the opener is missing or did not start
inline constexpr qint32 NoAssociation = 31; // the opener ran and refused
inline constexpr qint32 Accepted = 42;
} // namespace shell_result

// Hands `file` to the desktop's opener. On Linux the operation, parameters, directory and
// show command are ignored, as the Windows shell ignores parameters for a document or URL.
qint32 shellOpen(WId owner, const QString &operation, const QString &file,
                 const QString &parameters, const QString &directory, int showCommand);

} // namespace qorvel
