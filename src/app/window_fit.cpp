// Main window fitting for small and scaled screens.
#include "app/window_fit.hpp"

#include "core/rounding.hpp"

#include <QMargins>
#include <QWidget>

namespace kiv::app {

StartGeometry startGeometry(QSize base, QSize screen, QRect available)
{
    // Both directions must fit; a screen that is wide enough but too low takes the fitted path
    // below.
    if (available.width() >= base.width() && available.height() >= base.height()) {
        // A base of 1600 x 900 on a 1920 x 1080 screen starts at (160, 90).
        const int x = static_cast<int>(core::truncate(screen.width() / 2.0 - base.width() / 2.0));
        const int y = static_cast<int>(core::truncate(screen.height() / 2.0 - base.height() / 2.0));
        return {base, QRect(QPoint(x, y), base)};
    }
    const QSize fitted = base.boundedTo(available.size());
    // With the same base and a free area of 1366 x 728, the window gets 1366 x 728 and a minimum
    // of 683 x 364.
    return {fitted.boundedTo(available.size() / 2), QRect(available.topLeft(), fitted)};
}

void keepFrameOnScreen(QWidget *window, QSize base, QRect available)
{
    const QRect frame = window->frameGeometry();
    if ((available.width() >= base.width() && available.height() >= base.height()) || available.contains(frame))
        return;
    const QRect inner = window->geometry();
    // setGeometry() places the window without its frame, so the frame's thickness on each side is
    // taken off the free area first.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    window->setGeometry(available.marginsRemoved(margins));
}

} // namespace kiv::app
