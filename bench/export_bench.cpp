// Layout package export of a full collection (80 layouts of 32 windows: 160 PNGs, layout.json,
// zip): in process, as the whole mvlayout process, and its parts.
//   export_bench                              run the benchmarks
//   export_bench --write-mvdata FILE.mvdata   write the benchmark's collection, e.g. for hyperfine
#include "core/custom_layout.hpp"
#include "formats/edit_data.hpp"
#include "formats/layout_json.hpp"
#include "formats/layout_package.hpp"
#include "formats/thumbnail.hpp"
#include "formats/thumbnail_sizes.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace kiv;

namespace {

// 80 layouts, each a 4 x 8 grid of 32 windows with a different inset per layout.
core::CustomLayoutList fullCollection()
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= core::MV_CUSTOM_LAYOUT_LIMIT; ++n) {
        // The inset grows by 0.001 per layout, from 0.001 for layout 1 to 0.08 for layout 80, so
        // the layouts do not repeat one another.
        const std::vector<core::WindowRatio> windows = tiledWindows(0.001 * static_cast<double>(n), 0, true);
        list.set(n, std::make_shared<const core::CustomLayout>(core::CustomLayout{
                        core::customLayoutName(n), core::LayoutData{core::CanvasSize{}, windows}}));
    }
    return list;
}

// Returns true only if the file opens and the write takes the full byte count, so a short write
// counts as failure. WriteOnly empties an existing file first, and the QFile closes on return,
// before a child process reads it.
bool writeMvdata(const QString &path)
{
    const std::vector<std::uint8_t> bytes = formats::writeEditData(fullCollection());
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
        && f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()))
        == static_cast<qint64>(bytes.size());
}

// Every run works below its own TEMP, as the tests do.
struct Scratch {
    // Made before the constructor body runs, so its path is ready for TEMP. QTemporaryDir deletes
    // the folder and its contents with the Scratch, which therefore has to outlive the timed loop.
    QTemporaryDir dir;
    // Set for the whole process, so a child started through QProcess inherits it too.
    Scratch() { qputenv("TEMP", QFile::encodeName(dir.path())); }
    QString package() const { return dir.filePath(QStringLiteral("Lobby.mvpak")); }
};

void BM_ExportInProcess(benchmark::State &state)
{
    Scratch scratch;
    // Built before the loop, so only the export is timed. Every iteration writes to the same
    // package path.
    const core::CustomLayoutList list = fullCollection();
    for (auto _ : state) {
        QString error;
        if (!formats::exportLayoutPackage(list, {}, scratch.package(), &error)) {
            // SkipWithError does not end a range-based benchmark loop by itself, hence the break.
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_ExportInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportWholeProcess(benchmark::State &state)
{
    Scratch scratch;
    const QString input = scratch.dir.filePath(QStringLiteral("layouts.mvdata"));
    if (!writeMvdata(input)) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    const QString program = QStringLiteral(KIV_BINARY_DIR "/src/cli/mvlayout");
    for (auto _ : state) {
        QProcess p;
        p.start(program, {QStringLiteral("export"), input, scratch.package()});
        // waitForFinished gives up after 60 seconds and also returns false if the program never
        // started; exitCode is read only once the process has finished.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
}
// The child's work is not in this process's CPU time, so wall time has to decide the number of
// iterations.
BENCHMARK(BM_ExportWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 160 pictures alone, drawn but not written.
void BM_RenderThumbnails(benchmark::State &state)
{
    const core::CustomLayoutList list = fullCollection();
    for (auto _ : state) {
        for (const auto &[number, record] : list.entries()) {
            // The first picture uses the default image size and offset. The same args then get 60
            // x 36 and an offset of 2 for the second, so the large one must be drawn before those
            // fields are set.
            formats::LayoutImageArgs args;
            args.canvasSize = formats::ArgTuple{1920LL, 1080LL};
            std::vector<std::vector<double>> windows;
            for (const core::WindowRatio &w : *record->windows())
                windows.emplace_back(w.v.begin(), w.v.end());
            args.layoutGuide = windows;
            formats::LayoutImageMaker large;
            large.createLayoutImage(args);
            args.imageSize = formats::ArgTuple{60LL, 36LL};
            args.offset = formats::ArgTuple{2LL, 2LL};
            formats::LayoutImageMaker small;
            small.createLayoutImage(args);
            benchmark::DoNotOptimize(small.image().pixels.data());
        }
    }
}
BENCHMARK(BM_RenderThumbnails)->Unit(benchmark::kMillisecond);

// The same 160 pictures drawn and coded as PNG, as the export makes them.
void BM_ThumbnailPngs(benchmark::State &state)
{
    const core::CustomLayoutList list = fullCollection();
    const formats::ThumbnailSettings look;
    std::string png;
    for (auto _ : state) {
        for (const auto &[number, record] : list.entries()) {
            // The ratios are converted once per layout, inside the timing, and serve both sizes.
            std::vector<std::vector<double>> windows;
            for (const core::WindowRatio &w : *record->windows())
                windows.emplace_back(w.v.begin(), w.v.end());
            formats::renderThumbnail(1920, 1080, windows, look, formats::LARGE_THUMBNAIL_WIDTH,
                                     formats::LARGE_THUMBNAIL_HEIGHT, formats::LARGE_THUMBNAIL_OFFSET, &png, nullptr);
            formats::renderThumbnail(1920, 1080, windows, look, formats::SMALL_THUMBNAIL_WIDTH,
                                     formats::SMALL_THUMBNAIL_HEIGHT, formats::SMALL_THUMBNAIL_OFFSET, &png, nullptr);
            benchmark::DoNotOptimize(png.data());
        }
    }
}
BENCHMARK(BM_ThumbnailPngs)->Unit(benchmark::kMillisecond);

void BM_LayoutJson(benchmark::State &state)
{
    const core::CustomLayoutList list = fullCollection();
    std::vector<formats::LayoutJsonEntry> entries;
    // Name and windows are dereferenced unchecked, which relies on fullCollection filling both in
    // every record. Only the writing of the JSON is timed, not this preparation.
    for (const auto &[number, record] : list.entries())
        entries.push_back({*record->name, *record->windows(), *record->name + ".png"});
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::writeLayoutJson(entries));
}
BENCHMARK(BM_LayoutJson)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Handled before Google Benchmark sees the arguments, since it would refuse this one. Without
    // a file name argc is 2, so the flag falls through to runBenchmarks and the program exits with
    // 1.
    if (argc == 3 && std::strcmp(argv[1], "--write-mvdata") == 0)
        return writeMvdata(QFile::decodeName(argv[2])) ? 0 : 1;
    return runBenchmarks(argc, argv);
}
