// The custom layout editor view adapter.
#include "app/custom_layout_editor_view.hpp"

#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/window_layer_tree.hpp"

namespace kiv::app {

CustomLayoutEditorView::CustomLayoutEditorView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window)
    : m_view(std::make_unique<views::CustomLayoutEditor>(owner, workArea, core::STANDARD_SIZE, true))
{
    m_view->dialog = window;
}

CustomLayoutEditorView::~CustomLayoutEditorView() = default;

QFrame *CustomLayoutEditorView::createScreen() { return m_view->createScreen(); }
void CustomLayoutEditorView::placeInFrame(QFrame *frame) { m_view->placeInFrame(frame); }
void CustomLayoutEditorView::frameResize(const ui::AreaFrame &workArea) { m_view->frameResize(workArea); }
void CustomLayoutEditorView::unbind() { m_view->unbind(); }
void CustomLayoutEditorView::rebind() { m_view->rebind(); }

std::pair<int, int> CustomLayoutEditorView::treeViewFramePlace() const
{
    return m_view->treeViewFramePlace();
}

void CustomLayoutEditorView::setVisibleLayerRows(int rows)
{
    if (views::WindowLayerTree *tree = m_view->layerTree())
        tree->setVisibleRows(rows);
}

void CustomLayoutEditorView::setLayout(long long number, const core::CustomLayoutPtr &record)
{
    m_view->setLayout(number, record.get());
}

views::CustomLayoutEditor *CustomLayoutEditorView::view() const { return m_view.get(); }

} // namespace kiv::app
