// The custom layout editor's window layer list: one row per window in layer order, each row tagged
// with its window's tag ("w0", "w1", ...).
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace kiv::views {

class WindowLayerTree : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int COLUMN_COUNT = 4;
    static constexpr int VISIBLE_ROWS = 19;

    explicit WindowLayerTree(QWidget *parent = nullptr);

    // Appends a row carrying `tag` with the four column values.
    void appendRow(const QString &tag, const QStringList &values);
    // Replaces the values of every row tagged `tag`.
    void setRowValues(const QString &tag, const QStringList &values);
    // Makes the rows tagged `tag` the selection (an unknown tag clears it).
    void selectRows(const QString &tag);
    // Selects the rows of `tag` as well, keeping the rows already selected.
    void addRowsToSelection(const QString &tag);
    void deleteRows(const QString &tag);
    void clearRows() { clear(); }

    QString rowTag(int row) const;
    QStringList rowValues(int row) const;
    int rowCount() const { return topLevelItemCount(); }
    // Row numbers of the selected rows, ascending.
    QList<int> selectedRows() const;

    // How many rows the list asks room for (its size hint); the owner sets it after resizes.
    void setVisibleRows(int rows);
    int visibleRows() const { return m_visibleRows; }
    QSize sizeHint() const override;

signals:
    // A double click of the left button on row `row`, or Return / Enter on the selected row: the
    // user asks to edit that row's window.
    void rowOpened(int row);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QTreeWidgetItem *> rowsWithTag(const QString &tag) const;

    int m_visibleRows = VISIBLE_ROWS;
};

} // namespace kiv::views
