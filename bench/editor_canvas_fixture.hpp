// The editor's canvas with 32 tiled windows, driven by mouse events, and the step timer the
// canvas benchmarks share.
#pragma once

#include "core/custom_layout.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include "tiled_windows.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>

// A 1700 x 1000 canvas: a 1600 x 900 frame at (50, 10) for 1920 x 1080, 40 x 22.5 pixel cells. The
// 32 tiled windows put a target (an edge or a centre) every 100 pixels across.
struct EditorCanvasFixture {
    QWidget host;
    kiv::ui::TaggedCanvas *canvas;
    kiv::views::WindowLayerTree *tree;
    kiv::views::CustomLayoutEditorCanvas editor;
    kiv::core::CustomLayout layout;

    // With `labels`, every window has a label, drawn in it.
    explicit EditorCanvasFixture(bool labels = false)
        : canvas(new kiv::ui::TaggedCanvas(&host)), tree(new kiv::views::WindowLayerTree(&host)), editor(canvas, tree)
    {
        canvas->setGeometry(0, 0, 1700, 1000);
        tree->setGeometry(0, 0, 500, 500);
        const std::vector<kiv::core::WindowRatio> windows = labels ? labelled(tiledWindows()) : tiledWindows();
        layout.name = "cmv001";
        layout.layout = kiv::core::LayoutData{kiv::core::CanvasSize{1920, 1080, kiv::core::SeqForm::Tuple}, windows};
        editor.setLayout(1, &layout);
        QCoreApplication::processEvents();
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = canvas->viewport();
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void drag(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
};

// Times `step` alone; the event loop runs between steps, outside the measurement, so that the
// scene's deferred work does not pile up.
template <typename Step>
void timeSteps(benchmark::State &state, Step step)
{
    int k = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(k++);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        QCoreApplication::processEvents();
    }
}
