// The custom layout editor view adapter.
#include "app/custom_layout_editor_view.hpp"

#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/window_layer_tree.hpp"

namespace kiv::app {

CustomLayoutEditorView::CustomLayoutEditorView(views::ViewOwner &owner, const ui::AreaFrame &workArea, QWidget *window)
    : m_view(std::make_unique<views::class_CustomLayoutEditor>(owner, workArea, core::STANDARD_SIZE, true))
{
    m_view->dialog = window;
}

CustomLayoutEditorView::~CustomLayoutEditorView() = default;

QFrame *CustomLayoutEditorView::create_Screen() { return m_view->create_Screen(); }
void CustomLayoutEditorView::place_Widget(QFrame *frame) { m_view->place_Widget(frame); }
void CustomLayoutEditorView::FrameResize(const ui::AreaFrame &workArea) { m_view->FrameResize(workArea); }
void CustomLayoutEditorView::unbind() { m_view->unbind(); }
void CustomLayoutEditorView::rebind() { m_view->rebind(); }

std::pair<int, int> CustomLayoutEditorView::_TreeView_Frame_place_() const
{
    return m_view->_TreeView_Frame_place_();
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

views::class_CustomLayoutEditor *CustomLayoutEditorView::view() const { return m_view.get(); }

} // namespace kiv::app
