// The views on a 4K monitor at 200 % (3840 x 2160 device pixels, 1920 x 1080 logical): redrawing
// the full card list (80 layouts of 32 windows) and painting it, and resizing the editor's canvas
// (the monitor picture refitted, redrawn and painted) — each must stay within a 60 Hz frame (16.7 ms).
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "core/custom_layout.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/collection_actions.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

using namespace kiv;

namespace {

core::CustomLayoutList fullCollection()
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= core::MV_CUSTOM_LAYOUT_LIMIT; ++n) {
        const std::vector<core::WindowRatio> windows = tiledWindows();
        core::CustomLayout record;
        record.name = core::customLayoutName(n);
        record.layout = core::LayoutData{core::CanvasSize{1920, 1080}, windows};
        list.set(n, std::make_shared<const core::CustomLayout>(record));
    }
    return list;
}

struct Window {
    app::MainWindow tool;
    Window()
    {
        tool.show();
        tool.followResizes();
        tool.setMinimumSize(0, 0);
        tool.resize(1920, 1080);
        QApplication::processEvents();
        tool.collectionDocument().open(fullCollection(), {});
        QApplication::processEvents();
    }
};

// Counts the paint events a widget gets, so that a figure says how many paints it holds.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// One frame of the card list: every card rebuilt, and the event loop's turn that paints the
// rebuilt list into the window once, as the screen shows it.
void BM_RedrawCardList4K(benchmark::State &state)
{
    Window w;
    ui::TaggedCanvas *cards = w.tool.cardCanvas();
    PaintCounter counter(cards->viewport());
    for (auto _ : state) {
        w.tool.collectionDocument().setNameFilter(""); // the list built and drawn anew
        QCoreApplication::processEvents();
    }
    state.counters["device_pixel_ratio"] = cards->devicePixelRatioF();
    state.counters["items"] = cards->itemCount();
    state.counters["paints_per_frame"] = double(counter.paints) / double(state.iterations());
}

// The editor shown with a layout of 32 windows, at the full screen's size.
struct EditorWindow : Window {
    views::CustomLayoutEditor *editor = nullptr;
    EditorWindow()
    {
        tool.collectionDocument().select({1});
        tool.runCommand(views::CollectionCommand::EditLayout);
        QApplication::processEvents();
        editor = tool.editorView()->view();
    }
};

// The canvas alone: a new size, the monitor picture refitted and every window redrawn, painted.
void BM_ResizeEditorCanvas4K(benchmark::State &state)
{
    EditorWindow w;
    ui::TaggedCanvas *canvas = w.editor->canvas();
    const QSize sizes[2] = {canvas->size(), canvas->size() - QSize(60, 40)};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        canvas->resize(sizes[i]);
        w.editor->editorCanvas()->fullRedraw();
        // The scene's own bookkeeping, without the window's repaint: the grab is the one paint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        const QPixmap frame = canvas->viewport()->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
    state.counters["device_pixel_ratio"] = canvas->devicePixelRatioF();
}

// The whole window, as a drag of its edge goes: every area laid out again, the editor's frames
// placed, the canvas refitted and redrawn, and the window painted (the event loop's turn).
void BM_ResizeWindowWithEditor4K(benchmark::State &state)
{
    EditorWindow w;
    PaintCounter counter(w.editor->canvas()->viewport());
    const QSize sizes[2] = {QSize(1920, 1080), QSize(1860, 1040)};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        w.tool.resize(sizes[i]);
        QCoreApplication::processEvents();
    }
    state.counters["canvas_paints_per_frame"] = double(counter.paints) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_RedrawCardList4K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ResizeEditorCanvas4K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ResizeWindowWithEditor4K)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // 200 %: the logical 1920 x 1080 window covers 3840 x 2160 device pixels.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    return runWidgetBenchmarks(argc, argv);
}
