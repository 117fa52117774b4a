// Entry of the editor executable custom_mv_layout_tool: the log process mode, or the start-up of
// the log process and the editor, with an optional edit-data file to open.
#include "app/main_window.hpp"
#include "app/screenshot.hpp"
#include "log/logger.hpp"
#include "log/log_errors.hpp"
#include "log/log_process_launch.hpp"
#include "platform/fonts.hpp"
#include "platform/paths.hpp"
#include "platform/resources.hpp"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <optional>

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

struct StartArguments {
    bool exitWhenShown = false;
    QString file; // an edit-data file to open, or empty
};

// The arguments left after Qt took its own: at most one file and the development option.
std::optional<StartArguments> parseArguments(const QStringList &arguments)
{
    StartArguments parsed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--exit-when-shown"))
            parsed.exitWhenShown = true;
        else if (argument.startsWith(QLatin1Char('-')) || !parsed.file.isEmpty())
            return std::nullopt;
        else
            parsed.file = argument;
    }
    return parsed;
}

// The log file, refused where it or a folder on its way is a symbolic link or another user's;
// the folders made for it are private.
void prepareLogPath(const QString &logPath)
{
    if (!kiv::platform::refusedPathReason(logPath).isEmpty())
        throw kiv::log::KivLogAccessError("log_path can not access.");
    // A folder that cannot be made is reported by the log's own checks.
    kiv::platform::makePrivateFolder(QFileInfo(logPath).path());
    if (!kiv::platform::refusedPathReason(logPath).isEmpty())
        throw kiv::log::KivLogAccessError("log_path can not access.");
}

} // namespace

int main(int argc, char **argv)
{
    if (kiv::log::isLogProcessInvocation(argc, argv))
        return kiv::log::logProcessMain(argc, argv);
    if (kiv::app::isScreenshotInvocation(argc, argv))
        return kiv::app::screenshotMain(argc, argv);

    QApplication app(argc, argv);
    // The user's settings file lives in the configuration folder named after the application.
    QCoreApplication::setApplicationName(QString::fromLatin1(kiv::platform::MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME));
    QGuiApplication::setDesktopFileName(QStringLiteral("kiv-mv-layout-editor"));
    const std::optional<StartArguments> arguments = parseArguments(QCoreApplication::arguments());
    if (!arguments) {
        std::fprintf(stderr, "usage: custom_mv_layout_tool [FILE.mvdata]\n");
        return 2;
    }
    kiv::platform::installFontSubstitutions();

    std::shared_ptr<kiv::log::LogProcessQueue> logQueue;
    std::shared_ptr<kiv::log::Logger> logger;
    try {
        const QString logPath = kiv::platform::logFilePath();
        prepareLogPath(logPath);
        const kiv::log::LogProcess config(logPath);
        logQueue = kiv::log::startLogProcess(config);
        kiv::log::LoggerFactory factory("INFO");
        logger = factory.connectLogger(logQueue);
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
    kiv::app::MainWindow tool(log);
    tool.enableRecovery(kiv::platform::stateFolder());
    tool.start(kiv::platform::settingsFilePath());
    if (!arguments->file.isEmpty()) {
        // Once the window is up, so that a refused file's message box has its owner on screen.
        const QString file = QFileInfo(arguments->file).absoluteFilePath();
        QTimer::singleShot(0, &tool, [&tool, file] { tool.openFileAtStart(file); });
    }
    QuitWhenShown quitWhenShown;
    if (arguments->exitWhenShown && tool.windowHandle())
        tool.windowHandle()->installEventFilter(&quitWhenShown);
    return QApplication::exec();
}
