// The user's remembered folder and recent files in editor.ini, read and written through QSettings
// only when the file is a plain one of sane size.
#include "app/user_preferences.hpp"

#include "formats/file_io.hpp"
#include "platform/paths.hpp"
#include "platform/private_folder.hpp"
#include "platform/resources.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QSettings>

namespace kiv::app {

namespace {
// The part before the slash becomes the section of the ini file. Renaming a key drops what users
// have stored under the old one.
constexpr char LAST_FOLDER_KEY[] = "files/lastFolder";
constexpr char RECENT_FILES_KEY[] = "files/recent";

// The configuration folder is the user's own, as every folder the program makes.
void makeFolderFor(const QString &path)
{
    platform::makePrivateFolderPath(QFileInfo(path).absolutePath().toStdU16String());
}

bool rememberable(const QString &file)
{
    // The limit counts bytes, not characters: a path of 1365 kana at three bytes each (4095) is
    // still kept, one of 1366 (4098) is not.
    return !file.isEmpty() && file.toUtf8().size() <= UserPreferences::RECENT_PATH_MAX_BYTES;
}
} // namespace

UserPreferences::UserPreferences(QString path) : m_path(std::move(path)) {}

QString UserPreferences::defaultPath()
{
    return platform::userPreferencesFilePath();
}

QString UserPreferences::refusal() const
{
    // Asked anew before each read or write, since the file can change between calls.
    const std::string why = formats::unreadableFileReason(QFile::encodeName(m_path).toStdString(), FILE_MAX_SIZE);
    return QString::fromStdString(why);
}

QString UserPreferences::lastFolder() const
{
    if (!refusal().isEmpty())
        return platform::documentsFolder();
    const QString folder = QSettings(m_path, QSettings::IniFormat).value(QLatin1String(LAST_FOLDER_KEY)).toString();
    // The remembered folder may have been deleted or unmounted since, so it must still be a folder
    // now.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : platform::documentsFolder();
}

void UserPreferences::rememberFolderOf(const QString &file)
{
    if (file.isEmpty() || !refusal().isEmpty())
        return;
    // The folder has to be there before QSettings writes the file, which happens at the latest
    // when `settings` goes out of scope.
    makeFolderFor(m_path);
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(QLatin1String(LAST_FOLDER_KEY), QFileInfo(file).absolutePath());
}

QStringList UserPreferences::recentFiles() const
{
    if (!refusal().isEmpty())
        return {};
    QStringList files = QSettings(m_path, QSettings::IniFormat).value(QLatin1String(RECENT_FILES_KEY)).toStringList();
    // Entries are filtered before the list is cut, so unusable ones take up no place: ten entries
    // with three unusable ones give seven files.
    files.removeIf([](const QString &file) { return !rememberable(file); });
    return files.mid(0, RECENT_FILE_COUNT);
}

void UserPreferences::addRecentFile(const QString &file)
{
    // An empty name stays empty instead of going through QFileInfo, so that rememberable() turns
    // it down.
    const QString absolute = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    if (!rememberable(absolute) || !refusal().isEmpty())
        return;
    QStringList files = recentFiles();
    // Removed before it is put in front, so a file opened again moves up instead of being listed
    // twice. The comparison is by exact text of the absolute path.
    files.removeAll(absolute);
    files.prepend(absolute);
    makeFolderFor(m_path);
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(QLatin1String(RECENT_FILES_KEY), files.mid(0, RECENT_FILE_COUNT));
}

QString UserPreferences::recentFileMenuText(const QString &file, const QFontMetrics &metrics)
{
    // Eliding in the middle keeps both the start of the path and the file name readable. With an
    // average character of 7 pixels the limit is 420 pixels.
    return metrics.elidedText(QDir::toNativeSeparators(file), Qt::ElideMiddle, 60 * metrics.averageCharWidth());
}

} // namespace kiv::app
