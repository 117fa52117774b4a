// The editor's main class.
#include "app/kiv_mv_custom_layout_tool.hpp"

#include "app/version_provenance.hpp"
#include "app/collection_edit_command.hpp"
#include "app/custom_layout_editor_view.hpp"
#include "app/custom_layout_files.hpp"
#include "app/layout_sheet_print.hpp"
#include "app/layout_list_view.hpp"
#include "app/recovery_store.hpp"
#include "app/window_fit.hpp"
#include "core/rounding.hpp"
#include "platform/paths.hpp"
#include "platform/resources.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace kiv::app {

// Runs the main window, where the card list and the layout editor share one work area. Window
// events come in through eventFilter and the views' commands as ViewMessages; a command changes
// m_collection, and the CollectionStep it returns tells apply what to redraw and which view to
// show. Commands that alter layouts pass an earlier snapshot to recordCollectionEdit, and the
// clean state of the undo stacks then decides what counts as unsaved, both for the question on
// close and for the recovery copy. The window must exist before the views, and the views before
// createUndo, which takes the editor's stack.
KIV_MV_CUSTOM_LAYOUT_TOOL::KIV_MV_CUSTOM_LAYOUT_TOOL(LogFunction logFunction) : m_log(std::move(logFunction))
{
    product_app_name = platform::MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME;
    version = MV_CUSTOM_LAYOUT_TOOL_VERSION();
    log("INFO", "kiv_mv_custom_layout_tool.KIV_MV_CUSTOM_LAYOUT_TOOL:start");
    _create_window_();
    // Bindings are table-driven in eventFilter; the style objects come after the window.
    _create_screen_common_object_();
    _create_screen_object_();
    files = std::make_unique<custom_layout_files>(instScreen.get(), m_log);
    createUndo();
    // Comes after createUndo because apply may switch views, and both transitions use m_undoGroup.
    _init_screen_ctrl_param_();
    m_queueTimer.setInterval(after_method_interval);
    connect(&m_queueTimer, &QTimer::timeout, this, [this] { _dialog_loop_process_(); });
}

