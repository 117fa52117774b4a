// WorkArea: base of the views that fill the main window's work area: inner frames,
// canvases with a vertical scrollbar, and the area sizes recomputed on resize.
#pragma once

#include "ui/framework/screen_layout.hpp"

#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QScrollBar;

namespace kiv::log {
class Logger;
}

namespace kiv::ui {

class TaggedCanvas;

class WorkArea : public ScreenLayout {
    Q_OBJECT
public:
    explicit WorkArea(const std::string &screenSizeMode = core::STANDARD_SIZE,
                            std::shared_ptr<log::Logger> logger = nullptr, QObject *parent = nullptr);

    // A borderless frame filling `parentFrame` and growing with it (row and column 0 of its own
    // grid stretch, minimum 0). Pending layout work is finished before it returns.
    QFrame *createInFrame(QFrame *parentFrame);
    // A vertical scrollbar driving `canvas`; the canvas goes to row 0, column 0 of the frame's
    // grid and the scrollbar to row 0, column 1. There is no horizontal scrollbar.
    QScrollBar *createScroll(QFrame *parentFrame, TaggedCanvas *canvas);

    // After a resize: re-collects every leaf's size for the present parentFrame and sets the
    // leaf frames' minimum sizes along the widget tree. Views call it first in replaceWidgets.
    void resizeLayout();
    // Height rule of a scrolled canvas: its cell is as tall as the area.
    void setCanvasFrameSize(const std::string &area, const std::string &canvasKey);
    // Width rule of a scrolled canvas: its cell is as wide as the area less the scrollbar.
    void canvasResize(const std::string &area, const std::string &canvasKey, QScrollBar *scroll);

    std::shared_ptr<log::Logger> logger;
    // The view's widgets by widget name ("CanvasLayout", "ButtonLayoutNew", ...).
    std::map<std::string, QPointer<QWidget>> widgets;

protected:
    void resizeAreaTree(const core::AreaLayout &layout, QFrame *container);
    void resizeContainers(const core::AreaLayout &layout, QFrame *container, QSize size);
};

} // namespace kiv::ui
