// What a screen reader finds in the card list: the card canvas as a list whose items are the
// cards of the card model, each named for its number, name, canvas size and window count.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace kiv::views {

class CardListModel;
class CardSelectionModel;

// Binds a card canvas to its model for the accessibility tree; a child of the canvas. The canvas's
// interface comes from a factory installed once by the first binding.
class CardListAccessibility : public QObject {
    Q_OBJECT
public:
    // `cardRect` gives a row's card body in the canvas widget's coordinates.
    CardListAccessibility(QWidget *canvas, CardListModel &model, CardSelectionModel &selection,
                          std::function<QRect(int row)> cardRect);
    ~CardListAccessibility() override;

    QWidget *canvas() const;
    CardListModel &model() const { return m_model; }
    CardSelectionModel &selection() const { return m_selection; }
    QRect cardRect(int row) const { return m_cardRect(row); }
    // The interface of row `row`'s card, made once and kept until the list changes.
    QAccessibleInterface *card(int row);

private:
    void forgetCards();

    CardListModel &m_model;
    CardSelectionModel &m_selection;
    std::function<QRect(int)> m_cardRect;
    std::vector<QAccessible::Id> m_cards; // by row; 0 where none was asked for yet
};

} // namespace kiv::views
