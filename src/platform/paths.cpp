// Platform folders.
#include "platform/paths.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kiv::platform {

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
    return tempIsSet() ? applicationFolder() : joinPath(stateFolder(), QStringLiteral("work"));
}

QString logFilePath()
{
    return joinPath(joinPath(applicationFolder(), QStringLiteral("logs")),
                    QStringLiteral("mv_custom_layout_tool.log"));
}

QString documentsFolder()
{
#ifdef Q_OS_WIN
    const QString drive = qEnvironmentVariable("HOMEDRIVE");
    const QString path = qEnvironmentVariable("HOMEPATH");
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
    const QString clean = QDir::cleanPath(path);
    QFileInfo info(clean);
    if (info.exists())
        return info.isDir();
    const QString parent = info.absolutePath();
    if (parent != clean && !makePrivateFolder(parent))
        return false;
    if (!QDir().mkdir(clean) && !QFileInfo(clean).isDir())
        return false;
    QFile::setPermissions(clean, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString refusedPathReason(const QString &path)
{
#ifdef Q_OS_UNIX
    const QString target = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const QString root = QDir::cleanPath(applicationFolder());
    // Outside the application folder only the path itself is looked at.
    QString part = target.startsWith(root + QLatin1Char('/')) || target == root ? root : target;
    for (;;) {
        struct stat info {};
        if (::lstat(QFile::encodeName(part).constData(), &info) != 0)
            return {}; // nothing there yet: it will be made by us
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("%1 is a symbolic link").arg(part);
        if (info.st_uid != ::geteuid())
            return QStringLiteral("%1 belongs to another user").arg(part);
        if (part == target)
            return {};
        const qsizetype next = target.indexOf(QLatin1Char('/'), part.size() + 1);
        part = next < 0 ? target : target.left(next);
    }
#else
    Q_UNUSED(path);
    return {};
#endif
}

QString joinPath(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (a.endsWith(QLatin1Char('/')))
        return a + b;
    return a + QLatin1Char('/') + b;
}

} // namespace kiv::platform
