// Loggers, their registry and the logger factory.
#include "log/logger.hpp"

#include "log/log_errors.hpp"

#include <map>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <cstdlib>
#define KIV_LOG_HAVE_CXXABI 1
#endif

namespace kiv::log {

namespace {

QString typeName(const std::type_info &type)
{
#ifdef KIV_LOG_HAVE_CXXABI
    int status = 0;
    // Given no buffer, __cxa_demangle allocates the result with malloc, so it must be released
    // with std::free, not delete.
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        const QString name = QString::fromUtf8(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return QString::fromUtf8(type.name());
}

} // namespace

int Logger::level() const
{
    std::lock_guard lock(m_mutex);
    return m_level;
}

void Logger::setLevel(int level)
{
    std::lock_guard lock(m_mutex);
    m_level = level;
}

bool Logger::isEnabledFor(int level) const
{
    // Goes through level(), which takes m_mutex; the mutex is not recursive, so this must not be
    // called with it held. That is why log compares with m_level directly.
    return level >= this->level();
}

void Logger::addHandler(std::shared_ptr<LogQueue> queue)
{
    std::lock_guard lock(m_mutex);
    // Duplicates are not looked for: a queue added twice gets each record twice.
    m_handlers.push_back(std::move(queue));
}

std::size_t Logger::handlerCount() const
{
    std::lock_guard lock(m_mutex);
    return m_handlers.size();
}

void Logger::log(int level, const QString &message, const QString &trace)
{
    // The list is copied under the lock and used after it is released, so a put that has to wait
    // does not block other users of this logger. The shared pointers keep the queues alive
    // meanwhile.
    std::vector<std::shared_ptr<LogQueue>> handlers;
    {
        std::lock_guard lock(m_mutex);
        if (level < m_level)
            return;
        handlers = m_handlers;
    }
    // Built once, so every queue gets the same time stamp and thread name.
    const LogRecord record = makeLogRecord(m_name, level, message, trace);
    for (const auto &handler : handlers)
        handler->put(record);
}

void Logger::exception(const QString &message, std::exception_ptr error)
{
    log(LOG_LEVEL_ERROR, message, exceptionTrace(error));
}

std::shared_ptr<Logger> getLogger(const QString &name)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<Logger>> loggers;
    std::lock_guard lock(mutex);
    // The first request for a name inserts a null pointer, which is filled before the lock is
    // released, so threads asking at the same time share one logger. The registry holds its own
    // reference, so loggers outlive their callers.
    std::shared_ptr<Logger> &logger = loggers[name];
    if (!logger)
        logger = std::make_shared<Logger>(name);
    return logger;
}

QString exceptionTrace(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // Rethrowing is the way to look inside an exception_ptr. typeid on the reference gives the
        // dynamic type, so std::runtime_error("disk full") reads "std::runtime_error: disk full"
        // where names can be demangled.
        return typeName(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

LoggerFactory::LoggerFactory(const LogArgument &logLevel)
{
    // isText is tested before text() is used. Refusing unknown levels here is what lets
    // connectLogger dereference the level number without a check.
    if (!logLevel.isText() || !logLevelNumber(logLevel.text()))
        throw KivLogArgumentError("Illegal log_level");
    m_logLevel = logLevel.text();
}

std::shared_ptr<Logger> LoggerFactory::connectLogger(std::shared_ptr<LogQueue> logQueue, const LogArgument &name)
{
    if (!name.isNone() && !name.isText())
        throw KivLogArgumentError("logeer name is a invalid type.");
    if (!logQueue)
        throw KivLogArgumentError("log_queue is a invalid type.");
    // Both arguments are checked by now, so a refused call leaves the registry and the logger
    // unchanged.
    const QString loggerName = name.isNone() ? currentProcessName() : name.text();
    std::shared_ptr<Logger> logger = getLogger(loggerName);
    logger->addHandler(std::move(logQueue));
    // The logger is shared by name, so the level of the last factory to connect applies to all its
    // queues.
    logger->setLevel(*logLevelNumber(m_logLevel));
    m_logger = logger;
    return logger;
}

} // namespace kiv::log
