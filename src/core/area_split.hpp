// Declarative area layouts and the arithmetic that splits an area among its children.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::core {

inline constexpr char VERTICAL[] = "vertical";
inline constexpr char HORIZONTAL[] = "horizontal";
inline constexpr char ABSOLUTE[] = "ABSOLUTE";
inline constexpr char RELATIVE[] = "RELATIVE";
inline constexpr char STANDARD_SIZE[] = "STANDARD_SIZE";
inline constexpr char MAGNIFY_SIZE[] = "MAGNIFY_SIZE";

// A child's size: (ABSOLUTE, pixels) or (RELATIVE, fraction of what the ABSOLUTE children leave).
struct AreaSize {
    std::string kind;
    double value = 0.0;
};

struct AreaLayout {
    std::string orientation;                 // VERTICAL or HORIZONTAL
    std::vector<std::string> structure;      // child names, in order
    std::map<std::string, AreaSize> areaSize;
    std::map<std::string, std::string> titleText;
    // Descriptive only: (screen name, widget tag) per child.
    std::map<std::string, std::pair<std::string, std::string>> widget;
    // A nested layout subdivides the child of that name.
    std::map<std::string, std::shared_ptr<AreaLayout>> nested;

    const AreaLayout *child(const std::string &name) const
    {
        auto it = nested.find(name);
        return it == nested.end() ? nullptr : it->second.get();
    }
};

// Child name -> size in pixels along the orientation, in structure order. Names without a size
// entry are left out. Shares are rounded to one decimal (ties to even on the binary value) and
// then truncated; what is left over goes to the last RELATIVE child (or the last child).
std::vector<std::pair<std::string, int>> setStructure(const AreaLayout &layout, int parentWidth,
                                                       int parentHeight);

enum class SizeMode { Standard, Magnify };

// "STANDARD_SIZE"/"MAGNIFY_SIZE" stay; 0 and 1 stand for them; anything else is STANDARD_SIZE.
SizeMode normalizeSizeMode(const std::string &mode);
SizeMode normalizeSizeMode(long long mode);
const char *sizeModeName(SizeMode mode);

// Pixel dimensions (and font sizes in points) of the screens, by size mode.
struct ScreenDimensions {
    int ctrlButtonBs;
    int topButtonSize;
    int ctrlButtonSize;
    int topMenuAreaHeight;
    int buttonAreaHeight;
    int statusAreaHeight;
    int titleAreaHeight;
    int layoutParameterHeight;
    int layoutButtonAreaHeight;
    int layoutStatusAreaHeight;
    int layoutParameterFont;
    int layoutInfoParameterFont;
    int layoutEntryFont;
    int layoutEntryHeight;
    int layoutLabelHeight;
    int entryHeight;
    int entryFont;
    int msgBoxTitleHeight;
    double dialogTitleHeight;
    int dialogLabelHeight;
    int dialogInfoParameterFont;
};

const ScreenDimensions &screenDimensions(SizeMode mode);

inline constexpr int kVwAreaWidth = 300;
inline constexpr int kCheckButtonSize = 20;

} // namespace kiv::core
