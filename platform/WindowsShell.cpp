#include "platform/WindowsShell.h"

#include <windows.h>

#include <shellapi.h>

namespace qorvel {

std::int32_t shellExecuteAnsi(std::uintptr_t owner, const char *operation, const char *file,
                              const char *parameters, const char *directory, int showCommand)
{
    const HINSTANCE result = ShellExecuteA(reinterpret_cast<HWND>(owner), operation, file,
                                           parameters, directory, showCommand);
    // The shell packs its status into the handle; only the low 32 bits carry it.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(result));
}

} // namespace qorvel
