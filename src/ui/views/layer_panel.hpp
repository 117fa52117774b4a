// The layout editor's side panel: the "Window Layer" title, New and Trash, the window layer list and
// the Up / Down row. It turns the list's rows into the document's selection and a row's double
// click into typed numbers; the buttons trigger the editor's actions.
#pragma once

#include <QObject>

class QWidget;

namespace kiv::views {

class CustomLayoutEditor;
class WindowLayerTree;

class LayerPanel : public QObject {
    Q_OBJECT

public:
    // Builds the panel in `area` with the editor's widget makers; its widgets join the editor's
    // widget table ("ParamFrame", "TreeviewWindowLayer", "ButtonUp", ...).
    LayerPanel(CustomLayoutEditor &editor, QWidget *area);

    WindowLayerTree *tree() const { return m_tree; }
    // Lays out the Up / Down row by the measured width of its label.
    void placeReplaceRow();
    // Rows chosen in the list select their windows (row k lists window k).
    void chooseRows();
    // Row `row` opened: the window's numbers typed in pixels, one step.
    void openRow(int row);
    // A label typed in row `row`'s cell: one step of the layout's history.
    void setLabel(int row, const QString &label);

private:
    CustomLayoutEditor &m_editor;
    WindowLayerTree *m_tree = nullptr;
};

} // namespace kiv::views
