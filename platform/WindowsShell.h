#pragma once

#include <QString>
#include <qwindowdefs.h> // WId

namespace qorvel {

// The Windows shell's "open": ShellExecuteA, with the texts in the system's ANSI code page, for
// every text that code page holds exactly. A text it cannot hold is never passed altered: a web
// address (a text with a URL scheme) goes as its ASCII form, the UTF-8 percent-encoding of its
// other characters; any other text goes by ShellExecuteW with the same arguments. Returns the
// shell's value: 0 to 32 is a refusal, above 32 success.
qint32 shellExecuteWindows(WId owner, const QString &operation, const QString &file,
                           const QString &parameters, const QString &directory, int showCommand);

} // namespace qorvel
