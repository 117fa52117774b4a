// Platform folders.
#include "platform/paths.hpp"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace kiv::platform {

QString tempFolder()
{
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(temp));
    return QDir::cleanPath(QDir::tempPath());
}

QString applicationFolder()
{
    return joinPath(tempFolder(), QString::fromLatin1(MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME));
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

QString joinPath(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (a.endsWith(QLatin1Char('/')))
        return a + b;
    return a + QLatin1Char('/') + b;
}

} // namespace kiv::platform
