#include "app/user_preferences.hpp"

#include "platform/paths.hpp"
#include "platform/private_folder.hpp"
#include "platform/resources.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kiv::app {

namespace {
constexpr char LAST_FOLDER_KEY[] = "files/lastFolder";
constexpr char RECENT_FILES_KEY[] = "files/recent";

// The configuration folder is the user's own, as every folder the program makes.
void makeFolderFor(const QString &path)
{
    platform::makePrivateFolderPath(QFileInfo(path).absolutePath().toStdU16String());
}
} // namespace

UserPreferences::UserPreferences(QString path) : m_path(std::move(path)) {}

QString UserPreferences::defaultPath()
{
    return platform::userPreferencesFilePath();
}

QString UserPreferences::lastFolder() const
{
    const QString folder = QSettings(m_path, QSettings::IniFormat).value(QLatin1String(LAST_FOLDER_KEY)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : platform::documentsFolder();
}

void UserPreferences::rememberFolderOf(const QString &file)
{
    if (file.isEmpty())
        return;
    makeFolderFor(m_path);
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(QLatin1String(LAST_FOLDER_KEY), QFileInfo(file).absolutePath());
}

QStringList UserPreferences::recentFiles() const
{
    QStringList files = QSettings(m_path, QSettings::IniFormat).value(QLatin1String(RECENT_FILES_KEY)).toStringList();
    files.removeAll(QString());
    return files.mid(0, RECENT_FILE_COUNT);
}

void UserPreferences::addRecentFile(const QString &file)
{
    if (file.isEmpty())
        return;
    const QString absolute = QFileInfo(file).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    makeFolderFor(m_path);
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(QLatin1String(RECENT_FILES_KEY), files.mid(0, RECENT_FILE_COUNT));
}

} // namespace kiv::app
