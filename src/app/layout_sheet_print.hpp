// "CSLayoutPrint": the hand-over sheet of the layouts the card list shows, in the print preview.
#pragma once

namespace kiv::app {

class KIV_MV_CUSTOM_LAYOUT_TOOL;

// Opens the print preview over the main window and returns when it is closed. The pages follow
// the division filter in force; the header names the edit-data file last saved or loaded.
void printLayouts(KIV_MV_CUSTOM_LAYOUT_TOOL &tool);

} // namespace kiv::app
