// The paper of the hand-over sheet: A4 or Letter, always landscape, and which one a locale uses.
#pragma once

#include <optional>
#include <string_view>

namespace kiv::core {

enum class SheetPaper { A4, Letter };

// Landscape page size in PostScript points (1/72 inch).
struct PaperPoints {
    double width = 0.0;
    double height = 0.0;
};

PaperPoints landscapePaperPoints(SheetPaper paper);

// "a4" or "letter" (any case); nullopt for anything else.
std::optional<SheetPaper> parseSheetPaper(std::string_view text);

// The paper of a territory, given as its two-letter code ("US", "de"): Letter in the Americas'
// Letter countries and the Philippines, A4 everywhere else (and for an unknown code).
SheetPaper paperForTerritory(std::string_view territoryCode);

} // namespace kiv::core
