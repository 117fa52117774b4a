// The layouts the sheet shows, read from an edit-data file or a layout package.
#pragma once

#include "core/sheet_layout.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kiv::sheet_tool {

struct SheetInput {
    std::vector<core::SheetEntry> entries;
    std::vector<std::string> notes; // what the reader could not recover (a package's canvas sizes)
};

// A zip (a layout package) is told by its first bytes, anything else is read as edit data. A
// package's layouts keep the names the package gives them (Lobby001 for Lobby.mvpak).
std::optional<SheetInput> readSheetInput(const std::filesystem::path &path, std::string *error);

} // namespace kiv::sheet_tool
