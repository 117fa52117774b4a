// Colour patterns and font patterns of the screens, keyed by area name.
#pragma once

#include "core/area_split.hpp"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kiv::core {

struct AreaColor {
    std::string area;
    std::string background;
    std::string foreground;
};
using ColorPattern = std::vector<AreaColor>;

// The eight colour patterns ("STANDARD" first), 34 areas each.
class ScreenColors {
public:
    ScreenColors();
    std::vector<std::string> getColorName() const;
    // None when the name is not text or not a known pattern.
    std::optional<ColorPattern> getColorPattern(const std::variant<std::string, long long> &colorName) const;
    static const AreaColor *find(const ColorPattern &pattern, const std::string &area);

private:
    std::vector<std::pair<std::string, ColorPattern>> m_patterns;
};

// A six-part font description; the editor only ever uses plain fonts.
struct FontDescription {
    std::string family;
    int size = 10;
    std::string weight = "normal";
    std::string slant = "normal";
    bool underline = false;
    bool overstrike = false;
    friend bool operator==(const FontDescription &, const FontDescription &) = default;
};

inline constexpr char GOTHIC_FAMILY[] = "ＭＳ Ｐゴシック";
inline constexpr char NO_GOTHIC_FAMILY[] = "游ゴシック";

// Area name -> font, one map per size mode.
using FontPattern = std::map<std::string, FontDescription>;

class ScreenFonts {
public:
    ScreenFonts();
    const FontPattern &patternFor(SizeMode mode) const;
    const FontPattern &patternFor(const std::variant<std::string, long long> &mode) const;
    // "Gothic" (the default) gives "ＭＳ Ｐゴシック", any other mode "游ゴシック".
    static FontDescription makeFont(int fntSize, const std::string &fontMode = "Gothic");

private:
    FontPattern m_standard;
    FontPattern m_magnify;
};

// Selection background of generated "selected" button images, by colour-pattern name; empty
// text for an unknown name. An empty name is the default pattern.
std::string buttonBackground(const std::optional<std::string> &color);

} // namespace kiv::core
