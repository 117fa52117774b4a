// The question before a collection with check errors is saved.
#pragma once

#include "core/custom_layout.hpp"
#include "core/source_aspect.hpp"

namespace kiv::ui {
class ScreenLayout;
}

namespace kiv::app {

// True to go on with the save: the collection has no check errors, or the user answered Yes
// ("Save anyway") to the one question; false for No (Cancel) or a closed box.
bool confirmSaveWithErrors(ui::ScreenLayout *screen, const core::CustomLayoutList &layouts,
                           core::SourceAspect aspect);

} // namespace kiv::app
