// The layout editor's window layer list: a view of the document's windows, one row per window in
// layer order, whose selection is the document's.
#pragma once

#include <QList>
#include <QStringList>
#include <QTreeView>

namespace kiv::editing {
class LayoutDocument;
}

namespace kiv::views {

class WindowLayerModel;

class WindowLayerTree : public QTreeView {
    Q_OBJECT

public:
    static constexpr int COLUMN_COUNT = 5;
    static constexpr int LABEL_COLUMN = 4;
    static constexpr int VISIBLE_ROWS = 19;

    explicit WindowLayerTree(QWidget *parent = nullptr);

    // Lists the windows of `document` (which must outlive the list).
    void setDocument(const editing::LayoutDocument &document);

    int rowCount() const;
    // The four number columns' texts of row `row` (not its label).
    QStringList rowValues(int row) const;
    // Where row `row` is drawn, in viewport coordinates.
    QRect rowRect(int row) const;
    // Row numbers of the selected rows, ascending.
    QList<int> selectedRows() const;
    // Makes exactly `rows` the selection without telling anyone: the document is where it came from.
    void showSelection(const QList<int> &rows);
    // Opens the label cell of row `row` for typing.
    void editLabel(int row);

    // How many rows the list asks room for (its size hint); the owner sets it after resizes.
    void setVisibleRows(int rows);
    int visibleRows() const { return m_visibleRows; }
    QSize sizeHint() const override;

signals:
    // The user changed the selected rows (a click, a key).
    void rowsChosen();
    // A double click of the left button on row `row`, or Return / Enter on the selected row: the
    // user asks to edit that row's window.
    void rowOpened(int row);
    // A label typed in place that may be stored; or refused, with the reason.
    void labelEdited(int row, const QString &label);
    void labelRefused(int row, const QString &reason);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyColumnWidths();

    WindowLayerModel *m_model = nullptr;
    int m_visibleRows = VISIBLE_ROWS;
    bool m_showing = false;
};

} // namespace kiv::views
