/*
 * Sorts layouts by the aspect of their canvas and writes a chosen canvas size back to them.
 * guessedSizeGroups sends each numbered layout's size through aspectOfSize and gathers equal
 * aspects; a group's numbers can then go to withCanvasSize, with a size that parseCanvasSize has
 * read from text. Both list functions pass over numbers that have no record, layout or canvas
 * size. Nothing is kept between calls.
 */
#include "core/import_sizes.hpp"

#include "core/reference_resolution.hpp"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace kiv::core {

Aspect aspectOfSize(long long width, long long height)
{
    // The table goes first because reducing would lose its naming: 1920 x 1200 divided by 240 is
    // 8:5, not 16:10.
    if (const auto row = referenceRowForSize(width, height)) {
        const ReferenceResolution &r = VIDEO_CANVAS_SIZE[static_cast<std::size_t>(*row)];
        return {r.aspectH, r.aspectV};
    }
    const long long d = std::gcd(width, height);
    // The divisor is 0 only when both sides are 0; that pair is returned as it is, avoiding a
    // division by zero.
    return d > 0 ? Aspect{width / d, height / d} : Aspect{width, height};
}

std::vector<GuessedSizeGroup> guessedSizeGroups(const CustomLayoutList &list, const std::vector<long long> &numbers)
{
    std::vector<GuessedSizeGroup> groups;
    for (long long number : numbers) {
        const CustomLayoutPtr record = list.find(number);
        if (!record || !record->layout || !record->layout->canvasSize)
            continue;
        const CanvasSize &size = *record->layout->canvasSize;
        const Aspect aspect = aspectOfSize(size.width, size.height);
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const GuessedSizeGroup &g) { return g.aspect == aspect; });
        if (group == groups.end()) {
            // The group keeps the size of its first layout; later members add only their number.
            GuessedSizeGroup made{aspect, size, {}, {}};
            for (int row = 0; row < REFERENCE_RESOLUTION_COUNT; ++row) {
                const ReferenceResolution &r = VIDEO_CANVAS_SIZE[static_cast<std::size_t>(row)];
                if (Aspect{r.aspectH, r.aspectV} == aspect)
                    made.rows.push_back(row);
            }
            groups.push_back(std::move(made));
            // push_back may move the groups, so the iterator is taken again.
            group = groups.end() - 1;
        }
        group->numbers.push_back(number);
    }
    return groups;
}

CustomLayoutList withCanvasSize(CustomLayoutList list, const std::vector<long long> &numbers, long long width,
                                long long height)
{
    for (long long number : numbers) {
        const CustomLayoutPtr record = list.find(number);
        if (!record || !record->layout || !record->layout->canvasSize)
            continue;
        // The edit goes into a copy of the record, which then takes its place in the list.
        auto changed = std::make_shared<CustomLayout>(*record);
        changed->layout->canvasSize->width = width;
        changed->layout->canvasSize->height = height;
        list.set(number, std::move(changed));
    }
    return list;
}

std::optional<std::pair<long long, long long>> parseCanvasSize(std::string_view text)
{
    constexpr long long LARGEST = 99999;
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<long long> {
        // from_chars would accept a minus sign or leading zeros; the first-digit test refuses "-5"
        // and "0800".
        if (part.empty() || part.size() > 5 || part.front() < '1' || part.front() > '9')
            return std::nullopt;
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Stopping short of the end refuses "12a", and also "1x2x3", whose second part is "2x3".
        if (error != std::errc() || end != part.data() + part.size() || value < 1 || value > LARGEST)
            return std::nullopt;
        return value;
    };
    const auto width = number(text.substr(0, x));
    const auto height = number(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return std::make_pair(*width, *height);
}

} // namespace kiv::core
