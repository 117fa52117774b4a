// Folders and path joining that the program takes from the platform.
#pragma once

#include <QString>

namespace kiv::platform {

// Name of the application folder under the temporary folder (log files, export work folders).
inline constexpr char MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME[] = "KIV-VELA_MV_Custom_Tool";

// TEMP where set and not empty, else the platform's temporary folder.
QString tempFolder();
// The temporary folder joined with the application folder name.
QString applicationFolder();
// The log file: application folder / logs / mv_custom_layout_tool.log.
QString logFilePath();
// Windows: HOMEDRIVE + HOMEPATH + \Documents. Elsewhere the home folder's Documents, or the home
// folder itself when that is missing.
QString documentsFolder();
// The per-user state folder of the program (XDG_STATE_HOME, else ~/.local/state, joined with the
// application folder name; on Windows the local application data folder). Not created here.
QString stateFolder();
// Creates `path` and its missing parents; the folders made here are private to the user (0700).
// False when the folder cannot be made or is not a folder.
bool makePrivateFolder(const QString &path);
// Joins two path parts with the platform's separator (never a literal backslash on Linux).
QString joinPath(const QString &a, const QString &b);

} // namespace kiv::platform
