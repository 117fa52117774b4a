// The area-layout engine on QFrames in QGridLayouts.
#include "ui/framework/screen_layout.hpp"

#include "core/rounding.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>

namespace kiv::ui {

namespace {

constexpr char AREA_PROPERTY[] = "kivArea";

QString qs(const std::string &s) { return QString::fromStdString(s); }

QFrame *newFrame(QWidget *parent, const std::string &style, int border = 0)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(border > 0 ? QFrame::Box : QFrame::NoFrame);
    f->setLineWidth(border);
    setStyleName(f, qs(style) + QStringLiteral(".TFrame"));
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(border, border, border, border);
    grid->setSpacing(0);
    return f;
}

// Puts an area frame into cell i of its container along the orientation, with the minimum sizes
// that give it `size` pixels, and returns the area's size.
QSize gridChild(QGridLayout *grid, QFrame *child, int i, const std::string &orientation, int size, QSize parent)
{
    auto *childGrid = qobject_cast<QGridLayout *>(child->layout());
    if (orientation == core::VERTICAL) {
        grid->addWidget(child, i, 0);
        grid->setRowMinimumHeight(i, size);
        childGrid->setColumnMinimumWidth(0, parent.width());
        grid->setColumnMinimumWidth(0, parent.width());
        return QSize(parent.width(), size);
    }
    grid->addWidget(child, 0, i);
    grid->setColumnMinimumWidth(i, size);
    childGrid->setRowMinimumHeight(0, parent.height());
    grid->setRowMinimumHeight(0, parent.height());
    return QSize(size, parent.height());
}

} // namespace

kiv_clinet_main_screen_common::kiv_clinet_main_screen_common(QObject *parent) : QObject(parent) {}
kiv_clinet_main_screen_common::~kiv_clinet_main_screen_common() = default;

void kiv_clinet_main_screen_common::_create_screen_common_object_()
{
    core::screen_color colors;
    color_name = color ? *color : colors.get_color_name().front();
    color_pattern = colors.get_color_pattern(color_name).value_or(core::ColorPattern{});
    font_pattern = core::screen_font().set_font_size(core::normalizeSizeMode(size_mode));
    style = std::make_unique<widget_style>(color_pattern, font_pattern);
}

std::vector<std::pair<std::string, int>> kiv_clinet_main_screen_common::set_structure(const core::AreaLayout &layout,
                                                                                      QSize parent)
{
    return core::set_structure(layout, parent.width(), parent.height());
}

double kiv_clinet_main_screen_common::_round_(double n, int digit) { return core::_round_(n, digit); }

QString kiv_clinet_main_screen_common::areaBackground(const std::string &area) const
{
    const auto *c = core::screen_color::find(color_pattern, area);
    return c ? qs(c->background) : QString();
}

QString kiv_clinet_main_screen_common::areaForeground(const std::string &area) const
{
    const auto *c = core::screen_color::find(color_pattern, area);
    return c ? qs(c->foreground) : QString();
}

screen_layout::screen_layout(const std::string &sizeMode, bool isMVlayoutToolFlag, QObject *parent)
    : kiv_clinet_main_screen_common(parent), isMVlayoutTool(isMVlayoutToolFlag)
{
    size_mode = sizeMode;
    set_layout_size(size_mode);
}

std::map<std::string, QSize> screen_layout::set_layout_size(const std::variant<std::string, long long> &mode)
{
    const core::SizeMode normalized = std::holds_alternative<std::string>(mode)
                                          ? core::normalizeSizeMode(std::get<std::string>(mode))
                                          : core::normalizeSizeMode(std::get<long long>(mode));
    const auto &d = core::screenDimensions(normalized);
    _original_size_.clear();
    if (isMVlayoutTool) {
        _original_size_["TITLE_AREA"] = QSize(screen_w, d.TitleArea_Height_);
    } else {
        _original_size_["TOP_MENU_AREA"] = QSize(screen_w, d.TopManuArea_Height_);
        _original_size_["BUTTON_AREA"] = QSize(screen_w, d.ButtonArea_Height_);
        _original_size_["STATUS_AREA"] = QSize(screen_w, d.StatusArea_Height_);
        _original_size_["TITLE_AREA"] = QSize(screen_w, d.TitleArea_Height_);
    }
    _layout_();
    return _original_size_;
}

void screen_layout::_layout_()
{
    if (!isMVlayoutTool)
        return;
    Layout = core::AreaLayout{};
    Layout.orientation = core::VERTICAL;
    Layout.structure = {"WORK_AREA"};
    Layout.area_size["WORK_AREA"] = {core::RELATIVE, 1.0};
}

