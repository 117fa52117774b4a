// Print: the hand-over sheet of the layouts the card list shows, in the print preview.
#pragma once

namespace kiv::app {

class MainWindow;

// Opens the print preview over the main window and returns when it is closed. The pages follow
// the division filter in force; the header names the edit-data file last saved or loaded.
void printLayouts(MainWindow &tool);

} // namespace kiv::app
