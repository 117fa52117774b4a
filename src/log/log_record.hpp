// One log record, the log line made from it, and the names of the thread and process that make it.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kiv::log {

struct LogRecord
{
    QString name;        // logger name
    int levelno = 0;
    QString levelname;
    qint64 created = 0;  // milliseconds since the epoch
    QString threadName;
    QString message;     // complete: trace lines, if any, already follow on further lines

    bool operator==(const LogRecord &) const = default;
};

// A record made now, on the calling thread. A non-empty trace is appended on its own lines.
LogRecord makeLogRecord(const QString &loggerName, int level, const QString &message,
                        const QString &trace = {});

// "YYYY-MM-DD HH:MM:SS,mmm thread LEVEL:message" in local time, without a line end.
QString formatLogLine(const LogRecord &record);

// The thread's object name when it has one, "MainThread" for the program's first thread, else
// "Thread-" and a number.
QString currentThreadName();

// The name that loggers take when asked for none: "MainProcess" unless the program set another.
QString currentProcessName();
void setCurrentProcessName(const QString &name);

} // namespace kiv::log
