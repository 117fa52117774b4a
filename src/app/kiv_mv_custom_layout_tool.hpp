// The editor's main class: the main window, its event bindings, resize and scrolling, the switch
// between the card list and the custom layout editor, and the custom layout collection's commands.
#pragma once

#include "core/card_selection.hpp"
#include "core/layout_collection.hpp"
#include "ui/framework/screen_layout.hpp"
#include "ui/views/view_message.hpp"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QMouseEvent;
class QWidget;

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::app {

class LayoutListView;
class CustomLayoutEditorView;
class custom_layout_files;

class KIV_MV_CUSTOM_LAYOUT_TOOL : public ui::kiv_clinet_main_screen_common, public views::ViewOwner {
    Q_OBJECT
public:
    using LogFunction = std::function<void(const std::string &level, const std::string &message)>;

    explicit KIV_MV_CUSTOM_LAYOUT_TOOL(LogFunction log = {});
    ~KIV_MV_CUSTOM_LAYOUT_TOOL() override;

    // Stores the settings path, arms the two timers and runs the event loop until the window closes.
    int run(const QString &init_path);
    // The same without entering the event loop (tests drive the loop themselves).
    void start(const QString &init_path);

    void Transition_LayoutSetting();
    void Transition_CustomLayoutEditor();

    // The canvas's rectangle in screen coordinates, inclusive: (sx, sy, ex, ey).
    static std::array<int, 4> canvas_coords(const QWidget *canvas);
    static bool _chk_canvas_coords_(const QWidget *canvas, QPoint globalPos);
    // Scroll region: the union of the items' box and the visible part of the canvas.
    static void canvas_scroll_regset(ui::TaggedCanvas *canvas);
    void _scroll_regset_();
    // Units a wheel turn scrolls: -(delta / 120), truncated toward zero.
    static int wheelUnits(int delta);
    static void _mousewheel_(int delta, ui::TaggedCanvas *canvas);

    // Main-window bindings.
    void _mouse_left_click_(QPoint globalPos);
    void _ctrl_mouse_left_click_(QPoint globalPos);
    void _shift_mouse_left_click_(QPoint globalPos);

    void _dialog_resize_(bool notification);
    // "CSLayoutImport": appends a layout package's layouts to the collection.
    void _import_layout_();

    // views::ViewOwner
    void CustomLayoutEditorFrameClicked(const views::ViewMessage &message) override;
    void LayoutSettingFrameClicked(const views::ViewMessage &message) override;
    void unbindLeftButton() override { m_leftButtonBound = false; }
    void rebindLeftButton() override { m_leftButtonBound = true; }
    QWidget *mainWindow() const override { return dialog; }

    QWidget *window() const { return dialog; }
    const core::LayoutCollection &collection() const { return m_collection; }
    core::LayoutCollection &collection() { return m_collection; }
    ui::TaggedCanvas *cardCanvas() const;
    bool leftButtonBound() const { return m_leftButtonBound; }
    bool editorShown() const { return m_editorShown; }

    static constexpr int screen_min_w = 1880;
    static constexpr int screen_min_h = 1000;
    static constexpr int after_method_interval = 30;
    int screen_w = screen_min_w;
    int screen_h = screen_min_h;
    QString init_path;
    std::string product_app_name;
    std::string version;

    QPointer<QWidget> dialog;
    std::unique_ptr<ui::screen_layout> instScreen;
    ui::AreaFrameMap MainScreen_Frame;
    std::unique_ptr<LayoutListView> instLayoutSettingScreen;
    QPointer<QFrame> LayoutSettingFrame;
    std::unique_ptr<CustomLayoutEditorView> instCustomLayoutEditor;
    QPointer<QFrame> CustomLayoutEditorFrame;
    std::unique_ptr<custom_layout_files> files;
    std::deque<std::string> hQueue_recv; // nothing writes into it; drained every 30 ms
    std::deque<std::string> hQueue_send;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _create_window_();
    void _create_screen_object_();
    void _init_screen_ctrl_param_();
    void _dialog_isBind_();
    void _dialog_loop_process_();
    void _get_Queue_();
    void _resize_canvas_();
    void _resize_treeview_();
    void cardClick(QPoint globalPos, core::ClickMode mode);
    void apply(const core::CollectionStep &step);
    void drawCardList();
    void log(const std::string &level, const std::string &message) const;

    LogFunction m_log;
    core::LayoutCollection m_collection;
    bool m_leftButtonBound = true;
    bool m_editorShown = false;
    QTimer m_queueTimer;
};

} // namespace kiv::app
