// Primary screen size.
#include "platform/screen_metrics.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace kiv::platform {

namespace {
QSize g_override;
QRect g_availableOverride;
}

QSize primaryScreenSize()
{
    if (g_override.isValid())
        return g_override;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(1920, 1080);
}

void setPrimaryScreenSizeOverride(QSize size)
{
    g_override = size;
}

QRect availableScreenGeometry()
{
    if (g_availableOverride.isValid())
        return g_availableOverride;
    if (g_override.isValid())
        return QRect(QPoint(0, 0), g_override);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1920, 1080);
}

void setAvailableScreenGeometryOverride(QRect area)
{
    g_availableOverride = area;
}

} // namespace kiv::platform
