// Editor canvas speed with 32 windows: one move-drag step, one corner-resize step (each a real
// mouse-motion event through the canvas, row update included) and one full redraw.
#include "core/custom_layout.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace kiv;

namespace {

// A 1700 x 1000 canvas: a 1600 x 900 frame at (50, 10) for 1920 x 1080, 40 x 22.5 pixel cells.
struct Fixture {
    QWidget host;
    ui::TaggedCanvas *canvas;
    views::WindowLayerTree *tree;
    views::CustomLayoutEditorCanvas editor;
    core::CustomLayout layout;

    // With `labels`, every window has a label, drawn in it.
    explicit Fixture(bool labels = false)
        : canvas(new ui::TaggedCanvas(&host)), tree(new views::WindowLayerTree(&host)), editor(canvas, tree)
    {
        canvas->setGeometry(0, 0, 1700, 1000);
        tree->setGeometry(0, 0, 500, 500);
        const std::vector<core::WindowRatio> windows = labels ? labelled(tiledWindows()) : tiledWindows();
        layout.name = "cmv001";
        layout.layout = core::LayoutData{core::CanvasSize{1920, 1080, core::SeqForm::Tuple}, windows};
        editor.setLayout(1, &layout);
        QCoreApplication::processEvents();
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *target = canvas->viewport();
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void drag(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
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

void BM_MoveDragStep(benchmark::State &state)
{
    Fixture f(state.range(0) != 0);
    // Window [1] of the top-left corner, then back and forth between column lines 12 and 13.
    f.press({100, 100});
    const QPointF points[2] = {{50 + 12 * 40, 300}, {50 + 13 * 40, 300}};
    f.drag(points[1]);
    timeSteps(state, [&](int k) { f.drag(points[k % 2]); });
    state.counters["windows"] = f.editor.document().windowCount();
}

void BM_CornerResizeStep(benchmark::State &state)
{
    Fixture f;
    // Bottom-right corner of window [1] (0, 0)-(0.125, 0.25) at (250, 235), between lines 6 and 7.
    f.press({250, 235});
    const QPointF points[2] = {{50 + 6 * 40, 235}, {50 + 7 * 40, 235}};
    timeSteps(state, [&](int k) { f.drag(points[k % 2]); });
    state.counters["windows"] = f.editor.document().windowCount();
}

void BM_FullRedraw(benchmark::State &state)
{
    Fixture f(state.range(0) != 0);
    timeSteps(state, [&](int) { f.editor.fullRedraw(); });
    state.counters["items"] = f.canvas->itemCount();
}

// Arg 1: every window labelled.
BENCHMARK(BM_MoveDragStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_CornerResizeStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
