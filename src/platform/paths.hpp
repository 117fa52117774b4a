// Folders and path joining that the program takes from the platform.
#pragma once

#include "platform/app_folder_name.hpp"

#include <QString>

namespace kiv::platform {

// TEMP where set and not empty, else the platform's temporary folder.
QString tempFolder();
// True when TEMP is set and not empty.
bool tempIsSet();
// Where TEMP is set, TEMP joined with the application folder name; else the private state
// folder, so that nothing of the program lands in the shared temporary folder.
QString applicationFolder();
// The folder that holds the export work folders: the application folder where TEMP is set, else
// "work" in the state folder.
QString exportWorkRoot();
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
// Empty when `path` may be used for the program's own files; else why not: it, or a folder
// between the application folder (included) and it, is a symbolic link or belongs to another
// user. Parts that do not exist yet are fine.
QString refusedPathReason(const QString &path);
// Joins two path parts with the platform's separator (never a literal backslash on Linux).
QString joinPath(const QString &a, const QString &b);

} // namespace kiv::platform
