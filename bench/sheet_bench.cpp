// The hand-over sheet of the 80 x 32 collection (tests/data/pickle/bench_80x32.mvdata): the page
// model, the PDF in process, the editor's preview pages, and `mvlayout sheet` as a whole process;
// beside it the start of an mvlayout command that makes no sheet, which must not grow.
#include "core/sheet_layout.hpp"
#include "formats/edit_data.hpp"
#include "formats/file_io.hpp"
#include "sheet/sheet_pdf.hpp"
#include "ui/print/sheet_print_preview.hpp"

#include "bench_main.hpp"
#include "tiled_windows.hpp"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace kiv;

namespace {

const char kCollection[] = KIV_SOURCE_DIR "/tests/data/pickle/bench_80x32.mvdata";
const char kMvlayout[] = KIV_BINARY_DIR "/src/cli/mvlayout";

// With `labels`, every window of the collection has a label.
std::vector<core::SheetEntry> collection(bool labels = false);

std::vector<core::SheetEntry> unlabelledCollection()
{
    const auto bytes = formats::readWholeFile(kCollection, INT64_MAX, nullptr);
    if (!bytes)
        return {};
    const auto list = formats::readEditData(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()), nullptr);
    return list ? core::sheetEntries(*list) : std::vector<core::SheetEntry>{};
}

std::vector<core::SheetEntry> collection(bool labels)
{
    std::vector<core::SheetEntry> entries = unlabelledCollection();
    if (labels)
        for (core::SheetEntry &e : entries) {
            e.windows = labelled(std::move(e.windows));
            e.title = "Lobby main wall " + std::to_string(e.number);
        }
    return entries;
}

core::SheetPerPage perPage(const benchmark::State &state)
{
    return state.range(0) == 4 ? core::SheetPerPage::Four : core::SheetPerPage::One;
}

void BM_SheetPageModel(benchmark::State &state)
{
    const std::vector<core::SheetEntry> entries = collection();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::layOutSheet(entries, core::SheetPaper::A4, perPage(state)));
}
BENCHMARK(BM_SheetPageModel)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Model, painting and the PDF bytes: what the editor's export and the helper do.
void BM_SheetPdf(benchmark::State &state)
{
    sheet::SheetRequest request;
    request.entries = collection(state.range(1) != 0);
    request.perPage = perPage(state);
    request.header = {QStringLiteral("bench_80x32.mvdata"), QStringLiteral("2026-01-31")};
    if (request.entries.size() != 80)
        state.SkipWithError("bench_80x32.mvdata not read");
    std::int64_t bytes = 0;
    for (auto _ : state)
        bytes = sheet::sheetPdf(request).size();
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
}
// Second argument 1: every window labelled and every layout titled.
BENCHMARK(BM_SheetPdf)->Args({1, 0})->Args({1, 1})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// What opening the editor's preview costs: every page recorded for the preview widget.
void BM_PreviewPages(benchmark::State &state)
{
    print::SheetSource source;
    source.entries = collection();
    print::SheetPrintPreview preview(nullptr, source);
    preview.setPerPage(perPage(state));
    auto *widget = preview.dialog()->findChild<QPrintPreviewWidget *>();
    for (auto _ : state)
        widget->updatePreview();
    state.counters["pages"] = widget->pageCount();
}
BENCHMARK(BM_PreviewPages)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void runMvlayout(benchmark::State &state, const QStringList &args)
{
    for (auto _ : state) {
        QProcess p;
        p.start(QString::fromUtf8(kMvlayout), args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
}

// Reading the file, starting the helper, drawing and writing the PDF.
void BM_MvlayoutSheetWholeProcess(benchmark::State &state)
{
    QTemporaryDir dir;
    runMvlayout(state, {QStringLiteral("sheet"), QString::fromUtf8(kCollection), dir.filePath(QStringLiteral("s.pdf")),
                        QStringLiteral("--per-page"), QString::number(state.range(0))});
}
BENCHMARK(BM_MvlayoutSheetWholeProcess)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A command without a sheet: its start must not grow with the sheet.
void BM_MvlayoutDumpWholeProcess(benchmark::State &state)
{
    runMvlayout(state, {QStringLiteral("dump"), QStringLiteral(KIV_SOURCE_DIR "/tests/data/pickle/one_layout.mvdata")});
}
BENCHMARK(BM_MvlayoutDumpWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
