// Read-only data lookup.
#include "platform/resources.hpp"

#include "platform/paths.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kiv::platform {

// Chooses the paths of the read-only data and of the user's INI files. Read-only data is sought
// below the current folder and then below a folder reached from the executable, so the result can
// change with the process's working folder. The settings lookup tries the user's own file first
// and then falls back on that same search.
QString installDataFolder()
{
    return QDir::cleanPath(joinPath(QCoreApplication::applicationDirPath(),
                                    QStringLiteral(KIV_INSTALL_DATA_FROM_BIN)));
}

QString resourcePath(const QString &relative)
{
    const QString here = joinPath(QDir::currentPath(), relative);
    if (QFileInfo::exists(here))
        return here;
    const QString installed = joinPath(installDataFolder(), relative);
    return QFileInfo::exists(installed) ? installed : here;
}

QString userSettingsFilePath()
{
    // The path is returned whether or not the file exists; settingsFilePath() does the check.
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), QStringLiteral("setup.ini"));
}

QString userPreferencesFilePath()
{
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), QStringLiteral("editor.ini"));
}

QString settingsFilePath()
{
    const QString own = userSettingsFilePath();
    // isFile() rather than exists(), so a folder of that name is passed over.
    if (QFileInfo(own).isFile())
        return own;
    return resourcePath(QStringLiteral("source/custom_mv_layout/setup.ini"));
}

} // namespace kiv::platform
