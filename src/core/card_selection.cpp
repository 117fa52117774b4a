// Card click classification and the selection-list rules.
#include "core/card_selection.hpp"

#include <algorithm>
#include <charconv>

namespace kiv::core {

std::string cardNumberTag(long long card)
{
    return std::string(CARD_NUMBER_TAG_PREFIX) + std::to_string(card);
}

std::optional<long long> parseCardNumberTag(std::string_view tag)
{
    if (!tag.starts_with(CARD_NUMBER_TAG_PREFIX))
        return std::nullopt;
    const std::string_view digits = tag.substr(CARD_NUMBER_TAG_PREFIX.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

CardHit classifyClick(const std::vector<std::vector<std::string>> &itemTagsTopmostFirst)
{
    if (itemTagsTopmostFirst.empty())
        return CardHit::nothing();
    for (const auto &tags : itemTagsTopmostFirst) {
        if (std::find(tags.begin(), tags.end(), CARD_TAG) == tags.end())
            continue;
        const bool hasSelectionTag = std::any_of(tags.begin(), tags.end(), [](const std::string &t) {
            return t.find(SELECT_TAG) != std::string::npos;
        });
        if (!hasSelectionTag)
            continue;
        for (const auto &t : tags)
            if (auto n = parseCardNumberTag(t))
                return CardHit::onCard(*n);
    }
    return CardHit::otherItem();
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
