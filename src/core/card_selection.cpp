// Card click classification and the selection-list rules.
#include "core/card_selection.hpp"

#include "core/card_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace kiv::core {

// Converts card numbers to tags and back, finds what a point on the card canvas hits, and turns
// that hit into a new selection. cardHitAt inverts the grid arithmetic of cardPosition, so the two
// must change together. Its result feeds nextSelection, which keeps no state: the order of the
// list carries the anchor, its last element, from one click to the next.
std::string cardNumberTag(long long card)
{
    return std::string(CARD_NUMBER_TAG_PREFIX) + std::to_string(card);
}

std::optional<long long> parseCardNumberTag(std::string_view tag)
{
    if (!tag.starts_with(CARD_NUMBER_TAG_PREFIX))
        return std::nullopt;
    const std::string_view digits = tag.substr(CARD_NUMBER_TAG_PREFIX.size());
    // The digit test also turns away a minus sign, which from_chars would accept. Leading zeros
    // pass, so "NO_007" gives 7.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A digit string too large for long long ends here with no number.
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

CardHit cardHitAt(double x, double y, long long cardCount, long long canvasWidth)
{
    // NaN would pass every range comparison below and reach the integer casts.
    if (cardCount <= 0 || !std::isfinite(x) || !std::isfinite(y))
        return CardHit::nothing();
    // Each card, its shadow included, lies inside its own tile: only the tile under the point
    // can be hit.
    const double column = std::floor((x - double(card::START_X + card::GAP_X)) / double(card::TILE_W));
    // floor keeps a point just above the first row negative, where a cast would turn -0.3 into row
    // 0.
    const double row = std::floor((y - double(card::START_Y + card::GAP_Y)) / double(card::TILE_H));
    const long long columns = cardColumns(canvasWidth);
    // The bounds are compared as doubles before the casts, so a far-off point cannot overflow
    // them. A row holds at least one card, so no card lies in a row beyond cardCount.
    if (column < 0 || row < 0 || column >= double(columns) || row > double(cardCount))
        return CardHit::nothing();
    // With 3 columns, the point (300, 200) falls in column 1 and row 1, which gives 1 * 3 + 1 + 1
    // = 5.
    const long long number = static_cast<long long>(row) * columns + static_cast<long long>(column) + 1;
    if (number > cardCount)
        return CardHit::nothing();
    const CardPlacement at = cardPosition(number, canvasWidth);
    // Inside, not on the edge: a rectangle without an outline is hit only within its corners.
    const auto inside = [x, y](const CardRect &r) {
        return x > double(r.x0) && x < double(r.x1) && y > double(r.y0) && y < double(r.y1);
    };
    if (inside(at.card))
        return CardHit::onCard(number);
    // The shadow rectangle overlaps the body, so the body must be tested first; what remains is
    // the strip to the right and below.
    if (inside(at.shadow))
        return CardHit::otherItem();
    return CardHit::nothing();
}

std::vector<long long> nextSelection(const std::vector<long long> &list, CardHit hit, ClickMode mode)
{
    switch (hit.kind) {
    case CardHit::Kind::Nothing:
        return {};
    case CardHit::Kind::OtherItem:
        return list;
    case CardHit::Kind::Card:
        break;
    }

    const long long n = hit.card;
    if (mode == ClickMode::Ctrl) {
        std::vector<long long> out = list;
        // Removing the last element makes the one before it the anchor; appending makes the
        // clicked card the anchor.
        auto it = std::find(out.begin(), out.end(), n);
        if (it != out.end())
            out.erase(it);
        else
            out.push_back(n);
        return out;
    }
    if (mode == ClickMode::Shift) {
        std::vector<long long> out;
        if (list.empty()) {
            // No anchor yet: card 1 acts as the anchor.
            for (long long k = 2; k <= n; ++k)
                out.push_back(k);
            out.push_back(1);
            return out;
        }
        // Only the anchor survives from the old list: {2, 5} with a Shift click on 8 gives {6, 7,
        // 8, 5}.
        const long long anchor = list.back();
        const long long lo = std::min(anchor, n);
        const long long hi = std::max(anchor, n);
        for (long long k = lo; k <= hi; ++k)
            if (k != anchor)
                out.push_back(k);
        out.push_back(anchor);
        return out;
    }
    return {n};
}

} // namespace kiv::core
