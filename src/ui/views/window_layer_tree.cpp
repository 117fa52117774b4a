// The window layer list.
#include "ui/views/window_layer_tree.hpp"

#include "ui/views/window_layer_model.hpp"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "ui/framework/scroll_bars.hpp"

#include <algorithm>

namespace kiv::views {

namespace {

constexpr int COLUMN_WIDTHS[WindowLayerTree::COLUMN_COUNT] = {60, 80, 160, 160, 140};

} // namespace

WindowLayerTree::WindowLayerTree(QWidget *parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("TreeviewWindowLayer"));
    setAccessibleName(tr("Window Layer"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    // Several rows select several windows (Ctrl+click, Shift+click, Ctrl+A).
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The Label column lies past the panel's written width: it is scrolled to (F2 and a typed
    // label bring it into view), so the four number columns keep their places.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::giveReadableHandle(verticalScrollBar());
    // Fixed, left-aligned columns that keep their width when the list is resized.
    QHeaderView *head = header();
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    head->setSectionResizeMode(QHeaderView::Fixed);
    // The label cell is typed in place: F2 or a double click on it. A double click elsewhere on a
    // row opens the window's numbers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void WindowLayerTree::applyColumnWidths()
{
    // The written widths, or wider where a column's title needs it in the list's font.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header());
    const QFontMetrics fm(header()->font());
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const QString title = model() ? model()->headerData(c, Qt::Horizontal).toString() : QString();
        setColumnWidth(c, std::max(COLUMN_WIDTHS[c], fm.horizontalAdvance(title) + 2 * margin + 2));
    }
}

void WindowLayerTree::setDocument(const editing::LayoutDocument &document)
{
    WindowLayerModel *old = m_model;
    m_model = new WindowLayerModel(document, this);
    setModel(m_model);
    delete old;
    applyColumnWidths();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_showing)
            emit rowsChosen();
    });
    connect(m_model, &WindowLayerModel::labelEdited, this, &WindowLayerTree::labelEdited);
    connect(m_model, &WindowLayerModel::labelRefused, this, &WindowLayerTree::labelRefused);
}

void WindowLayerTree::editLabel(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex cell = m_model->index(row, LABEL_COLUMN);
    scrollTo(cell);
    // The current index moves to the cell without changing the selected rows.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    edit(cell);
}

int WindowLayerTree::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QStringList WindowLayerTree::rowValues(int row) const
{
    QStringList values;
    if (m_model && row >= 0 && row < m_model->rowCount())
        for (int c = 0; c < LABEL_COLUMN; ++c)
            values << m_model->index(row, c).data().toString();
    return values;
}

QRect WindowLayerTree::rowRect(int row) const
{
    return m_model ? visualRect(m_model->index(row, 0)) : QRect();
}

QList<int> WindowLayerTree::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void WindowLayerTree::showSelection(const QList<int> &rows)
{
    if (!m_model || !selectionModel())
        return;
    QItemSelection selection;
    for (int row : rows)
        if (row >= 0 && row < m_model->rowCount())
            selection.select(m_model->index(row, 0), m_model->index(row, COLUMN_COUNT - 1));
    if (selection == selectionModel()->selection())
        return;
    m_showing = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_showing = false;
}



void WindowLayerTree::setVisibleRows(int rows)
{
    m_visibleRows = std::max(1, rows);
    updateGeometry();
}

QSize WindowLayerTree::sizeHint() const
{
    int width = frameWidth() * 2 + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < LABEL_COLUMN; ++c)
        width += columnWidth(c);
    const int rowHeight = std::max(1, fontMetrics().height() + 4);
    const int height = frameWidth() * 2 + header()->sizeHint().height() + m_visibleRows * rowHeight;
    return {width, height};
}

void WindowLayerTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid()) {
        if (index.column() == LABEL_COLUMN)
            editLabel(index.row());
        else
            emit rowOpened(index.row());
    }
}

void WindowLayerTree::keyPressEvent(QKeyEvent *event)
{
    // Return in a label being typed comes here once the cell has taken it: it ends the typing,
    // it does not open the window's numbers.
    if (state() == EditingState) {
        QTreeView::keyPressEvent(event);
        return;
    }
    const bool open = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QList<int> rows = selectedRows();
    // F2, the usual key to rename, types the label of the first selected row.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && !rows.isEmpty()) {
        event->accept();
        editLabel(rows.front());
        return;
    }
    if (!open || rows.isEmpty()) {
        QTreeView::keyPressEvent(event);
        return;
    }
    event->accept();
    emit rowOpened(rows.front());
}

} // namespace kiv::views
