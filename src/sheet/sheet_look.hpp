// The hand-over sheet's colours and line widths, taken from the thumbnail settings.
#pragma once

#include "formats/thumbnail_settings.hpp"

#include <QColor>

namespace kiv::sheet {

struct SheetLook {
    QColor monitorFill;
    QColor windowFill;
    QColor outline;
    QColor windowNumber; // black or white, whichever reads on windowFill
    double windowLine = 0.75; // points
    double monitorLine = 1.5; // points
};

// The thumbnails' background fills the monitor, their fill the windows and their outline colour
// draws every line; the outline width (1 to 10 thumbnail pixels) becomes 0.75 point per pixel.
SheetLook sheetLook(const formats::ThumbnailSettings &settings);

} // namespace kiv::sheet
