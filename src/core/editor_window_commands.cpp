// Trash, Up and Down on a window list.
#include "core/editor_window_commands.hpp"

#include <algorithm>
#include <utility>

namespace kiv::core {

// Edits a window list in two ways: removal builds a new list and leaves its input alone, while a
// layer swap changes the caller's list in place. Both return nullopt when nothing can be done.
std::optional<WindowList> withoutWindows(const WindowList &windows, const WindowSelection &selection)
{
    const WindowSelection chosen = validSelection(windows, selection);
    if (chosen.empty())
        return std::nullopt;
    WindowList kept;
    for (std::size_t k = 0; k < windows.size(); ++k)
        if (std::find(chosen.begin(), chosen.end(), int(k)) == chosen.end())
            kept.push_back(windows[k]);
    return kept;
}

std::optional<LayerSwap> swapWindowLayer(WindowList &windows, int index, LayerMove mode)
{
    const int count = int(windows.size());
    // Index 0 is the top: Up from 2 gives 1, and Up from 0 gives -1, refused below.
    const int other = mode == LayerMove::Up ? index - 1 : index + 1;
    if (index < 0 || index >= count || other < 0 || other >= count)
        return std::nullopt;
    std::swap(windows[std::size_t(index)], windows[std::size_t(other)]);
    return LayerSwap{index, other};
}

} // namespace kiv::core
