// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellOpen.h"

#include <QUrl>

#include <optional>

#include <windows.h>

#include <shellapi.h>

namespace qorvel {

namespace {

const wchar_t *wide(const QString &text) { return reinterpret_cast<const wchar_t *>(text.utf16()); }

// The text in the ANSI code page, when the code page holds every character of it as it is:
// no best-fit substitutes («ü» for «u»), no default character («?»).
std::optional<QByteArray> ansiExactly(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const UINT codePage = GetACP();
    const bool utf8 = codePage == CP_UTF8; // no "default character" in UTF-8: invalid is an error
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL *const defaultReport = utf8 ? nullptr : &usedDefault;
    const int length = int(text.size());
    const int size = WideCharToMultiByte(codePage, flags, wide(text), length, nullptr, 0, nullptr,
                                         defaultReport);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    QByteArray ansi(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage, flags, wide(text), length, ansi.data(), size, nullptr,
                        defaultReport);
    if (usedDefault)
        return std::nullopt;
    // Read back: what the shell will decode must be the text itself.
    const int back = MultiByteToWideChar(codePage, 0, ansi.constData(), size, nullptr, 0);
    QString decoded(back, Qt::Uninitialized);
    MultiByteToWideChar(codePage, 0, ansi.constData(), size,
                        reinterpret_cast<wchar_t *>(decoded.data()), back);
    if (decoded != text)
        return std::nullopt;
    return ansi;
}

// A web address: a scheme of more than one letter ("C:" is a drive).
std::optional<QByteArray> asciiAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().size() < 2)
        return std::nullopt;
    return url.toEncoded();
}

qint32 shellResult(HINSTANCE result)
{
    // The shell packs its status into the handle; only the low 32 bits carry it.
    return static_cast<qint32>(reinterpret_cast<std::intptr_t>(result));
}

} // namespace

qint32 shellOpen(WId owner, const QString &operation, const QString &file,
                 const QString &parameters, const QString &directory, int showCommand)
{
    const HWND window = reinterpret_cast<HWND>(owner);
    const auto ansiOperation = ansiExactly(operation);
    const auto ansiParameters = ansiExactly(parameters);
    const auto ansiDirectory = ansiExactly(directory);
    auto ansiFile = ansiExactly(file);
    if (!ansiFile)
        ansiFile = asciiAddress(file);
    if (ansiOperation && ansiFile && ansiParameters && ansiDirectory)
        return shellResult(ShellExecuteA(window, ansiOperation->constData(), ansiFile->constData(),
                                         ansiParameters->constData(), ansiDirectory->constData(),
                                         showCommand));
    return shellResult(ShellExecuteW(window, wide(operation), wide(file), wide(parameters),
                                     wide(directory), showCommand));
}

} // namespace qorvel
