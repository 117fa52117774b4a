// The program's own folders on plain standard C++ (no Qt), so that mvlayout can use them: where
// export work folders go, and the checks that keep another local user out of them.
#pragma once

#include <filesystem>
#include <string>

namespace kiv::platform {

// The per-user state folder (XDG_STATE_HOME, else ~/.local/state, joined with the application
// folder name; on Windows the local application data folder).
std::filesystem::path stateFolderPath();
// TEMP joined with the application folder name where TEMP is set and not empty, else the state
// folder.
std::filesystem::path applicationFolderPath();
// The folder that holds the export work folders: the application folder where TEMP is set, else
// "work" in the state folder.
std::filesystem::path exportWorkRootPath();
// The log files' folder: "logs" in the application folder.
std::filesystem::path logFolderPath();
// Creates `path` and its missing parents, each private to the user (0700). False when the folder
// cannot be made or is not a folder.
bool makePrivateFolderPath(const std::filesystem::path &path);
// Empty when `path` may hold the program's own files; else why not (UTF-8): it, or a folder
// between the application folder (included) and it, is a symbolic link or belongs to another user.
// Parts that do not exist yet are fine.
std::string refusedPathReasonText(const std::filesystem::path &path);

} // namespace kiv::platform
