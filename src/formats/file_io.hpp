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

// The whole content of a file, or nullopt and a reason when it is a folder, cannot be read or is
// larger than `maxSize` bytes; `errorNumber` receives the system's code of a failed open or read.
std::optional<std::string> readWholeFile(const std::filesystem::path &path, std::int64_t maxSize,
                                         std::string *error, int *errorNumber = nullptr);

// Creates or truncates the file and writes `bytes` to it.
bool writeWholeFile(const std::filesystem::path &path, std::string_view bytes, std::string *error);

// Replaces (or creates) the file through a temporary beside it, flushed to disk and renamed over
// it: a failed or interrupted write leaves the earlier file as it was.
bool replaceFileAtomically(const std::filesystem::path &path, std::string_view bytes, std::string *error);

// The same with the file's bytes given as pieces written one after the other.
bool replaceFileAtomically(const std::filesystem::path &path, std::span<const std::string_view> pieces,
                           std::string *error);

} // namespace kiv::formats
