// Edit-data load (bytes -> typed collection) and save (collection -> bytes) of 80 layouts with 32
// windows each, and the load of the largest file accepted (10,000 layouts), whose time must grow
// linearly with the layout count. bench/python_pickle_bench.py runs this next to CPython's pickle
// on the same file.
//   edit_data_bench [--file=PATH.mvdata] [benchmark options]
#include "formats/edit_data.hpp"
#include "formats/pickle_reader.hpp"

#include "bench_main.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string benchDataFile = KIV_SOURCE_DIR "/tests/data/pickle/bench_80x32.mvdata";

std::vector<std::uint8_t> fileBytes()
{
    std::ifstream in(benchDataFile, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_Load(benchmark::State &state)
{
    const auto bytes = fileBytes();
    for (auto _ : state) {
        auto list = kiv::formats::readEditData(bytes, nullptr);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// The plain value pass alone, without the typed conversion.
void BM_ReadPickle(benchmark::State &state)
{
    const auto bytes = fileBytes();
    for (auto _ : state) {
        auto doc = kiv::formats::readPickle(bytes, nullptr);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// A collection of `count` layouts with four windows each, as a stream.
std::vector<std::uint8_t> manyLayouts(long long count)
{
    kiv::core::CustomLayoutList list;
    for (long long n = 1; n <= count; ++n) {
        auto record = std::make_shared<kiv::core::CustomLayout>();
        record->name = kiv::core::customLayoutName(n);
        std::vector<kiv::core::WindowRatio> windows;
        for (int w = 0; w < 4; ++w)
            windows.push_back(kiv::core::WindowRatio::list(0.125 * w, 0.0, 0.125 * w + 0.5, 0.5));
        record->layout = kiv::core::LayoutData{kiv::core::CanvasSize{}, std::move(windows)};
        list.set(n, std::move(record));
    }
    return kiv::formats::writeEditData(list);
}

// Load time against the layout count: with a linear load, time per layout stays flat from 1,000
// to 10,000 layouts.
void BM_LoadLayouts(benchmark::State &state)
{
    const auto bytes = manyLayouts(state.range(0));
    for (auto _ : state) {
        auto list = kiv::formats::readEditData(bytes, nullptr);
        if (!list || list->size() != std::size_t(state.range(0))) {
            state.SkipWithError("the generated file does not load");
            return;
        }
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_Save(benchmark::State &state)
{
    const auto bytes = fileBytes();
    const auto list = kiv::formats::readEditData(bytes, nullptr);
    if (!list) {
        state.SkipWithError("the benchmark file does not load");
        return;
    }
    for (auto _ : state) {
        auto out = kiv::formats::writeEditData(*list);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

BENCHMARK(BM_Load);
BENCHMARK(BM_ReadPickle);
BENCHMARK(BM_LoadLayouts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save);

} // namespace

int main(int argc, char **argv)
{
    // Take --file=PATH out before Google Benchmark sees the arguments.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--file=", 7) == 0)
            benchDataFile = argv[i] + 7;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (fileBytes().empty()) {
        std::fprintf(stderr, "edit_data_bench: cannot read %s\n", benchDataFile.c_str());
        return 1;
    }
    return runBenchmarks(argc, argv);
}
