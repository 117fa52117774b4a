// The program's own folders on plain standard C++ (no Qt), so that mvlayout can use them: where
// export work folders go, and the checks that keep another local user out of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The program's own file in a private folder (the crash-recovery copy): read only where it is a
// regular file of the user's own, opened without following a link and without blocking (a named
// pipe in its place is refused, never waited on), and checked on the open file (fstat), so that
// nothing can be swapped in between the check and the read. Nullopt and why otherwise; `planted`
// tells a file that breaks these rules (a link, a pipe, a folder, another user's file) from one
// that is missing or cannot be read.
std::optional<std::string> readOwnFile(const std::filesystem::path &path, std::int64_t maxSize, std::string *why,
                                       bool *planted = nullptr);

// Writes `bytes` as the file at `path` with mode 0600 whatever was there before (a link in its
// place is replaced, never followed; the umask does not widen it): through a temporary beside it,
// made with O_EXCL | O_NOFOLLOW, flushed and renamed over the path.
bool writeOwnFile(const std::filesystem::path &path, std::string_view bytes, std::string *why);

} // namespace kiv::platform
