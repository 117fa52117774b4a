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
QString defaultLogPath();

class LogProcess
{
public:
    // Checks the arguments in a fixed order and raises KivLogArgumentError or KivLogAccessError
    // with the message of the first failing check; creates the log file's folder on the way.
    explicit LogProcess(const LogArgument &logPath = defaultLogPath(),
                             const LogArgument &logLevel = "INFO",
                             const LogArgument &logSize = 10,
                             const LogArgument &logFiles = 2,
                             const LogArgument &loopInterval = 0.05);

    const QString &logPath() const { return m_logPath; }
    const QString &logLevel() const { return m_logLevel; }
    long long logSize() const { return m_logSize; }    // MiB
    long long logFiles() const { return m_logFiles; }  // older files kept
    double loopInterval() const { return m_loopInterval; } // seconds

    // The standard error writer and the rotating file writer on logPath.
    std::vector<std::unique_ptr<LogWriter>> configure() const;

    // The body of the log process: set up the writers, then every loopInterval drain the queue
    // and write each record. A stop signal ends the loop after the drain it was found in (the
    // records behind it are still written); a queue whose sender side has closed ends it as well.
    void run(LogQueueSource &logQueue) const;
    // The same loop with the given writers.
    void runWith(LogQueueSource &logQueue, const std::vector<std::unique_ptr<LogWriter>> &writers) const;

private:
    QString m_logPath;
    QString m_logLevel;
    long long m_logSize = 0;
    long long m_logFiles = 0;
    double m_loopInterval = 0;
};

} // namespace kiv::log
