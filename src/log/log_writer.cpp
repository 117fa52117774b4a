// The writers of the log process.
#include "log/log_writer.hpp"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kiv::log {

QByteArray encodeLogLine(const LogRecord &record)
{
#ifdef Q_OS_WIN
    const QString lineEnd = QStringLiteral("\r\n");
#else
    const QString lineEnd = QStringLiteral("\n");
#endif
    QString line = formatLogLine(record);
#ifdef Q_OS_WIN
    line.replace(QLatin1Char('\n'), lineEnd);
#endif
    return (line + lineEnd).toLocal8Bit();
}

bool StreamLogWriter::write(const LogRecord &record)
{
    // The C stream does the platform's line-end translation itself.
    const QByteArray line = (formatLogLine(record) + QLatin1Char('\n')).toLocal8Bit();
    const bool written = std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), m_stream)
                         == static_cast<std::size_t>(line.size());
    return std::fflush(m_stream) == 0 && written;
}

RotatingFileWriter::RotatingFileWriter(const QString &path, qint64 maxBytes, int backupCount)
    : m_path(path), m_maxBytes(maxBytes), m_backupCount(backupCount), m_file(path)
{
    ensureOpen(); // a file that cannot be opened now is tried again with each record
}

bool RotatingFileWriter::write(const LogRecord &record)
{
    return writeLine(encodeLogLine(record));
}

bool RotatingFileWriter::writeLine(const QByteArray &line)
{
    if (!ensureOpen())
        return false;
    const qint64 size = m_file.size();
    if (size > 0 && size + line.size() >= m_maxBytes && !rotate())
        return false;
    if (m_file.write(line) != line.size()) {
        m_file.close(); // reopened for the next record
        return false;
    }
    return m_file.flush();
}

bool RotatingFileWriter::ensureOpen()
{
    if (m_file.isOpen())
        return true;
#ifdef Q_OS_UNIX
    // Never follow a link planted at the log's path, and keep the file to its owner.
    const int fd = ::open(QFile::encodeName(m_path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
#endif
}

bool RotatingFileWriter::rotate()
{
    m_file.close();
    for (int n = m_backupCount - 1; n >= 1; --n) {
        if (QFile::exists(backupPath(n))) {
            QFile::remove(backupPath(n + 1));
            QFile::rename(backupPath(n), backupPath(n + 1));
        }
    }
    QFile::remove(backupPath(1));
    const bool moved = QFile::rename(m_path, backupPath(1));
    return ensureOpen() && moved;
}

QString RotatingFileWriter::backupPath(int n) const
{
    return m_path + QLatin1Char('.') + QString::number(n);
}

} // namespace kiv::log
