// One log record and its log line.
#include "log/log_record.hpp"

#include "log/log_level.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <functional>
#include <mutex>
#include <thread>

namespace kiv::log {

namespace {

// Static initialisation runs on the program's first thread; used while no QCoreApplication exists.
const std::thread::id startupThread = std::this_thread::get_id();

struct ProcessName
{
    std::mutex mutex;
    QString name = QStringLiteral("MainProcess");
};

// The instance is built on the first call, so the name is usable even from another file's static
// initialiser, and the language makes that first construction thread-safe.
ProcessName &processName()
{
    static ProcessName instance;
    return instance;
}

} // namespace

LogRecord makeLogRecord(const QString &loggerName, int level, const QString &message,
                        const QString &trace)
{
    LogRecord record;
    record.name = loggerName;
    record.levelno = level;
    record.levelname = logLevelName(level);
    record.created = QDateTime::currentMSecsSinceEpoch();
    record.threadName = currentThreadName();
    record.message = message;
    // The trace becomes part of the message here, so formatLogLine needs no case for it; an empty
    // trace leaves no dangling line break.
    if (!trace.isEmpty()) {
        record.message += QLatin1Char('\n');
        record.message += trace;
    }
    return record;
}

QString formatLogLine(const LogRecord &record)
{
    // The stored milliseconds are turned into local time only here. The fields are zero-padded: 9
    // h, 5 min, 3 s and 7 ms give "09:05:03,007". Only the first line of a message with several
    // lines gets this prefix.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(record.created);
    const QDate d = time.date();
    const QTime t = time.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d,%03d ", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second(), t.msec())
           + record.threadName + QLatin1Char(' ') + record.levelname + QLatin1Char(':')
           + record.message;
}

QString currentThreadName()
{
    QThread *thread = QThread::currentThread();
    if (!thread->objectName().isEmpty())
        return thread->objectName();
    const QCoreApplication *app = QCoreApplication::instance();
    // With an application object, the main thread is the one that object lives in; without one,
    // the id saved at static initialisation decides.
    const bool mainThread = app ? app->thread() == thread : std::this_thread::get_id() == startupThread;
    if (mainThread)
        return QStringLiteral("MainThread");
    // The number is a hash of the thread id: it stays the same while the thread lives, but a later
    // thread may get it again.
    return QStringLiteral("Thread-%1").arg(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}

QString currentProcessName()
{
    ProcessName &p = processName();
    std::lock_guard lock(p.mutex);
    return p.name;
}

void setCurrentProcessName(const QString &name)
{
    ProcessName &p = processName();
    std::lock_guard lock(p.mutex);
    p.name = name;
}

} // namespace kiv::log
