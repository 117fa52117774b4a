// Card list speed: clearing and redrawing 80 layouts of 32 windows, and one click on that list;
// both also through the main window (document, card model, selection model, canvas).
#include "app/layout_list_view.hpp"
#include "app/main_window.hpp"
#include "core/card_selection.hpp"
#include "core/custom_layout.hpp"
#include "editing/collection_document.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/card_drawer.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <QMouseEvent>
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
        // As the card list takes a click: the card found from where the cards lie, then shown.
        selection = core::nextSelection(selection, drawer.hitAt(points[i], core::MV_CUSTOM_LAYOUT_LIMIT),
                                        core::ClickMode::None);
        drawer.recolour(&canvas, selection);
        QCoreApplication::processEvents();
        i ^= 1;
        benchmark::DoNotOptimize(selection.data());
    }
}

core::CustomLayoutList fullDocument()
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= core::MV_CUSTOM_LAYOUT_LIMIT; ++n) {
        auto record = std::make_shared<core::CustomLayout>();
        record->name = core::customLayoutName(n);
        record->layout = core::LayoutData{core::CanvasSize{}, tiledWindows()};
        list.set(n, std::move(record));
    }
    return list;
}

// The list drawn anew as the document tells it: the card model's reset (with the layout checks)
// and the cards.
void BM_RedrawCardListThroughTheModel(benchmark::State &state)
{
    app::MainWindow tool;
    tool.resize(1880, 1000);
    tool.show();
    tool.collectionDocument().open(fullDocument(), {});
    QCoreApplication::processEvents();
    for (auto _ : state) {
        tool.collectionDocument().setNameFilter("");
        QCoreApplication::processEvents();
    }
}

// A press on a card as the main window receives it: the hit, the selection model, the document,
// the cards recoloured.
void BM_ClickThroughTheCardList(benchmark::State &state)
{
    app::MainWindow tool;
    tool.resize(1880, 1000);
    tool.show();
    tool.collectionDocument().open(fullDocument(), {});
    QCoreApplication::processEvents();
    QWidget *viewport = tool.cardCanvas()->viewport();
    const QRect cards[2] = {tool.cardList()->cardRect(5), tool.cardList()->cardRect(12)};
    int i = 0;
    for (auto _ : state) {
        const QPointF global = QPointF(tool.cardCanvas()->mapToGlobal(cards[i].center()));
        const QPointF at = viewport->mapFromGlobal(global);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &release);
        QCoreApplication::processEvents();
        i ^= 1;
    }
    if (tool.collectionDocument().selection() != std::vector<long long>{i == 0 ? 12 : 5})
        state.SkipWithError("the clicks did not select the cards");
}

} // namespace

// Arg 1: every window labelled.
BENCHMARK(BM_RedrawCardList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClickOnCardList)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RedrawCardListThroughTheModel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClickThroughTheCardList)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
