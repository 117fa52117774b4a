// ModalDialog: window creation, title-strip drag and the two-step close.
#include "ui/framework/modal_dialog.hpp"

#include "ui/framework/image_factory.hpp"
#include "ui/framework/widget_style.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace kiv::ui {

// Builds a frameless, application-modal window centred over its opener's and runs it until it is
// closed. createDialog makes the window and puts one event filter on the application, which turns
// mouse events inside the window into title-strip drags. waitUntilClosed shows the window and
// blocks in a local event loop. Once isDestroy is set, dialogMouseRelease calls quitDialog, which
// hides the window and stops the loop; waitUntilClosed then deletes the window. The opener may be
// null, and then no parent dialog is taken from it.
ModalDialog::ModalDialog(ScreenLayout *opener, const std::string &initialSizeMode)
    : ScreenLayout(initialSizeMode, false), parentScreen(opener)
{
    if (parentScreen)
        parentDialog = parentScreen->dialog;
}

ModalDialog::~ModalDialog()
{
    // The filter goes first, so no event is filtered through this object while the window is torn
    // down. m_window may be null by now; deleting null does nothing.
    qApp->removeEventFilter(this);
    delete m_window.data();
}

void ModalDialog::createScreenObjects()
{
    createCommonScreenObjects();
}

void ModalDialog::createDialog()
{
    m_window = new QWidget(parentDialog, Qt::Window | Qt::FramelessWindowHint);
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setWindowModality(Qt::ApplicationModal);  // the application's input grab
    m_window->setFixedSize(dlgSize);                    // not resizable

    // Centre over the parent's window (or over its own initial geometry without one).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget *ref = parentDialog ? parentDialog.data() : m_window.data();
    const double px = ref->x(), py = ref->y(), pw = ref->width(), ph = ref->height();
    const int w = dlgSize.width(), h = dlgSize.height();
    // Both halves are cut to whole pixels separately: a parent at 100 with width 800 and a dialog
    // of width 301 give 500 - 150 = 350.
    const int x = int(std::trunc(px + pw / 2)) - int(std::trunc(w / 2.0));
    const int y = int(std::trunc(py + ph / 2)) - int(std::trunc(h / 2.0));
    m_window->move(x, y);

    // Left-button handling for the whole dialog, after each widget's own handling.
    qApp->installEventFilter(this);
    // The window can die with its parent, without quitDialog. Ending the loop here keeps
    // waitUntilClosed from waiting for a window that no longer exists.
    connect(m_window, &QObject::destroyed, this, [this] {
        qApp->removeEventFilter(this);
        if (m_loop)
            m_loop->quit();
    });
}

ModalDialog::CustomAreas ModalDialog::createCustomArea(const QString &title)
{
    CustomAreas areas;
    // An area the layout does not have, or one without a frame, becomes nullopt, so callers must
    // test an area before using it.
    auto info = [&](const char *name) -> std::optional<AreaInfo> {
        auto it = layoutFrame.find(name);
        if (it == layoutFrame.end() || !it->second.inFrame)
            return std::nullopt;
        return AreaInfo{it->second.inFrame, it->second.size.width(), it->second.size.height()};
    };
    areas.title = info("DIALOG_TITLE_AREA");
    areas.button = info("DIALOG_BUTTON_AREA");
    areas.info = info("DIALOG_INFO_AREA");
    if (areas.title) {
        auto *label = new QLabel(title, areas.title->frame);
        setStyleName(label, QStringLiteral("DIALOG_TITLE_AREA_Button.TLabel"));
        label->setFont(toQFont(core::ScreenFonts::makeFont(dims().layoutEntryFont, "NoGothic")));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto *grid = gridOf(areas.title->frame);
        grid->setColumnMinimumWidth(0, DIALOG_FRAME_SPACE);
        grid->setColumnStretch(1, 1);
        grid->setRowMinimumHeight(0, areas.title->height);
        grid->addWidget(label, 0, 1, Qt::AlignLeft);
        label->setMinimumHeight(areas.title->height);
        areas.titleLabel = label;
    }
    // imageButton puts this colour into its style sheet, so buttons made after this call get the
    // whitesmoke ground.
    itemGroundColor = QStringLiteral("whitesmoke");
    return areas;
}

void ModalDialog::titleAndInfoLayout()
{
    areaLayout = core::AreaLayout{};
    areaLayout.orientation = core::VERTICAL;
    areaLayout.structure = {"DIALOG_TITLE_AREA", "DIALOG_INFO_AREA"};
    areaLayout.areaSize["DIALOG_TITLE_AREA"] = {core::ABSOLUTE, double(dims().msgBoxTitleHeight)};
    areaLayout.areaSize["DIALOG_INFO_AREA"] = {core::RELATIVE, 1.0};
    titleBarHeight = dims().msgBoxTitleHeight;
}

