// Entry of the editor executable custom_mv_layout_tool: the log process mode, or the start-up of
// the log process and the editor.
#include "app/kiv_mv_custom_layout_tool.hpp"
#include "log/kiv_logger.hpp"
#include "log/log_errors.hpp"
#include "log/log_process_launch.hpp"
#include "platform/fonts.hpp"
#include "platform/paths.hpp"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (kiv::log::isLogProcessInvocation(argc, argv))
        return kiv::log::logProcessMain(argc, argv);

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
    return tool.run(QDir::currentPath() + QStringLiteral("/source/custom_mv_layout/setup.ini"));
}
