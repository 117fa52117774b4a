// The widget-free part of the save command: what happens before and after the package dialog.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/thumbnail_settings.hpp"

#include <QString>

namespace kiv::formats {

// The package dialog.
inline constexpr char PACKAGE_DIALOG_SUFFIX[] = "mvpak";

// The settings file below a working folder: source/custom_mv_layout/setup.ini.
QString settingsFilePath(const QString &workingFolder);

// First step of the save command. Failed: the settings file breaks its syntax (reason in `error`;
// no dialog opens). Nothing: the collection is empty (no dialog at all, no edit-data save).
// AskForPackage: show the package dialog, then call finishPackageStep with the answer.
struct LayoutSaveStart {
    enum Kind { Failed, Nothing, AskForPackage } kind = Nothing;
    ThumbnailSettings settings;
    QString error;
};
LayoutSaveStart beginLayoutSave(const core::CustomLayoutList &list, const QString &settingsPath);

// Second step, with the path the package dialog gave (empty when cancelled). Returns true when the
// command goes on to the edit-data save (package written, or dialog cancelled); false with a reason
// when writing the package failed, which ends the command.
bool finishPackageStep(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                       const QString &chosenPath, QString *error);

} // namespace kiv::formats
