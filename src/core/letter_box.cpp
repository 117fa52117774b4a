// Letter-box arithmetic of the thumbnails.
#include "core/letter_box.hpp"

#include <cmath>

namespace kiv::core {

// Compares the two aspects to find which side limits the drawing. A 2:1 canvas in a 160 x 120
// image without margins gives sh = 80 and dy = 40.
LetterBox letterBox(int width, int height, int ox, int oy, double mw, double mh)
{
    const double cw = width - 2.0 * ox;
    const double ch = height - 2.0 * oy;
    const double ca = cw / ch;
    const double ma = mw / mh;
    LetterBox b;
    b.sw = cw;
    b.sh = ch;
    if (ma > ca) {
        b.sh = cw / ma;
        b.dy = ch - b.sh;
    } else if (ma < ca) {
        b.sw = ch * ma;
        b.dx = cw - b.sw;
    }
    b.left = static_cast<long long>(std::trunc(ox + b.dx / 2));
    b.top = static_cast<long long>(std::trunc(oy + b.dy / 2));
    // The extra 1 makes the edge inclusive: in that example top is 20 and bottom 99, which is 80
    // rows.
    b.right = static_cast<long long>(std::trunc(width - 1 - ox - b.dx / 2));
    b.bottom = static_cast<long long>(std::trunc(height - 1 - oy - b.dy / 2));
    return b;
}

} // namespace kiv::core
