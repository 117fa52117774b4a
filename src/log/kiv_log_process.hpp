// The log process's configuration with its argument checks, and the loop that writes the queue out.
#pragma once

#include "log/log_argument.hpp"
#include "log/log_queue.hpp"
#include "log/log_writer.hpp"

#include <QString>

#include <memory>
#include <vector>

namespace kiv::log {

// The default log file: the current working folder + "/logs/kiv_log.log".
QString LOG_PATH();

class KIV_LOG_PROCESS
{
public:
    // Checks the arguments in a fixed order and raises KivLogArgumentError or KivLogAccessError
    // with the message of the first failing check; creates the log file's folder on the way.
    explicit KIV_LOG_PROCESS(const LogArgument &log_path = LOG_PATH(),
                             const LogArgument &log_level = "INFO",
                             const LogArgument &log_size = 10,
                             const LogArgument &log_files = 2,
                             const LogArgument &loop_interval = 0.05);

    const QString &log_path() const { return mLogPath; }
    const QString &log_level() const { return mLogLevel; }
    long long log_size() const { return mLogSize; }    // MiB
    long long log_files() const { return mLogFiles; }  // older files kept
    double loop_interval() const { return mLoopInterval; } // seconds

    // The standard error writer and the rotating file writer on log_path.
    std::vector<std::unique_ptr<LogWriter>> configure() const;

    // The body of the log process: set up the writers, then every loop_interval drain the queue
    // and write each record. A stop signal ends the loop after the drain it was found in (the
    // records behind it are still written); a queue whose sender side has closed ends it as well.
    void run(LogQueueSource &log_queue) const;
    // The same loop with the given writers.
    void runWith(LogQueueSource &log_queue, const std::vector<std::unique_ptr<LogWriter>> &writers) const;

private:
    QString mLogPath;
    QString mLogLevel;
    long long mLogSize = 0;
    long long mLogFiles = 0;
    double mLoopInterval = 0;
};

} // namespace kiv::log
