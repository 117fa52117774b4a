// Canvas size recovery from a large thumbnail.
#include "formats/thumbnail_canvas.hpp"

#include "core/letter_box.hpp"
#include "formats/thumbnail_sizes.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace kiv::formats {

// Finds the monitor's box in the thumbnail by scanning for pixels unlike the corner, then runs the
// same letter-boxing for each reference row and compares the edges. The row whose box lies nearest
// gives the canvas size. A failure goes through one helper that fills `why`, if given, and returns
// nullopt.
std::optional<core::CanvasSize> canvasFromThumbnail(const RgbImage &image, std::string *why)
{
    auto fail = [why](std::string text) -> std::optional<core::CanvasSize> {
        if (why)
            *why = std::move(text);
        return std::nullopt;
    };
    // The reference boxes below are computed for this size and margin only, so edges measured in
    // another picture could not be compared with them. It also guarantees that pixel (0, 0)
    // exists.
    if (image.width != LARGE_THUMBNAIL_WIDTH || image.height != LARGE_THUMBNAIL_HEIGHT)
        return fail("the thumbnail is " + std::to_string(image.width) + " x " +
                    std::to_string(image.height) + ", not " + std::to_string(LARGE_THUMBNAIL_WIDTH) +
                    " x " + std::to_string(LARGE_THUMBNAIL_HEIGHT));

    const std::uint8_t *background = image.at(0, 0);
    // The box starts inside out, so the first differing pixel sets all four edges. right and
    // bottom are inclusive, and right still at -1 after the scan means that no pixel differed.
    long long left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (std::memcmp(image.at(x, y), background, 3) == 0)
                continue;
            left = std::min<long long>(left, x);
            right = std::max<long long>(right, x);
            top = std::min<long long>(top, y);
            bottom = std::max<long long>(bottom, y);
        }
    }
    if (right < 0)
        return fail("the thumbnail shows no monitor");

    const UsualCanvas *best = nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const UsualCanvas &usual : USUAL_CANVAS_SIZES) {
        const core::LetterBox box = core::letterBox(LARGE_THUMBNAIL_WIDTH, LARGE_THUMBNAIL_HEIGHT,
                                                    LARGE_THUMBNAIL_OFFSET, LARGE_THUMBNAIL_OFFSET,
                                                    usual.width, usual.height);
        const long long d[] = {std::llabs(box.left - left), std::llabs(box.top - top),
                               std::llabs(box.right - right), std::llabs(box.bottom - bottom)};
        // Each edge may be off by one pixel, but no more: differences of 1, 1, 1, 1 pass with a
        // distance of 4, while 0, 0, 2, 0 is rejected although its sum is smaller.
        if (*std::max_element(std::begin(d), std::end(d)) > 1)
            continue;
        const long long distance = d[0] + d[1] + d[2] + d[3];
        // The strict comparison lets the earlier table row win a tie.
        if (distance < bestDistance) {
            best = &usual;
            bestDistance = distance;
        }
    }
    if (!best)
        return fail("the monitor in the thumbnail (" + std::to_string(right - left + 1) + " x " +
                    std::to_string(bottom - top + 1) + " pixels) has no aspect of the reference table");
    return core::CanvasSize{best->width, best->height, core::SeqForm::Tuple};
}

} // namespace kiv::formats
