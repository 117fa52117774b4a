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
    std::map<std::string, AreaSize> area_size;
    std::map<std::string, std::string> title_text;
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
std::vector<std::pair<std::string, int>> set_structure(const AreaLayout &layout, int parentWidth,
                                                       int parentHeight);

enum class SizeMode { Standard, Magnify };

// "STANDARD_SIZE"/"MAGNIFY_SIZE" stay; 0 and 1 stand for them; anything else is STANDARD_SIZE.
SizeMode normalizeSizeMode(const std::string &mode);
SizeMode normalizeSizeMode(long long mode);
const char *sizeModeName(SizeMode mode);

// Pixel dimensions (and font sizes in points) of the screens, by size mode.
struct ScreenDimensions {
    int CtrlButton_BS_;
    int TopButton_Size_;
    int CtrlButton_Size_;
    int TopManuArea_Height_;
    int ButtonArea_Height_;
    int StatusArea_Height_;
    int TitleArea_Height_;
    int LayoutParameter_Height_;
    int LayoutButtonArea_Height_;
    int LayoutStatusArea_Height_;
    int LayoutParameter_Font_;
    int LayoutInfoParameter_Font_;
    int LayoutEntry_Font_;
    int LayoutEnty_Height_;
    int LayoutLabel_Height_;
    int Entry_Height_;
    int Entry_Font_;
    int MsgBoxTitle_Height_;
    double DialogTitle_Height_;
    int DialogLabel_Height_;
    int DialogInfoParameter_Font_;
};

const ScreenDimensions &screenDimensions(SizeMode mode);

inline constexpr int VWArea_Width = 300;
inline constexpr int chk_button_size = 20;

} // namespace kiv::core
