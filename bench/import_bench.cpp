// Package import of hostile packages, in process (the editor's import) and as the whole mvlayout
// process with its peak memory (issue 26: a 2 KB package must cost well under a second and under
// 50 MB).
//   import_bench                       run the benchmarks
//   import_bench --write DIR           write the hostile packages into DIR, e.g. for /usr/bin/time
//
// The packages:
//   idat_bomb_16, idat_bomb_80   16 or 80 layouts naming one 200 x 120 thumbnail whose image
//                                stream inflates to 1 GB (2.9 and 3.1 KB on disk)
//   shared_thumbnail_10000       10,000 layouts naming that thumbnail (the editor refuses it for
//                                its 80-layout limit before reading a thumbnail; mvlayout reads it)
//   huge_window_list             one layout of 1.7 million windows in a 16 MB layout.json (33 KB)
//   overlapping_entries_2000     2,000 entries whose records all point at one compressed stream
#include "formats/layout_package_reader.hpp"
#include "support/hostile_package.hpp"

#include "bench_main.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <map>

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;
#endif

using namespace kiv;

namespace {

std::string sharedThumbnail(int layouts)
{
    return hostile::zipOf({{"P/", ""},
                           {"P/images/", ""},
                           {"P/images/bomb.png", png_build::idatBomb(200, 120, 1000ull * 1000 * 1000 - 72120)},
                           {"P/layout.json", hostile::layoutJson(layouts, 1, "bomb.png")}});
}

std::string hugeWindowList()
{
    std::string json = "{\"mv_layout\": [{\"name\": \"P1\", \"layout\": [";
    const std::string window = "[0,0,1,1],";
    while (json.size() + window.size() + 64 < formats::kLayoutJsonMaxSize)
        json += window;
    json += "[0,0,1,1]], \"thumbnail\": \"none.png\"}]}";
    return hostile::zipOf({{"P/layout.json", json}});
}

// 2,000 central records, each with its own name, all pointing at the one local header and its
// deflated megabyte: a reader that does not compare them inflates it 2,000 times.
std::string overlappingEntries(int count)
{
    const std::string one = hostile::zipOf({{"P/a0000.png", std::string(1 << 20, 'x')}});
    const std::size_t central = one.find(std::string("PK\x01\x02", 4));
    const std::string local = one.substr(0, central);
    const std::string record = one.substr(central, 46);
    std::string directory;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P/a%04d.png", i);
        directory += record + name;
    }
    std::string out = local + directory;
    hostile::put(out, 0x06054b50, 4);
    hostile::put(out, 0, 4);
    hostile::put(out, static_cast<std::uint64_t>(count), 2);
    hostile::put(out, static_cast<std::uint64_t>(count), 2);
    hostile::put(out, directory.size(), 4);
    hostile::put(out, local.size(), 4);
    hostile::put(out, 0, 2);
    return out;
}

const std::map<std::string, std::string> &packages()
{
    static const std::map<std::string, std::string> made{
        {"idat_bomb_16", hostile::idatBombPackage(16, 1000ull * 1000 * 1000)},
        {"idat_bomb_80", hostile::idatBombPackage(80, 1000ull * 1000 * 1000)},
        {"shared_thumbnail_10000", sharedThumbnail(10000)},
        {"huge_window_list", hugeWindowList()},
        {"overlapping_entries_2000", overlappingEntries(2000)},
    };
    return made;
}

formats::PackageLimits editorLimits()
{
    formats::PackageLimits limits;
    limits.layouts.maxLayouts = 80;
    limits.layouts.layoutRoomText = "only 80 fit under the limit of 80";
    return limits;
}

// The editor's import, in process, into an empty collection.
void BM_ImportInProcess(benchmark::State &state, const std::string &name)
{
    const std::string &bytes = packages().at(name);
    const std::span<const std::uint8_t> span{reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()};
    formats::PackageReadCost cost;
    bool read = false;
    for (auto _ : state) {
        cost = {};
        std::string error;
        read = formats::readLayoutPackage(span, &error, editorLimits(), {}, &cost).has_value();
    }
    state.counters["package_bytes"] = static_cast<double>(bytes.size());
    state.counters["read"] = read ? 1 : 0;
    state.counters["decoded"] = static_cast<double>(cost.thumbnailsDecoded);
    state.counters["inflated_MB"] = static_cast<double>(cost.inflatedBytes) / 1e6;
}

#if !defined(_WIN32)
// One mvlayout import of the package as its own process: wall time and its peak resident memory,
// as GNU time reports it (a child's own figure from wait4 would count the benchmark's memory,
// which the child shares until it starts mvlayout).
void BM_ImportWholeProcess(benchmark::State &state, const std::string &name)
{
    const char *timeProgram = "/usr/bin/time";
    if (::access(timeProgram, X_OK) != 0) {
        state.SkipWithError("needs GNU time in /usr/bin/time");
        return;
    }
    QTemporaryDir dir;
    const QByteArray package = QFile::encodeName(dir.filePath(QStringLiteral("P.mvpak")));
    const QByteArray out = QFile::encodeName(dir.filePath(QStringLiteral("out.mvdata")));
    const QByteArray report = QFile::encodeName(dir.filePath(QStringLiteral("peak.txt")));
    {
        QFile f(QFile::decodeName(package));
        const std::string &bytes = packages().at(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
            state.SkipWithError("cannot write the package");
            return;
        }
    }
    const std::string program = KIV_BINARY_DIR "/src/cli/mvlayout";
    long peakKb = 0;
    int status = 0;
    for (auto _ : state) {
        char *argv[] = {const_cast<char *>(timeProgram), const_cast<char *>("-f"), const_cast<char *>("%M"),
                        const_cast<char *>("-o"), const_cast<char *>(report.constData()),
                        const_cast<char *>(program.c_str()), const_cast<char *>("import"),
                        const_cast<char *>(package.constData()), const_cast<char *>(out.constData()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int started = posix_spawn(&pid, timeProgram, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) {
            state.SkipWithError("cannot start mvlayout");
            return;
        }
        waitpid(pid, &status, 0);
        state.PauseTiming();
        QFile f(QFile::decodeName(report));
        if (f.open(QIODevice::ReadOnly))
            peakKb = std::max(peakKb, f.readAll().trimmed().split('\n').last().toLong());
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    // GNU time exits with the program's code.
    state.counters["exit"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

bool writePackages(const QString &folder)
{
    for (const auto &[name, bytes] : packages()) {
        QFile f(QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".mvpak")));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0)
        return writePackages(QFile::decodeName(argv[2])) ? 0 : 1;
    for (const auto &[name, bytes] : packages()) {
        benchmark::RegisterBenchmark(("ImportInProcess/" + name).c_str(), BM_ImportInProcess, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#if !defined(_WIN32)
        benchmark::RegisterBenchmark(("ImportWholeProcess/" + name).c_str(), BM_ImportWholeProcess, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
#endif
    }
    return runBenchmarks(argc, argv);
}
