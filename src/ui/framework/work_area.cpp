// class_WorkArea: inner frames, scrolled canvases and the resize of a view's areas.
#include "ui/framework/work_area.hpp"

#include "log/kiv_logger.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

namespace kiv::ui {

class_WorkArea::class_WorkArea(const std::string &size_mode_, std::shared_ptr<log::Logger> alog_, QObject *parent)
    : screen_layout(size_mode_, false, parent), alog(std::move(alog_))
{
}

QFrame *class_WorkArea::_create_InFrame_(QFrame *parent_frame)
{
    auto *inner = new QFrame(parent_frame);
    inner->setFrameShape(QFrame::NoFrame);
    inner->setLineWidth(0);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QGridLayout *grid = gridOf(inner);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowMinimumHeight(0, 0);
    grid->setColumnMinimumWidth(0, 0);
    gridOf(parent_frame)->addWidget(inner, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return inner;
}

QScrollBar *class_WorkArea::_create_scroll_(QFrame *parent_frame, TaggedCanvas *canvas)
{
    auto *bar = new QScrollBar(Qt::Vertical, parent_frame);
    canvas->attachVerticalScrollBar(bar);
    QGridLayout *grid = gridOf(parent_frame);
    grid->addWidget(canvas, 0, 0);
    grid->addWidget(bar, 0, 1);
    return bar;
}

void class_WorkArea::resize_layout()
{
    if (!frame || !parent_frame)
        return;
    _frame_area_(Layout, areaChildren(frame), parent_frame->Size);
    _resize_layout_(Layout, frame);
}

void class_WorkArea::_resize_layout_(const core::AreaLayout &layout, QFrame *container)
{
    if (!container)
        return;
    const std::vector<QFrame *> children = areaChildren(container);
    const bool vertical = layout.orientation == core::VERTICAL;
    for (std::size_t i = 0; i < layout.structure.size() && i < children.size(); ++i) {
        const std::string &name = layout.structure[i];
        if (const auto *nested = layout.child(name)) {
            // The nested view's container is the first frame inside the child frame.
            QFrame *inner = nullptr;
            for (QObject *o : children[i]->children())
                if (auto *f = qobject_cast<QFrame *>(o); f && !qobject_cast<QLabel *>(f)) {
                    inner = f;
                    break;
                }
            _resize_layout_(*nested, inner);
            continue;
        }
        auto area = FrameArea.find(name);
        auto kind = layout.area_size.find(name);
        if (area == FrameArea.end() || !area->second.InFrame || kind == layout.area_size.end())
            continue;
        const bool relative = kind->second.kind == core::RELATIVE;
        QGridLayout *grid = gridOf(area->second.InFrame);
        const QSize size = area->second.Size;
        if (vertical) {
            if (relative)
                grid->setRowMinimumHeight(0, size.height());
            grid->setColumnMinimumWidth(0, size.width());
        } else {
            if (relative)
                grid->setColumnMinimumWidth(0, size.width());
            grid->setRowMinimumHeight(0, size.height());
        }
    }
}

void class_WorkArea::_set_canvas_frame_size_(const std::string &area, const std::string &canvas_key)
{
    auto a = FrameArea.find(area);
    auto w = Widget.find(canvas_key);
    if (a == FrameArea.end() || w == Widget.end() || !w->second || !w->second->parentWidget())
        return;
    gridOf(w->second->parentWidget())->setRowMinimumHeight(0, a->second.Size.height());
}

void class_WorkArea::_canvas_resize_(const std::string &area, const std::string &canvas_key, QScrollBar *scroll)
{
    auto a = FrameArea.find(area);
    auto w = Widget.find(canvas_key);
    if (a == FrameArea.end() || w == Widget.end() || !w->second || !w->second->parentWidget())
        return;
    // A scrollbar that has not been laid out yet has no width of its own: take its natural one.
    const int barWidth = !scroll ? 0 : scroll->isVisible() ? scroll->width() : scroll->sizeHint().width();
    gridOf(w->second->parentWidget())->setColumnMinimumWidth(0, a->second.Size.width() - barWidth);
}

} // namespace kiv::ui
