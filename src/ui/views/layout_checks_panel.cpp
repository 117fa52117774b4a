// The editor's checks panel.
#include "ui/views/layout_checks_panel.hpp"

#include "editing/layout_document.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/finding_text.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kiv::views {

namespace {

// Checks the open layout and shows the result twice: as a list in a frame over the canvas, and as
// a summary on a checkable button that opens and closes that frame. Document edits and aspect
// changes both lead to refresh(), either at once or through a single-shot timer that gathers
// edits. refresh() compares the new findings with the stored ones, rebuilds list and button when
// they differ, and then calls place(). List items carry indices into m_findings, so the two are
// replaced in the same call; a click turns the index back into a window selection in the editor.
constexpr int PANEL_WIDTH = 520;
constexpr int PANEL_HEIGHT = 240;
constexpr int MARGIN = 10;
// The list item's role that holds the finding's index in m_findings.
constexpr int FINDING_ROLE = Qt::UserRole + 1;
// While windows are dragged or keys held the panel catches up this often: often enough to read,
// rare enough that a drag step does not pay for the list.
constexpr int REFRESH_INTERVAL_MS = 100;

// Notes, and values outside the cases, end at the information icon. Without a default label a
// compiler can warn when a new severity is not handled here.
QIcon severityIcon(core::FindingSeverity severity)
{
    QStyle *style = QApplication::style();
    switch (severity) {
    case core::FindingSeverity::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case core::FindingSeverity::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case core::FindingSeverity::Note:
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

} // namespace

// The frame is a child of panelHost and the button a child of toggleHost, so Qt deletes each with
// its host. The first refresh() has to wait until m_list and m_toggle exist, because it writes to
// both.
LayoutChecksPanel::LayoutChecksPanel(CustomLayoutEditorCanvas &editor, SourceAspectSetting &setting, QAction *fit,
                                     QWidget *toggleHost, QWidget *panelHost)
    : QFrame(panelHost), m_editor(editor), m_setting(setting), m_fit(fit), m_toggleHost(toggleHost)
{
    setObjectName(QStringLiteral("LayoutChecksPanel"));
    setFrameShape(QFrame::StyledPanel);
    // A child widget lets its parent show through unless it fills its own background, and this one
    // lies over the canvas.
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("Layout checks"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LayoutChecksList"));
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    layout->addWidget(m_list, 1);
    auto *fitButton = new QToolButton(this);
    // The button takes its text and enabled state from the action, so enabling or disabling m_fit
    // in refresh() changes this button too.
    fitButton->setDefaultAction(fit);
    fitButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(fitButton, 0, Qt::AlignRight);
    resize(PANEL_WIDTH, PANEL_HEIGHT);
    // An explicit hide() keeps the panel closed when its host is shown; from here on the toggle's
    // checked state decides.
    hide();

    m_toggle = new QToolButton(toggleHost);
    m_toggle->setObjectName(QStringLiteral("ButtonLayoutChecks"));
    m_toggle->setCheckable(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_toggle, &QToolButton::toggled, this, [this](bool on) {
        setVisible(on);
        if (on)
            raise();
    });
    connect(m_list, &QListWidget::itemClicked, this, &LayoutChecksPanel::onItemClicked);

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(REFRESH_INTERVAL_MS);
    connect(&m_refreshTimer, &QTimer::timeout, this, &LayoutChecksPanel::refresh);
    connect(&editor.document(), &editing::LayoutDocument::changed, this,
            [this](const editing::LayoutChange &change) {
                // Another layout or monitor shows at once; window edits are caught up with.
                if (change.touchesEverything())
                    refresh();
                else
                    scheduleRefresh();
            });
    // Clearing m_checked forces the list to be rebuilt even if the findings compare equal.
    connect(&setting, &SourceAspectSetting::changed, this, [this] {
        m_checked = false; // every text names the aspect
        refresh();
    });
    toggleHost->installEventFilter(this);
    panelHost->installEventFilter(this);
    refresh();
    // A child added to a host that is already visible stays hidden until it is shown itself.
    m_toggle->show();
}

// Watches without consuming: the hosts still get their resize events. A widget already has its new
// size when the event arrives, so place() can read it.
bool LayoutChecksPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_toggleHost || watched == parent()))
        place();
    return QFrame::eventFilter(watched, event);
}

