// The editor's checks of the open layout: a button in the display-options strip that counts the
// errors and warnings, and the panel it opens over the canvas' lower right corner, which lists
// every finding (updated as the layout is edited, at most ten times a second while a drag goes
// on; a click selects the finding's windows) and offers Fit to Aspect.
#pragma once

#include "core/layout_checks.hpp"

#include <QFrame>
#include <QTimer>

#include <vector>

class QAction;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace kiv::editing {
class LayoutDocument;
}

namespace kiv::views {

class CustomLayoutEditorCanvas;
class SourceAspectSetting;

class LayoutChecksPanel : public QFrame {
    Q_OBJECT

public:
    // The toggle goes on `toggleHost` (right-aligned), the panel on `panelHost` (lower right);
    // both follow their host's size. `fit` is the Fit to Aspect action the panel's button shows.
    LayoutChecksPanel(CustomLayoutEditorCanvas &editor, SourceAspectSetting &setting, QAction *fit,
                      QWidget *toggleHost, QWidget *panelHost);

    // The toggle sits centred in the host's top strip `height` pixels high (the canvas's button
    // strip) rather than in the whole host.
    void setToggleStrip(int height);
    QToolButton *toggle() const { return m_toggle; }
    QListWidget *list() const { return m_list; }
    const std::vector<core::LayoutFinding> &findings() const { return m_findings; }
    // Checks the layout now (after window edits the panel otherwise does it within 100 ms).
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRefresh();
    void place();
    void onItemClicked(QListWidgetItem *item);

    CustomLayoutEditorCanvas &m_editor;
    SourceAspectSetting &m_setting;
    QAction *m_fit;
    QWidget *m_toggleHost;
    int m_toggleStrip = 0; // the toggle sits in the host's top strip this high (0: the whole host)
    QToolButton *m_toggle;
    QListWidget *m_list;
    QTimer m_refreshTimer;
    std::vector<core::LayoutFinding> m_findings;
    bool m_checked = false;
};

} // namespace kiv::views
