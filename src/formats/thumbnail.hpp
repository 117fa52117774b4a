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

// The named arguments of createLayoutImage. An optional argument left unset, or one that fails
// its check, leaves its field as it is.
struct LayoutImageArgs {
    std::optional<ArgTuple> canvasSize;                          // (MW, MH); only a pair is drawn
    std::optional<std::vector<std::vector<double>>> layoutGuide; // windows, top layer first
    std::optional<ArgTuple> imageSize;                           // two whole numbers >= 0
    std::optional<ArgTuple> offset;                               // two whole numbers >= 0
    std::optional<ArgTuple> backColor;                           // three whole numbers 0..255
    std::optional<ArgTuple> outlineColor;
    std::optional<ArgTuple> fillColor;
    std::optional<ArgNumber> outlineWidth;                       // a whole number 1..10
    std::optional<std::filesystem::path> path;
    std::optional<bool> isSave;
};

class LayoutImageMaker {
public:
    std::pair<int, int> imageSize{200, 120};
    std::pair<int, int> offset{5, 5};
    Rgb backColor{245, 245, 245};
    Rgb outlineColor{0, 0, 0};
    Rgb fillColor{240, 240, 230};
    Rgb backFillColor{100, 100, 100}; // the monitor; no argument changes it
    int outlineWidth = 1;
    std::filesystem::path filePath;
    bool isSave = false;

    // Takes the arguments, draws the picture and, with isSave, writes it to filePath as PNG.
    // Without a canvas pair or a window list only the background is made and nothing is written.
    // False with a reason when the monitor has no area to be drawn in, or the file cannot be written.
    bool createLayoutImage(const LayoutImageArgs &args, std::string *error = nullptr);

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
