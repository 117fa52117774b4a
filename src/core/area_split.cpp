// Area split arithmetic and the dimension tables.
#include "core/area_split.hpp"

#include "core/rounding.hpp"

namespace kiv::core {

// Splits an area's pixels among its named children and holds the pixel tables for the two size
// modes. setStructure first takes out the ABSOLUTE sizes, then shares the rest by fraction, and
// finally hands over what rounding left. The other functions turn a stored mode into a SizeMode,
// which selects one of the tables.
std::vector<std::pair<std::string, int>> setStructure(const AreaLayout &layout, int parentWidth,
                                                       int parentHeight)
{
    std::vector<std::pair<std::string, int>> sizes;
    // Indexes stay valid while sizes grows; pointers into it would not.
    std::vector<std::pair<std::size_t, double>> relatives; // index into sizes, fraction
    long long absoluteTotal = 0;
    for (const auto &name : layout.structure) {
        auto it = layout.areaSize.find(name);
        if (it == layout.areaSize.end())
            continue;
        if (it->second.kind == ABSOLUTE) {
            const int px = static_cast<int>(truncate(it->second.value));
            sizes.emplace_back(name, px);
            absoluteTotal += px;
        } else {
            relatives.emplace_back(sizes.size(), it->second.value);
            sizes.emplace_back(name, 0);
        }
    }
    // Without this return, sizes.size() - 1 below would wrap around.
    if (sizes.empty())
        return sizes;

    const double space =
        static_cast<double>((layout.orientation == VERTICAL ? parentHeight : parentWidth) - absoluteTotal);
    double remainder = space;
    for (const auto &[index, fraction] : relatives) {
        // The remainder is reduced by the one-decimal share, not by the truncated size.
        const double share = roundHalfEven(space * fraction, 1);
        sizes[index].second = static_cast<int>(truncate(share));
        remainder -= share;
    }
    // Fractions 0.333 and 0.333 of 100 give 33 and 33 with 33.4 left, so the last becomes 66. With
    // no RELATIVE child the last ABSOLUTE one grows: 100 and 150 in 300 become 100 and 200.
    if (remainder > 0) {
        const std::size_t last = relatives.empty() ? sizes.size() - 1 : relatives.back().first;
        sizes[last].second = static_cast<int>(truncate(sizes[last].second + remainder));
    }
    return sizes;
}

SizeMode normalizeSizeMode(const std::string &mode)
{
    return mode == MAGNIFY_SIZE ? SizeMode::Magnify : SizeMode::Standard;
}

SizeMode normalizeSizeMode(long long mode)
{
    return mode == 1 ? SizeMode::Magnify : SizeMode::Standard;
}

const char *sizeModeName(SizeMode mode)
{
    return mode == SizeMode::Magnify ? MAGNIFY_SIZE : STANDARD_SIZE;
}

const ScreenDimensions &screenDimensions(SizeMode mode)
{
    // Values are matched to the struct's fields by position, so a new field needs its value at the
    // same place in both tables.
    static const ScreenDimensions standard{8,  48, 32, 80, 48, 32, 48, 60, 40, 160, 18,
                                           11, 14, 20, 22, 32, 20, 40, 36.0, 22, 11};
    static const ScreenDimensions magnify{5,  32, 48, 42, 58, 32, 58, 60, 60, 200, 18,
                                          11, 14, 20, 22, 42, 28, 40, 50.5, 30, 14};
    return mode == SizeMode::Magnify ? magnify : standard;
}

} // namespace kiv::core
