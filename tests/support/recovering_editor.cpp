// An editor process for the crash-recovery tests: it keeps its recovery copy in the folder it is
// given, opens the given edit-data file, copies its first layout (one unsaved change), writes its
// copy, prints "ready" and runs until it is killed.
#include "app/main_window.hpp"
#include "core/layout_collection.hpp"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: recovering_editor RECOVERY_FOLDER FILE.mvdata\n");
        return 2;
    }
    kiv::app::MainWindow tool;
    tool.enableRecovery(arguments[1]);
    tool.start(QStringLiteral("/nonexistent/setup.ini"));
    // After the start-up's own turn of the event loop, which takes the recovery slot.
    QTimer::singleShot(0, &tool, [&tool, file = arguments[2]] {
        tool.openFileAtStart(file);
        tool.collectionDocument().select({1});
        tool.collectionDocument().copySelected();
        tool.writeRecoveryCopy();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
