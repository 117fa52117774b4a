// dialog_custom: window creation, title-strip drag and the two-step close.
#include "ui/framework/dialog_custom.hpp"

#include "ui/framework/widget_style.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace kiv::ui {

// Without a parent screen parent_dialog is left unset here, and CreateDialog then centres the
// window over its own initial geometry.
dialog_custom::dialog_custom(screen_layout *parent_screen_, const std::string &size_mode_)
    : screen_layout(size_mode_, false), parent_screen(parent_screen_)
{
    if (parent_screen)
        parent_dialog = parent_screen->dialog;
}

dialog_custom::~dialog_custom()
{
    qApp->removeEventFilter(this);
    delete window_.data();
}

void dialog_custom::_create_instScreenObj_()
{
    _create_screen_common_object_();
}

// Builds the window but does not show it; waitUntilClosed does that. dlg_size must be final by
// now, because both the fixed size and the centring are taken from it.
void dialog_custom::CreateDialog()
{
    window_ = new QWidget(parent_dialog, Qt::Window | Qt::FramelessWindowHint);
    // Closing must not delete the window: its deletion is left to waitUntilClosed, _quit or the
    // destructor.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setWindowModality(Qt::ApplicationModal);  // the application's input grab
    window_->setFixedSize(dlg_size);                    // not resizable

    // Centre over the parent's window (or over its own initial geometry without one).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget *ref = parent_dialog ? parent_dialog.data() : window_.data();
    const double px = ref->x(), py = ref->y(), pw = ref->width(), ph = ref->height();
    const int w = dlg_size.width(), h = dlg_size.height();
    // The two halves are truncated separately. A parent at x 100 with a width of 801 has its
    // centre at 500.5, cut to 500; a dialog 300 wide then starts at 500 - 150 = 350.
    const int x = int(std::trunc(px + pw / 2)) - int(std::trunc(w / 2.0));
    const int y = int(std::trunc(py + ph / 2)) - int(std::trunc(h / 2.0));
    window_->move(x, y);

    // Left-button handling for the whole dialog, after each widget's own handling.
    qApp->installEventFilter(this);
    // The window can also be destroyed from outside, for instance together with its parent. The
    // wait has to end then too, or waitUntilClosed would go on running a loop for a window that is
    // gone.
    connect(window_, &QObject::destroyed, this, [this] {
        qApp->removeEventFilter(this);
        if (m_loop)
            m_loop->quit();
    });
}

dialog_custom::CustomAreas dialog_custom::CreateCustomArea(const QString &title)
{
    CustomAreas areas;
    // An area that the layout does not have, or that has no frame, comes back as nullopt, so
    // callers must test each area before using it.
    auto info = [&](const char *name) -> std::optional<AreaInfo> {
        auto it = Layout_Frame.find(name);
        if (it == Layout_Frame.end() || !it->second.InFrame)
            return std::nullopt;
        return AreaInfo{it->second.InFrame, it->second.Size.width(), it->second.Size.height()};
    };
    areas.title = info("DIALOG_TITLE_AREA");
    areas.button = info("DIALOG_BUTTON_AREA");
    areas.info = info("DIALOG_INFO_AREA");
    if (areas.title) {
        auto *label = new QLabel(title, areas.title->frame);
        setStyleName(label, QStringLiteral("DIALOG_TITLE_AREA_Button.TLabel"));
        label->setFont(toQFont(core::screen_font::_set_font_(dims().LayoutEntry_Font_, "NoGothic")));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto *grid = gridOf(areas.title->frame);
        // Column 0 is only the space left of the title; column 1 takes the rest of the width.
        grid->setColumnMinimumWidth(0, DIALOG_FRAME_SPACE);
        grid->setColumnStretch(1, 1);
        grid->setRowMinimumHeight(0, areas.title->height);
        grid->addWidget(label, 0, 1, Qt::AlignLeft);
        label->setMinimumHeight(areas.title->height);
        areas.titleLabel = label;
    }
    // imageButton puts this colour into its style sheet when it is called, so buttons made before
    // this line do not get it.
    item_ground_color = QStringLiteral("whitesmoke");
    return areas;
}

void dialog_custom::titleAndInfoLayout()
{
    Layout = core::AreaLayout{};
    Layout.orientation = core::VERTICAL;
    Layout.structure = {"DIALOG_TITLE_AREA", "DIALOG_INFO_AREA"};
    Layout.area_size["DIALOG_TITLE_AREA"] = {core::ABSOLUTE, double(dims().MsgBoxTitle_Height_)};
    Layout.area_size["DIALOG_INFO_AREA"] = {core::RELATIVE, 1.0};
    // The same height bounds the strip in which dialog_left_click lets a drag begin, so it has to
    // match the area's size above.
    title_bar_height = dims().MsgBoxTitle_Height_;
}

