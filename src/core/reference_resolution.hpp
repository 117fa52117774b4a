// The table of reference monitor resolutions that the custom layout editor offers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kiv::core {

struct ReferenceResolution {
    std::string_view key;          // combo box text, e.g. "1920x1080(HD1080)"
    int width;
    int height;
    int aspectH;                   // aspect pair, e.g. 16:9
    int aspectV;
    std::string_view aspectShown;  // "16:9(1.78)": the pair and width / height with two decimals
};

constexpr int REFERENCE_RESOLUTION_COUNT = 17;
// The row selected at construction and after every reset (1920 x 1080).
constexpr int DEFAULT_REFERENCE_ROW = 9;

// VIDEO_CANVAS_SIZE and VIDEO_ASPECT in one table, in combo box order.
inline constexpr std::array<ReferenceResolution, REFERENCE_RESOLUTION_COUNT> VIDEO_CANVAS_SIZE{{
    {"1024x768(XGA)", 1024, 768, 4, 3, "4:3(1.33)"},
    {"1280x720(HD720)", 1280, 720, 16, 9, "16:9(1.78)"},
    {"1280x800(WXGA)", 1280, 800, 16, 10, "16:10(1.60)"},
    {"1280x960(QuadVGA)", 1280, 960, 4, 3, "4:3(1.33)"},
    {"1280x1024(SXGA)", 1280, 1024, 5, 4, "5:4(1.25)"},
    {"1366x768(FWXGA)", 1366, 768, 16, 9, "16:9(1.78)"},
    {"1440x900(WXGA+)", 1440, 900, 16, 10, "16:10(1.60)"},
    {"1600x900(WXGA++)", 1600, 900, 16, 9, "16:9(1.78)"},
    {"1600x1200(UXGA)", 1600, 1200, 4, 3, "4:3(1.33)"},
    {"1920x1080(HD1080)", 1920, 1080, 16, 9, "16:9(1.78)"},
    {"1920x1200(WUXGA)", 1920, 1200, 16, 10, "16:10(1.60)"},
    {"2048x1152(QWXGA)", 2048, 1152, 16, 9, "16:9(1.78)"},
    {"2048x1536(QXGA)", 2048, 1536, 4, 3, "4:3(1.33)"},
    {"2560x1440(WQHD)", 2560, 1440, 16, 9, "16:9(1.78)"},
    {"2560x1600(WQXGA)", 2560, 1600, 16, 10, "16:10(1.60)"},
    {"2560x2048(QSXGA)", 2560, 2048, 5, 4, "5:4(1.25)"},
    {"3840x2160(4K UHD)", 3840, 2160, 16, 9, "16:9(1.78)"},
}};

// The first row whose size equals (width, height) exactly; aspects do not count.
std::optional<int> referenceRowForSize(long long width, long long height);

// The row whose key text is `key`, as the combo box shows it.
std::optional<int> referenceRowForKey(std::string_view key);

// A size outside the table gets its own combo box entry, "1000x1000", and an aspect text in the
// table's style: the reduced pair and width / height with two decimals, "1:1(1.00)".
std::string sizeKey(long long width, long long height);
std::string aspectText(long long width, long long height);
// The size of an entry made by sizeKey; none for any other text.
std::optional<std::pair<long long, long long>> sizeFromKey(std::string_view key);

} // namespace kiv::core
