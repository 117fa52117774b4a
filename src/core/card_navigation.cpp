// Card selection by keys and the scroll that shows a card.
#include "core/card_navigation.hpp"

#include <algorithm>

namespace kiv::core {

namespace {

// Works out which card a key leads to, which cards are then selected, and how far the view scrolls
// to show a card. moveCardCursor settles the starting card, asks target for the destination and
// builds the new selection around it. target does no checking of its own: it needs a current card
// within 1 .. count and at least one column. scrollTopToShow stands apart and works on plain
// coordinates.
long long target(long long current, CardKey key, long long count, long long columns)
{
    switch (key) {
    case CardKey::Home:
        return 1;
    case CardKey::End:
        return count;
    case CardKey::Left:
        return std::max<long long>(1, current - 1);
    case CardKey::Right:
        return std::min(count, current + 1);
    case CardKey::Up:
        return current - columns >= 1 ? current - columns : current;
    case CardKey::Down:
        // With 7 cards in 3 columns, Down from 5 would reach 8, but 7 lies in a lower row, so it
        // goes to 7; from 7 it stays.
        if (current + columns <= count)
            return current + columns;
        // The last row may be shorter: go to its last card when it lies below.
        return (count - 1) / columns > (current - 1) / columns ? count : current;
    }
    return current;
}

} // namespace

CardCursor moveCardCursor(const CardCursor &cursor, CardKey key, bool extend, long long count, long long columns)
{
    if (count <= 0)
        return cursor;
    columns = std::max<long long>(1, columns);
    const auto listed = [count](long long n) { return n >= 1 && n <= count; };

    long long current = cursor.current;
    if (!listed(current))
        current = !cursor.selection.empty() && listed(cursor.selection.front()) ? cursor.selection.front() : 0;
    const long long to = current ? target(current, key, count, columns) : (key == CardKey::End ? count : 1);

    CardCursor next;
    next.current = to;
    if (!extend) {
        next.selection = {to};
        return next;
    }
    // The anchor stays while current moves, so repeated extending grows or shrinks one range: from
    // {3}, two steps right give {4, 3} and then {4, 5, 3}.
    const long long anchor =
        !cursor.selection.empty() && listed(cursor.selection.back()) ? cursor.selection.back() : (current ? current : to);
    for (long long k = std::min(anchor, to); k <= std::max(anchor, to); ++k)
        if (k != anchor)
            next.selection.push_back(k);
    next.selection.push_back(anchor);
    return next;
}

double scrollTopToShow(double top, double bottom, double viewTop, double viewHeight)
{
    if (top < viewTop || bottom - top > viewHeight)
        return top;
    if (bottom > viewTop + viewHeight)
        return bottom - viewHeight;
    return viewTop;
}

} // namespace kiv::core
