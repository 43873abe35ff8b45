#pragma once

#include <cstdint>

namespace qorvel {

// The Windows shell's "open" (ShellExecuteA): texts in the system's ANSI code page. Returns
// the shell's value: 0 to 32 is a refusal, above 32 success. Free of Qt on purpose.
std::int32_t shellExecuteAnsi(std::uintptr_t owner, const char *operation, const char *file,
                              const char *parameters, const char *directory, int showCommand);

} // namespace qorvel
