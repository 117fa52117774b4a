// The card list's keys and double-click: the canvas takes the keyboard focus (Tab reaches it),
// arrows, Home and End move the selection (Shift extends it) and scroll it into view, Enter and a
// double-click open the layout, Delete deletes it; the last two through the window's actions.
#pragma once

#include "core/card_navigation.hpp"
#include "ui/views/view_owner.hpp"

#include <QObject>

class QKeyEvent;

namespace kiv::app {

class MainWindow;

class CardListInput : public QObject {
    Q_OBJECT
public:
    explicit CardListInput(MainWindow &window);

    // The card the keys move from: the one last clicked or moved to.
    long long currentCard() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool key(const QKeyEvent &event);
    void move(core::CardKey key, bool extend);
    void trigger(views::CollectionCommand command);

    MainWindow &m_window;
    long long m_current = 0;
};

} // namespace kiv::app
