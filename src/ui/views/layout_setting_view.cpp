// The areaLayout Setting view: its areas, the card view inside them, and message forwarding.
#include "ui/views/layout_setting_view.hpp"

#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"
#include "ui/views/layout_cards_view.hpp"

#include <QGridLayout>

namespace kiv::views {

namespace {

// Splits the view into a title bar of fixed height and an editor area that takes the rest, and
// puts the card view into the editor area. describeAreas() states the division, placeWidgets()
// builds the card view in the resulting frame, and replaceWidgets() hands later size changes down
// to it. Placing widgets and showing a notice both look up their frame in frameArea and do nothing
// while it is absent. The card view gets this object as its owner, so its commands pass through
// here.
constexpr char TITLE_AREA[] = "LAYOUT_EDITOR_TITLE_AREA";
constexpr char EDITOR_AREA[] = "LAYOUT_EDITOR_AREA";
constexpr char AREA_NAME[] = "WorkArea_LayoutSetting_Layout";

} // namespace

LayoutSettingView::LayoutSettingView(ViewOwner &viewOwner, const ui::AreaFrame &parentArea,
                                                                 const std::string &initialSizeMode,
                                                                 std::shared_ptr<log::Logger> sharedLogger,
                                                                 std::optional<core::ColorPattern> initialColorPattern,
                                                                 QObject *parent)
    : ui::WorkArea(initialSizeMode, std::move(sharedLogger), parent), owner(viewOwner)
{
    areaName = AREA_NAME;
    // Null until placeWidgets() stores the card view's canvas, so canvasCustom() returns null
    // before then.
    widgets["CanvasCustom"] = nullptr;
    widgets["FrameCustom"] = nullptr;
    // During construction this virtual call runs this class's version, not one from a derived
    // class.
    describeAreas();
    parentFrame = parentArea;
    dialog = owner.mainWindow();
    // Falls back in two steps: the STANDARD pattern if none was given, then a default-constructed
    // one if that lookup finds nothing.
    colorPattern = initialColorPattern ? *initialColorPattern
                                   : core::ScreenColors().getColorPattern(std::string("STANDARD")).value_or(
                                         core::ColorPattern{});
}

LayoutSettingView::~LayoutSettingView() = default;

void LayoutSettingView::describeAreas()
{
    // Starting from an empty description keeps a repeated call from leaving old entries behind.
    areaLayout = core::AreaLayout{};
    areaLayout.orientation = core::VERTICAL;
    areaLayout.structure = {TITLE_AREA, EDITOR_AREA};
    areaLayout.areaSize[TITLE_AREA] = {core::ABSOLUTE, double(dims().titleAreaHeight)};
    areaLayout.areaSize[EDITOR_AREA] = {core::RELATIVE, 1.0};
    areaLayout.titleText[TITLE_AREA] = " " + tr("Layout").toStdString();
    areaLayout.widget[TITLE_AREA] = {AREA_NAME, "LayoutTitle"};
    areaLayout.widget[EDITOR_AREA] = {AREA_NAME, "LayoutCanvas"};
}

// The label and its timer are made on the first call and used again later. Starting a running
// timer restarts it, so a notice that replaces another gets its full time: with 4000 ms, a second
// one after 3000 ms hides at 7000.
void LayoutSettingView::showNotice(const QString &text, int milliseconds)
{
    auto title = frameArea.find(TITLE_AREA);
    if (title == frameArea.end())
        return;
    if (!m_notice) {
        // In the title bar's own colours, in the bar's grid cell, at its right end.
        m_notice = new QLabel(title->second.inFrame);
        m_notice->setObjectName(QStringLiteral("LabelNotice"));
        ui::setStyleName(m_notice, QString::fromStdString(std::string(TITLE_AREA) + ".TLabel"));
        m_notice->setContentsMargins(0, 0, 12, 0);
        if (auto *grid = qobject_cast<QGridLayout *>(title->second.inFrame->layout()))
            grid->addWidget(m_notice, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setSingleShot(true);
        connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
    }
    m_notice->setText(text);
    m_notice->show();
    m_noticeTimer->start(milliseconds);
}

void LayoutSettingView::placeWidgets()
{
    auto area = frameArea.find(EDITOR_AREA);
    if (area == frameArea.end())
        return;
    m_cards = new LayoutCardsView(*this, area->second, screenSizeMode, logger, colorPattern, this);
    QFrame *container = m_cards->createScreen();
    m_cards->placeInFrame(container);
    // Copied last, once the card view has been built and put into its frame.
    widgets["CanvasCustom"] = m_cards->widgets["CanvasLayout"];
}

void LayoutSettingView::replaceWidgets()
{
    // This view's own areas are laid out first, because the card view is then resized to the
    // editor area's entry.
    resizeLayout();
    auto area = frameArea.find(EDITOR_AREA);
    if (m_cards && area != frameArea.end())
        m_cards->frameResize(area->second);
}

ui::TaggedCanvas *LayoutSettingView::canvasCustom() const
{
    auto it = widgets.find("CanvasCustom");
    return it == widgets.end() ? nullptr : qobject_cast<ui::TaggedCanvas *>(it->second.data());
}

} // namespace kiv::views
