// The primary screen's size, as the desktop reports it (tests may set it).
#pragma once

#include <QSize>

namespace kiv::platform {

QSize primaryScreenSize();
// Fixes the size primaryScreenSize() reports; an invalid size goes back to the real screen.
void setPrimaryScreenSizeOverride(QSize size);

} // namespace kiv::platform
