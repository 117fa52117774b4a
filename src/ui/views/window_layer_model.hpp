// The windows of a layout document as rows of the layer list: number, size, aspect and
// coordinates, in layer order (row k is window k).
#pragma once

#include <QAbstractTableModel>

namespace kiv::editing {
class LayoutDocument;
struct LayoutChange;
} // namespace kiv::editing

namespace kiv::views {

class WindowLayerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int COLUMN_COUNT = 4;

    explicit WindowLayerModel(const editing::LayoutDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void onDocumentChanged(const editing::LayoutChange &change);

    const editing::LayoutDocument &m_document;
    int m_rows = 0;
};

} // namespace kiv::views
