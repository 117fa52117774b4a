// The writers of the log process: the standard error stream and the size-rotating log file.
#pragma once

#include "log/log_record.hpp"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace kiv::log {

// Writes formatted records somewhere. A record that cannot be written is dropped (write returns
// false) and the writer stays usable for the next one.
class LogWriter
{
public:
    virtual ~LogWriter() = default;
    virtual bool write(const LogRecord &record) = 0;
};

// The bytes of one line as written to a file: the system's encoding and the platform's line end.
QByteArray encodeLogLine(const LogRecord &record);

// One line per record to a C stream (the standard error stream in the log process).
class StreamLogWriter : public LogWriter
{
public:
    explicit StreamLogWriter(std::FILE *stream) : m_stream(stream) {}
    bool write(const LogRecord &record) override;

private:
    std::FILE *m_stream;
};

// Appends to the log file and rotates it by size: before a record is written, if the file's size
// plus the record's length reaches maxBytes, path.N is dropped, path.n moves to path.(n+1), the
// file becomes path.1 and a new file is started. An empty file is never rotated, so one record
// longer than the limit still lands in a file of its own.
class RotatingFileWriter : public LogWriter
{
public:
    RotatingFileWriter(const QString &path, qint64 maxBytes, int backupCount);
    bool write(const LogRecord &record) override;
    // Writes one already encoded line under the same rotation rule.
    bool writeLine(const QByteArray &line);

    const QString &path() const { return m_path; }

private:
    bool ensureOpen();
    bool rotate();
    QString backupPath(int n) const;

    QString m_path;
    qint64 m_maxBytes;
    int m_backupCount;
    QFile m_file;
};

} // namespace kiv::log