// A height of 0 or less centres the toggle in the whole host again.
void LayoutChecksPanel::setToggleStrip(int height)
{
    m_toggleStrip = height;
    place();
}

void LayoutChecksPanel::place()
{
    // The text may have changed since the last call, so the button is sized before its width is
    // used to align it right.
    m_toggle->adjustSize();
    const int strip = m_toggleStrip > 0 ? m_toggleStrip : m_toggleHost->height();
    // A 120 x 24 button in a host 800 wide with a 40 pixel strip lands at x = 800 - 120 - 10 = 670
    // and y = (40 - 24) / 2 = 8.
    m_toggle->move(m_toggleHost->width() - m_toggle->width() - MARGIN, (strip - m_toggle->height()) / 2);
    const QWidget *host = parentWidget();
    // The panel shrinks with a small host. In a 400 x 600 host it becomes 380 x 240 at (10, 350).
    // A host under 20 pixels would give a negative size, which is clamped to 0 below.
    const int w = std::min(PANEL_WIDTH, host->width() - 2 * MARGIN);
    const int h = std::min(PANEL_HEIGHT, host->height() - 2 * MARGIN);
    setGeometry(host->width() - w - MARGIN, host->height() - h - MARGIN, std::max(w, 0), std::max(h, 0));
}

// Edits at 0, 30 and 90 ms share one refresh at about 100 ms.
void LayoutChecksPanel::scheduleRefresh()
{
    // Not restarted by each edit: a long drag still updates the panel as it goes.
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void LayoutChecksPanel::refresh()
{
    // A direct call already covers a waiting refresh, so the timer need not run the same check
    // again.
    m_refreshTimer.stop();
    const editing::LayoutDocument &document = m_editor.document();
    core::CustomLayout layout;
    layout.layout = core::LayoutData{document.referenceSize(), document.windows()};
    auto findings = core::checkLayout(document.layoutNumber().value_or(0), layout, m_setting.aspect());
    // Set before the early return, since the window count or the aspect can change while the
    // findings stay equal.
    m_fit->setEnabled(m_setting.value().has_value() && document.windowCount() > 0);
    // On the first run m_findings is empty, so a clean layout would compare equal and leave the
    // button without text; m_checked prevents that.
    if (m_checked && findings == m_findings)
        return; // most drag steps change nothing the checks see
    m_checked = true;
    m_findings = std::move(findings);

    const core::CanvasSize canvas = document.referenceSize();
    m_list->clear();
    for (std::size_t i = 0; i < m_findings.size(); ++i) {
        const auto &f = m_findings[i];
        auto *item = new QListWidgetItem(severityIcon(f.severity), FindingText::message(f, canvas, m_setting.aspect(), &layout));
        item->setData(FINDING_ROLE, int(i));
        item->setToolTip(FindingText::severity(f.severity));
        m_list->addItem(item);
    }
    // This row gets no FINDING_ROLE, so onItemClicked() ignores it.
    if (m_findings.empty())
        m_list->addItem(tr("Nothing to report: every window can be seen and shows the source undistorted."));

    const core::FindingCounts counts = core::countFindings(m_findings);
    m_toggle->setText(tr("Checks: %1").arg(FindingText::counts(counts)));
    // The worst severity picks the icon; notes alone give none.
    m_toggle->setIcon(counts.errors ? severityIcon(core::FindingSeverity::Error)
                      : counts.warnings ? severityIcon(core::FindingSeverity::Warning)
                                        : QIcon());
    m_toggle->setToolTip(m_findings.empty() ? tr("Show the layout checks")
                                            : FindingText::list(m_findings, canvas, m_setting.aspect(), 12, &layout));
    place();
}

// Findings count windows from 1 and the selection counts from 0, so windows 2 and 5 select 1 and
// 4. The index fits m_findings because refresh() fills both together.
void LayoutChecksPanel::onItemClicked(QListWidgetItem *item)
{
    const QVariant at = item ? item->data(FINDING_ROLE) : QVariant();
    if (!at.isValid())
        return;
    const auto &f = m_findings[std::size_t(at.toInt())];
    core::WindowSelection chosen;
    for (int number : f.windows)
        chosen.push_back(number - 1);
    m_editor.setSelection(chosen);
}

} // namespace kiv::views
