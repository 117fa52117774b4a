// Where a thumbnail draws the monitor: the canvas fitted into the image with its aspect kept.
#pragma once

namespace kiv::core {

// The monitor inside an image of W x H pixels with margins (ox, oy): its drawn size (sw, sh), the
// room left beside it (dx, dy, split equally on both sides) and its edges as drawn, in whole pixels
// (truncated toward zero, both corners inclusive).
struct LetterBox {
    double sw = 0, sh = 0, dx = 0, dy = 0;
    long long left = 0, top = 0, right = 0, bottom = 0;
};

// Needs a positive canvas (mw, mh) and room inside the margins; the caller checks both.
LetterBox letterBox(int width, int height, int ox, int oy, double mw, double mh);

} // namespace kiv::core
