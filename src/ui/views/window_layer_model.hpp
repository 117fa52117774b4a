// The windows of a layout document as rows of the layer list: number, size, aspect, coordinates
// and label, in layer order (row k is window k). The label cell is edited in place; the model
// never changes the document, it asks for the edit (labelEdited) or says why not (labelRefused).
#pragma once

#include <QAbstractTableModel>
#include <QTimer>

namespace kiv::editing {
class LayoutDocument;
struct LayoutChange;
} // namespace kiv::editing

namespace kiv::views {

class WindowLayerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int COLUMN_COUNT = 5;
    static constexpr int LABEL_COLUMN = 4;
    // The aspect column marks a window more than 1 % off the source aspect in this colour, and
    // its tooltip says how the receiver shows it.
    static constexpr int ASPECT_COLUMN = 2;
    static constexpr unsigned OFF_ASPECT_COLOUR = 0xC00000;

    explicit WindowLayerModel(const editing::LayoutDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A label typed in row `row` that may be stored (trimmed of nothing: the user's text as typed).
    void labelEdited(int row, const QString &label);
    // A typed label that cannot be stored, and why.
    void labelRefused(int row, const QString &reason);

private:
    QVariant aspectMark(int row, int role) const;
    void onDocumentChanged(const editing::LayoutChange &change);
    void tellChangedRows();

    const editing::LayoutDocument &m_document;
    bool m_documentGone = false;
    int m_rows = 0;
    // Rows whose texts changed since the view was last told; a drag tells it once per event-loop
    // turn, not once per step (the texts themselves are always read from the document).
    int m_firstChanged = -1;
    int m_lastChanged = -1;
    QTimer m_tellTimer;
};

} // namespace kiv::views