QGridLayout *screen_layout::gridOf(QWidget *widget)
{
    if (auto *grid = qobject_cast<QGridLayout *>(widget->layout()))
        return grid;
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

std::vector<QFrame *> screen_layout::areaChildren(QWidget *container)
{
    std::vector<QFrame *> frames;
    if (!container)
        return frames;
    for (QObject *child : container->children()) {
        auto *f = qobject_cast<QFrame *>(child);
        if (f && f->property(AREA_PROPERTY).isValid())
            frames.push_back(f);
    }
    return frames;
}

std::map<std::string, AreaFrame> screen_layout::create_MainFrame(QWidget *window, bool isFrame)
{
    dialog = window;
    const int border = isFrame ? 1 : 0;
    MainFrame = newFrame(window, "Dialog", border);
    MainFrame->setProperty(STYLE_PROPERTY, QStringLiteral("Dialog.TFrame"));
    const QSize parent(screen_w - 2 * border, screen_h - 2 * border);
    auto *grid = gridOf(MainFrame);
    Layout_Frame.clear();
    m_mainOrder.clear();
    int i = 0;
    for (const auto &[name, size] : set_structure(Layout, parent)) {
        QFrame *child = newFrame(MainFrame, name);
        child->setProperty(AREA_PROPERTY, qs(name));
        const QSize areaSize = gridChild(grid, child, i, Layout.orientation, size, parent);
        Layout_Frame[name] = AreaFrame{child, areaSize};
        m_mainOrder.push_back(name);
        ++i;
    }
    if (auto *mw = qobject_cast<QMainWindow *>(window))
        mw->setCentralWidget(MainFrame);
    else
        gridOf(window)->addWidget(MainFrame, 0, 0);
    return Layout_Frame;
}

std::map<std::string, AreaFrame> screen_layout::Resize(int window_w, int window_h)
{
    screen_w = window_w;
    screen_h = window_h;
    set_layout_size(size_mode);
    if (!MainFrame)
        return Layout_Frame;
    const QSize parent(window_w, window_h);
    auto *grid = gridOf(MainFrame);
    AreaFrameMap next;
    int i = 0;
    for (const auto &[name, size] : set_structure(Layout, parent)) {
        auto it = Layout_Frame.find(name);
        if (it == Layout_Frame.end() || !it->second.InFrame) {
            ++i;
            continue;
        }
        QFrame *child = it->second.InFrame;
        const QSize areaSize = gridChild(grid, child, i, Layout.orientation, size, parent);
        next[name] = AreaFrame{child, areaSize};
        ++i;
    }
    Layout_Frame = next;
    return Layout_Frame;
}

void screen_layout::FrameResize(const AreaFrame &newParent)
{
    parent_frame = newParent;
    _replace_widget_();
}

QFrame *screen_layout::create_Screen()
{
    if (!parent_frame || !parent_frame->InFrame)
        return nullptr;
    return buildArea(parent_frame->InFrame, _area_name_, Layout, parent_frame->Size);
}

QFrame *screen_layout::buildArea(QFrame *parentInFrame, const std::string &containerName,
                                 const core::AreaLayout &layout, QSize parentSize)
{
    QFrame *container = newFrame(parentInFrame, containerName);
    auto *grid = gridOf(container);
    int i = 0;
    std::vector<std::pair<std::string, AreaFrame>> built;
    for (const auto &[name, size] : set_structure(layout, parentSize)) {
        QFrame *child = newFrame(container, name);
        child->setProperty(AREA_PROPERTY, qs(name));
        auto title = layout.title_text.find(name);
        if (title != layout.title_text.end()) {
            auto *label = new QLabel(qs(title->second), child);
            setStyleName(label, qs(name) + QStringLiteral(".TLabel"));
            gridOf(child)->addWidget(label, 0, 0);
        }
        const QSize areaSize = gridChild(grid, child, i, layout.orientation, size, parentSize);
        built.emplace_back(name, AreaFrame{child, areaSize});
        ++i;
    }
    for (const auto &[name, area] : built)
        if (const auto *nested = layout.child(name))
            buildArea(area.InFrame, name, *nested, area.Size);
    gridOf(parentInFrame)->addWidget(container, 0, 0);
    return container;
}

void screen_layout::place_Widget(QFrame *container)
{
    if (!FrameArea.empty())
        return;
    frame = container;
    if (parent_frame)
        _frame_area_(Layout, areaChildren(container), parent_frame->Size);
    _place_widget_();
}

void screen_layout::_frame_area_(const core::AreaLayout &layout, const std::vector<QFrame *> &children, QSize size)
{
    if (layout.structure.empty() || layout.area_size.empty() || layout.orientation.empty())
        return;
    std::map<std::string, QSize> pairs;
    for (const auto &[name, px] : set_structure(layout, size))
        pairs[name] = layout.orientation == core::VERTICAL ? QSize(size.width(), px) : QSize(px, size.height());
    for (std::size_t i = 0; i < layout.structure.size(); ++i) {
        const std::string &name = layout.structure[i];
        auto pair = pairs.find(name);
        if (i >= children.size() || pair == pairs.end())
            continue;
        if (const auto *nested = layout.child(name)) {
            // The nested container is the only frame child of the area frame.
            std::vector<QFrame *> inner;
            for (QObject *o : children[i]->children())
                if (auto *f = qobject_cast<QFrame *>(o); f && !qobject_cast<QLabel *>(f))
                    inner.push_back(f);
            if (inner.size() == 1)
                _frame_area_(*nested, areaChildren(inner.front()), pair->second);
        } else {
            FrameArea[name] = AreaFrame{children[i], pair->second};
        }
    }
}

std::string screen_layout::_local_btn_bg_color_(const std::optional<std::string> &c)
{
    return core::local_btn_bg_color(c);
}

} // namespace kiv::ui

#include "ui/framework/tagged_canvas.hpp"

namespace kiv::ui {

void kiv_clinet_main_screen_common::_canvas_clear_(TaggedCanvas *canvas)
{
    if (canvas)
        canvas->deleteAll();
}

} // namespace kiv::ui
