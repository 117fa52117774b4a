// The custom layout editor view adapter.
#include "app/custom_layout_editor_view.hpp"

#include "ui/framework/widget_style.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QFrame>
#include <QGridLayout>

namespace kiv::app {

// Hosts the layout editor on a page sized from outside and passes the window's calls on to it. The
// page has no layout, so both the constructor and resizeTo set the work area's rectangle by hand
// and give the editor the same size in an AreaFrame.
CustomLayoutEditorView::CustomLayoutEditorView(views::ViewOwner &owner, QSize size, QWidget *window)
{
    m_page = new QWidget(window);
    m_page->setObjectName(QStringLiteral("EditorPage"));
    m_area = new QFrame(m_page);
    m_area->setObjectName(QStringLiteral("EditorWorkArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    // The main window's work area colours show where the editor's frames leave gaps.
    ui::setStyleName(m_area, QStringLiteral("WORK_AREA.TFrame"));
    // With the margins and spacing at zero, the style's defaults cannot add gaps around the
    // editor's areas.
    auto *grid = new QGridLayout(m_area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_area->setGeometry(QRect(QPoint(), size));
    m_view = std::make_unique<views::CustomLayoutEditor>(owner, ui::AreaFrame{m_area, size}, core::STANDARD_SIZE, true);
    m_view->dialog = window;
    m_view->placeInFrame(m_view->createScreen());
}

CustomLayoutEditorView::~CustomLayoutEditorView() = default;

void CustomLayoutEditorView::resizeTo(QSize size)
{
    // The size travels in the AreaFrame because m_area still has its old geometry while the editor
    // rearranges itself.
    const ui::AreaFrame area{m_area, size};
    m_view->frameResize(area);
    m_area->setGeometry(QRect(QPoint(), size));
}

void CustomLayoutEditorView::unbind() { m_view->unbind(); }
void CustomLayoutEditorView::rebind() { m_view->rebind(); }

std::pair<int, int> CustomLayoutEditorView::treeViewFramePlace() const
{
    return m_view->treeViewFramePlace();
}

void CustomLayoutEditorView::setVisibleLayerRows(int rows)
{
    // Without a layer tree the row count is dropped, not kept for later.
    if (views::WindowLayerTree *tree = m_view->layerTree())
        tree->setVisibleRows(rows);
}

void CustomLayoutEditorView::setLayout(long long number, const core::CustomLayoutPtr &record)
{
    // An empty record becomes a null pointer here, which is how a new layout reaches the editor.
    m_view->setLayout(number, record.get());
}

views::CustomLayoutEditor *CustomLayoutEditorView::view() const { return m_view.get(); }

} // namespace kiv::app
