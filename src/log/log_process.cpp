// The log process's argument checks and its loop.
#include "log/log_process.hpp"

#include "log/log_errors.hpp"
#include "log/log_level.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace kiv::log {

namespace {

// Checks the log process's arguments, prepares the log folder, and moves queued records to the
// writers. The constructor does all the checking and throws on the first failure, so configure and
// the loop rely on the stored values being in range. run builds the standard writers and hands
// them to runWith, which alternates a pause with a full drain of the queue until a stop item or
// the queue's end.
std::string rangeMessage(const char *name, int minimum, int maximum)
{
    return std::string(name) + " is range[" + std::to_string(minimum) + "-" + std::to_string(maximum)
           + "] over.";
}

// Wide text on Windows and Qt's file name encoding elsewhere, so that non-ASCII folders keep their
// names.
std::filesystem::path fileSystemPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Creates the folder part of the log path with its parents, unless something is already there.
void prepareLogFolder(const QString &logPath)
{
    if (logPath.isEmpty())
        throw KivLogAccessError("log_path is illegal.");
    const QFileInfo info(logPath);
    // exists() follows links and is false for a dangling one, so isSymLink is needed to count that
    // as already there.
    if (info.exists() || info.isSymLink()) {
        // A folder in the file's place could never be written to.
        if (info.isDir())
            throw KivLogAccessError("log_path is illegal.");
        return;
    }
    const QString path = QDir::fromNativeSeparators(logPath);
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    if (separator < 0)
        return; // a bare file name lives in the current folder
    // For "/kiv.log" the separator is at 0 and left(0) would be empty, so the root is named
    // outright. "logs/a/kiv.log" gives "logs/a".
    const QString folder = separator == 0 ? QStringLiteral("/") : path.left(separator);
    std::error_code error;
    // The error_code form reports failure through `error` instead of throwing a filesystem
    // exception outside the log error family.
    std::filesystem::create_directories(fileSystemPath(folder), error);
    // Confirms that the result really is a folder, even when the call reported no error.
    if (!error && !QFileInfo(folder).isDir())
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
            throw KivLogAccessError("log_path can not access.");
        throw KivLogAccessError("log_path is illegal.");
    }
}

} // namespace

QString defaultLogPath()
{
    return QDir::currentPath() + QStringLiteral("/logs/kiv_log.log");
}

LogProcess::LogProcess(const LogArgument &logPath, const LogArgument &logLevel,
                                 const LogArgument &logSize, const LogArgument &logFiles,
                                 const LogArgument &loopInterval)
{
    // Kinds come first because text(), whole() and number() throw std::bad_variant_access on a
    // mismatch. A truth value is refused for every one of these; loop_interval may be whole or
    // floating.
    if (!logLevel.isText() || !logSize.isWhole() || !logFiles.isWhole() || !loopInterval.isNumber())
        throw KivLogArgumentError("Argument Type Error");
    // The match is exact, so "info" is refused.
    if (!logLevelNumber(logLevel.text()))
        throw KivLogArgumentError("[log_level] is illegal.");
    if (logSize.whole() < LOG_MIN_SIZE || logSize.whole() > LOG_MAX_SIZE)
        throw KivLogArgumentError(rangeMessage("[log_size]", LOG_MIN_SIZE, LOG_MAX_SIZE));
    if (logFiles.whole() < LOG_MIN_FILES || logFiles.whole() > LOG_MAX_FILES)
        throw KivLogArgumentError(rangeMessage("[log_files]", LOG_MIN_FILES, LOG_MAX_FILES));
    // A negative or non-finite pause would stop the loop from ever draining the queue.
    if (!std::isfinite(loopInterval.number()) || loopInterval.number() < 0)
        throw KivLogArgumentError("[loop_interval] is illegal.");
    if (!logPath.isText())
        throw KivLogArgumentError("log_path Type Error");
    // Runs after all the other checks, so a refused argument leaves no new folder behind.
    prepareLogFolder(logPath.text());

    m_logPath = logPath.text();
    m_logLevel = logLevel.text();
    m_logSize = logSize.whole();
    m_logFiles = logFiles.whole();
    m_loopInterval = loopInterval.number();
}

std::vector<std::unique_ptr<LogWriter>> LogProcess::configure() const
{
    std::vector<std::unique_ptr<LogWriter>> writers;
    writers.push_back(std::make_unique<StreamLogWriter>(stderr));
    // MiB to bytes: 10 becomes 10,485,760. The file count was limited to LOG_MAX_FILES, so the
    // narrowing to int loses nothing.
    writers.push_back(std::make_unique<RotatingFileWriter>(m_logPath, m_logSize * 1024 * 1024,
                                                           static_cast<int>(m_logFiles)));
    return writers;
}

void LogProcess::run(LogQueueSource &logQueue) const
{
    // The temporary writers live until runWith returns.
    runWith(logQueue, configure());
}

void LogProcess::runWith(LogQueueSource &logQueue,
                              const std::vector<std::unique_ptr<LogWriter>> &writers) const
{
    bool stop = false;
    for (;;) {
        logQueue.sleepFor(std::chrono::duration<double>(m_loopInterval));
        LogQueueItem item;
        while (logQueue.tryGet(item)) {
            if (!item) {
                // Only noted here; leaving at once would lose records queued behind the stop item.
                stop = true;
                continue;
            }
            // No level filter here: every record that reached the queue is written.
            for (const auto &writer : writers)
                writer->write(*item);
        }
        // Tested after the drain, so what was already queued is written before the loop ends.
        if (stop || logQueue.atEnd())
            return;
    }
}

} // namespace kiv::log
