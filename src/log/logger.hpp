// Loggers that put records into log queues, their process-wide registry, and the factory LoggerFactory.
#pragma once

#include "log/log_argument.hpp"
#include "log/log_level.hpp"
#include "log/log_queue.hpp"

#include <QString>

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace kiv::log {

// A named logger. Each record at or above its level is put into every queue handed to it;
// records below the level are dropped here, in the sending process.
class Logger
{
public:
    explicit Logger(const QString &name) : m_name(name) {}

    const QString &name() const { return m_name; }
    int level() const;
    void setLevel(int level);
    bool isEnabledFor(int level) const;
    void addHandler(std::shared_ptr<LogQueue> queue);
    std::size_t handlerCount() const;

    void log(int level, const QString &message, const QString &trace = {});
    void debug(const QString &message) { log(LOG_LEVEL_DEBUG, message); }
    void info(const QString &message) { log(LOG_LEVEL_INFO, message); }
    void warning(const QString &message) { log(LOG_LEVEL_WARNING, message); }
    void error(const QString &message) { log(LOG_LEVEL_ERROR, message); }
    void critical(const QString &message) { log(LOG_LEVEL_CRITICAL, message); }
    // ERROR with the given trace text on the lines after the message.
    void errorWithTrace(const QString &message, const QString &trace) { log(LOG_LEVEL_ERROR, message, trace); }
    // ERROR with the trace of an exception (the one being handled, by default).
    void exception(const QString &message, std::exception_ptr error = std::current_exception());

private:
    const QString m_name;
    mutable std::mutex m_mutex;
    int m_level = LOG_LEVEL_WARNING;
    std::vector<std::shared_ptr<LogQueue>> m_handlers;
};

// The process-wide logger of that name; created on first use.
std::shared_ptr<Logger> getLogger(const QString &name);

// The trace text of an exception: its type and its message; empty for no exception.
QString exceptionTrace(std::exception_ptr error);

class LoggerFactory
{
public:
    // logLevel must be one of LOG_LEVEL_DEF, else KivLogArgumentError "Illegal logLevel".
    explicit LoggerFactory(const LogArgument &logLevel = "INFO");

    // Adds a handler that puts records into logQueue to the process-wide logger named name
    // (none: the current process's name), sets that logger to this factory's level and returns it.
    // A name that is not text raises KivLogArgumentError.
    std::shared_ptr<Logger> connectLogger(std::shared_ptr<LogQueue> logQueue, const LogArgument &name = {});

    const QString &logLevel() const { return m_logLevel; }
    // The last logger handed out.
    const std::shared_ptr<Logger> &logger() const { return m_logger; }

private:
    QString m_logLevel;
    std::shared_ptr<Logger> m_logger;
};

} // namespace kiv::log