KIV_MV_CUSTOM_LAYOUT_TOOL::~KIV_MV_CUSTOM_LAYOUT_TOOL()
{
    // qApp is null once the application object is gone. Otherwise the filter goes first, so that
    // events raised by the teardown below do not reach eventFilter while the views disappear.
    if (qApp)
        qApp->removeEventFilter(this);
    m_recoveryTimer.stop();
    // The stacks go before the views their commands point into.
    delete m_undoGroup;
    m_undoGroup = nullptr;
    instLayoutSettingScreen.reset();
    instCustomLayoutEditor.reset();
    // The window has no parent, so it is deleted here. If it is already gone, the QPointer yields
    // null and the delete does nothing.
    delete dialog.data();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::log(const std::string &level, const std::string &message) const
{
    if (m_log)
        m_log(level, message);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_create_window_()
{
    dialog = new QWidget(nullptr, Qt::Window);
    // Closing hides the window and leaves the object alive, so the views and the undo actions
    // built on it stay valid until the destructor runs.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowTitle(QStringLiteral("KIV-VELA Multiview Layout Editor ") + QString::fromStdString(version));
    const QSize base(screen_min_w, screen_min_h);
    const StartGeometry start = startGeometry(base, platform::primaryScreenSize(), platform::availableScreenGeometry());
    dialog->setMinimumSize(start.minimum);
    dialog->resize(start.geometry.size());
    dialog->move(start.geometry.topLeft());
    m_content = addScrolledContent(dialog, base);

    // The icon lives in "logo" beside the folder that holds "MainScreen", else one level up.
    const bool here = QFileInfo::exists(QStringLiteral("MainScreen"));
    // Both paths are relative to the working directory. If the chosen one is missing, the icon
    // from the install data folder is tried, and if that is missing too the window keeps its
    // default icon.
    const QString icon = here ? QStringLiteral("./logo/KIV_MVEditor_96x96.ico") : QStringLiteral("../logo/KIV_MVEditor_96x96.ico");
    if (QFileInfo::exists(icon))
        dialog->setWindowIcon(QIcon(icon));
    else if (const QString installed = platform::joinPath(platform::installDataFolder(), QStringLiteral("logo/KIV_MVEditor_96x96.ico"));
             QFileInfo::exists(installed))
        dialog->setWindowIcon(QIcon(installed));

    // Installed on the application because presses and wheel turns are delivered to child widgets
    // and not to the window itself; eventFilter drops what belongs to other windows.
    qApp->installEventFilter(this);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_create_screen_object_()
{
    instScreen = std::make_unique<ui::screen_layout>(core::STANDARD_SIZE, true);
    instScreen->screen_w = screen_w;
    instScreen->screen_h = screen_h;
    instScreen->set_layout_size(instScreen->size_mode);
    MainScreen_Frame = instScreen->create_MainFrame(m_content);
    instScreen->dialog = dialog; // boxes and file dialogs open over the window, not the scrolled part
    const ui::AreaFrame work = MainScreen_Frame.at("WORK_AREA");

    instLayoutSettingScreen = std::make_unique<LayoutListView>(*this, work, dialog);
    LayoutSettingFrame = instLayoutSettingScreen->create_Screen();
    instLayoutSettingScreen->place_Widget(LayoutSettingFrame);

    instCustomLayoutEditor = std::make_unique<CustomLayoutEditorView>(*this, work, dialog);
    CustomLayoutEditorFrame = instCustomLayoutEditor->create_Screen();
    instCustomLayoutEditor->place_Widget(CustomLayoutEditorFrame);
    // Leaves the same state as Transition_LayoutSetting: the editor rebound and its frame hidden.
    instCustomLayoutEditor->rebind();
    if (CustomLayoutEditorFrame)
        CustomLayoutEditorFrame->hide();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_init_screen_ctrl_param_()
{
    m_collection = core::LayoutCollection();
    apply(m_collection.listRedraw());
}

// Null until the list view exists. Callers pass the result on to code that checks for null, or
// check it themselves.
ui::TaggedCanvas *KIV_MV_CUSTOM_LAYOUT_TOOL::cardCanvas() const
{
    return instLayoutSettingScreen ? instLayoutSettingScreen->canvas() : nullptr;
}

// The window appears at its start size first; 30 ms later _dialog_isBind_ maximises it. The event
// loop must be running for that, for the queue timer and for the recovery question.
void KIV_MV_CUSTOM_LAYOUT_TOOL::start(const QString &path)
{
    init_path = path;
    QTimer::singleShot(after_method_interval, this, [this] { _dialog_isBind_(); });
    m_queueTimer.start();
    dialog->show();
    // A zero delay puts the question into the first turn of the event loop, when the window it
    // opens over has been shown.
    if (m_recovery)
        QTimer::singleShot(0, this, [this] { offerRecovery(); });
    keepFrameOnScreen(dialog, QSize(screen_min_w, screen_min_h), platform::availableScreenGeometry());
}

int KIV_MV_CUSTOM_LAYOUT_TOOL::run(const QString &path)
{
    start(path);
    return QApplication::exec();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_dialog_isBind_()
{
    // Set before showMaximized, because the resize this causes would otherwise be turned away in
    // _dialog_resize_ and the views would keep their old size.
    window_start_flg = true;
    dialog->showMaximized();
    _dialog_resize_(false);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_dialog_loop_process_()
{
    _get_Queue_();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_get_Queue_()
{
    // Nothing writes into the receive queue in this program; whatever arrives is discarded.
    while (!hQueue_recv.empty())
        hQueue_recv.pop_front();
}

// With notification false it just delivers the pending layout requests; a size change these cause
// comes back through eventFilter as a call with true, which does the real work.
void KIV_MV_CUSTOM_LAYOUT_TOOL::_dialog_resize_(bool notification)
{
    if (!notification) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return;
    }
    if (!window_start_flg)
        return;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int w = m_content->width();
    const int h = m_content->height();
    // An unchanged size ends here, which spares a full redraw of the cards.
    if (w == screen_w && h == screen_h)
        return;
    screen_w = w;
    screen_h = h;
    // The areas are computed anew before the views are resized, since both take their place from
    // the new WORK_AREA.
    MainScreen_Frame = instScreen->Resize(w, h);
    const ui::AreaFrame work = MainScreen_Frame.at("WORK_AREA");
    instLayoutSettingScreen->FrameResize(work);
    instCustomLayoutEditor->FrameResize(work);
    _resize_canvas_();
    _resize_treeview_();
}

// The old cards go first and the layout requests are delivered before the redraw, so the cards are
// drawn on a canvas that already has its new size.
void KIV_MV_CUSTOM_LAYOUT_TOOL::_resize_canvas_()
{
    instLayoutSettingScreen->clearCards();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    apply(m_collection.listRedraw());
    _scroll_regset_();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_resize_treeview_()
{
    const int height = instCustomLayoutEditor->_TreeView_Frame_place_().first;
    // A row that fits in part does not count: a height of 480 gives 480 / 23.0 = 20.87, so 20
    // rows.
    instCustomLayoutEditor->setVisibleLayerRows(static_cast<int>(core::truncate(height / 23.0)));
}

// The editor is shown before the list is hidden, so the work area is not empty in between. Setting
// m_editorShown turns off Ctrl and Shift clicks on cards and lets editorHoldsEdit look at the
// editor's stack.
void KIV_MV_CUSTOM_LAYOUT_TOOL::Transition_CustomLayoutEditor()
{
    m_undoGroup->setActiveStack(editorUndoStack());
    if (CustomLayoutEditorFrame)
        CustomLayoutEditorFrame->show();
    instCustomLayoutEditor->unbind();
    m_editorShown = true;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (LayoutSettingFrame)
        LayoutSettingFrame->hide();
}

// The reverse of Transition_CustomLayoutEditor. Once m_editorShown is false, editorHoldsEdit
// reports false even if the editor's stack is not clean, so an abandoned edit no longer counts as
// unsaved.
void KIV_MV_CUSTOM_LAYOUT_TOOL::Transition_LayoutSetting()
{
    if (LayoutSettingFrame)
        LayoutSettingFrame->show();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (CustomLayoutEditorFrame)
        CustomLayoutEditorFrame->hide();
    m_editorShown = false;
    instCustomLayoutEditor->rebind();
    m_undoGroup->setActiveStack(m_collectionUndo);
}

std::array<int, 4> KIV_MV_CUSTOM_LAYOUT_TOOL::canvas_coords(const QWidget *canvas)
{
    const QPoint p = canvas->mapToGlobal(QPoint(0, 0));
    // The -1 makes the right and bottom edges inclusive: a 300 x 200 canvas at (100, 50) gives
    // (100, 50, 399, 249).
    return {p.x(), p.y(), p.x() + canvas->QWidget::width() - 1, p.y() + canvas->QWidget::height() - 1};
}

bool KIV_MV_CUSTOM_LAYOUT_TOOL::_chk_canvas_coords_(const QWidget *canvas, QPoint pos)
{
    // A hidden canvas takes no clicks, so a press inside the editor does not select a card lying
    // at the same place.
    if (!canvas || !canvas->isVisible())
        return false;
    const auto [sx, sy, ex, ey] = canvas_coords(canvas);
    return sx <= pos.x() && pos.x() <= ex && sy <= pos.y() && pos.y() <= ey;
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::canvas_scroll_regset(ui::TaggedCanvas *canvas)
{
    if (!canvas)
        return;
    const int w = canvas->QWidget::width();
    const int h = canvas->QWidget::height();
    const auto box = canvas->bboxAll();
    if (!box) {
        // With no items the region is exactly the widget's size, which leaves nothing to scroll.
        canvas->setScrollRegion(0, 0, w - 1, h - 1);
        return;
    }
    double cx0 = canvas->canvasx(0);
    double cy0 = canvas->canvasy(0);
    double cx1 = cx0 + w - 1;
    double cy1 = cy0 + h - 1;
    // A view that starts left of zero is moved to start at zero with its width kept: with w = 800
    // and cx0 = -20, cx1 is 779, and the pair becomes 0 and 799. The same is done for the height
    // below.
    if (cx0 < 0) {
        cx1 -= cx0;
        cx0 = 0;
    }
    if (cy0 < 0) {
        cy1 -= cy0;
        cy0 = 0;
    }
    // Items reaching down to 1500 in a view that ends at 999 extend the region to 1500, while a
    // few items near the top leave it as large as the view.
    canvas->setScrollRegion(std::min<double>(box->left(), cx0), std::min<double>(box->top(), cy0),
                            std::max<double>(box->right(), cx1), std::max<double>(box->bottom(), cy1));
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_scroll_regset_()
{
    canvas_scroll_regset(cardCanvas());
}

// Turning the wheel away from the user gives a positive delta and a negative result: 120 gives -1,
// -240 gives 2, and 60 gives 0.
int KIV_MV_CUSTOM_LAYOUT_TOOL::wheelUnits(int delta)
{
    return -static_cast<int>(core::truncate(delta / 120.0));
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_mousewheel_(int delta, ui::TaggedCanvas *canvas)
{
    const int units = m_wheel.add(delta);
    if (canvas && units != 0)
        canvas->yviewScroll(units);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_mouse_left_click_(QPoint globalPos)
{
    cardClick(globalPos, core::ClickMode::None);
}

// Ctrl and Shift clicks do not depend on m_leftButtonBound as plain clicks do, so they test
// m_editorShown themselves.
void KIV_MV_CUSTOM_LAYOUT_TOOL::_ctrl_mouse_left_click_(QPoint globalPos)
{
    if (!m_editorShown)
        cardClick(globalPos, core::ClickMode::Ctrl);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_shift_mouse_left_click_(QPoint globalPos)
{
    if (!m_editorShown)
        cardClick(globalPos, core::ClickMode::Shift);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::cardClick(QPoint globalPos, core::ClickMode mode)
{
    ui::TaggedCanvas *canvas = cardCanvas();
    if (!_chk_canvas_coords_(canvas, globalPos))
        return;
    const QPointF local = canvas->mapFromGlobal(QPointF(globalPos));
    // The view works out the new selection from the click point, the present selection and the
    // mode; the collection then stores it. No undo step is recorded for this.
    m_collection.setSelection(instLayoutSettingScreen->click(local, m_collection.selection(), mode));
}

// Returning true swallows an event. Mouse presses are just observed and still reach their widget,
// while a refused close and a wheel turn over the card canvas are swallowed.
bool KIV_MV_CUSTOM_LAYOUT_TOOL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        _dialog_resize_(true);
        return false;
    }
    if (watched == dialog && event->type() == QEvent::Close) {
        // One close reaches the widget more than once (the widget, then its native window):
        // the user answers once.
        if (!m_closeConfirmed && !confirmClose()) {
            event->ignore();
            return true;
        }
        // Lets the repeated close event pass without a second question.
        m_closeConfirmed = true;
        // A clean quit: nothing is left to recover.
        m_recoveryTimer.stop();
        if (m_recovery)
            m_recovery->discard();
        return false;
    }
    // Native window objects are not QWidgets and fail the cast; widgets in message boxes and other
    // dialogs have a different window(). Neither may trigger the bindings below.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != dialog.data())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        const QPoint global = me->globalPosition().toPoint();
        // Ctrl is tested first, so it wins when both keys are held.
        if (me->modifiers() & Qt::ControlModifier)
            _ctrl_mouse_left_click_(global);
        else if (me->modifiers() & Qt::ShiftModifier)
            _shift_mouse_left_click_(global);
        else if (m_leftButtonBound)
            _mouse_left_click_(global);
        break;
    }
    case QEvent::Wheel:
        // The event can be addressed to the canvas or to its viewport. Returning true keeps the
        // canvas from also scrolling by its own wheel handling.
        if (ui::TaggedCanvas *canvas = cardCanvas(); canvas && (watched == canvas || watched == canvas->viewport())) {
            _mousewheel_(static_cast<QWheelEvent *>(event)->angleDelta().y(), canvas);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::drawCardList()
{
    instLayoutSettingScreen->clearCards();
    // Cards are numbered from 1 in the order of listed(), whatever numbers the layouts themselves
    // carry.
    long long card = 1;
    for (const auto &listed : m_collection.listed())
        instLayoutSettingScreen->drawCard(card++, listed.windows());
}

// Carries out a step in a fixed order: the list and its selection, the blank card, the editor's
// content, then the switch of view. A part that the step leaves unset is skipped.
void KIV_MV_CUSTOM_LAYOUT_TOOL::apply(const core::CollectionStep &step)
{
    if (step.redrawList) {
        drawCardList();
        // The selection is marked after the cards are drawn, because drawCardList has just cleared
        // the old ones.
        instLayoutSettingScreen->showSelection(m_collection.selection());
        _scroll_regset_();
    }
    if (step.blankCard)
        instLayoutSettingScreen->drawBlankCard(*step.blankCard, core::CanvasSize{});
    // The editor receives its layout before the transition below, so it does not appear with the
    // previous content.
    if (step.openEditor)
        instCustomLayoutEditor->setLayout(step.openEditor->number, step.openEditor->record);
    if (step.view == core::CollectionStep::View::Editor)
        Transition_CustomLayoutEditor();
    else if (step.view == core::CollectionStep::View::List)
        Transition_LayoutSetting();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::CustomLayoutEditorFrameClicked(const views::ViewMessage &message)
{
    const std::string &m = message.message;
    // Taken before any branch runs, since apply's argument already changes m_collection. Commands
    // that alter no layouts simply let it go.
    CollectionSnapshot before = collectionSnapshot();
    if (m == "CustomLayoutEditor") {
        apply(m_collection.openSelected());
    } else if (m == "CSLayoutNew") {
        apply(m_collection.newLayout());
    } else if (m == "CSLayoutCopy") {
        apply(m_collection.copySelected());
        recordCollectionEdit(tr("Copy layout"), std::move(before));
    } else if (m == "CSLayoutDelete") {
        apply(m_collection.deleteSelected());
        recordCollectionEdit(tr("Delete layout"), std::move(before));
    } else if (m == "CSLayoutDecision") {
        // The count tells a new layout from an overwritten one: going from 3 to 4 is recorded as
        // an addition, staying at 3 as a change.
        const std::size_t count = m_collection.layouts().size();
        apply(m_collection.decision(message.decision()));
        recordCollectionEdit(m_collection.layouts().size() > count ? tr("Add layout") : tr("Change layout"),
                             std::move(before));
    } else if (m == "CSLayoutCancel") {
        apply(m_collection.cancel());
    } else if (m == "CSLayoutSave") {
        // The clean mark is set only after a successful write, so a cancelled or failed save
        // leaves the changes counted as unsaved.
        if (files->saveCommand(m_collection.layouts(), init_path))
            m_collectionUndo->setClean();
    } else if (m == "CSLayoutLoad") {
        if (auto loaded = files->_load_layout_()) {
            takeLoadedCollection(std::move(*loaded), std::move(before));
        } else {
            apply(m_collection.listRedraw());
        }
    } else if (m == "CSLayoutImport") {
        _import_layout_(std::move(before));
    } else if (m == "CSLayoutPrint") {
        printLayouts(*this);
    }
    _scroll_regset_();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::openFileAtStart(const QString &path)
{
    // Layouts just restored after a crash are unsaved work: the file does not replace them.
    if (hasUnsavedChanges()) {
        log("WARNING", "not opened at start, the restored layouts are unsaved: " + path.toStdString());
        return;
    }
    if (auto loaded = files->loadFile(path))
        takeLoadedCollection(std::move(*loaded), collectionSnapshot());
    _scroll_regset_();
}

// The step is recorded before setClean because a push moves the stack off its clean position.
// Undoing the load afterwards leaves that position again, so the earlier collection then counts as
// unsaved.
void KIV_MV_CUSTOM_LAYOUT_TOOL::takeLoadedCollection(core::CustomLayoutList loaded, CollectionSnapshot before)
{
    apply(m_collection.replaceCollection(std::move(loaded)));
    recordCollectionEdit(tr("Load"), std::move(before));
    m_collectionUndo->setClean(); // what was loaded is what is saved
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_import_layout_(CollectionSnapshot before)
{
    // The package's layouts come after the present ones, as one step; a refused or cancelled
    // import changes nothing.
    if (auto imported = files->importPackage(m_collection.layouts())) {
        // The cards already there keep their places, so the selection stays.
        apply(m_collection.restore(std::move(*imported), m_collection.selection()));
        // No setClean follows, unlike after a load: imported layouts are unsaved until the user
        // saves them.
        recordCollectionEdit(tr("Import"), std::move(before));
    }
}

// Reacts to the division command alone. A message without texts, or without a "division" entry,
// changes nothing.
void KIV_MV_CUSTOM_LAYOUT_TOOL::LayoutSettingFrameClicked(const views::ViewMessage &message)
{
    if (message.message != "custom_division")
        return;
    const auto *texts = message.texts();
    if (!texts)
        return;
    auto it = texts->find("division");
    if (it == texts->end())
        return;
    apply(m_collection.setDivision(it->second));
}

// ---------------------------------------------------------------------------------------------
// Edit history, unsaved changes and crash recovery

void KIV_MV_CUSTOM_LAYOUT_TOOL::createUndo()
{
    m_undoGroup = new QUndoGroup(this);
    // A stack whose parent is a QUndoGroup joins that group by itself and is deleted with it, so
    // addStack is needed just for the editor's stack.
    m_collectionUndo = new QUndoStack(m_undoGroup);
    m_undoGroup->addStack(editorUndoStack());
    m_undoGroup->setActiveStack(m_collectionUndo);

    QAction *undo = m_undoGroup->createUndoAction(dialog);
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = m_undoGroup->createRedoAction(dialog);
    // The platform's own Redo keys come first, then Ctrl+Shift+Z and Ctrl+Y are added unless they
    // are already among them.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    redo->setShortcuts(redoKeys);
    // The shortcuts work only once the actions belong to a widget; no menu holds them here.
    dialog->addAction(undo);
    dialog->addAction(redo);

    m_recoveryTimer.setSingleShot(true);
    // Starting a running timer begins the second anew, so a burst of edits leads to one write
    // after the last of them.
    m_recoveryTimer.setInterval(1000);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &KIV_MV_CUSTOM_LAYOUT_TOOL::writeRecoveryCopy);
    // indexChanged reports pushes, undos and redos. Saving leaves the index alone and shows up as
    // cleanChanged, which is how the copy gets discarded after a save.
    for (QUndoStack *stack : {m_collectionUndo, editorUndoStack()}) {
        connect(stack, &QUndoStack::indexChanged, this, [this] {
            if (m_recovery)
                m_recoveryTimer.start();
        });
        connect(stack, &QUndoStack::cleanChanged, this, [this] {
            if (m_recovery)
                m_recoveryTimer.start();
        });
    }
}

QUndoStack *KIV_MV_CUSTOM_LAYOUT_TOOL::editorUndoStack() const
{
    return instCustomLayoutEditor->view()->undoStack();
}

CollectionSnapshot KIV_MV_CUSTOM_LAYOUT_TOOL::collectionSnapshot() const
{
    return CollectionSnapshot{m_collection.layouts(), m_collection.selection()};
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::recordCollectionEdit(const QString &text, CollectionSnapshot before)
{
    CollectionSnapshot after = collectionSnapshot();
    // Only the layouts are compared: a command that changed nothing, or just the selection, adds
    // no step to the history.
    if (before.layouts == after.layouts)
        return;
    // The edit has already been made at this point, yet QUndoStack::push calls the command's redo
    // once straight away.
    m_collectionUndo->push(new CollectionEditCommand([this](const CollectionSnapshot &s) { restoreCollection(s); },
                                                     text, std::move(before), std::move(after)));
}

// Called back by the undo command. It must not record an edit itself, since a push in the middle
// of an undo would drop the steps that could be redone.
void KIV_MV_CUSTOM_LAYOUT_TOOL::restoreCollection(const CollectionSnapshot &snapshot)
{
    apply(m_collection.restore(snapshot.layouts, snapshot.selection));
    _scroll_regset_();
}

bool KIV_MV_CUSTOM_LAYOUT_TOOL::editorHoldsEdit() const
{
    return m_editorShown && !editorUndoStack()->isClean();
}

bool KIV_MV_CUSTOM_LAYOUT_TOOL::hasUnsavedChanges() const
{
    // An empty collection has nothing to save: the program never writes one.
    const bool collectionChanged = !m_collectionUndo->isClean() && !m_collection.layouts().empty();
    return collectionChanged || editorHoldsEdit();
}

bool KIV_MV_CUSTOM_LAYOUT_TOOL::confirmClose()
{
    if (!hasUnsavedChanges())
        return true;
    ui::CommonMessageBoxDialog box(instScreen.get(), instScreen->size_mode, QString::fromUtf8("確認"),
                                   QString::fromUtf8("保存されていない変更があります。\n終了する前に保存しますか？"), 3,
                                   QStringLiteral("question"));
    // A box closed without an answer counts as 3, Cancel, so the window stays open.
    const int answer = box.get_return_state().value_or(3);
    if (answer == 2)
        return true; // No: quit without saving
    if (answer != 1)
        return false; // Cancel keeps the editor open
    // Yes: the layout in the editor joins the collection first, as Decision would store it.
    if (editorHoldsEdit())
        instCustomLayoutEditor->view()->_ButtonDecision_clicked_();
    if (!files->saveCommand(m_collection.layouts(), init_path))
        return false; // not written (cancelled or failed): nothing may be lost
    m_collectionUndo->setClean();
    return true;
}

// Creates the store without opening it. offerRecovery opens it after start, and until then
// writeRecoveryCopy returns without writing.
void KIV_MV_CUSTOM_LAYOUT_TOOL::enableRecovery(const QString &folder)
{
    m_recovery = std::make_unique<RecoveryStore>(folder, m_log);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::writeRecoveryCopy()
{
    // A direct call also cancels a pending timer, so the same state is not written twice.
    m_recoveryTimer.stop();
    if (!m_recovery || !m_recovery->isOpen())
        return;
    // Reached after a save, or when undo has led back to the saved state: the older copy would now
    // offer work that is not lost.
    if (!hasUnsavedChanges()) {
        m_recovery->discard();
        return;
    }
    // The edit in progress is merged into this separate list, so m_collection does not take up a
    // layout the user has not decided on.
    core::CustomLayoutList list = m_collection.layouts();
    if (editorHoldsEdit()) {
        // The layout being edited comes back as its card.
        const views::CustomLayoutEditorCanvas *editor = instCustomLayoutEditor->view()->editorCanvas();
        if (const auto number = editor->state().current_layout_number)
            list.set(*number, core::decidedRecord(*number, editor->decisionRecord()));
    }
    m_recovery->write(list);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::offerRecovery()
{
    if (!m_recovery || !m_recovery->open())
        return;
    auto copy = m_recovery->takeCopy();
    if (!copy)
        return;
    ui::CommonMessageBoxDialog box(instScreen.get(), instScreen->size_mode, QString::fromUtf8("確認"),
                                   QString::fromUtf8("前回の編集は正常に終了しませんでした。\n"
                                                     "保存されていないレイアウトを復元しますか？"),
                                   2, QStringLiteral("question"));
    // Closing the box without an answer counts as 2, No, and discards the copy for good.
    if (box.get_return_state().value_or(2) != 1) {
        m_recovery->discard();
        return;
    }
    CollectionSnapshot before = collectionSnapshot();
    // Recorded like a load but without setClean, so hasUnsavedChanges stays true and
    // openFileAtStart will not replace the restored layouts.
    apply(m_collection.replaceCollection(std::move(*copy)));
    recordCollectionEdit(tr("Restore"), std::move(before));
    _scroll_regset_();
    // Restored layouts are unsaved: keep the copy until they are saved or the editor quits cleanly.
    writeRecoveryCopy();
}

} // namespace kiv::app
