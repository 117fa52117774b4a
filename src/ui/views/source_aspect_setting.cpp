// The source aspect setting.
#include "ui/views/source_aspect_setting.hpp"

#include "formats/file_io.hpp"
#include "platform/private_folder.hpp"
#include "platform/resources.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace kiv::views {

namespace {

const QString SETTINGS_KEY = QStringLiteral("editor/sourceAspect");

// The preferences are read and written only where a plain file of a few lines (or none) is: a
// pipe or a device there would hold QSettings for ever.
bool usable(const QString &path)
{
    return formats::unreadableFileReason(QFile::encodeName(path).toStdString(), 1024 * 1024).empty();
}

} // namespace

SourceAspectSetting &SourceAspectSetting::shared()
{
    static SourceAspectSetting *setting = new SourceAspectSetting(QCoreApplication::instance());
    return *setting;
}

SourceAspectSetting::SourceAspectSetting(QObject *parent) : QObject(parent)
{
    if (!usable(platform::userPreferencesFilePath()))
        return;
    const QSettings preferences(platform::userPreferencesFilePath(), QSettings::IniFormat);
    const QString stored = preferences.value(SETTINGS_KEY).toString();
    if (const auto parsed = core::parseSourceAspect(stored.toStdString()))
        m_aspect = *parsed;
}

void SourceAspectSetting::setAspect(core::SourceAspect aspect)
{
    if (aspect == m_aspect)
        return;
    m_aspect = aspect;
    // The configuration folder is the user's own, as every folder the program makes.
    const QString path = platform::userPreferencesFilePath();
    if (!usable(path)) {
        emit changed(aspect);
        return;
    }
    platform::makePrivateFolderPath(QFileInfo(path).absolutePath().toStdU16String());
    QSettings stored(path, QSettings::IniFormat);
    stored.setValue(SETTINGS_KEY, QString::fromStdString(core::sourceAspectText(aspect)));
    emit changed(aspect);
}

QString SourceAspectSetting::displayText(core::SourceAspect aspect)
{
    if (aspect == core::SourceAspect::Free)
        return tr("Free");
    return QString::fromStdString(core::sourceAspectText(aspect));
}

} // namespace kiv::views
