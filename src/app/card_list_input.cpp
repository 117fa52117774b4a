// Keys and double-clicks on the card list.
#include "app/card_list_input.hpp"

#include "app/layout_list_view.hpp"
#include "app/main_window.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_selection_model.hpp"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kiv::app {

CardListInput::CardListInput(MainWindow &window) : QObject(&window), m_window(window)
{
    ui::TaggedCanvas *canvas = m_window.cardCanvas();
    canvas->setClickFocusShown(true); // a frame shows where the keys go
    canvas->setFocusPolicy(Qt::StrongFocus);
    canvas->installEventFilter(this);
    canvas->viewport()->installEventFilter(this);
}

bool CardListInput::eventFilter(QObject *watched, QEvent *event)
{
    // While the window is taken down the card list may already be gone.
    ui::TaggedCanvas *canvas = m_window.cardList() ? m_window.cardCanvas() : nullptr;
    if (!canvas || m_window.editorShown())
        return QObject::eventFilter(watched, event);
    if (watched == canvas && event->type() == QEvent::KeyPress)
        return key(*static_cast<QKeyEvent *>(event));
    if (watched == canvas->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The keys go on from the card clicked last (the click itself selects it).
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                m_current = m_window.cardList()->cardAt(mouse->position()).value_or(0);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const auto card = m_window.cardList()->cardAt(mouse->position());
            if (mouse->button() == Qt::LeftButton && card && mouse->modifiers() == Qt::NoModifier &&
                m_window.cardList()->onCaption(*card, mouse->position())) {
                // A double-click on the caption names the layout.
                m_current = *card;
                m_window.editTitle(*card);
                return true;
            }
            if (mouse->button() == Qt::LeftButton && card && mouse->modifiers() == Qt::NoModifier) {
                // The press before it has selected the card alone already; opening it as the Edit
                // button does opens the first selected card, so make sure it is this one.
                m_current = *card;
                m_window.cardSelection()->selectCards({*card});
                trigger(views::CollectionCommand::EditLayout);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool CardListInput::key(const QKeyEvent &event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        move(core::CardKey::Left, shift);
        return true;
    case Qt::Key_Right:
        move(core::CardKey::Right, shift);
        return true;
    case Qt::Key_Up:
        move(core::CardKey::Up, shift);
        return true;
    case Qt::Key_Down:
        move(core::CardKey::Down, shift);
        return true;
    case Qt::Key_Home:
        move(core::CardKey::Home, shift);
        return true;
    case Qt::Key_End:
        move(core::CardKey::End, shift);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        trigger(views::CollectionCommand::EditLayout);
        return true;
    case Qt::Key_Delete:
        trigger(views::CollectionCommand::DeleteLayout);
        return true;
    case Qt::Key_F2:
        // Names the card the keys are on (or the first selected one).
        if (const long long card = m_current > 0 ? m_current : m_window.collectionDocument().selection().empty()
                                                                      ? 0
                                                                      : m_window.collectionDocument().selection().front())
            m_window.editTitle(card);
        return true;
    default:
        return false;
    }
}

void CardListInput::move(core::CardKey key, bool extend)
{
    editing::CollectionDocument &document = m_window.collectionDocument();
    const auto count = static_cast<long long>(document.listed().size());
    const core::CardCursor next =
        core::moveCardCursor({document.selection(), m_current}, key, extend, count, m_window.cardList()->columns());
    if (next.current == 0)
        return;
    m_current = next.current;
    m_window.cardSelection()->selectCards(next.selection);
    m_window.cardList()->scrollToCard(next.current);
}

void CardListInput::trigger(views::CollectionCommand command)
{
    QAction *action = m_window.collectionAction(command);
    if (action && action->isEnabled())
        action->trigger();
}

} // namespace kiv::app
