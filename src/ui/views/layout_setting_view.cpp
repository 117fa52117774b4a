// The Layout Setting view: its areas, the card view inside them, and message forwarding.
#include "ui/views/layout_setting_view.hpp"

#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/layout_setting_view_card_area.hpp"

namespace kiv::views {

namespace {

constexpr char TITLE_AREA[] = "LAYOUT_EDITOR_TITLE_AREA";
constexpr char EDITOR_AREA[] = "LAYOUT_EDITOR_AREA";
constexpr char AREA_NAME[] = "WorkArea_LayoutSetting_Layout";

} // namespace

class_LayoutSetting_on_WorkArea::class_LayoutSetting_on_WorkArea(ViewOwner &owner_, const ui::AreaFrame &parent_frame_,
                                                                 const std::string &size_mode_,
                                                                 std::shared_ptr<log::Logger> alog_,
                                                                 std::optional<core::ColorPattern> color_pattern_,
                                                                 QObject *parent)
    : ui::class_WorkArea(size_mode_, std::move(alog_), parent), owner(owner_)
{
    _area_name_ = AREA_NAME;
    Widget["CanvasCustom"] = nullptr;
    Widget["FrameCustom"] = nullptr;
    _layout_();
    parent_frame = parent_frame_;
    dialog = owner.mainWindow();
    color_pattern = color_pattern_ ? *color_pattern_
                                   : core::screen_color().get_color_pattern(std::string("STANDARD")).value_or(
                                         core::ColorPattern{});
}

class_LayoutSetting_on_WorkArea::~class_LayoutSetting_on_WorkArea() = default;

void class_LayoutSetting_on_WorkArea::_layout_()
{
    Layout = core::AreaLayout{};
    Layout.orientation = core::VERTICAL;
    Layout.structure = {TITLE_AREA, EDITOR_AREA};
    Layout.area_size[TITLE_AREA] = {core::ABSOLUTE, double(dims().TitleArea_Height_)};
    Layout.area_size[EDITOR_AREA] = {core::RELATIVE, 1.0};
    Layout.title_text[TITLE_AREA] = " Layout";
    Layout.widget[TITLE_AREA] = {AREA_NAME, "LayoutTitle"};
    Layout.widget[EDITOR_AREA] = {AREA_NAME, "LayoutCanvas"};
}

void class_LayoutSetting_on_WorkArea::_place_widget_()
{
    auto area = FrameArea.find(EDITOR_AREA);
    if (area == FrameArea.end())
        return;
    m_cards = new class_LayoutCustom(*this, area->second, size_mode, alog, color_pattern, this);
    QFrame *container = m_cards->create_Screen();
    m_cards->place_Widget(container);
    Widget["CanvasCustom"] = m_cards->Widget["CanvasLayout"];
}

void class_LayoutSetting_on_WorkArea::_replace_widget_()
{
    resize_layout();
    auto area = FrameArea.find(EDITOR_AREA);
    if (m_cards && area != FrameArea.end())
        m_cards->FrameResize(area->second);
}

ui::TaggedCanvas *class_LayoutSetting_on_WorkArea::CanvasCustom() const
{
    auto it = Widget.find("CanvasCustom");
    return it == Widget.end() ? nullptr : qobject_cast<ui::TaggedCanvas *>(it->second.data());
}

} // namespace kiv::views
