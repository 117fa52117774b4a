// The card list's commands as actions of the main window: text, tooltip, key and enabled state,
// shared by the buttons that trigger them and the keys.
#pragma once

#include "ui/views/view_owner.hpp"

#include <QObject>

#include <array>

class QAbstractButton;
class QAction;
class QWidget;

namespace kiv::views {

class CollectionActions : public QObject {
    Q_OBJECT

public:
    // The actions are added to `window`, so that their keys work wherever it has the focus.
    explicit CollectionActions(QWidget *window);

    QAction *action(CollectionCommand command) const { return m_actions[std::size_t(command)]; }
    // The card list's commands are for the card list: off while the editor is shown.
    void setEnabled(bool enabled);

signals:
    void triggered(kiv::views::CollectionCommand command);

private:
    static constexpr std::size_t COUNT = std::size_t(CollectionCommand::SaveAs) + 1;
    std::array<QAction *, COUNT> m_actions{};
};

// Makes `button` trigger `action` and follow its enabled state.
void bindButton(QAbstractButton *button, QAction *action);

} // namespace kiv::views
