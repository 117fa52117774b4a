// Whole-file reads and writes on plain standard C++, for the code that the headless tool shares
// with the editor; error texts name the path and the system's reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kiv::formats {

// The path as UTF-8 text, for messages.
std::string pathText(const std::filesystem::path &path);

// A path from UTF-8 text.
std::filesystem::path pathFromText(std::string_view utf8);

// The whole content of a file, or nullopt and a one-line reason naming it (its path shown safely)
// when it cannot be opened or read, is a folder, is not a regular file (a pipe, a device, a
// socket: refused at once, never waited for) or is larger than `maxSize` bytes (refused before
// reading where the file system tells its size). `errorNumber` receives the system's code of a
// failed open or read, EISDIR for a folder, EINVAL for a file that is not a regular one and
// EFBIG for one over the cap.
std::optional<std::string> readWholeFile(const std::filesystem::path &path, std::int64_t maxSize,
                                         std::string *error, int *errorNumber = nullptr);

// Empty when nothing is at `path` or a regular file of at most `maxSize` bytes is there; else the
// one-line reason readWholeFile would refuse it with. For readers that open a file by its name
// themselves (QSettings) and would wait on a pipe or read a device without end.
std::string unreadableFileReason(const std::filesystem::path &path, std::int64_t maxSize);

// Creates or truncates the file and writes `bytes` to it.
bool writeWholeFile(const std::filesystem::path &path, std::string_view bytes, std::string *error);

// Replaces (or creates) the file through a temporary beside it, flushed to disk and renamed over
// it: a failed or interrupted write leaves the earlier file as it was.
bool replaceFileAtomically(const std::filesystem::path &path, std::string_view bytes, std::string *error);

// The same with the file's bytes given as pieces written one after the other.
bool replaceFileAtomically(const std::filesystem::path &path, std::span<const std::string_view> pieces,
                           std::string *error);

} // namespace kiv::formats
