// TooltipPopup: build, size estimate and placement of the tooltip popup.
#include "ui/framework/tooltip_popup.hpp"

#include "ui/framework/east_asian_width.hpp"
#include "ui/framework/tagged_canvas.hpp"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

namespace kiv::ui {

TooltipPopup::TooltipPopup(QWidget *window, const QString &message, const PopupPlacement &placement,
                                   const QString &background, const QString &foreground)
    : m_window(window)
{
    if (!window || placement.parentWidth <= 0 || placement.parentHeight <= 0)
        return;
    msgFont = QFont(QStringLiteral("游ゴシック"), fontSize, QFont::Bold);
    msgFont.setItalic(false);
    msgFont.setUnderline(false);
    msgFont.setStrikeOut(false);

    const QSize estimate = estimatedSize(message, fontSize);
    const QString bg = TaggedCanvas::tkColor(background).name();
    const QString fg = TaggedCanvas::tkColor(foreground).name();

    popupFrame = new QFrame(window);
    popupFrame->setObjectName(QStringLiteral("PopupFrame"));
    popupFrame->setStyleSheet(QStringLiteral("QFrame#PopupFrame { background-color: %1; border: none; }"
                                             " QLabel { background-color: %1; color: %2; border: none; }")
                                  .arg(bg, fg));
    // The popup must not take the pointer from the widget it describes.
    popupFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    popupLabel = new QLabel(message, popupFrame);
    popupLabel->setFont(msgFont);
    popupLabel->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(popupFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(popupLabel);
    // The frame takes the label's natural size, but never less than the estimate, so a popup
    // moved to the window's edge by the estimate really ends there.
    popupFrame->resize(popupFrame->sizeHint().expandedTo(estimate));

    const auto [x, y] = placePoint(placement, estimate);
    m_relx = x / placement.parentWidth;
    m_rely = y / placement.parentHeight;
    window->installEventFilter(this);
    place();
    popupFrame->show();
    popupFrame->raise();
    m_built = true;
}

TooltipPopup::~TooltipPopup()
{
    if (!popupFrame.isNull())
        delete popupFrame.data();
    else if (m_built && !m_killed)
        std::fputs("すでに破棄されている\n", stdout);  // the window took the frame with it
}

core::PopupCharCounts TooltipPopup::calcTextLength(const QString &text)
{
    return countPopupChars(text);
}

QSize TooltipPopup::estimatedSize(const QString &text, int fontSize)
{
    return QSize(core::popupTextWidth(calcTextLength(text), fontSize), core::popupTextHeight(fontSize));
}

std::pair<double, double> TooltipPopup::placePoint(const PopupPlacement &p, QSize estimate)
{
    double x = p.objectX + p.objectWidth / 2.0 - estimate.width() / 2.0;
    double y = double(p.objectY + p.objectHeight);
    if (x + estimate.width() >= p.parentWidth)
        x = p.parentWidth - estimate.width();
    if (y + estimate.height() >= p.parentHeight)
        y = p.parentHeight - estimate.height();
    return {x, y};
}

void TooltipPopup::kill()
{
    m_killed = true;
    if (!popupFrame.isNull())
        delete popupFrame.data();
}

void TooltipPopup::place()
{
    if (popupFrame.isNull() || m_window.isNull())
        return;
    // Placed at fractions of the window, rounded to the nearest pixel, so it follows resizes.
    const double x = m_relx * m_window->width(), y = m_rely * m_window->height();
    int px = int(x >= 0 ? x + 0.5 : x - 0.5), py = int(y >= 0 ? y + 0.5 : y - 0.5);
    // Keep the popup whole: inside the window, and inside the part of it that is on its screen
    // (a window may reach past the screen's edge). Right and bottom first, so that a popup
    // wider than the room starts at the left.
    QRect room = m_window->rect();
    if (const QScreen *screen = m_window->screen())
        room &= QRect(m_window->mapFromGlobal(screen->availableGeometry().topLeft()), screen->availableGeometry().size());
    if (room.isEmpty())
        room = m_window->rect();
    px = std::max(std::min(px, room.x() + room.width() - popupFrame->width()), room.x());
    py = std::max(std::min(py, room.y() + room.height() - popupFrame->height()), room.y());
    popupFrame->move(px, py);
}

bool TooltipPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace kiv::ui
