// The editor's main class: the main window, its event bindings, resize and scrolling, the switch
// between the card list and the custom layout editor, and the custom layout collection's commands.
#pragma once

#include "core/card_selection.hpp"
#include "core/layout_collection.hpp"
#include "core/wheel_steps.hpp"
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
class QUndoGroup;
class QUndoStack;
class QWidget;

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::app {

class LayoutListView;
class CustomLayoutEditorView;
class custom_layout_files;
class RecoveryStore;
struct CollectionSnapshot;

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
    // Scrolls the canvas by whole units; turns smaller than a notch add up until they make one.
    void _mousewheel_(int delta, ui::TaggedCanvas *canvas);

    // Main-window bindings.
    void _mouse_left_click_(QPoint globalPos);
    void _ctrl_mouse_left_click_(QPoint globalPos);
    void _shift_mouse_left_click_(QPoint globalPos);

    void _dialog_resize_(bool notification);
    // "CSLayoutImport": appends a layout package's layouts to the collection.
    void _import_layout_(CollectionSnapshot before);

    // Opens the edit-data file named on the command line as the load command would; a refused
    // file shows the error box and the collection stays empty.
    void openFileAtStart(const QString &path);

    // views::ViewOwner
    void CustomLayoutEditorFrameClicked(const views::ViewMessage &message) override;
    void LayoutSettingFrameClicked(const views::ViewMessage &message) override;
    void unbindLeftButton() override { m_leftButtonBound = false; }
    void rebindLeftButton() override { m_leftButtonBound = true; }
    QWidget *mainWindow() const override { return dialog; }

    // --- edit history, unsaved changes, crash recovery ---
    // One history for the card list and one for the layout being edited; the group's active stack
    // follows the view shown, so Undo and Redo act on what the user sees.
    QUndoGroup *undoGroup() const { return m_undoGroup; }
    QUndoStack *collectionUndoStack() const { return m_collectionUndo; }
    QUndoStack *editorUndoStack() const;
    // The collection differs from what was last saved or loaded, or the editor holds an edit.
    bool hasUnsavedChanges() const;
    // Closing the main window: asks first when there are unsaved changes. True when it may close.
    bool confirmClose();
    // Recovery copies go to `folder` (made private to the user); call before start. Without this
    // call the editor keeps none (tests that do not ask for it).
    void enableRecovery(const QString &folder);
    RecoveryStore *recovery() const { return m_recovery.get(); }
    // Writes (or removes) the recovery copy now; edits schedule this about a second later.
    void writeRecoveryCopy();

    QWidget *window() const { return dialog; }
    // The widget inside the main window's scroll area that holds the main frame.
    QWidget *content() const { return m_content; }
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
    void createUndo();
    CollectionSnapshot collectionSnapshot() const;
    // Records what a card-list command changed since `before` as one step.
    void recordCollectionEdit(const QString &text, CollectionSnapshot before);
    void restoreCollection(const CollectionSnapshot &snapshot);
    // A loaded collection replaces the present one as one step, and counts as saved.
    void takeLoadedCollection(core::CustomLayoutList loaded, CollectionSnapshot before);
    bool editorHoldsEdit() const;
    void offerRecovery();
    void log(const std::string &level, const std::string &message) const;

    LogFunction m_log;
    core::LayoutCollection m_collection;
    bool m_leftButtonBound = true;
    bool m_editorShown = false;
    QTimer m_queueTimer;
    QUndoGroup *m_undoGroup = nullptr;
    QUndoStack *m_collectionUndo = nullptr;
    std::unique_ptr<RecoveryStore> m_recovery;
    QTimer m_recoveryTimer;
    bool m_closeConfirmed = false;
    QPointer<QWidget> m_content;
    core::WheelSteps m_wheel;
};

} // namespace kiv::app
