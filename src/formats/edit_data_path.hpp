// Edit-data files on disk, on plain standard C++ (mvlayout's path; the editor's is
// edit_data_file.hpp, which calls these).
#pragma once

#include "core/custom_layout.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kiv::formats {

// Larger files are refused unread; a full collection is about 100 KB.
constexpr std::int64_t kEditDataMaxFileSize = 16 * 1024 * 1024;

// Reads an edit-data file; a file that cannot be read or is refused gives nullopt and a reason.
std::optional<core::CustomLayoutList> loadEditDataAt(const std::filesystem::path &path, std::string *error);

// Writes the collection as an edit-data file, atomically.
bool saveEditDataAt(const std::filesystem::path &path, const core::CustomLayoutList &list, std::string *error);

} // namespace kiv::formats
