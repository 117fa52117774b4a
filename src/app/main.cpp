// Entry of the editor executable custom_mv_layout_tool: the log process mode, or the start-up of
// the log process and the editor.
#include "app/kiv_mv_custom_layout_tool.hpp"
#include "app/screenshot.hpp"
#include "log/kiv_logger.hpp"
#include "log/log_errors.hpp"
#include "log/log_process_launch.hpp"
#include "platform/fonts.hpp"
#include "platform/paths.hpp"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

// Development aid (start-up benchmark, smoke tests): print the title and quit as soon as the main
// window is on screen.
class QuitWhenShown : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_done) {
            m_done = true;
            std::printf("%s\n", qPrintable(window->title()));
            std::fflush(stdout);
            // Let the first paint happen, then leave.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

bool hasOption(int argc, char **argv, const char *option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (kiv::log::isLogProcessInvocation(argc, argv))
        return kiv::log::logProcessMain(argc, argv);
    if (kiv::app::isScreenshotInvocation(argc, argv))
        return kiv::app::screenshotMain(argc, argv);

    QApplication app(argc, argv);
    kiv::platform::installFontSubstitutions();

    std::shared_ptr<kiv::log::LogProcessQueue> logQueue;
    std::shared_ptr<kiv::log::Logger> logger;
    try {
        const kiv::log::KIV_LOG_PROCESS config(kiv::platform::logFilePath());
        logQueue = kiv::log::startLogProcess(config);
        kiv::log::KIV_LOGGER factory("INFO");
        logger = factory.get_kiv_logger(logQueue);
    } catch (const kiv::log::KivLogException &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    auto log = [logger](const std::string &level, const std::string &message) {
        const QString text = QString::fromStdString(message);
        if (level == "DEBUG")
            logger->debug(text);
        else if (level == "WARNING")
            logger->warning(text);
        else if (level == "ERROR")
            logger->error(text);
        else
            logger->info(text);
    };
    kiv::app::KIV_MV_CUSTOM_LAYOUT_TOOL tool(log);
    tool.enableRecovery(kiv::platform::stateFolder());
    tool.start(QDir::currentPath() + QStringLiteral("/source/custom_mv_layout/setup.ini"));
    QuitWhenShown quitWhenShown;
    if (hasOption(argc, argv, "--exit-when-shown") && tool.window()->windowHandle())
        tool.window()->windowHandle()->installEventFilter(&quitWhenShown);
    return QApplication::exec();
}
