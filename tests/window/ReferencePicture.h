// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A reference picture and its provenance: the versions of what draws text (Qt, FreeType,
// fontconfig, the font's package) when it was drawn, and its checksum, in a file beside it
// ("form1.png" has "form1.provenance"). A point release of any of them can move a pixel, so a
// failed comparison says whether the versions differ, and leaves the pictures to look at.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <optional>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace reference_picture {

using namespace Qt::StringLiterals;

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The Debian package and version of the file fontconfig gives for `family`.
inline QString fontPackage(const char *family)
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    FcChar8 *path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char *>(path));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    const QString owner = run(u"dpkg-query"_s, {u"-S"_s, file}).section(u':', 0, 0);
    if (owner.isEmpty())
        return u"%1 from no package (%2)"_s.arg(QString::fromLatin1(family), file);
    return owner + u' ' + run(u"dpkg-query"_s, {u"-W"_s, u"-f=${Version}"_s, owner});
}

// What draws this machine's text, one line each.
inline QStringList drawingVersions()
{
    FT_Library library;
    FT_Int major = 0, minor = 0, patch = 0;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Library_Version(library, &major, &minor, &patch);
        FT_Done_FreeType(library);
    }
    const int fc = FcGetVersion();
    return {u"Qt %1"_s.arg(QString::fromLatin1(qVersion())),
            u"FreeType %1.%2.%3"_s.arg(major).arg(minor).arg(patch),
            u"fontconfig %1.%2.%3"_s.arg(fc / 10000).arg(fc / 100 % 100).arg(fc % 100),
            fontPackage("Liberation Sans")};
}

inline QString checksum(const QString &file)
{
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(
        QCryptographicHash::hash(picture.readAll(), QCryptographicHash::Sha256).toHex());
}

inline QString provenanceOf(const QString &picture)
{
    const QFileInfo info(picture);
    return info.dir().filePath(info.completeBaseName() + u".provenance"_s);
}

struct Provenance
{
    QStringList versions;
    QString checksum;
};

inline std::optional<Provenance> readProvenance(const QString &picture)
{
    QFile file(provenanceOf(picture));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    Provenance provenance;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u"sha256 "_s))
            provenance.checksum = line.mid(7);
        else if (!line.isEmpty() && !line.startsWith(u'#'))
            provenance.versions << line;
    }
    return provenance;
}

// Saves `image` as the reference `picture` and records how it was drawn beside it.
inline bool writeReference(const QImage &image, const QString &picture)
{
    QFile file(provenanceOf(picture));
    if (!image.save(picture) || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString text =
        u"# What drew %1 (written by QORVEL_UPDATE_REFERENCE=1), and its checksum.\n"_s.arg(
            QFileInfo(picture).fileName())
        + drawingVersions().join(u'\n') + u"\nsha256 "_s + checksum(picture) + u'\n';
    return file.write(text.toUtf8()) > 0;
}

// The lines in which this machine differs from `recorded`, as "was → is"; empty when none.
inline QStringList versionChanges(const QStringList &recorded)
{
    const QStringList now = drawingVersions();
    QStringList changes;
    for (qsizetype i = 0; i < qMax(now.size(), recorded.size()); ++i)
        if (recorded.value(i) != now.value(i))
            changes << u"%1 → %2"_s.arg(recorded.value(i, u"(none)"_s), now.value(i, u"(none)"_s));
    return changes;
}

// Differing pixels red on a faded copy of the expected picture.
inline QImage difference(const QImage &expected, const QImage &actual)
{
    QImage shown(expected.size().expandedTo(actual.size()), QImage::Format_RGB32);
    shown.fill(Qt::red);
    for (int y = 0; y < qMin(expected.height(), actual.height()); ++y)
        for (int x = 0; x < qMin(expected.width(), actual.width()); ++x) {
            const QRgb was = expected.pixel(x, y);
            if (was != actual.pixel(x, y))
                continue;
            const auto fade = [](int channel) { return 192 + channel / 4; };
            shown.setPixel(x, y, qRgb(fade(qRed(was)), fade(qGreen(was)), fade(qBlue(was))));
        }
    return shown;
}

// Writes <name>-expected.png, <name>-actual.png and <name>-difference.png into `folder` and
// says where.
inline QString keepForLooking(const QImage &expected, const QImage &actual, const QString &name,
                              const QDir &folder)
{
    const QString stem = folder.absoluteFilePath(name);
    expected.save(stem + u"-expected.png"_s);
    actual.save(stem + u"-actual.png"_s);
    difference(expected, actual).save(stem + u"-difference.png"_s);
    return u"%1-expected.png, %1-actual.png and %1-difference.png"_s.arg(stem);
}

} // namespace reference_picture
