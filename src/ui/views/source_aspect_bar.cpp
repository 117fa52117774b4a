// The editor's source aspect box.
#include "ui/views/source_aspect_bar.hpp"

#include "core/source_aspect.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

namespace kiv::views {

namespace {

// Puts a label and a box of source aspects after an anchor widget and ties the box to the setting.
// A user's choice goes to the setting, and the setting's changed signal comes back to select the
// entry, so a change made elsewhere shows here as well. An event filter on the anchor places the
// pair again whenever the anchor moves or changes size. This array gives the entries and their
// order.
constexpr core::SourceAspect CHOICES[] = {core::SourceAspect::Wide16x9, core::SourceAspect::Wide16x10,
                                          core::SourceAspect::Standard4x3, core::SourceAspect::Free};
// Room between the apply button and the label, and between the label and the box.
constexpr int GAP = 24;
constexpr int LABEL_GAP = 8;

} // namespace

// Label, box and this object are children of `bar` and are deleted with it. The setting is held by
// reference and must outlive them.
SourceAspectBar::SourceAspectBar(QWidget *bar, QWidget *anchor, QLabel *labelLike, QComboBox *comboLike,
                                 SourceAspectSetting &setting)
    : QObject(bar), m_anchor(anchor), m_setting(setting)
{
    m_label = new QLabel(tr("Source aspect :"), bar);
    m_label->setObjectName(QStringLiteral("LabelSourceAspect"));
    m_box = new QComboBox(bar);
    m_box->setObjectName(QStringLiteral("ComboSourceAspect"));
    m_box->setAccessibleName(tr("Source aspect"));
    m_label->setBuddy(m_box);
    m_box->setEditable(false);
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setToolTip(tr("The shape of the video the windows show: Shift while dragging a corner keeps it, "
                         "and the checks warn about windows of another shape"));
    if (labelLike) {
        m_label->setFont(labelLike->font());
        m_label->setStyleSheet(labelLike->styleSheet());
        ui::setStyleName(m_label, ui::styleName(labelLike));
    }
    if (comboLike) {
        m_box->setFont(comboLike->font());
        m_box->setStyleSheet(comboLike->styleSheet());
        ui::setStyleName(m_box, ui::styleName(comboLike));
    }
    // The shown text of Free is translated, so each entry also carries the setting's own text as
    // data; both handlers below go by that data.
    for (core::SourceAspect a : CHOICES) {
        m_box->addItem(SourceAspectSetting::displayText(a), QString::fromStdString(core::sourceAspectText(a)));
        if (a == setting.aspect())
            m_box->setCurrentIndex(m_box->count() - 1);
    }
    // place and room read these sizes, so the fonts, style sheets and entries have to be set
    // before this.
    m_label->adjustSize();
    m_box->adjustSize();
    // activated comes only from the user's choice, not from setCurrentIndex, so the handler below
    // can select an entry without setting the aspect again.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        if (const auto a = core::parseSourceAspect(m_box->itemData(index).toString().toStdString()))
            m_setting.setAspect(*a);
    });
    connect(&setting, &SourceAspectSetting::changed, this, [this](core::SourceAspect a) {
        const int at = m_box->findData(QString::fromStdString(core::sourceAspectText(a)));
        if (at >= 0)
            m_box->setCurrentIndex(at);
    });
    if (m_anchor)
        m_anchor->installEventFilter(this);
    place();
    // Children added to a bar that is already visible stay hidden until they are shown.
    m_label->show();
    m_box->show();
}

bool SourceAspectBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QObject::eventFilter(watched, event);
}

int SourceAspectBar::room(bool compact) const
{
    // With a label 100 wide and a box 80 wide this is 24 + 100 + 8 + 80 = 212, or 24 + 80 = 104
    // when compact.
    return GAP + (compact ? 0 : m_label->width() + LABEL_GAP) + m_box->width();
}

void SourceAspectBar::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_label->setVisible(!compact);
    place();
}

void SourceAspectBar::place()
{
    const QRect after = m_anchor ? m_anchor->geometry() : QRect();
    const int centre = after.isValid() ? after.center().y() : m_label->parentWidget()->height() / 2;
    // QRect::right() is the last column inside the rectangle, hence the + 1: an anchor at 100 that
    // is 50 wide ends at 149, so the pair starts at 174. With no anchor, or an empty one, it
    // starts at 0.
    const int x = after.isValid() ? after.right() + 1 + GAP : 0;
    m_label->move(x, centre - m_label->height() / 2);
    m_box->move(m_compact ? x : x + m_label->width() + LABEL_GAP, centre - m_box->height() / 2);
}

} // namespace kiv::views
