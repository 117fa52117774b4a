// WorkArea: inner frames, scrolled canvases and the resize of a view's areas.
#include "ui/framework/work_area.hpp"

#include "log/logger.hpp"
#include "ui/framework/scroll_bars.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

namespace kiv::ui {

// Keeps the nested grid frames of a view in step with the size of their parent frame. resizeLayout
// refreshes the leaf sizes in frameArea, then walks the layout tree twice: once to size the rows
// and columns of the containers, once to size the inner frames of the leaves. Both walks match
// layout names to child frames by position. The two canvas rules read the same frameArea sizes, so
// they see the present size only when they run after resizeLayout.
WorkArea::WorkArea(const std::string &initialSizeMode, std::shared_ptr<log::Logger> sharedLogger, QObject *parent)
    : ScreenLayout(initialSizeMode, false, parent), logger(std::move(sharedLogger))
{
}

QFrame *WorkArea::createInFrame(QFrame *parentFrame)
{
    auto *inner = new QFrame(parentFrame);
    inner->setFrameShape(QFrame::NoFrame);
    inner->setLineWidth(0);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QGridLayout *grid = gridOf(inner);
    // The single cell takes all the spare room, and the zero minimums let the frame shrink again
    // until resizeAreaTree sets real ones.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowMinimumHeight(0, 0);
    grid->setColumnMinimumWidth(0, 0);
    gridOf(parentFrame)->addWidget(inner, 0, 0);
    // The null receiver delivers the waiting layout requests of all widgets, not just those of the
    // new frame, so the parent's geometry is settled too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return inner;
}

QScrollBar *WorkArea::createScroll(QFrame *parentFrame, TaggedCanvas *canvas)
{
    auto *bar = new QScrollBar(Qt::Vertical, parentFrame);
    canvas->attachVerticalScrollBar(bar);
    giveReadableHandle(bar);
    showOnlyWhenScrollable(bar);
    QGridLayout *grid = gridOf(parentFrame);
    // Adding the canvas to this grid also makes it a child of parentFrame. setCanvasFrameSize and
    // canvasResize rely on that: they find the grid through the canvas's parent widget.
    grid->addWidget(canvas, 0, 0);
    grid->addWidget(bar, 0, 1);
    return bar;
}

void WorkArea::resizeLayout()
{
    if (!frame || !parentFrame)
        return;
    // Must come first: resizeAreaTree reads the sizes from frameArea, while resizeContainers works
    // its own out from the size passed down.
    collectFrameAreas(areaLayout, areaChildren(frame), parentFrame->size);
    resizeContainers(areaLayout, frame, parentFrame->size);
    resizeAreaTree(areaLayout, frame);
}

// The containers' rows and columns were sized when they were built; a window smaller than that
// must be able to shrink them, so they follow the present size both ways.
void WorkArea::resizeContainers(const core::AreaLayout &layout, QFrame *container, QSize size)
{
    // A layout without structure, sizes or orientation cannot be divided, so its container keeps
    // the minimums it has.
    if (!container || layout.structure.empty() || layout.areaSize.empty() || layout.orientation.empty())
        return;
    const std::vector<QFrame *> children = areaChildren(container);
    QGridLayout *grid = gridOf(container);
    const bool vertical = layout.orientation == core::VERTICAL;
    // Length of each area along the stacking direction: heights in a vertical layout, widths
    // otherwise.
    std::map<std::string, int> lengths;
    for (const auto &[name, px] : setStructure(layout, size))
        lengths[name] = px;
    // The i-th name belongs to the i-th child frame; names or frames beyond the shorter list are
    // left alone.
    for (std::size_t i = 0; i < layout.structure.size() && i < children.size(); ++i) {
        auto length = lengths.find(layout.structure[i]);
        if (length == lengths.end())
            continue;
        // The area spans the container across the stacking direction. With a size of 800 x 600 and
        // a length of 200, a vertical layout gives 800 x 200, any other 200 x 600.
        const QSize area = vertical ? QSize(size.width(), length->second) : QSize(length->second, size.height());
        const int cell = static_cast<int>(i);
        QGridLayout *childGrid = gridOf(children[i]);
        // Only the cross direction is passed on to the child's own grid; its length is held by the
        // container's row or column.
        if (vertical) {
            grid->setRowMinimumHeight(cell, area.height());
            grid->setColumnMinimumWidth(0, area.width());
            childGrid->setColumnMinimumWidth(0, area.width());
        } else {
            grid->setColumnMinimumWidth(cell, area.width());
            grid->setRowMinimumHeight(0, area.height());
            childGrid->setRowMinimumHeight(0, area.height());
        }
        if (const auto *nested = layout.child(layout.structure[i])) {
            // QLabel is itself a QFrame, so labels are ruled out by hand. The first real frame is
            // the nested container, and it divides the area just computed, not the whole size.
            for (QObject *o : children[i]->children())
                if (auto *f = qobject_cast<QFrame *>(o); f && !qobject_cast<QLabel *>(f)) {
                    resizeContainers(*nested, f, area);
                    break;
                }
        }
    }
}

// Sets minimums on the leaves only; a nested layout is followed down to its own leaves.
void WorkArea::resizeAreaTree(const core::AreaLayout &layout, QFrame *container)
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
            // Without a frame inside the child, inner is still null and the call returns at once.
            resizeAreaTree(*nested, inner);
            continue;
        }
        auto area = frameArea.find(name);
        auto kind = layout.areaSize.find(name);
        if (area == frameArea.end() || !area->second.inFrame || kind == layout.areaSize.end())
            continue;
        // Only a relative area gets a minimum along the stacking direction; for other kinds that
        // minimum is left untouched. The cross direction is set for both.
        const bool relative = kind->second.kind == core::RELATIVE;
        QGridLayout *grid = gridOf(area->second.inFrame);
        const QSize size = area->second.size;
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

void WorkArea::setCanvasFrameSize(const std::string &area, const std::string &canvasKey)
{
    auto a = frameArea.find(area);
    auto w = widgets.find(canvasKey);
    // The map holds QPointers, so a widget destroyed in the meantime reads as null here and is
    // skipped.
    if (a == frameArea.end() || w == widgets.end() || !w->second || !w->second->parentWidget())
        return;
    gridOf(w->second->parentWidget())->setRowMinimumHeight(0, a->second.size.height());
}

void WorkArea::canvasResize(const std::string &area, const std::string &canvasKey, QScrollBar *scroll)
{
    auto a = frameArea.find(area);
    auto w = widgets.find(canvasKey);
    if (a == frameArea.end() || w == widgets.end() || !w->second || !w->second->parentWidget())
        return;
    // A scrollbar that has not been laid out yet has no width of its own: take its natural one.
    const int barWidth = !scroll ? 0 : scroll->isVisible() ? scroll->width() : scroll->sizeHint().width();
    // A bar that is not showing still costs its natural width: an area 300 wide with a 16 pixel
    // bar leaves 284. Without a bar the cell gets the full 300.
    gridOf(w->second->parentWidget())->setColumnMinimumWidth(0, a->second.size.width() - barWidth);
}

} // namespace kiv::ui