QPushButton *dialog_custom::imageButton(QWidget *parent, const char *name, const QPixmap &image, QPoint at) const
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setIcon(QIcon(image));
    button->setIconSize(image.size());
    // The button is exactly as large as its image, without border or padding, so `at` is also the
    // image's top-left corner in the parent.
    button->setFixedSize(image.size());
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: none; padding: 0; }")
                              .arg(item_ground_color));
    button->setFocusPolicy(Qt::StrongFocus);
    button->move(at);
    return button;
}

void dialog_custom::waitUntilClosed()
{
    if (window_.isNull())
        return;
    window_->show();
    window_->activateWindow();
    _dialog_shown_();
    // _dialog_shown_ may already have closed the dialog. _quit found no loop to end in that case,
    // so a loop started now would have nothing left to stop it.
    if (!m_closed && !window_.isNull()) {
        QEventLoop loop;
        // m_loop points to a local object and is set only while exec runs. _quit tells from it
        // whether someone is waiting.
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    // No handler of the window is running any more: it can go now.
    delete window_.data();
}

// The filter sits on the application and sees the events of every object, so anything that is not
// a mouse event within this dialog's window has to be let through.
bool dialog_custom::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Once m_closed is set a close event is no longer held back, so this path asks for the close
    // only while the dialog is still open.
    if (type == QEvent::Close && !window_.isNull() && watched == window_.data() && !m_closed) {
        event->ignore(); // the dialog's own close path hides and ends it
        _close_requested_();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || window_.isNull() || widget->window() != window_)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A move event carries no button of its own, so the button test applies to presses and
    // releases only.
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return false;  // presses and releases of the left button only
    // Qt offers a mouse event that a widget ignores to its parent, and the filter sees it again
    // each time. Equal type, time and position mark such a repeat, so one press or release is
    // handled once.
    if (int(type) == m_lastType && mouse->timestamp() == m_lastTimestamp && mouse->globalPosition() == m_lastGlobal)
        return false;  // the same event, propagated to a parent widget
    m_lastType = int(type);
    m_lastTimestamp = mouse->timestamp();
    m_lastGlobal = mouse->globalPosition();

    if (type == QEvent::MouseButtonPress)
        dialog_left_click(mouse->globalPosition());
    else if (type == QEvent::MouseMove)
        dialog_mouse_move_on(mouse->globalPosition());
    else
        // After the widget's own release (a button's action records the answer first).
        QTimer::singleShot(0, this, [this] { dialog_mouse_release(); });
    // The event is never consumed here, so buttons and other widgets still receive their own
    // presses and releases.
    return false;
}

void dialog_custom::dialog_left_click(QPointF globalPos)
{
    if (window_.isNull())
        return;
    // Global positions can be fractional, and negative on a screen left of the main one. floor
    // rounds both sides the same way: -0.5 becomes -1, where a plain cast would give 0.
    const int dx = int(std::floor(globalPos.x())) - window_->x();
    const int dy = int(std::floor(globalPos.y())) - window_->y();
    if (dx >= 0 && dx <= title_bar_width && dy >= 0 && dy <= title_bar_height) {
        // The grip is kept relative to the window's corner: a press at (410, 305) on a window at
        // (400, 300) stores (10, 5), and a move to (460, 325) then places the window at (450,
        // 320).
        drag_dx = dx;
        drag_dy = dy;
        isDrag_DlgMotion = true;
    }
}

void dialog_custom::dialog_mouse_move_on(QPointF globalPos)
{
    if (!isDrag_DlgMotion || window_.isNull())
        return;
    window_->move(int(std::floor(globalPos.x())) - drag_dx, int(std::floor(globalPos.y())) - drag_dy);
}

// Runs after every left release in the dialog, whether or not a drag was going on. The second step
// of the close happens here: isDestroy is the request, and _quit carries it out once the button's
// own handler is done.
void dialog_custom::dialog_mouse_release()
{
    isDrag_DlgMotion = false;
    if (isDestroy)
        _quit();
}

void dialog_custom::_quit()
{
    if (window_.isNull() || m_closed)
        return;
    // Set before anything else is done, so that a further call, or a close event caused by the
    // steps below, does not start the closing again.
    m_closed = true;
    qApp->removeEventFilter(this);
    window_->hide();  // gives the input grab back at once
    if (m_loop)
        m_loop->quit();  // the wait destroys the window once the running handler has returned
    else
        window_->deleteLater();
}

} // namespace kiv::ui
