// Appending imported layouts.
#include "core/layout_import.hpp"

#include <algorithm>
#include <memory>

namespace kiv::core {

// Imports are all or nothing: the checks come first, then copies of the records are added to a
// copy of the collection, so the caller's list stays unchanged. The pointers in `imported` must
// not be null.
std::variant<CustomLayoutList, ImportRefused> appendImportedLayouts(const CustomLayoutList &current,
                                                                   const std::vector<CustomLayoutPtr> &imported)
{
    const auto present = static_cast<long long>(current.size());
    const auto count = static_cast<long long>(imported.size());
    // A collection already over the limit would give a negative room, so it is held at 0.
    const long long room = std::max(0LL, MV_CUSTOM_LAYOUT_LIMIT - present);
    if (count == 0)
        return ImportRefused{"the package holds no layout", room};
    if (count > room)
        return ImportRefused{"the package holds " + std::to_string(count) + " layouts but only " +
                                 std::to_string(room) + " fit under the limit of " +
                                 std::to_string(MV_CUSTOM_LAYOUT_LIMIT),
                             room};
    CustomLayoutList result = current;
    result.reserve(current.size() + imported.size());
    // Counting from the highest number, not the size, avoids collisions: after 1, 2, 7 come 8 and
    // 9.
    long long number = current.highestNumber();
    for (const CustomLayoutPtr &source : imported) {
        auto record = std::make_shared<CustomLayout>(*source);
        record->name = customLayoutName(++number);
        result.set(number, std::move(record));
    }
    return result;
}

} // namespace kiv::core
