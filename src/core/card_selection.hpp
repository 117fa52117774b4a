// Turning a left click on the card canvas into a new list of selected card numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::core {

constexpr std::string_view CARD_NUMBER_TAG_PREFIX = "NO_";
constexpr std::string_view SELECT_TAG = "selected_";
constexpr std::string_view SELECTED_NORMAL_TAG = "selected_normal";
constexpr std::string_view SELECTED_SELECT_TAG = "selected_select";
constexpr std::string_view CARD_TAG = "CARD";
constexpr std::string_view SHADOW_TAG = "SHADOW";
constexpr std::string_view WINDOW_TAG = "Window";

enum class ClickMode { None, Ctrl, Shift };

// What lay under the pointer: nothing (background or a gap), a card body, or only other items
// (the strip of shadow that shows beside a card).
struct CardHit {
    enum class Kind { Nothing, Card, OtherItem };
    Kind kind = Kind::Nothing;
    long long card = 0;

    static CardHit nothing() { return {Kind::Nothing, 0}; }
    static CardHit onCard(long long n) { return {Kind::Card, n}; }
    static CardHit otherItem() { return {Kind::OtherItem, 0}; }
};

// "NO_" followed by the number in decimal without leading zeros.
std::string cardNumberTag(long long card);

// The number of a "NO_<digits>" tag; nothing for any other tag.
std::optional<long long> parseCardNumberTag(std::string_view tag);

// What a point of the card canvas (canvas coordinates) hits when cards 1 .. cardCount are laid out
// for a canvas `canvasWidth` wide: the inside of a card's body, else the inside of a card's
// shadow strip (another item), else nothing.
CardHit cardHitAt(double x, double y, long long cardCount, long long canvasWidth);

// The selection after a click:
// - nothing hit: empty; only other items hit: unchanged;
// - plain: the card alone; ctrl: the card toggled (removed if present, else appended);
// - shift: from the last element (the anchor) to the card, ascending, with the anchor moved to the
//   end; with an empty list, 2 .. card followed by 1.
std::vector<long long> nextSelection(const std::vector<long long> &list, CardHit hit, ClickMode mode);

} // namespace kiv::core
