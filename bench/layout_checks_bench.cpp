// Layout checks: the whole collection of 80 layouts x 32 windows (the random, overlapping bench
// collection and a clean tiled one), one corner-drag step with and without the editor's live
// checks panel (the step and the event-loop turn after it), and the panel's own catching up.
#include "core/custom_layout.hpp"
#include "core/layout_checks.hpp"
#include "formats/edit_data_path.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/layout_checks_panel.hpp"
#include "ui/views/source_aspect_setting.hpp"
#include "ui/views/window_layer_tree.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace kiv;

namespace {

core::CustomLayoutList benchCollection()
{
    std::string error;
    auto list = formats::loadEditDataAt(KIV_SOURCE_DIR "/tests/data/pickle/bench_80x32.mvdata", &error);
    if (!list) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {};
    }
    return *list;
}

// 80 layouts of 32 windows tiled 8 x 4 with no overlap, each a little different.
core::CustomLayoutList tiledCollection()
{
    core::CustomLayoutList list;
    for (int n = 1; n <= 80; ++n) {
        const std::vector<core::WindowRatio> windows = tiledWindows(0, (n % 4) / 1080.0);
        core::CustomLayout record;
        record.name = core::customLayoutName(n);
        record.layout = core::LayoutData{core::CanvasSize{1920, 1080, core::SeqForm::Tuple}, windows};
        list.set(n, std::make_shared<const core::CustomLayout>(record));
    }
    return list;
}

void checkAll(benchmark::State &state, const core::CustomLayoutList &list)
{
    std::size_t findings = 0;
    for (auto _ : state) {
        auto out = core::checkCollection(list, core::SourceAspect::Wide16x9);
        findings = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["layouts"] = double(list.size());
    state.counters["findings"] = double(findings);
}

void BM_CheckBenchCollection(benchmark::State &state)
{
    checkAll(state, benchCollection());
}

void BM_CheckTiledCollection(benchmark::State &state)
{
    checkAll(state, tiledCollection());
}

// The editor canvas of editor_canvas_bench: a 1600 x 900 frame at (50, 10), 32 windows 8 x 4.
struct Fixture {
    QWidget host;
    QWidget toggleHost;
    QWidget panelHost;
    QAction fit{nullptr};
    ui::TaggedCanvas *canvas;
    views::WindowLayerTree *tree;
    views::CustomLayoutEditorCanvas editor;
    std::unique_ptr<views::LayoutChecksPanel> panel;
    core::CustomLayout layout;

    explicit Fixture(bool withPanel)
        : canvas(new ui::TaggedCanvas(&host)), tree(new views::WindowLayerTree(&host)), editor(canvas, tree)
    {
        canvas->setGeometry(0, 0, 1700, 1000);
        tree->setGeometry(0, 0, 500, 500);
        toggleHost.resize(1300, 60);
        panelHost.resize(1700, 1000);
        const std::vector<core::WindowRatio> windows = tiledWindows();
        layout.name = "cmv001";
        layout.layout = core::LayoutData{core::CanvasSize{1920, 1080, core::SeqForm::Tuple}, windows};
        editor.setLayout(1, &layout);
        if (withPanel) {
            panel = std::make_unique<views::LayoutChecksPanel>(editor, views::SourceAspectSetting::shared(), &fit,
                                                               &toggleHost, &panelHost);
            panel->setVisible(true);
        }
        QCoreApplication::processEvents();
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *target = canvas->viewport();
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

// Window [1]'s bottom-right corner back and forth between column lines 6 and 7: each step
// changes which windows it overlaps, so the panel's list is rebuilt every time (its worst case).
void BM_CornerDragStep(benchmark::State &state)
{
    Fixture f(state.range(0) != 0);
    f.send(QEvent::MouseButtonPress, {250, 235}, Qt::LeftButton, Qt::LeftButton);
    const QPointF points[2] = {{50 + 6 * 40, 235}, {50 + 7 * 40, 235}};
    int k = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.send(QEvent::MouseMove, points[k++ % 2], Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["findings"] = f.panel ? double(f.panel->findings().size()) : 0.0;
}

// What the panel pays when it catches up (at most ten times a second during a drag): the check
// and the list rebuilt, after a step that changed the findings.
void BM_PanelRefresh(benchmark::State &state)
{
    Fixture f(true);
    f.send(QEvent::MouseButtonPress, {250, 235}, Qt::LeftButton, Qt::LeftButton);
    const QPointF points[2] = {{50 + 6 * 40, 235}, {50 + 7 * 40, 235}};
    int k = 0;
    for (auto _ : state) {
        f.send(QEvent::MouseMove, points[k++ % 2], Qt::NoButton, Qt::LeftButton);
        const auto start = std::chrono::steady_clock::now();
        f.panel->refresh();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["findings"] = double(f.panel->findings().size());
}

BENCHMARK(BM_CheckBenchCollection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckTiledCollection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CornerDragStep)->Arg(0)->Arg(1)->ArgName("panel")->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PanelRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
