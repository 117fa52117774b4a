// Entry of the editor executable custom_mv_layout_tool: the log process mode, --help and --version,
// or the start-up of the log process and the editor, with an optional edit-data file to open.
#include "app/main_window.hpp"
#include "app/screenshot.hpp"
#include "app/start_arguments.hpp"
#include "app/version_provenance.hpp"
#include "formats/file_io.hpp"
#include "formats/settings_file.hpp"
#include "formats/utf8.hpp"
#include "log/logger.hpp"
#include "log/log_errors.hpp"
#include "log/log_process_launch.hpp"
#include "platform/fonts.hpp"
#include "platform/paths.hpp"
#include "platform/resources.hpp"
#include "translation/ui_language.hpp"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <filesystem>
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
            // Let the first paint happen, then leave, also from under whatever the start shows
            // (a refused file's message, the recovery question): exit() ends every running event
            // loop, where quit() would wait for the modal box to close first.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool m_done = false;
};

// The language: --language, else the user's setup file, else the desktop's languages.
QString startLanguage(const QString &requested)
{
    QString wanted = requested;
    if (wanted.isEmpty()) {
        // A setup file is a few lines; a huge one, a pipe or a device is not read for this.
        const std::filesystem::path settings(QFile::encodeName(kiv::platform::settingsFilePath()).toStdString());
        if (const auto text = kiv::formats::readWholeFile(settings, kiv::formats::kSettingsMaxFileSize, nullptr))
            wanted = kiv::translation::languageInSettings(*text);
    }
    return kiv::translation::chooseLanguage(wanted, QLocale::system().uiLanguages());
}

// --help, --version and a refused command line: printed in the user's language, with no window and
// no display. A refusal prints why, then the usage, on the error output, and ends with 2.
int answerWithoutWindow(const kiv::app::StartArguments &early, const QString *refusal)
{
    kiv::translation::LanguageSwitch language;
    language.use(startLanguage(kiv::translation::isAvailableLanguage(early.language) ? early.language : QString()));
    if (refusal) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(kiv::app::StartArgumentsText::refused(*refusal)),
                     qPrintable(kiv::app::StartArgumentsText::usage()));
        return 2;
    }
    if (early.help)
        std::fputs(qPrintable(kiv::app::StartArgumentsText::usage()), stdout);
    else
        std::printf("custom_mv_layout_tool %s\n%s\n", kiv::app::toolVersion().c_str(),
                    qPrintable(kiv::app::StartArgumentsText::licence()));
    return 0;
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

    // The user's settings file lives in the configuration folder named after the application.
    QCoreApplication::setApplicationName(QString::fromLatin1(kiv::platform::MV_CUSTOM_LAYOUT_TOOL_PRODUCT_APP_NAME));
    const kiv::app::StartArguments early = kiv::app::scanEarlyArguments(argc, argv);
    // The whole command line is checked before a display is opened: a mistake prints the usage
    // even where there is no display. Qt's own options are Qt's, and reach QApplication below.
    // The check runs under an application without windows: the languages are found beside the
    // program.
    std::optional<kiv::app::StartArguments> arguments;
    {
        QCoreApplication check(argc, argv);
        if (early.help || early.version)
            return answerWithoutWindow(early, nullptr);
        QString refusal;
        arguments = kiv::app::parseStartArguments(kiv::app::withoutQtOptions(check.arguments().mid(1)), &refusal);
        if (!arguments)
            return answerWithoutWindow(early, &refusal);
    }

    QApplication app(argc, argv);
    // The installed desktop entry's name (and the AppStream id), so the desktop ties windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kiv_vela.mv_layout_editor"));
    kiv::translation::LanguageSwitch language;
    language.use(startLanguage(arguments->language));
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
        // Messages quote paths and layout names: a log line shows them safely, and whole.
        const QString text = QString::fromStdString(kiv::formats::shownText(message));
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
