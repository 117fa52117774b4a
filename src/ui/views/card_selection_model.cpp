// The card list's selection model, kept with the collection document's selection.
#include "ui/views/card_selection_model.hpp"

#include "editing/collection_document.hpp"
#include "ui/views/card_list_model.hpp"

#include <QScopedValueRollback>

#include <algorithm>

namespace kiv::views {

CardSelectionModel::CardSelectionModel(CardListModel &model, editing::CollectionDocument &document, QObject *parent)
    : QItemSelectionModel(&model, parent), m_cards(model), m_document(document)
{
    connect(&document, &editing::CollectionDocument::selectionChanged, this, &CardSelectionModel::showDocumentSelection);
    // A reset of the model clears a selection model; the document's selection comes back after it.
    connect(&model, &QAbstractItemModel::modelReset, this, &CardSelectionModel::showDocumentSelection);
    connect(this, &QItemSelectionModel::selectionChanged, this, &CardSelectionModel::takeViewSelection);
    showDocumentSelection();
}

const std::vector<long long> &CardSelectionModel::selectedCards() const
{
    return m_document.selection();
}

void CardSelectionModel::selectCards(std::vector<long long> cards)
{
    m_document.select(std::move(cards));
}

void CardSelectionModel::showDocumentSelection()
{
    const QScopedValueRollback<bool> following(m_following, true);
    QItemSelection shown;
    QModelIndex last;
    for (long long card : m_document.selection()) {
        // A new layout's blank card is no row of the list.
        const QModelIndex index = m_cards.indexOfCard(card);
        if (!index.isValid())
            continue;
        shown.select(index, index);
        last = index;
    }
    select(shown, QItemSelectionModel::ClearAndSelect);
    setCurrentIndex(last, QItemSelectionModel::NoUpdate);
}

void CardSelectionModel::takeViewSelection()
{
    if (m_following)
        return;
    // Changed through the item API (a screen reader, an item view): cards still selected keep
    // their order, new ones follow in list order.
    std::vector<long long> rows;
    for (const QModelIndex &index : selectedRows())
        rows.push_back(index.row() + 1);
    std::sort(rows.begin(), rows.end());
    std::vector<long long> cards;
    for (long long card : m_document.selection())
        if (std::binary_search(rows.begin(), rows.end(), card))
            cards.push_back(card);
    for (long long card : rows)
        if (std::find(cards.begin(), cards.end(), card) == cards.end())
            cards.push_back(card);
    m_document.select(std::move(cards));
}

} // namespace kiv::views
