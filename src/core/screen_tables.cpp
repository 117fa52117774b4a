// The colour and font tables.
#include "core/screen_tables.hpp"

#include <array>

namespace kiv::core {

namespace {

// The four colours that differ from pattern to pattern. The remaining roles have one fixed colour
// each in roleColor.
struct PatternRoles {
    const char *name;
    const char *title;
    const char *clock;
    const char *buttonBar;
    const char *popup;
};

// Rows are filled by position: name, title, clock, button bar, popup. Their order is the order in
// which getColorName lists the patterns. The array size must equal the number of rows, since a
// missing row would leave null pointers that the constructor turns into strings.
constexpr std::array<PatternRoles, 8> kPatterns{{
    {"STANDARD", "#8FAADC", "#4472C4", "#BDD7EE", "steelblue"},
    {"RED", "#DC8FAA", "maroon", "#EEBDD7", "indianred"},
    {"GREEN", "#60B060", "green", "#B0DDB0", "seagreen"},
    {"BW", "#606060", "black", "#A0A0A0", "gray"},
    {"PINK", "hotpink", "crimson", "pink", "palevioletred"},
    {"VIOLET", "mediumorchid", "#803D8B", "plum", "mediumpurple"},
    {"LIME", "limegreen", "forestgreen", "#AADDAA", "olivedrab"},
    {"ORANGE", "orange", "chocolate", "#E5CEA3", "goldenrod"},
}};

// What a colour is used for, independent of the pattern. One list serves backgrounds and
// foregrounds alike, so the clock's text can take a pattern colour while its background stays
// fixed.
enum Role { BasicBg, BasicFg, TitleFg, StatusBg, ParamBg, DialogBg, CustomBg, PopupFg, TitleBg, Clock, ButtonBar, PopupBg };
// NoFont marks areas that get no entry in the font maps.
enum FontClass { TopTitle, Title, Normal, DialogTitle, NoFont };

// One row feeds both tables: ScreenColors reads the two roles, and buildFontPattern reads the font
// class.
struct AreaRow {
    const char *area;
    Role background;
    Role foreground;
    FontClass font;
};

// In the RED pattern BUTTON_AREA resolves to background "#EEBDD7" through ButtonBar and foreground
// "white" through TitleFg, and its Title font has size 24 in standard mode. A new area needs the
// array size raised with it, and it then appears in every colour pattern.
constexpr std::array<AreaRow, 34> kAreas{{
    {"TOP_CLOCK", BasicBg, Clock, TopTitle},
    {"TOP_MENU_AREA", BasicBg, BasicFg, TopTitle},
    {"BUTTON_AREA", ButtonBar, TitleFg, Title},
    {"BUTTON_CP_NAME", ButtonBar, BasicFg, NoFont},
    {"WORK_AREA", BasicBg, BasicFg, Normal},
    {"STATUS_AREA", StatusBg, BasicFg, Normal},
    {"TX_AREA", BasicBg, BasicFg, Normal},
    {"RX_AREA", BasicBg, BasicFg, Normal},
    {"MV_AREA", BasicBg, BasicFg, Normal},
    {"VW_AREA", BasicBg, BasicFg, Normal},
    {"TITLE_AREA", TitleBg, TitleFg, Title},
    {"TX_TITLE_AREA", TitleBg, TitleFg, Title},
    {"RX_TITLE_AREA", TitleBg, TitleFg, Title},
    {"MV_TITLE_AREA", TitleBg, TitleFg, Title},
    {"VW_TITLE_AREA", TitleBg, TitleFg, Title},
    {"DEV_AREA", BasicBg, BasicFg, Normal},
    {"DEV_TITLE_AREA", TitleBg, TitleFg, Title},
    {"MV_EDITOR_AREA", BasicBg, BasicFg, Normal},
    {"VW_EDITOR_AREA", BasicBg, BasicFg, Normal},
    {"MV_EDITOR_TITLE_AREA", TitleBg, TitleFg, Title},
    {"VW_EDITOR_TITLE_AREA", TitleBg, TitleFg, Title},
    {"LAYOUT_EDITOR_TITLE_AREA", TitleBg, TitleFg, Title},
    {"LAYOUT_EDITOR_AREA", BasicBg, BasicFg, Normal},
    {"CP_EDITOR_TITLE_AREA", TitleBg, TitleFg, Title},
    {"CP_EDITOR_AREA", BasicBg, BasicFg, Normal},
    {"MV_PARAM_AREA", ParamBg, BasicFg, Normal},
    {"VW_PARAM_AREA", ParamBg, BasicFg, Normal},
    {"CUSTOM_EDITOR_TITLE_AREA", TitleBg, TitleFg, Title},
    {"CUSTOM_EDITOR_AREA", CustomBg, BasicFg, Normal},
    {"LAYOUT_PARAM_AREA", BasicBg, BasicFg, Normal},
    {"POPUP_VIEW", PopupBg, PopupFg, NoFont},
    {"DIALOG_TITLE_AREA", TitleBg, BasicFg, DialogTitle},
    {"DIALOG_BUTTON_AREA", BasicBg, BasicFg, Normal},
    {"DIALOG_INFO_AREA", DialogBg, BasicFg, Normal},
}};

// Only the last four cases read `p`. A new Role without a case here would end in the empty text
// below.
std::string roleColor(Role role, const PatternRoles &p)
{
    switch (role) {
    case BasicBg: return "whitesmoke";
    case BasicFg: return "black";
    case TitleFg: return "white";
    case StatusBg: return "gainsboro";
    case ParamBg: return "gainsboro";
    case DialogBg: return "gray";
    case CustomBg: return "gray";
    case PopupFg: return "whitesmoke";
    case TitleBg: return p.title;
    case Clock: return p.clock;
    case ButtonBar: return p.buttonBar;
    case PopupBg: return p.popup;
    }
    return {};
}

// Magnify does not enlarge every class: Title grows from 24 to 36, while TopTitle drops from 30 to
// 18, DialogTitle from 16 to 10, and Normal stays at 10.
int fontSize(FontClass cls, SizeMode mode)
{
    const bool standard = mode == SizeMode::Standard;
    switch (cls) {
    case TopTitle: return standard ? 30 : 18;
    case Title: return standard ? 24 : 36;
    case Normal: return 10;
    case DialogTitle: return standard ? 16 : 10;
    case NoFont: break;
    }
    return 0;
}

// BUTTON_CP_NAME and POPUP_VIEW are skipped, so the map holds 32 of the 34 areas and a look-up
// must allow for a missing key.
FontPattern buildFontPattern(SizeMode mode)
{
    FontPattern pattern;
    for (const auto &row : kAreas)
        if (row.font != NoFont)
            pattern[row.area] = ScreenFonts::makeFont(fontSize(row.font, mode));
    return pattern;
}

} // namespace

// Resolves each area's roles for each pattern once. The other methods only read the result, so
// patterns and areas keep the order of the two tables.
ScreenColors::ScreenColors()
{
    for (const auto &p : kPatterns) {
        ColorPattern pattern;
        for (const auto &row : kAreas)
            pattern.push_back({row.area, roleColor(row.background, p), roleColor(row.foreground, p)});
        m_patterns.emplace_back(p.name, std::move(pattern));
    }
}

std::vector<std::string> ScreenColors::getColorName() const
{
    std::vector<std::string> names;
    for (const auto &p : m_patterns)
        names.push_back(p.first);
    return names;
}

// The number alternative never matches a pattern. Names are compared exactly, including case, and
// the caller receives its own copy of the pattern.
std::optional<ColorPattern> ScreenColors::getColorPattern(const std::variant<std::string, long long> &colorName) const
{
    const auto *name = std::get_if<std::string>(&colorName);
    if (!name)
        return std::nullopt;
    for (const auto &p : m_patterns)
        if (p.first == *name)
            return p.second;
    return std::nullopt;
}

// The pointer leads into `pattern`, so it is valid only while the caller keeps that object alive
// and unchanged. It is null for an unknown area.
const AreaColor *ScreenColors::find(const ColorPattern &pattern, const std::string &area)
{
    for (const auto &c : pattern)
        if (c.area == area)
            return &c;
    return nullptr;
}

// Both maps are built up front, so patternFor can hand out references that last as long as this
// object.
ScreenFonts::ScreenFonts() : m_standard(buildFontPattern(SizeMode::Standard)), m_magnify(buildFontPattern(SizeMode::Magnify)) {}

const FontPattern &ScreenFonts::patternFor(SizeMode mode) const
{
    return mode == SizeMode::Magnify ? m_magnify : m_standard;
}

// Text and number go through their own normalizeSizeMode overload and then share the look-up
// above. After the text test only the number alternative is left for std::get.
const FontPattern &ScreenFonts::patternFor(const std::variant<std::string, long long> &mode) const
{
    if (const auto *text = std::get_if<std::string>(&mode))
        return patternFor(normalizeSizeMode(*text));
    return patternFor(normalizeSizeMode(std::get<long long>(mode)));
}

// Only family and size are set; weight, slant and the two line flags keep their plain defaults.
// The mode must be spelled exactly "Gothic" to get the Gothic family.
FontDescription ScreenFonts::makeFont(int fntSize, const std::string &fontMode)
{
    FontDescription font;
    font.family = fontMode == "Gothic" ? GOTHIC_FAMILY : NO_GOTHIC_FAMILY;
    font.size = fntSize;
    return font;
}

std::string buttonBackground(const std::optional<std::string> &color)
{
    // No value at all gives the same blue as the clock of the STANDARD pattern.
    if (!color)
        return "#4472C4";
    // Built when a name is first looked up and kept for later calls.
    static const std::map<std::string, std::string> table{
        {"RED", "#C03030"},     {"GREEN", "green"},          {"BW", "black"},         {"PINK", "#D000D0"},
        {"VIOLET", "blueviolet"}, {"LIME", "mediumseagreen"}, {"ORANGE", "orangered"},
    };
    auto it = table.find(*color);
    return it == table.end() ? std::string() : it->second;
}

} // namespace kiv::core
