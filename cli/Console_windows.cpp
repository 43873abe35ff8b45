// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include <QString>

#include <system_error>

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace qorvel::cli {

namespace {

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// A console takes and gives UTF-16, whatever its code page; pipes and files carry UTF-8 bytes
// as they are.
class WindowsChannels final : public Channels
{
public:
    std::ptrdiff_t readInput(char *buffer, std::size_t size) override
    {
        if (!inputIsConsole) {
            DWORD count = 0;
            if (ReadFile(input, buffer, DWORD(std::min<std::size_t>(size, 1 << 30)), &count,
                         nullptr))
                return std::ptrdiff_t(count);
            error = GetLastError();
            return error == ERROR_BROKEN_PIPE ? 0 : -1; // the writer closed its end
        }
        while (pending.empty()) {
            wchar_t wide[4096];
            DWORD count = 0;
            if (!ReadConsoleW(input, wide, DWORD(std::size(wide)), &count, nullptr)) {
                error = GetLastError();
                return -1;
            }
            // Ctrl+Z at the start of a line ends the input, as in other console programs.
            if (count == 0 || wide[0] == 0x1A)
                return 0;
            pending = QString::fromWCharArray(wide, qsizetype(count)).toStdString();
        }
        const std::size_t count = std::min(size, pending.size());
        pending.copy(buffer, count);
        pending.erase(0, count);
        return std::ptrdiff_t(count);
    }

    Written writeOutput(std::string_view bytes) override
    {
        return write(output, outputIsConsole, bytes);
    }

    void writeError(std::string_view bytes) override { write(errorOutput, errorIsConsole, bytes); }

    std::string lastError() const override { return std::system_category().message(int(error)); }

private:
    // Whole lines only reach here, so a console's text never splits a character.
    Written write(HANDLE handle, bool console, std::string_view bytes)
    {
        if (console) {
            const std::wstring wide =
                QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toStdWString();
            std::wstring_view rest = wide;
            while (!rest.empty()) {
                DWORD count = 0;
                if (!WriteConsoleW(handle, rest.data(),
                                   DWORD(std::min<std::size_t>(rest.size(), 1 << 15)), &count,
                                   nullptr))
                    return failed();
                rest.remove_prefix(count);
            }
            return Written::Done;
        }
        while (!bytes.empty()) {
            DWORD count = 0;
            if (!WriteFile(handle, bytes.data(),
                           DWORD(std::min<std::size_t>(bytes.size(), 1 << 30)), &count, nullptr))
                return failed();
            bytes.remove_prefix(count);
        }
        return Written::Done;
    }

    Written failed()
    {
        error = GetLastError();
        return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE
                       || error == ERROR_PIPE_NOT_CONNECTED
                   ? Written::ClosedPipe
                   : Written::Failed;
    }

    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE errorOutput = GetStdHandle(STD_ERROR_HANDLE);
    bool inputIsConsole = isConsole(input);
    bool outputIsConsole = isConsole(output);
    bool errorIsConsole = isConsole(errorOutput);
    std::string pending; // console input converted but not yet read
    DWORD error = 0;
};

} // namespace

// The narrow argv is in the ANSI code page, which cannot hold every character.
std::vector<std::string> consoleArguments(int, char **)
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(QString::fromWCharArray(wide[i]).toStdString());
    LocalFree(wide);
    return arguments;
}

std::unique_ptr<Channels> consoleChannels() { return std::make_unique<WindowsChannels>(); }

} // namespace qorvel::cli
