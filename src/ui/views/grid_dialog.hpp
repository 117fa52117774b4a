// GridDialog: rows, columns, an outer margin and an inner gap for the grid generator; it tells why a
// grid cannot be made and hands every grid it can make to a live preview on the canvas.
#pragma once

#include "core/custom_layout.hpp"
#include "core/window_grid.hpp"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;

namespace kiv::views {

class GridDialog : public QDialog {
    Q_OBJECT
public:
    // `reference` is the monitor the pixels count on; `windowsNow` how many windows the grid
    // replaces.
    GridDialog(const core::CanvasSize &reference, int windowsNow, QWidget *parent = nullptr);

    core::GridRequest request() const;
    // The windows of the present numbers (empty when they make no grid).
    const core::GridOutcome &outcome() const { return m_outcome; }

    QSpinBox *rowsBox() const { return m_rows; }
    QSpinBox *columnsBox() const { return m_columns; }
    QSpinBox *marginBox() const { return m_margin; }
    QSpinBox *gapBox() const { return m_gap; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *placeButton() const { return m_place; }

signals:
    // The grid the numbers now make, to preview; empty when they make none.
    void previewChanged(const std::vector<kiv::core::WindowRatio> &windows);

private:
    void update();

    core::CanvasSize m_reference;
    int m_windowsNow = 0;
    QSpinBox *m_rows = nullptr;
    QSpinBox *m_columns = nullptr;
    QSpinBox *m_margin = nullptr;
    QSpinBox *m_gap = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_place = nullptr;
    core::GridOutcome m_outcome;
};

} // namespace kiv::views
