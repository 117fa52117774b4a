// Process start to main window shown: starts the editor with --exit-when-shown, which quits at
// the first paint of its main window.
#include "bench_main.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_StartToMainWindowShown(benchmark::State &state)
{
    QTemporaryDir temp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), temp.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program = QStringLiteral(KIV_BINARY_DIR "/src/app/custom_mv_layout_tool");
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QStringLiteral(KIV_SOURCE_DIR "/runtime"));
        QElapsedTimer timer;
        timer.start();
        process.start(program, {QStringLiteral("--exit-when-shown")});
        // The editor prints its title the moment its window is exposed.
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        const double elapsed = double(timer.nsecsElapsed()) / 1e9;
        if (!process.canReadLine() || !process.waitForFinished(10000) || process.exitCode() != 0) {
            state.SkipWithError("the editor did not start and quit");
            return;
        }
        state.SetIterationTime(elapsed);
    }
}
BENCHMARK(BM_StartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
