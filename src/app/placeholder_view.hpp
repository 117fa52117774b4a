// A one-area stand-in view (a canvas or an empty area filling the work area), used until a real
// view takes its place.
#pragma once

#include "ui/framework/screen_layout.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QGridLayout>

namespace kiv::app {


// A one-area view: the card canvas, or an empty editor area, filling the work area.
class PlaceholderView : public ui::screen_layout {
public:
    PlaceholderView(const std::string &name, const std::string &area, const ui::AreaFrame &workArea, QWidget *window)
        : m_area(area)
    {
        _area_name_ = name;
        parent_frame = workArea;
        dialog = window;
        _layout_();
    }
    void _layout_() override
    {
        if (m_area.empty())
            return;
        Layout = core::AreaLayout{};
        Layout.orientation = core::VERTICAL;
        Layout.structure = {m_area};
        Layout.area_size[m_area] = {core::RELATIVE, 1.0};
    }
    void _place_widget_() override
    {
        auto it = FrameArea.find(m_area);
        if (it == FrameArea.end())
            return;
        canvas = new ui::TaggedCanvas(it->second.InFrame);
        canvas->setBackground(QStringLiteral("whitesmoke"));
        gridOf(it->second.InFrame)->addWidget(canvas, 0, 0);
    }
    void _replace_widget_() override
    {
        if (!frame || !parent_frame)
            return;
        _frame_area_(Layout, areaChildren(frame), parent_frame->Size);
    }

    std::string m_area;
    QPointer<ui::TaggedCanvas> canvas;
};


} // namespace kiv::app
