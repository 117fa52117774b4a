// The layout editor's display options below the canvas: grid lines on or off, division guide lines
// on or off, and the guides' horizontal and vertical divisions. View settings, not edits.
#pragma once

#include <QObject>

class QWidget;

namespace kiv::views {

class CustomLayoutEditor;

class DisplayOptionsBar : public QObject {
    Q_OBJECT

public:
    // Builds the bar in `area` with the editor's widget makers; its widgets join the editor's
    // widget table ("GuideFrame", "ButtonCheckGridLine", "ComboGridLineH", ...).
    DisplayOptionsBar(CustomLayoutEditor &editor, QWidget *area);

    void toggleGrid();
    void toggleGuides();
    // The divisions the two boxes show become the guides'.
    void takeDivisions();
    // The check buttons and the boxes show the canvas's present options.
    void showOptions();
    // Places the controls at their written x, or packed into `width` where that is too narrow
    // (0: no limit).
    void placeRow(int width);

private:

    CustomLayoutEditor &m_editor;
};

} // namespace kiv::views
