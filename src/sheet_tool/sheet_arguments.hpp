// The command line of `mvlayout sheet`.
#pragma once

#include "core/sheet_layout.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kiv::sheet_tool {

struct SheetArguments {
    std::string input;  // FILE.mvdata or FILE.mvpak
    std::string output; // OUT.pdf
    core::SheetPerPage perPage = core::SheetPerPage::One;
    std::optional<core::SheetPaper> paper; // none: the locale's
    std::optional<std::string> settings;   // a setup.ini for the colours
    bool help = false;
};

// nullopt for a command line that is not INPUT OUT [--per-page 1|4] [--paper a4|letter]
// [--settings SETUP.INI], each option at most once.
std::optional<SheetArguments> parseSheetArguments(const std::vector<std::string> &args);

} // namespace kiv::sheet_tool
