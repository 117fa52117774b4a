// The layout package's Qt face: paths and reasons as QString around the plain writer.
#include "formats/layout_package.hpp"

#include "formats/file_io.hpp"

#include <QFile>

namespace kiv::formats {

namespace {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString text(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

QString packageBaseName(const QString &packagePath)
{
    return text(packageBaseNameUtf8(nativePath(packagePath)));
}

bool isPlainFileName(const QString &name)
{
    // A lone surrogate is not text; a pair (an emoji, a kanji outside the BMP) is one character.
    if (!name.isValidUtf16())
        return false;
    const QByteArray utf8 = name.toUtf8();
    return isPlainFileNameUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString packageWorkFolder(const QString &baseName)
{
    return QFile::decodeName(QByteArray::fromStdString(packageWorkFolderPath(baseName.toStdString()).string()));
}

bool exportLayoutPackage(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                         const QString &packagePath, QString *error)
{
    std::string why;
    if (writeLayoutPackage(list, settings, nativePath(packagePath), &why))
        return true;
    if (error)
        *error = text(why);
    return false;
}

} // namespace kiv::formats
