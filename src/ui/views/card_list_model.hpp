// The card list as an item model: one row per listed layout of the collection document, in card
// order, with what a card shows (number, name, canvas size, window count, check findings) as roles.
#pragma once

#include "core/layout_checks.hpp"
#include "core/source_aspect.hpp"

#include <QAbstractListModel>

#include <vector>

namespace kiv::editing {
class CollectionDocument;
}

namespace kiv::views {

class CardListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        CardNumberRole = Qt::UserRole + 1, // the card's place in the list, from 1
        LayoutNumberRole,                  // the number the layout is stored under
        NameRole,
        TitleRole, // what the user calls the layout; empty where none was given
        CanvasSizeRole, // QSize, the size the card's monitor is drawn in
        WindowCountRole,
        ErrorCountRole,
        WarningCountRole,
        NoteCountRole,
    };

    CardListModel(const editing::CollectionDocument &document, core::SourceAspect aspect, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The findings of the layout in `row` (duplicates are found across the whole collection).
    const std::vector<core::LayoutFinding> &findings(int row) const;
    // The findings count against the source aspect: another aspect, other findings.
    void setSourceAspect(core::SourceAspect aspect);
    core::SourceAspect sourceAspect() const { return m_aspect; }
    // The row of card number `card`, or an invalid index.
    QModelIndex indexOfCard(long long card) const;

private:
    void reset();
    void check();

    const editing::CollectionDocument &m_document;
    core::SourceAspect m_aspect;
    std::vector<std::vector<core::LayoutFinding>> m_findings; // by row
};

} // namespace kiv::views
