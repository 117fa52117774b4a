// Smart guides with 32 windows: one move-drag step that snaps and draws its guide line (a real
// mouse-motion event through the canvas), the same step with Alt held (no guides), and the snap
// arithmetic alone.
#include "core/custom_layout.hpp"
#include "core/snap_guides.hpp"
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
#include <cstdio>
#include <cstdlib>

using namespace kiv;

namespace {

int guideItems(const EditorCanvasFixture &f)
{
    return int(f.canvas->findWithTag(QStringLiteral("snap_guide")).size());
}

// Window [1] dragged between two pointers that each leave its free left edge 5 pixels short of a
// target while the grid is farther: every step snaps, moves the window and draws a guide line.
void moveSteps(benchmark::State &state, Qt::KeyboardModifiers modifiers)
{
    EditorCanvasFixture f;
    f.press({100, 100});
    const QPointF points[2] = {{845, 300}, {945, 300}};
    f.drag(points[1], modifiers);
    timeSteps(state, [&](int k) { f.drag(points[k % 2], modifiers); });
    const bool snapped = guideItems(f) > 0;
    // A benchmark of guides that never showed would measure nothing.
    if (snapped == bool(modifiers & Qt::AltModifier)) {
        std::fprintf(stderr, "the drag steps %s snap\n", snapped ? "did" : "did not");
        std::abort();
    }
    state.counters["windows"] = f.editor.document().windowCount();
    state.counters["guide_items"] = guideItems(f);
}

void BM_SnappedMoveStep(benchmark::State &state) { moveSteps(state, Qt::NoModifier); }
void BM_MoveStepWithAlt(benchmark::State &state) { moveSteps(state, Qt::AltModifier); }

void BM_SnapArithmetic(benchmark::State &state)
{
    const std::vector<core::WindowRatio> windows = tiledWindows();
    const core::SnapTargets targets =
        core::snapTargets(windows, 0, {1920, 1080, core::SeqForm::Tuple}, core::OutFrame{50, 10, 1649, 909});
    const core::WindowRatio onGrid = core::WindowRatio::tuple(0.4125, 0.2, 0.5375, 0.45);
    const core::WindowRatio free = core::WindowRatio::tuple(0.434, 0.21, 0.559, 0.46);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::snapMove(onGrid, free, targets));
}

BENCHMARK(BM_SnappedMoveStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_MoveStepWithAlt)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SnapArithmetic)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
