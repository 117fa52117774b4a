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
class screen_color {
public:
    screen_color();
    std::vector<std::string> get_color_name() const;
    // None when the name is not text or not a known pattern.
    std::optional<ColorPattern> get_color_pattern(const std::variant<std::string, long long> &color_name) const;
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

class screen_font {
public:
    screen_font();
    const FontPattern &set_font_size(SizeMode mode) const;
    const FontPattern &set_font_size(const std::variant<std::string, long long> &mode) const;
    // "Gothic" (the default) gives "ＭＳ Ｐゴシック", any other mode "游ゴシック".
    static FontDescription _set_font_(int fnt_size, const std::string &font_mode = "Gothic");

private:
    FontPattern m_standard;
    FontPattern m_magnify;
};

// Selection background of generated "selected" button images, by colour-pattern name; empty
// text for an unknown name. An empty name is the default pattern.
std::string local_btn_bg_color(const std::optional<std::string> &color);

} // namespace kiv::core
