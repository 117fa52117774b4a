// The card list's one selection: a QItemSelectionModel over the card model that keeps the
// collection document's selection. The document keeps the order the cards were picked in
// (commands act on the first, Shift extends from the last); this model shows it to item views and
// to assistive technology, and every change from a view comes back to the document.
#pragma once

#include <QItemSelectionModel>

#include <vector>

namespace kiv::editing {
class CollectionDocument;
}

namespace kiv::views {

class CardListModel;

class CardSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    CardSelectionModel(CardListModel &model, editing::CollectionDocument &document, QObject *parent = nullptr);

    // Selects card numbers in the order given (a click, a key, a double-click).
    void selectCards(std::vector<long long> cards);
    // The selected card numbers in the document's order.
    const std::vector<long long> &selectedCards() const;

private:
    void showDocumentSelection();
    void takeViewSelection();

    CardListModel &m_cards;
    editing::CollectionDocument &m_document;
    bool m_following = false;
};

} // namespace kiv::views
