// The primary screen's size and free area, as the desktop reports them (tests may set them).
#pragma once

#include <QRect>
#include <QSize>

namespace kiv::platform {

QSize primaryScreenSize();
// Fixes the size primaryScreenSize() reports; an invalid size goes back to the real screen.
void setPrimaryScreenSizeOverride(QSize size);
// The primary screen's free area (without panels and docks), in logical pixels. With only the
// size fixed by a test, the whole fixed screen.
QRect availableScreenGeometry();
// Fixes the area availableScreenGeometry() reports; an invalid one goes back to the rule above.
void setAvailableScreenGeometryOverride(QRect area);

} // namespace kiv::platform
