// Card list speed: clearing and redrawing 80 layouts of 32 windows, and one click on that list.
#include "core/custom_layout.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_drawer.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kiv;

namespace {

// With `labels`, every window has a label (the card draws none, but carries them).
std::vector<std::vector<core::WindowRatio>> fullCollection(bool labels = false)
{
    std::vector<std::vector<core::WindowRatio>> layouts(core::MV_CUSTOM_LAYOUT_LIMIT);
    for (auto &windows : layouts)
        windows = labels ? labelled(tiledWindows()) : tiledWindows();
    return layouts;
}

void drawAll(ui::TaggedCanvas &canvas, views::CardDrawer &drawer,
             const std::vector<std::vector<core::WindowRatio>> &layouts)
{
    canvas.deleteAll();
    long long card = 0;
    for (const auto &windows : layouts)
        drawer.createLayoutCard(++card, windows);
}

void BM_RedrawCardList(benchmark::State &state)
{
    ui::TaggedCanvas canvas;
    canvas.resize(1863, 892);
    views::CardDrawer drawer(&canvas);
    const auto layouts = fullCollection(state.range(0) != 0);
    for (auto _ : state) {
        drawAll(canvas, drawer, layouts);
        // The scene finishes its bookkeeping of added and removed items in the event loop, as it
        // does after every command in the editor.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(canvas.itemCount());
    }
    state.counters["items"] = canvas.itemCount();
}

void BM_ClickOnCardList(benchmark::State &state)
{
    ui::TaggedCanvas canvas;
    canvas.resize(1863, 892);
    views::CardDrawer drawer(&canvas);
    drawAll(canvas, drawer, fullCollection());
    QCoreApplication::processEvents();

    // Alternate between two cards so every click really moves the selection.
    const auto centre = [&](long long card) {
        const auto at = drawer.setCardPosition(card);
        return QPointF(double(at.card.x0 + 60), double(at.card.y0 + 30));
    };
    const QPointF points[2] = {centre(5), centre(47)};
    std::vector<long long> selection{47};
    int i = 0;
    for (auto _ : state) {
        selection = drawer.mouseLeftClickOnCanvas(points[i], &canvas, selection, core::ClickMode::None);
        QCoreApplication::processEvents();
        i ^= 1;
        benchmark::DoNotOptimize(selection.data());
    }
}

} // namespace

// Arg 1: every window labelled.
BENCHMARK(BM_RedrawCardList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClickOnCardList)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
