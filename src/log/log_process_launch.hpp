// Starting the log process as a second start of this executable, and that process's entry point.
#pragma once

#include "log/log_process.hpp"
#include "log/log_queue.hpp"

#include <QString>
#include <QStringList>

#include <memory>

namespace kiv::log {

// The name the log process shows (its arguments; on Linux also its process name, cut to 15 bytes).
inline constexpr char LOG_PROCESS_NAME[] = "LayouToolLogProcess";
// First argument of the executable when it is started as the log process.
inline constexpr char LOG_PROCESS_OPTION[] = "--log-process";

// The sending end of the log queue of a running log process: each item is one line on the log
// process's standard input. put is safe from any thread and waits only when the pipe is full.
class LogProcessQueue : public LogQueue
{
public:
    // Closes the pipe and gives the log process a moment to write what it still has.
    ~LogProcessQueue() override;
    void put(const LogQueueItem &item) override;

    qint64 processId() const;
    // Closes the pipe; the log process writes every record already sent and ends. Items put
    // afterwards are dropped.
    void close();
    bool waitForFinished(int msecs);

private:
    friend std::shared_ptr<LogProcessQueue> startLogProcess(const LogProcess &, const QString &);
    LogProcessQueue();
    struct Private;
    std::unique_ptr<Private> d;
};

// Starts program (default: this executable) as the log process for config and returns the queue
// that feeds it. The log process ends when the queue is closed or destroyed, when it takes the
// stop signal, or when this process ends in any way (its pipe then closes). Raises
// KivLogException when the process cannot be started.
std::shared_ptr<LogProcessQueue> startLogProcess(const LogProcess &config, const QString &program = {});

// The arguments after the program name that start the log process for config.
QStringList logProcessArguments(const LogProcess &config);
// The configuration those arguments describe, checked again; raises the checks' errors.
LogProcess parseLogProcessArguments(const QStringList &arguments);

// True when the program was started as the log process. main() asks this before it builds any
// application object or window.
bool isLogProcessInvocation(int argc, char **argv);
// The whole log process: reads items from standard input and writes them until the stop signal or
// the end of the input; returns the exit code. Creates no application object.
int logProcessMain(int argc, char **argv);

} // namespace kiv::log
