// Comparing layout contents.
#include "editing/layout_content.hpp"

namespace kiv::editing {

// Windows are compared by position, so the same rectangles in another layer order do not look the
// same. The count is checked first, which keeps the indexing below in range.
bool looksSame(const LayoutContent &a, const LayoutContent &b)
{
    if (a.referenceSize.width != b.referenceSize.width || a.referenceSize.height != b.referenceSize.height
        || a.windows.size() != b.windows.size())
        return false;
    for (std::size_t k = 0; k < a.windows.size(); ++k)
        if (!a.windows[k].sameRect(b.windows[k]) || a.windows[k].label != b.windows[k].label)
            return false;
    return true;
}

LayoutChange changeBetween(const LayoutContent &before, const LayoutContent &after)
{
    LayoutChange change;
    change.referenceSize = before.referenceSize.width != after.referenceSize.width
                           || before.referenceSize.height != after.referenceSize.height;
    change.windowCount = before.windows.size() != after.windows.size();
    // With different counts the indices no longer pair up, so the list stays empty and
    // touchesEverything() speaks for it. Relabelling the second of three windows gives {1}.
    if (!change.windowCount)
        for (std::size_t k = 0; k < after.windows.size(); ++k)
            if (!before.windows[k].sameRect(after.windows[k]) || before.windows[k].label != after.windows[k].label)
                change.windows.push_back(int(k));
    return change;
}

} // namespace kiv::editing
