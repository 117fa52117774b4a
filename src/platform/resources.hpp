// Where the editor finds its read-only data (icons, logo, settings file): the working folder,
// else the install's share folder, with the user's own settings file ahead of the shipped one.
#pragma once

#include <QString>

namespace kiv::platform {

// The install's data folder, found from the executable's folder (bin/../share/<name>).
QString installDataFolder();
// `relative` (a file or folder such as "icon" or "logo/KIV_MVEditor_96x96.ico") below the working
// folder when it is there, else below the install's data folder when it is there, else below the
// working folder (so that a missing file is reported where it was looked for first).
QString resourcePath(const QString &relative);
// The user's own settings file: setup.ini in the configuration folder (AppConfigLocation).
QString userSettingsFilePath();
// The user's editor preferences (the source aspect): editor.ini in the configuration folder, an
// INI file of the user's own that no layout file carries.
QString userPreferencesFilePath();
// The thumbnail settings file to read: the user's own where it exists, else the shipped
// source/custom_mv_layout/setup.ini found by resourcePath.
QString settingsFilePath();

} // namespace kiv::platform
