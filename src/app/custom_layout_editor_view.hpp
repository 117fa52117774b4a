// The custom layout editor as the main window drives it: the editor on a page of its own whose
// size the window sets.
#pragma once

#include "core/custom_layout.hpp"
#include "ui/views/view_owner.hpp"

#include <QPointer>
#include <QSize>

#include <memory>
#include <utility>

class QFrame;
class QWidget;

namespace kiv::views {
class CustomLayoutEditor;
}

namespace kiv::app {

class CustomLayoutEditorView {
public:
    // Builds the editor on its page for `size`; this already takes the main window's left button
    // away from `owner` (the owner gives it back with rebind once the page is in place).
    CustomLayoutEditorView(views::ViewOwner &owner, QSize size, QWidget *window);
    ~CustomLayoutEditorView();

    // The page that holds the editor (the window's page stack owns it).
    QWidget *page() const { return m_page; }
    // The editor's areas follow a page of `size`.
    void resizeTo(QSize size);

    void unbind();
    void rebind();
    // (layer-list height in pixels, offset of the replacement frame below it)
    std::pair<int, int> treeViewFramePlace() const;
    void setVisibleLayerRows(int rows);
    // Opens a stored layout (null: a new one); the editor keeps its own copy.
    void setLayout(long long number, const core::CustomLayoutPtr &record);

    // The view itself (tests, screenshots).
    views::CustomLayoutEditor *view() const;

private:
    std::unique_ptr<views::CustomLayoutEditor> m_view;
    QPointer<QWidget> m_page;
    // The editor's work area on the page: its areas keep minimum sizes of their own, which must
    // not become the window's, so the page has no layout and sets this frame's size itself.
    QFrame *m_area = nullptr;
};

} // namespace kiv::app
