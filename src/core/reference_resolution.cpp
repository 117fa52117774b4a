// Look-ups in the reference resolution table.
#include "core/reference_resolution.hpp"

#include <charconv>
#include <cstdio>
#include <numeric>

namespace kiv::core {

// The parameters are long long, so a size beyond int is compared as it is and simply finds no row.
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

std::string sizeKey(long long width, long long height)
{
    return std::to_string(width) + 'x' + std::to_string(height);
}

std::string aspectText(long long width, long long height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Dividing by the greatest common divisor gives the reduced pair: 1920 x 1080 has 120, hence
    // "16:9(1.78)". A 1280 x 800 size would read 8:5 here, while its table row says 16:10.
    const long long d = std::gcd(width, height);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f", static_cast<double>(width) / static_cast<double>(height));
    return std::to_string(width / d) + ':' + std::to_string(height / d) + '(' + ratio + ')';
}

// Accepts only what sizeKey writes for positive sizes. A table key such as "1920x1080(HD1080)"
// gives none, because text is left over after the second number.
std::optional<std::pair<long long, long long>> sizeFromKey(std::string_view key)
{
    const std::size_t x = key.find('x');
    // Both sides of the 'x' must hold at least one character, since the lambda below calls front()
    // on them.
    if (x == std::string_view::npos || x == 0 || x + 1 == key.size())
        return std::nullopt;
    auto number = [](std::string_view digits) -> std::optional<long long> {
        long long value = 0;
        const char *end = digits.data() + digits.size();
        // The first digit must be 1 to 9, which refuses zero, leading zeros and the minus sign
        // that from_chars would accept.
        if (digits.front() < '1' || digits.front() > '9')
            return std::nullopt;
        const auto [at, ec] = std::from_chars(digits.data(), end, value);
        // A number too large for long long sets ec, and a second 'x' or other trailing text leaves
        // `at` short of the end.
        if (ec != std::errc() || at != end)
            return std::nullopt;
        return value;
    };
    const auto w = number(key.substr(0, x));
    const auto h = number(key.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return std::pair{*w, *h};
}

} // namespace kiv::core
