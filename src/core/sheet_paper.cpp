// Paper sizes of the hand-over sheet and the locale's choice between them.
#include "core/sheet_paper.hpp"

#include <array>
#include <cctype>
#include <string>

namespace kiv::core {

PaperPoints landscapePaperPoints(SheetPaper paper)
{
    // ISO 216: 297 x 210 mm; Letter: 11 x 8.5 in.
    if (paper == SheetPaper::Letter)
        return {792.0, 612.0};
    return {297.0 / 25.4 * 72.0, 210.0 / 25.4 * 72.0};
}

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<SheetPaper> parseSheetPaper(std::string_view text)
{
    const std::string t = lower(text);
    if (t == "a4")
        return SheetPaper::A4;
    if (t == "letter")
        return SheetPaper::Letter;
    return std::nullopt;
}

SheetPaper paperForTerritory(std::string_view territoryCode)
{
    // The territories whose printers are loaded with Letter by default (as CLDR lists them).
    static constexpr std::array<std::string_view, 15> kLetter{"us", "ca", "mx", "ph", "cl", "co", "ve", "pr",
                                                               "cr", "gt", "sv", "ni", "pa", "do", "bz"};
    const std::string code = lower(territoryCode);
    for (std::string_view c : kLetter)
        if (code == c)
            return SheetPaper::Letter;
    return SheetPaper::A4;
}

} // namespace kiv::core
