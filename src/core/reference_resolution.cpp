// Look-ups in the reference resolution table.
#include "core/reference_resolution.hpp"

namespace kiv::core {

std::optional<int> referenceRowForSize(long long width, long long height)
{
    for (int row = 0; row < REFERENCE_RESOLUTION_COUNT; ++row) {
        const auto &r = VIDEO_CANVAS_SIZE[static_cast<std::size_t>(row)];
        if (r.width == width && r.height == height)
            return row;
    }
    return std::nullopt;
}

std::optional<int> referenceRowForKey(std::string_view key)
{
    for (int row = 0; row < REFERENCE_RESOLUTION_COUNT; ++row)
        if (VIDEO_CANVAS_SIZE[static_cast<std::size_t>(row)].key == key)
            return row;
    return std::nullopt;
}

} // namespace kiv::core
