// Editor canvas speed with 32 windows: one move-drag step, one corner-resize step (each a real
// mouse-motion event through the canvas, row update included) and one full redraw.
#include "core/custom_layout.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/window_layer_tree.hpp"

#include "bench_main.hpp"
#include "editor_canvas_fixture.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace kiv;

namespace {

void BM_MoveDragStep(benchmark::State &state)
{
    EditorCanvasFixture f(state.range(0) != 0);
    // Window [1] of the top-left corner, then back and forth between column lines 12 and 13.
    f.press({100, 100});
    const QPointF points[2] = {{50 + 12 * 40, 300}, {50 + 13 * 40, 300}};
    f.drag(points[1]);
    timeSteps(state, [&](int k) { f.drag(points[k % 2]); });
    state.counters["windows"] = f.editor.document().windowCount();
}

void BM_CornerResizeStep(benchmark::State &state)
{
    EditorCanvasFixture f;
    // Bottom-right corner of window [1] (0, 0)-(0.125, 0.25) at (250, 235), between lines 6 and 7.
    f.press({250, 235});
    const QPointF points[2] = {{50 + 6 * 40, 235}, {50 + 7 * 40, 235}};
    timeSteps(state, [&](int k) { f.drag(points[k % 2]); });
    state.counters["windows"] = f.editor.document().windowCount();
}

void BM_FullRedraw(benchmark::State &state)
{
    EditorCanvasFixture f(state.range(0) != 0);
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
