// Opening a large edit-data file in the editor: 2,500, 5,000 and 10,000 layouts of 32 windows,
// and where the time goes (reading the file, the checks, the whole open with the card list). Each
// part must grow linearly with the layout count: compare the per-layout times of the three sizes.
//   layout_load_bench [benchmark options]
#include "app/main_window.hpp"
#include "core/layout_checks.hpp"
#include "formats/edit_data.hpp"
#include "formats/edit_data_file.hpp"
#include "platform/screen_metrics.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace kiv;

namespace {

// `count` layouts of 32 windows, every one a little different (no two are duplicates, as in a
// real collection), written once per count into a temporary folder.
QString collectionFile(long long count)
{
    static QTemporaryDir folder;
    static std::map<long long, QString> made;
    if (const auto found = made.find(count); found != made.end())
        return found->second;
    core::CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        auto record = std::make_shared<core::CustomLayout>();
        record->name = core::customLayoutName(n);
        const double inset = double(n % 97) / 4096.0;
        const double shorten = double(n / 97) / 65536.0;
        record->layout = core::LayoutData{core::CanvasSize{}, tiledWindows(inset, shorten)};
        list.set(n, std::move(record));
    }
    const QString path = folder.filePath(QStringLiteral("layouts_%1.mvdata").arg(count));
    QString error;
    formats::saveEditDataFile(path, list, &error);
    made[count] = path;
    return path;
}

void perLayout(benchmark::State &state)
{
    state.counters["per_layout"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadFile(benchmark::State &state)
{
    const QString path = collectionFile(state.range(0));
    for (auto _ : state) {
        auto list = formats::loadEditDataFile(path, nullptr);
        benchmark::DoNotOptimize(list);
    }
    perLayout(state);
}

void BM_CheckCollection(benchmark::State &state)
{
    const auto list = *formats::loadEditDataFile(collectionFile(state.range(0)), nullptr);
    for (auto _ : state) {
        auto findings = core::checkCollection(list, core::SourceAspect::Wide16x9);
        benchmark::DoNotOptimize(findings);
    }
    perLayout(state);
}

// The editor's whole open, as the file given on the command line: read, replace the collection,
// build and lay out the card list, and the events that follow until it is drawn.
void BM_OpenInEditor(benchmark::State &state)
{
    platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
    const QString path = collectionFile(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto tool = std::make_unique<app::MainWindow>();
        tool->start(QStringLiteral("/nonexistent/setup.ini"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        tool->openFileAtStart(path);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (tool->collection().layouts().size() != std::size_t(state.range(0)))
            state.SkipWithError("the file was not opened");
        tool.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    perLayout(state);
}

} // namespace

BENCHMARK(BM_ReadFile)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCollection)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInEditor)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
