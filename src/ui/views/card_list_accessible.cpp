// The card list's accessibility tree.
#include "ui/views/card_list_accessible.hpp"

#include "ui/views/card_list_model.hpp"
#include "ui/views/card_selection_model.hpp"

#include <QAccessibleWidget>
#include <QWidget>

namespace kiv::views {

namespace {

// One card: a list item of the canvas.
class CardAccessible : public QAccessibleInterface {
public:
    // Presents the canvas to assistive technology as a list whose items are the cards, although
    // cards are not widgets. Qt calls cardCanvasFactory() for an object, which finds the
    // CardListAccessibility child and builds the list interface around it. Card interfaces are
    // made on demand by CardListAccessibility::card(), registered with Qt and remembered by id per
    // row. Texts and states are read from the two models at each request, so only the row is
    // stored. A model reset discards the card interfaces, and pointers to them must not be kept
    // across it.
    CardAccessible(CardListAccessibility *binding, int row) : m_binding(binding), m_row(row) {}

    // Fails once the binding is destroyed or the model has shrunk below this row; text(), rect()
    // and state() check it before touching the model.
    bool isValid() const override { return m_binding && m_row < m_binding->model().rowCount(); }
    // No QObject stands behind a card, so Qt cannot find or clean up its interface through one;
    // card() and forgetCards() do that by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_binding ? m_binding->canvas()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_binding ? QAccessible::queryAccessibleInterface(m_binding->canvas()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QModelIndex index = m_binding->model().index(m_row);
        switch (t) {
        case QAccessible::Name:
            return index.data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description:
            return index.data(Qt::ToolTipRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The binding gives the rectangle in canvas coordinates, while accessibility clients
        // expect screen coordinates.
        const QRect local = m_binding->cardRect(m_row);
        return QRect(m_binding->canvas()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const QModelIndex index = m_binding->model().index(m_row);
        s.selected = m_binding->selection().isSelected(index);
        // Keyboard focus stays on the canvas widget, so a card counts as focused only if it is
        // current and the canvas has the focus.
        s.focused = m_binding->canvas()->hasFocus() && m_binding->selection().currentIndex() == index;
        return s;
    }

private:
    QPointer<CardListAccessibility> m_binding;
    int m_row;
};

// The canvas: a list of cards.
class CardCanvasAccessible : public QAccessibleWidget {
public:
    CardCanvasAccessible(QWidget *canvas, CardListAccessibility *binding)
        : QAccessibleWidget(canvas, QAccessible::List), m_binding(binding)
    {
    }

    int childCount() const override { return m_binding ? m_binding->model().rowCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return m_binding && index >= 0 && index < childCount() ? m_binding->card(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Comparing pointers works because card() returns the same interface for a row until the
        // cards are forgotten. The search creates interfaces for the rows it passes.
        for (int row = 0; row < childCount(); ++row)
            if (m_binding->card(row) == child)
                return row;
        return -1;
    }
    // x and y are screen coordinates, matching what rect() returns.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int row = 0; row < childCount(); ++row)
            if (QAccessibleInterface *card = m_binding->card(row); card->rect().contains(x, y))
                return card;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = m_binding ? m_binding->selection().currentIndex() : QModelIndex();
        return current.isValid() ? m_binding->card(current.row()) : nullptr;
    }

private:
    QPointer<CardListAccessibility> m_binding;
};

// Returning null tells Qt that this factory does not handle the object. The class name is ignored,
// as the binding child is what marks a card canvas.
QAccessibleInterface *cardCanvasFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Direct children only, or a window containing the canvas would be taken for the card list
    // itself.
    auto *binding = widget->findChild<CardListAccessibility *>(QString(), Qt::FindDirectChildrenOnly);
    return binding ? new CardCanvasAccessible(widget, binding) : nullptr;
}

} // namespace

CardListAccessibility::CardListAccessibility(QWidget *canvas, CardListModel &model, CardSelectionModel &selection,
                                             std::function<QRect(int row)> cardRect)
    : QObject(canvas), m_model(model), m_selection(selection), m_cardRect(std::move(cardRect))
{
    // Factories are global to the process, so the static installs this one once however many
    // bindings are created.
    static const bool installed = [] {
        QAccessible::installFactory(cardCanvasFactory);
        return true;
    }();
    (void)installed;
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        // Runs before the event and even with no client active: a client reacting to the reorder
        // must get new interfaces, not those of the old rows.
        forgetCards();
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this->canvas(), QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&event);
        }
    });
    connect(&selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (QAccessible::isActive() && current.isValid()) {
            // The event names the card rather than the canvas, because moving between cards does
            // not change the widget focus.
            QAccessibleEvent event(card(current.row()), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
}

CardListAccessibility::~CardListAccessibility()
{
    forgetCards();
}

QWidget *CardListAccessibility::canvas() const
{
    // The cast holds because the constructor makes the canvas the parent; the binding must not be
    // given another one.
    return static_cast<QWidget *>(parent());
}

QAccessibleInterface *CardListAccessibility::card(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return nullptr;
    // Grows before the reference below is taken, as resizing could invalidate it. An id of 0 marks
    // a row whose interface has not been made yet.
    if (m_cards.size() < std::size_t(m_model.rowCount()))
        m_cards.resize(std::size_t(m_model.rowCount()), 0);
    QAccessible::Id &id = m_cards[std::size_t(row)];
    // Registering hands the interface to Qt, which owns it until forgetCards() deletes it by id.
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new CardAccessible(this, row));
    return QAccessible::accessibleInterface(id);
}

void CardListAccessibility::forgetCards()
{
    for (QAccessible::Id id : m_cards)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    m_cards.clear();
}

} // namespace kiv::views
