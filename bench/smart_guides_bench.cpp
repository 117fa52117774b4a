// Smart guides with 32 windows: one move-drag step that snaps and draws its guide line (a real
// mouse-motion event through the canvas), the same step with Alt held (no guides), and the snap
// arithmetic alone.
#include "core/custom_layout.hpp"
#include "core/snap_guides.hpp"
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
#include <cstdio>
#include <cstdlib>

using namespace kiv;

namespace {

// A 1700 x 1000 canvas: a 1600 x 900 frame at (50, 10) for 1920 x 1080. The 32 tiled windows put a
// target (an edge or a centre) every 100 pixels across.
struct Fixture {
    QWidget host;
    ui::TaggedCanvas *canvas;
    views::WindowLayerTree *tree;
    views::CustomLayoutEditorCanvas editor;
    core::CustomLayout layout;

    Fixture()
        : canvas(new ui::TaggedCanvas(&host)), tree(new views::WindowLayerTree(&host)), editor(canvas, tree)
    {
        canvas->setGeometry(0, 0, 1700, 1000);
        tree->setGeometry(0, 0, 500, 500);
        layout.name = "cmv001";
        layout.layout = core::LayoutData{core::CanvasSize{1920, 1080, core::SeqForm::Tuple}, tiledWindows()};
        editor.setLayout(1, &layout);
        QCoreApplication::processEvents();
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QWidget *target = canvas->viewport();
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, {}); }
    void drag(QPointF at, Qt::KeyboardModifiers modifiers)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    int guideItems() const { return int(canvas->findWithTag(QStringLiteral("snap_guide")).size()); }
};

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

// Window [1] dragged between two pointers that each leave its free left edge 5 pixels short of a
// target while the grid is farther: every step snaps, moves the window and draws a guide line.
void moveSteps(benchmark::State &state, Qt::KeyboardModifiers modifiers)
{
    Fixture f;
    f.press({100, 100});
    const QPointF points[2] = {{845, 300}, {945, 300}};
    f.drag(points[1], modifiers);
    timeSteps(state, [&](int k) { f.drag(points[k % 2], modifiers); });
    const bool snapped = f.guideItems() > 0;
    // A benchmark of guides that never showed would measure nothing.
    if (snapped == bool(modifiers & Qt::AltModifier)) {
        std::fprintf(stderr, "the drag steps %s snap\n", snapped ? "did" : "did not");
        std::abort();
    }
    state.counters["windows"] = f.editor.document().windowCount();
    state.counters["guide_items"] = f.guideItems();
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
