// Row placement with measured overflow.
#include "core/control_row.hpp"

namespace kiv::core {

std::vector<int> placeRow(std::span<const RowControl> row)
{
    std::vector<int> xs;
    xs.reserve(row.size());
    int shift = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        int x = row[i].x + shift;
        if (i > 0) {
            const int end = xs.back() + row[i - 1].width;
            if (end > x) {
                shift += end - x;
                x = end;
            }
        }
        xs.push_back(x);
    }
    return xs;
}

} // namespace kiv::core
