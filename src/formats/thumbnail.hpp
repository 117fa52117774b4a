// The layout thumbnail renderer: the monitor letter-boxed into the image and the windows on it,
// drawn pixel by pixel on an 8-bit RGB raster and written as PNG. Plain C++: no Qt.
#pragma once

#include "formats/rgb_raster.hpp"
#include "formats/thumbnail_settings.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kiv::formats {

// A number as a caller hands it over: a whole number or a float. The argument checks accept whole
// numbers only, so 120.0 fails where 120 passes.
using ArgNumber = std::variant<long long, double>;
using ArgTuple = std::vector<ArgNumber>;

// The named arguments of create_MV_layout_image. An optional argument left unset, or one that fails
// its check, leaves its field as it is.
struct LayoutImageArgs {
    std::optional<ArgTuple> canvas_size;                          // (MW, MH); only a pair is drawn
    std::optional<std::vector<std::vector<double>>> layout_guide; // windows, top layer first
    std::optional<ArgTuple> image_size;                           // two whole numbers >= 0
    std::optional<ArgTuple> offset;                               // two whole numbers >= 0
    std::optional<ArgTuple> back_color;                           // three whole numbers 0..255
    std::optional<ArgTuple> outline_color;
    std::optional<ArgTuple> fill_color;
    std::optional<ArgNumber> outline_width;                       // a whole number 1..10
    std::optional<std::filesystem::path> path;
    std::optional<bool> isSave;
};

class create_mv_layout {
public:
    std::pair<int, int> image_size{200, 120};
    std::pair<int, int> offset{5, 5};
    Rgb back_color{245, 245, 245};
    Rgb outline_color{0, 0, 0};
    Rgb fill_color{240, 240, 230};
    Rgb back_fill_color{100, 100, 100}; // the monitor; no argument changes it
    int outline_width = 1;
    std::filesystem::path file_path;
    bool isSave = false;

    // Takes the arguments, draws the picture and, with isSave, writes it to file_path as PNG.
    // Without a canvas pair or a window list only the background is made and nothing is written.
    // False with a reason when the monitor has no area to be drawn in, or the file cannot be written.
    bool create_MV_layout_image(const LayoutImageArgs &args, std::string *error = nullptr);

    // The picture of the last call.
    const RgbRaster &image() const { return m_image; }
    // The PNG bytes written by the last call (empty when it wrote nothing).
    const std::string &png() const { return m_png; }

private:
    RgbRaster m_image;
    std::string m_png;
};

// Renders one thumbnail of a layout with the given look, size and margin into `png` (PNG bytes,
// not written anywhere).
bool renderThumbnail(double canvasWidth, double canvasHeight,
                     const std::vector<std::vector<double>> &windows,
                     const ThumbnailSettings &settings, int width, int height, int margin,
                     std::string *png, std::string *error);

} // namespace kiv::formats
