// SPDX-License-Identifier: GPL-3.0-or-later
// Adds a folder to the user's PATH, or removes it, for the installer: the installer's own
// strings hold 1024 characters and would cut a longer PATH. Never installed.
//   qorvel-path-entry add FOLDER     exit 0: added; 1: already there, nothing changed
//   qorvel-path-entry remove FOLDER  exit 0: removed; 1: not there, nothing changed
// Any other exit code: the PATH could not be read or written, and is as it was.
// Removing gives back what adding found, byte for byte: the folder goes with the ';' that was
// put before it, a PATH that ended in ';' ends in it again, and an empty value stays.
#include <windows.h>

#include <string>
#include <vector>

namespace {

// An entry as Windows compares folders: without blanks round it or a closing backslash, in
// any case.
std::wstring comparable(std::wstring entry)
{
    while (!entry.empty() && (entry.back() == L'\\' || entry.back() == L' '))
        entry.pop_back();
    entry.erase(0, entry.find_first_not_of(L' '));
    if (!entry.empty())
        CharLowerBuffW(entry.data(), static_cast<DWORD>(entry.size()));
    return entry;
}

std::vector<std::wstring> entries(const std::wstring &path)
{
    std::vector<std::wstring> list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(L';', start);
        list.push_back(path.substr(start, end - start));
        if (end == std::wstring::npos)
            return list;
        start = end + 1;
    }
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3)
        return 2;
    const std::wstring action = argv[1];
    const std::wstring folder = argv[2];
    if ((action != L"add" && action != L"remove") || comparable(folder).empty())
        return 2;

    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Environment", 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return 3;

    // REG_EXPAND_SZ unless the user's PATH is already of another type: it may name %VARIABLES%.
    DWORD type = REG_EXPAND_SZ;
    DWORD size = 0;
    std::wstring path;
    LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &type, nullptr, &size);
    const bool existed = status == ERROR_SUCCESS;
    if (status == ERROR_SUCCESS) {
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            RegCloseKey(key);
            return 3;
        }
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        status = RegQueryValueExW(key, L"Path", nullptr, &type,
                                  reinterpret_cast<BYTE *>(buffer.data()), &size);
        if (status != ERROR_SUCCESS) {
            RegCloseKey(key);
            return 3;
        }
        path.assign(buffer.data());
    } else if (status != ERROR_FILE_NOT_FOUND) {
        RegCloseKey(key);
        return 3;
    }

    const std::wstring wanted = comparable(folder);
    std::vector<std::wstring> kept;
    bool found = false;
    for (const std::wstring &entry : entries(path)) {
        const bool ours = comparable(entry) == wanted;
        found = found || ours;
        if (!ours || action == L"add")
            kept.push_back(entry);
    }
    if (action == L"add" ? found : !found) {
        RegCloseKey(key);
        return 1;
    }
    // Appended after what is there, so the user's own folders keep their precedence; after a
    // ';' of its own even behind one or an empty value, so that removing it restores those.
    if (action == L"add") {
        if (!existed)
            kept.clear();
        kept.push_back(folder);
    }
    std::wstring joined;
    for (std::size_t i = 0; i < kept.size(); ++i)
        joined += (i ? L";" : L"") + kept[i];

    // A PATH that held only our folder, without a ';', was made by adding it: it goes whole.
    if (kept.empty())
        status = RegDeleteValueW(key, L"Path");
    else
        status =
            RegSetValueExW(key, L"Path", 0, type, reinterpret_cast<const BYTE *>(joined.c_str()),
                           static_cast<DWORD>((joined.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return 3;
    // New terminals started from Explorer read the changed PATH.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, nullptr);
    return 0;
}
