// Primary screen size.
#include "platform/screen_metrics.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace kiv::platform {

namespace {
// Reports the primary screen's size and free area, with overrides ahead of the real screen. The
// two overrides are shared by the getters and setters here and start out invalid, which means "not
// set".
QSize screenSizeOverride;
QRect availableAreaOverride;
}

QSize primaryScreenSize()
{
    if (screenSizeOverride.isValid())
        return screenSizeOverride;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    // Without any screen both getters fall back on 1920 x 1080, so callers still get a valid size.
    return QSize(1920, 1080);
}

void setPrimaryScreenSizeOverride(QSize size)
{
    screenSizeOverride = size;
}

QRect availableScreenGeometry()
{
    // The area override wins over the size override. With only a size of 800 x 600 set, the result
    // starts at (0, 0) and measures 800 x 600.
    if (availableAreaOverride.isValid())
        return availableAreaOverride;
    if (screenSizeOverride.isValid())
        return QRect(QPoint(0, 0), screenSizeOverride);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1920, 1080);
}

void setAvailableScreenGeometryOverride(QRect area)
{
    availableAreaOverride = area;
}

} // namespace kiv::platform
