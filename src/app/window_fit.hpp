// Fitting the main window into a screen whose free area is smaller than the window's base size.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace kiv::app {

struct StartGeometry {
    QSize minimum;
    QRect geometry;
};

// Where the free area holds `base`, the base size centred on the whole screen, as ever; else the
// free area itself, with a minimum of half of it, so that the window never runs off screen.
StartGeometry startGeometry(QSize base, QSize screen, QRect available);

// Once the window is shown and its frame is known: where the free area does not hold `base` and
// the frame runs past the free area, shrinks the window so that frame and all fit.
void keepFrameOnScreen(QWidget *window, QSize base, QRect available);

} // namespace kiv::app
