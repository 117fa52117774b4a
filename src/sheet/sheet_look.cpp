// The sheet's colours from the thumbnail settings.
#include "sheet/sheet_look.hpp"

namespace kiv::sheet {

namespace {

QColor colour(const formats::Rgb &c) { return QColor(c.r, c.g, c.b); }

} // namespace

SheetLook sheetLook(const formats::ThumbnailSettings &settings)
{
    SheetLook look;
    look.monitorFill = colour(settings.backColor);
    look.windowFill = colour(settings.fillColor);
    look.outline = colour(settings.outlineColor);
    // Printed in black and white, a dark fill keeps its numbers readable only in white.
    const double luma = 0.299 * settings.fillColor.r + 0.587 * settings.fillColor.g + 0.114 * settings.fillColor.b;
    look.windowNumber = luma < 128.0 ? QColor(Qt::white) : QColor(Qt::black);
    const int width = settings.outlineWidth >= 1 && settings.outlineWidth <= 10 ? settings.outlineWidth : 1;
    look.windowLine = 0.75 * width;
    look.monitorLine = 1.5 * width;
    return look;
}

} // namespace kiv::sheet
