// Primary screen size.
#include "platform/screen_metrics.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace kiv::platform {

namespace {
QSize g_override;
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

} // namespace kiv::platform
