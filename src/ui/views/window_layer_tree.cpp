// The window layer list.
#include "ui/views/window_layer_tree.hpp"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace kiv::views {

namespace {

constexpr int TAG_ROLE = Qt::UserRole + 1;
constexpr int COLUMN_WIDTHS[WindowLayerTree::COLUMN_COUNT] = {60, 80, 160, 160};

} // namespace

WindowLayerTree::WindowLayerTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeviewWindowLayer"));
    setColumnCount(COLUMN_COUNT);
    setHeaderLabels({QStringLiteral("Window"), QStringLiteral("Size"), QStringLiteral("Aspect ratio : Size ratio"),
                     QStringLiteral("Coordinate")});
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    // Several rows select several windows (Ctrl+click, Shift+click, Ctrl+A).
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fixed, left-aligned columns that keep their width when the list is resized.
    QHeaderView *head = header();
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        head->setSectionResizeMode(c, QHeaderView::Fixed);
        setColumnWidth(c, COLUMN_WIDTHS[c]);
    }
}

void WindowLayerTree::appendRow(const QString &tag, const QStringList &values)
{
    auto *item = new QTreeWidgetItem(values);
    item->setData(0, TAG_ROLE, tag);
    for (int c = 0; c < COLUMN_COUNT; ++c)
        item->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    addTopLevelItem(item);
}

void WindowLayerTree::setRowValues(const QString &tag, const QStringList &values)
{
    for (QTreeWidgetItem *item : rowsWithTag(tag))
        for (int c = 0; c < COLUMN_COUNT && c < values.size(); ++c)
            if (item->text(c) != values[c])
                item->setText(c, values[c]);
}

void WindowLayerTree::selectRows(const QString &tag)
{
    const auto rows = rowsWithTag(tag);
    const auto selected = selectedItems();
    if (rows == selected)
        return;
    clearSelection();
    for (QTreeWidgetItem *item : rows)
        item->setSelected(true);
}

void WindowLayerTree::addRowsToSelection(const QString &tag)
{
    for (QTreeWidgetItem *item : rowsWithTag(tag))
        item->setSelected(true);
}

void WindowLayerTree::deleteRows(const QString &tag)
{
    qDeleteAll(rowsWithTag(tag));
}

QString WindowLayerTree::rowTag(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->data(0, TAG_ROLE).toString() : QString();
}

QStringList WindowLayerTree::rowValues(int row) const
{
    QStringList values;
    if (const QTreeWidgetItem *item = topLevelItem(row))
        for (int c = 0; c < COLUMN_COUNT; ++c)
            values << item->text(c);
    return values;
}

QList<int> WindowLayerTree::selectedRows() const
{
    QList<int> rows;
    for (QTreeWidgetItem *item : selectedItems())
        rows << indexOfTopLevelItem(item);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void WindowLayerTree::setVisibleRows(int rows)
{
    m_visibleRows = std::max(1, rows);
    updateGeometry();
}

QSize WindowLayerTree::sizeHint() const
{
    int width = frameWidth() * 2 + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < COLUMN_COUNT; ++c)
        width += columnWidth(c);
    const int rowHeight = std::max(1, fontMetrics().height() + 4);
    const int height = frameWidth() * 2 + header()->sizeHint().height() + m_visibleRows * rowHeight;
    return {width, height};
}

void WindowLayerTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (QTreeWidgetItem *item = itemAt(event->position().toPoint()))
        emit rowOpened(indexOfTopLevelItem(item));
}

void WindowLayerTree::keyPressEvent(QKeyEvent *event)
{
    const bool open = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QList<int> rows = selectedRows();
    if (!open || rows.isEmpty()) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit rowOpened(rows.front());
}

QList<QTreeWidgetItem *> WindowLayerTree::rowsWithTag(const QString &tag) const
{
    QList<QTreeWidgetItem *> rows;
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem *item = topLevelItem(r);
        if (item->data(0, TAG_ROLE).toString() == tag)
            rows << item;
    }
    return rows;
}

} // namespace kiv::views
