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
    const bool written = std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), mStream)
                         == static_cast<std::size_t>(line.size());
    return std::fflush(mStream) == 0 && written;
}

RotatingFileWriter::RotatingFileWriter(const QString &path, qint64 maxBytes, int backupCount)
    : mPath(path), mMaxBytes(maxBytes), mBackupCount(backupCount), mFile(path)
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
    const qint64 size = mFile.size();
    if (size > 0 && size + line.size() >= mMaxBytes && !rotate())
        return false;
    if (mFile.write(line) != line.size()) {
        mFile.close(); // reopened for the next record
        return false;
    }
    return mFile.flush();
}

bool RotatingFileWriter::ensureOpen()
{
    if (mFile.isOpen())
        return true;
#ifdef Q_OS_UNIX
    // Never follow a link planted at the log's path, and keep the file to its owner.
    const int fd = ::open(QFile::encodeName(mPath).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!mFile.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    return mFile.open(QIODevice::WriteOnly | QIODevice::Append);
#endif
}

bool RotatingFileWriter::rotate()
{
    mFile.close();
    for (int n = mBackupCount - 1; n >= 1; --n) {
        if (QFile::exists(backupPath(n))) {
            QFile::remove(backupPath(n + 1));
            QFile::rename(backupPath(n), backupPath(n + 1));
        }
    }
    QFile::remove(backupPath(1));
    const bool moved = QFile::rename(mPath, backupPath(1));
    return ensureOpen() && moved;
}

QString RotatingFileWriter::backupPath(int n) const
{
    return mPath + QLatin1Char('.') + QString::number(n);
}

} // namespace kiv::log