QPushButton *ModalDialog::imageButton(QWidget *parent, const char *name, const QPixmap &image, QPoint at) const
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setIcon(ScreenImages::sharpIcon(image));
    button->setIconSize(image.size());
    button->setFixedSize(image.size());
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: none; padding: 0; }")
                              .arg(itemGroundColor));
    button->setFocusPolicy(Qt::StrongFocus);
    button->move(at);
    return button;
}

bool ModalDialog::answerOkCancelKey(QObject *watched, QEvent *event, const QPushButton *ok, const QPushButton *cancel,
                                    const std::function<void()> &accept, const std::function<void()> &reject)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::KeyPress || !widget || !window() || widget->window() != window())
        return false;
    const bool onCancel = widget == cancel;
    const bool onButton = onCancel || widget == ok;
    // Enter on the cancel button rejects and anywhere else in the window accepts, while Space
    // counts only on the two buttons, so that it can still be typed elsewhere.
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onCancel ? reject() : accept();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_Space:
        if (!onButton)
            return false;
        onCancel ? reject() : accept();
        break;
    default:
        return false;
    }
    // A key answers at once; there is no release of a click to wait for.
    dialogMouseRelease();
    // True stops the event here, so the focused widget does not act on the same key again.
    return true;
}

void ModalDialog::waitUntilClosed()
{
    if (m_window.isNull())
        return;
    m_window->show();
    m_window->activateWindow();
    dialogShown();
    // dialogShown may already have closed the dialog; a loop started after that would have nothing
    // left to stop it.
    if (!m_closed && !m_window.isNull()) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    // No handler of the window is running any more: it can go now.
    delete m_window.data();
}

bool ModalDialog::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && !m_window.isNull() && watched == m_window.data() && !m_closed) {
        event->ignore(); // the dialog's own close path hides and ends it
        closeRequested();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || m_window.isNull() || widget->window() != m_window)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return false;  // presses and releases of the left button only
    // An event that a widget ignores travels on to its parents, and the application filter sees it
    // at each stop. Type, timestamp and position together mark the repeats, so one press is
    // handled once.
    if (int(type) == m_lastType && mouse->timestamp() == m_lastTimestamp && mouse->globalPosition() == m_lastGlobal)
        return false;  // the same event, propagated to a parent widget
    m_lastType = int(type);
    m_lastTimestamp = mouse->timestamp();
    m_lastGlobal = mouse->globalPosition();

    // The filter runs before the widget's own handler, so the release is put off with a zero
    // timer; closing at once would hide the window before the button's click was handled.
    if (type == QEvent::MouseButtonPress)
        dialogLeftClick(mouse->globalPosition());
    else if (type == QEvent::MouseMove)
        dialogMouseMoveOn(mouse->globalPosition());
    else
        // After the widget's own release (a button's action records the answer first).
        QTimer::singleShot(0, this, [this] { dialogMouseRelease(); });
    return false;
}

void ModalDialog::dialogLeftClick(QPointF globalPos)
{
    if (m_window.isNull())
        return;
    // floor keeps coordinates left of or above the origin consistent: -0.5 becomes -1, where
    // truncation gives 0. A window at (100, 50) pressed at (130.6, 60.2) stores (30, 10), and
    // moving the pointer to (200.4, 90.9) puts it at (170, 80).
    const int dx = int(std::floor(globalPos.x())) - m_window->x();
    const int dy = int(std::floor(globalPos.y())) - m_window->y();
    if (dx >= 0 && dx <= titleBarWidth && dy >= 0 && dy <= titleBarHeight) {
        dragDx = dx;
        dragDy = dy;
        isDragDlgMotion = true;
    }
}

void ModalDialog::dialogMouseMoveOn(QPointF globalPos)
{
    if (!isDragDlgMotion || m_window.isNull())
        return;
    m_window->move(int(std::floor(globalPos.x())) - dragDx, int(std::floor(globalPos.y())) - dragDy);
}

void ModalDialog::dialogMouseRelease()
{
    // Also reached from answerOkCancelKey. Without isDestroy this just ends the drag and leaves
    // the dialog open.
    isDragDlgMotion = false;
    if (isDestroy)
        quitDialog();
}

void ModalDialog::quitDialog()
{
    // A window already closed or gone is left alone, so a key and a mouse release may both lead
    // here.
    if (m_window.isNull() || m_closed)
        return;
    m_closed = true;
    qApp->removeEventFilter(this);
    m_window->hide();  // gives the input grab back at once
    if (m_loop)
        m_loop->quit();  // the wait destroys the window once the running handler has returned
    else
        m_window->deleteLater();
}

} // namespace kiv::ui
