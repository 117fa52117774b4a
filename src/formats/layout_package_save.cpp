// The save command's steps around the package dialog.
#include "formats/layout_package_save.hpp"

#include "formats/layout_package.hpp"
#include "formats/settings_file.hpp"
#include "platform/paths.hpp"

#include <filesystem>
#include <string>

namespace kiv::formats {

// Brackets the package dialog with two calls: beginLayoutSave loads the thumbnail settings and
// decides whether a dialog is needed, and finishPackageStep turns its answer into an export.
// Nothing is kept here between them, so the caller must carry the loaded settings from the first
// to the second.
QString settingsFilePath(const QString &workingFolder)
{
    return platform::joinPath(workingFolder, QStringLiteral("source/custom_mv_layout/setup.ini"));
}

LayoutSaveStart beginLayoutSave(const core::CustomLayoutList &list, const QString &settingsPath)
{
    LayoutSaveStart start;
    std::string reason;
    const std::optional<ThumbnailSettings> settings =
        readSettingsFile(std::filesystem::path(settingsPath.toStdU16String()), &reason);
    // Tested before the list, so unreadable settings give Failed even when there is nothing to
    // export.
    if (!settings) {
        start.kind = LayoutSaveStart::Failed;
        start.error = QString::fromStdString(reason);
        return start;
    }
    start.settings = *settings;
    start.kind = list.empty() ? LayoutSaveStart::Nothing : LayoutSaveStart::AskForPackage;
    return start;
}

bool finishPackageStep(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                       const QString &chosenPath, QString *error)
{
    // A cancelled dialog counts as success: nothing is exported and `error` stays untouched.
    if (chosenPath.isEmpty())
        return true;
    return exportLayoutPackage(list, settings, chosenPath, error);
}

} // namespace kiv::formats
