// class_WorkArea: base of the views that fill the main window's work area: inner frames,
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

class class_WorkArea : public screen_layout {
    Q_OBJECT
public:
    explicit class_WorkArea(const std::string &size_mode = core::STANDARD_SIZE,
                            std::shared_ptr<log::Logger> alog = nullptr, QObject *parent = nullptr);

    // A borderless frame filling `parent_frame` and growing with it (row and column 0 of its own
    // grid stretch, minimum 0). Pending layout work is finished before it returns.
    QFrame *_create_InFrame_(QFrame *parent_frame);
    // A vertical scrollbar driving `canvas`; the canvas goes to row 0, column 0 of the frame's
    // grid and the scrollbar to row 0, column 1. There is no horizontal scrollbar.
    QScrollBar *_create_scroll_(QFrame *parent_frame, TaggedCanvas *canvas);

    // After a resize: re-collects every leaf's size for the present parent_frame and sets the
    // leaf frames' minimum sizes along the widget tree. Views call it first in _replace_widget_.
    void resize_layout();
    // Height rule of a scrolled canvas: its cell is as tall as the area.
    void _set_canvas_frame_size_(const std::string &area, const std::string &canvas_key);
    // Width rule of a scrolled canvas: its cell is as wide as the area less the scrollbar.
    void _canvas_resize_(const std::string &area, const std::string &canvas_key, QScrollBar *scroll);

    std::shared_ptr<log::Logger> alog;
    // The view's widgets by widget name ("CanvasLayout", "ButtonLayoutNew", ...).
    std::map<std::string, QPointer<QWidget>> Widget;

protected:
    void _resize_layout_(const core::AreaLayout &layout, QFrame *container);
};

} // namespace kiv::ui
