// PNG encoding of an RGB raster, with zlib and nothing else.
#pragma once

#include "formats/rgb_raster.hpp"

#include <string>

namespace kiv::formats {

// The PNG file of `raster`. A picture of at most 256 colours (every thumbnail: it has four) is
// written as a palette image of the smallest bit depth that holds them, others as 8-bit RGB; both
// decode to exactly the raster's pixels. Rows equal to the one above are filtered to zeros.
std::string encodePng(const RgbRaster &raster);

} // namespace kiv::formats
