// Platform folders.
#include "platform/paths.hpp"

#include "platform/private_folder.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace kiv::platform {

// Works out the program's folders from the environment on each call, with nothing cached. A
// non-empty TEMP decides between the temporary folder and the per-user state folder, and the
// export root follows the same test. The log folder, folder creation and the path check come from
// the Qt-free functions, with paths converted between Qt text and file system names on the way.
QString tempFolder()
{
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(temp));
    return QDir::cleanPath(QDir::tempPath());
}

bool tempIsSet()
{
    return !qEnvironmentVariable("TEMP").isEmpty();
}

QString applicationFolder()
{
    if (!tempIsSet())
        return stateFolder();
    return joinPath(tempFolder(), QString::fromLatin1(MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME));
}

QString exportWorkRoot()
{
    // With TEMP=/t this is /t/KIV-VELA_MV_Custom_Tool. Without TEMP, the "work" level keeps the
    // export folders apart from "logs", which then lies in the same state folder.
    return tempIsSet() ? applicationFolder() : joinPath(stateFolder(), QStringLiteral("work"));
}

QString logFilePath()
{
    // Taking the folder from logFolderPath() keeps the Qt code and the Qt-free code on the same
    // log folder.
    return joinPath(QFile::decodeName(QByteArray::fromStdString(logFolderPath().string())),
                    QStringLiteral("mv_custom_layout_tool.log"));
}

QString documentsFolder()
{
#ifdef Q_OS_WIN
    const QString drive = qEnvironmentVariable("HOMEDRIVE");
    const QString path = qEnvironmentVariable("HOMEPATH");
    // One of the two variables is enough. C: and \Users\a give C:/Users/a/Documents, which is
    // returned without looking whether it exists.
    if (!drive.isEmpty() || !path.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(drive + path + QStringLiteral("\\Documents")));
#endif
    const QString home = QDir::homePath();
    const QString documents = joinPath(home, QStringLiteral("Documents"));
    return QFileInfo(documents).isDir() ? documents : home;
}

QString stateFolder()
{
    const QString app = QString::fromLatin1(MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME);
#ifdef Q_OS_WIN
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), app);
#else
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules ignore a relative value.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = joinPath(QDir::homePath(), QStringLiteral(".local/state"));
    return joinPath(QDir::cleanPath(base), app);
#endif
}

bool makePrivateFolder(const QString &path)
{
    return makePrivateFolderPath(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

QString refusedPathReason(const QString &path)
{
    const std::string why = refusedPathReasonText(std::filesystem::path(QFile::encodeName(path).toStdString()));
    return QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()));
}

QString joinPath(const QString &a, const QString &b)
{
    // An empty first part must not add a separator, or the relative "b" would become "/b".
    if (a.isEmpty())
        return b;
    // A separator already there is not doubled: "/" and "tmp" give "/tmp", while "/a" and "b" give
    // "/a/b".
    if (a.endsWith(QLatin1Char('/')))
        return a + b;
    return a + QLatin1Char('/') + b;
}

} // namespace kiv::platform
