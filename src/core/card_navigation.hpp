// Moving the card selection with the keyboard, and scrolling the card list to show a card.
#pragma once

#include <optional>
#include <vector>

namespace kiv::core {

enum class CardKey { Left, Right, Up, Down, Home, End };

// The selection and the card the keys move from (the one last moved to or clicked).
struct CardCursor {
    std::vector<long long> selection;
    long long current = 0; // 0: none
    friend bool operator==(const CardCursor &, const CardCursor &) = default;
};

// The cursor after a key, on a list of `count` cards laid out `columns` to a row:
// - Left/Right step one card, Up/Down one row, Home/End go to the first/last card; a step that
//   would leave the list stays (Down from a row above a shorter last row goes to the last card);
// - without a current card (none yet, or one no longer listed) the first selected card is the
//   current one; with no selection either, End goes to the last card and every other key to the first;
// - plain: the target card alone is selected; `extend` (Shift): the cards from the anchor (the
//   selection's last element, as a Shift click keeps it) to the target, ascending, anchor last.
// No cards: nothing changes.
CardCursor moveCardCursor(const CardCursor &cursor, CardKey key, bool extend, long long count, long long columns);

// Where the view's top must go so that the rows [top, bottom] show in a view `viewHeight` tall
// now starting at `viewTop`: unchanged when they show already, else the least scroll that shows
// them (their top when they are taller than the view).
double scrollTopToShow(double top, double bottom, double viewTop, double viewHeight);

} // namespace kiv::core
