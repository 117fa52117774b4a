// The look of the package thumbnails: three colours and the outline width, with their defaults.
#pragma once

namespace kiv::formats {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct ThumbnailSettings {
    Rgb backColor{245, 245, 245};
    Rgb outlineColor{0, 0, 0};
    Rgb fillColor{240, 240, 230};
    int outlineWidth = 1;
    friend bool operator==(const ThumbnailSettings &, const ThumbnailSettings &) = default;
};

} // namespace kiv::formats
