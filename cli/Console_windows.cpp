// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include <QString>

#include <algorithm>
#include <system_error>
#include <thread>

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
std::wstring wideFromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdWString();
}

// Whether a read of `handle` may wait: never for a file on disk, nor for a pipe holding bytes.
bool readMayWait(HANDLE handle)
{
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return false;
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        return !PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available == 0;
    }
    default:
        return true;
    }
}

class WindowsFile final : public InputSource
{
public:
    explicit WindowsFile(HANDLE handle)
        : handle(handle)
    {}
    ~WindowsFile() override { CloseHandle(handle); }
    WindowsFile(const WindowsFile &) = delete;
    WindowsFile &operator=(const WindowsFile &) = delete;

    std::ptrdiff_t read(char *buffer, std::size_t size) override
    {
        DWORD count = 0;
        if (ReadFile(handle, buffer, DWORD(std::min<std::size_t>(size, 1 << 30)), &count, nullptr))
            return std::ptrdiff_t(count);
        error = GetLastError();
        return -1;
    }
    std::string lastError() const override { return std::system_category().message(int(error)); }
    bool mayWait() override { return readMayWait(handle); }

private:
    HANDLE handle;
    DWORD error = 0;
};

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

    // The wide calls take a name in any script, whatever the ANSI code page.
    bool exists(const std::string &path) override
    {
        return GetFileAttributesW(wideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::unique_ptr<InputSource> openFile(const std::string &path, std::string &why) override
    {
        const HANDLE handle = CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            why = std::system_category().message(int(GetLastError()));
            return nullptr;
        }
        return std::make_unique<WindowsFile>(handle);
    }

private:
    // Whole fields only reach here, so a console's text never splits a character.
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

int availableCores() { return std::max(int(std::thread::hardware_concurrency()), 1); }

std::unique_ptr<Channels> consoleChannels() { return std::make_unique<WindowsChannels>(); }

} // namespace qorvel::cli
