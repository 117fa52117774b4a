// The editor's main class.
#include "app/kiv_mv_custom_layout_tool.hpp"

#include "app/version_provenance.hpp"
#include "app/custom_layout_editor_view.hpp"
#include "app/custom_layout_files.hpp"
#include "app/layout_list_view.hpp"
#include "core/rounding.hpp"
#include "platform/paths.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace kiv::app {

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
    _init_screen_ctrl_param_();
    m_queueTimer.setInterval(after_method_interval);
    connect(&m_queueTimer, &QTimer::timeout, this, [this] { _dialog_loop_process_(); });
}

KIV_MV_CUSTOM_LAYOUT_TOOL::~KIV_MV_CUSTOM_LAYOUT_TOOL()
{
    if (qApp)
        qApp->removeEventFilter(this);
    instLayoutSettingScreen.reset();
    instCustomLayoutEditor.reset();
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
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setMinimumSize(screen_min_w, screen_min_h);
    dialog->setWindowTitle(QStringLiteral("KIV-VELA Multiview Layout Editor ") + QString::fromStdString(version));
    const QSize screen = platform::primaryScreenSize();
    const int x = static_cast<int>(core::truncate(screen.width() / 2.0 - screen_min_w / 2.0));
    const int y = static_cast<int>(core::truncate(screen.height() / 2.0 - screen_min_h / 2.0));
    dialog->resize(screen_min_w, screen_min_h);
    dialog->move(x, y);

    // The icon lives in "logo" beside the folder that holds "MainScreen", else one level up.
    const bool here = QFileInfo::exists(QStringLiteral("MainScreen"));
    const QString icon = here ? QStringLiteral("./logo/KIV_MVEditor_96x96.ico") : QStringLiteral("../logo/KIV_MVEditor_96x96.ico");
    if (QFileInfo::exists(icon))
        dialog->setWindowIcon(QIcon(icon));

    qApp->installEventFilter(this);
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_create_screen_object_()
{
    instScreen = std::make_unique<ui::screen_layout>(core::STANDARD_SIZE, true);
    instScreen->screen_w = screen_w;
    instScreen->screen_h = screen_h;
    instScreen->set_layout_size(instScreen->size_mode);
    MainScreen_Frame = instScreen->create_MainFrame(dialog);
    const ui::AreaFrame work = MainScreen_Frame.at("WORK_AREA");

    instLayoutSettingScreen = std::make_unique<LayoutListView>(*this, work, dialog);
    LayoutSettingFrame = instLayoutSettingScreen->create_Screen();
    instLayoutSettingScreen->place_Widget(LayoutSettingFrame);

    instCustomLayoutEditor = std::make_unique<CustomLayoutEditorView>(*this, work, dialog);
    CustomLayoutEditorFrame = instCustomLayoutEditor->create_Screen();
    instCustomLayoutEditor->place_Widget(CustomLayoutEditorFrame);
    instCustomLayoutEditor->rebind();
    if (CustomLayoutEditorFrame)
        CustomLayoutEditorFrame->hide();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_init_screen_ctrl_param_()
{
    m_collection = core::LayoutCollection();
    apply(m_collection.listRedraw());
}

ui::TaggedCanvas *KIV_MV_CUSTOM_LAYOUT_TOOL::cardCanvas() const
{
    return instLayoutSettingScreen ? instLayoutSettingScreen->canvas() : nullptr;
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::start(const QString &path)
{
    init_path = path;
    QTimer::singleShot(after_method_interval, this, [this] { _dialog_isBind_(); });
    m_queueTimer.start();
    dialog->show();
}

int KIV_MV_CUSTOM_LAYOUT_TOOL::run(const QString &path)
{
    start(path);
    return QApplication::exec();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_dialog_isBind_()
{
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

void KIV_MV_CUSTOM_LAYOUT_TOOL::_dialog_resize_(bool notification)
{
    if (!notification) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return;
    }
    if (!window_start_flg)
        return;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int w = dialog->width();
    const int h = dialog->height();
    if (w == screen_w && h == screen_h)
        return;
    screen_w = w;
    screen_h = h;
    MainScreen_Frame = instScreen->Resize(w, h);
    const ui::AreaFrame work = MainScreen_Frame.at("WORK_AREA");
    instLayoutSettingScreen->FrameResize(work);
    instCustomLayoutEditor->FrameResize(work);
    _resize_canvas_();
    _resize_treeview_();
}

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
    instCustomLayoutEditor->setVisibleLayerRows(static_cast<int>(core::truncate(height / 23.0)));
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::Transition_CustomLayoutEditor()
{
    if (CustomLayoutEditorFrame)
        CustomLayoutEditorFrame->show();
    instCustomLayoutEditor->unbind();
    m_editorShown = true;
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (LayoutSettingFrame)
        LayoutSettingFrame->hide();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::Transition_LayoutSetting()
{
    if (LayoutSettingFrame)
        LayoutSettingFrame->show();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (CustomLayoutEditorFrame)
        CustomLayoutEditorFrame->hide();
    m_editorShown = false;
    instCustomLayoutEditor->rebind();
}

std::array<int, 4> KIV_MV_CUSTOM_LAYOUT_TOOL::canvas_coords(const QWidget *canvas)
{
    const QPoint p = canvas->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y(), p.x() + canvas->QWidget::width() - 1, p.y() + canvas->QWidget::height() - 1};
}

bool KIV_MV_CUSTOM_LAYOUT_TOOL::_chk_canvas_coords_(const QWidget *canvas, QPoint pos)
{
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
        canvas->setScrollRegion(0, 0, w - 1, h - 1);
        return;
    }
    double cx0 = canvas->canvasx(0);
    double cy0 = canvas->canvasy(0);
    double cx1 = cx0 + w - 1;
    double cy1 = cy0 + h - 1;
    if (cx0 < 0) {
        cx1 -= cx0;
        cx0 = 0;
    }
    if (cy0 < 0) {
        cy1 -= cy0;
        cy0 = 0;
    }
    canvas->setScrollRegion(std::min<double>(box->left(), cx0), std::min<double>(box->top(), cy0),
                            std::max<double>(box->right(), cx1), std::max<double>(box->bottom(), cy1));
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_scroll_regset_()
{
    canvas_scroll_regset(cardCanvas());
}

int KIV_MV_CUSTOM_LAYOUT_TOOL::wheelUnits(int delta)
{
    return -static_cast<int>(core::truncate(delta / 120.0));
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_mousewheel_(int delta, ui::TaggedCanvas *canvas)
{
    if (canvas && wheelUnits(delta) != 0)
        canvas->yviewScroll(wheelUnits(delta));
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_mouse_left_click_(QPoint globalPos)
{
    cardClick(globalPos, core::ClickMode::None);
}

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
    m_collection.setSelection(instLayoutSettingScreen->click(local, m_collection.selection(), mode));
}

bool KIV_MV_CUSTOM_LAYOUT_TOOL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dialog && event->type() == QEvent::Resize) {
        _dialog_resize_(true);
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != dialog.data())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        const QPoint global = me->globalPosition().toPoint();
        if (me->modifiers() & Qt::ControlModifier)
            _ctrl_mouse_left_click_(global);
        else if (me->modifiers() & Qt::ShiftModifier)
            _shift_mouse_left_click_(global);
        else if (m_leftButtonBound)
            _mouse_left_click_(global);
        break;
    }
    case QEvent::Wheel:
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
    long long card = 1;
    for (const auto &listed : m_collection.listed())
        instLayoutSettingScreen->drawCard(card++, listed.windows());
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::apply(const core::CollectionStep &step)
{
    if (step.redrawList) {
        drawCardList();
        _scroll_regset_();
    }
    if (step.blankCard)
        instLayoutSettingScreen->drawBlankCard(*step.blankCard, core::CanvasSize{});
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
    if (m == "CustomLayoutEditor")
        apply(m_collection.openSelected());
    else if (m == "CSLayoutNew")
        apply(m_collection.newLayout());
    else if (m == "CSLayoutCopy")
        apply(m_collection.copySelected());
    else if (m == "CSLayoutDelete")
        apply(m_collection.deleteSelected());
    else if (m == "CSLayoutDecision")
        apply(m_collection.decision(message.decision()));
    else if (m == "CSLayoutCancel")
        apply(m_collection.cancel());
    else if (m == "CSLayoutSave")
        files->saveCommand(m_collection.layouts(), init_path);
    else if (m == "CSLayoutLoad") {
        if (auto loaded = files->_load_layout_())
            apply(m_collection.replaceCollection(std::move(*loaded)));
        else
            apply(m_collection.listRedraw());
    } else if (m == "CSLayoutImport")
        _import_layout_();
    _scroll_regset_();
}

void KIV_MV_CUSTOM_LAYOUT_TOOL::_import_layout_()
{
    // The package's layouts come after the present ones; a refused or cancelled import changes
    // nothing. The new collection is applied in one step.
    if (auto imported = files->importPackage(m_collection.layouts()))
        apply(m_collection.replaceCollection(std::move(*imported)));
}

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

} // namespace kiv::app
