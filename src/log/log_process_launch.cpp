// Starting the log process and its entry point.
#include "log/log_process_launch.hpp"

#include "log/log_errors.hpp"
#include "log/log_item_codec.hpp"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace kiv::log {

namespace {

// Constant-initialised, so they are usable even from other files' static initialisers.
constexpr QLatin1String NAME_KEY("--name");
constexpr QLatin1String PATH_KEY("--log-path");
constexpr QLatin1String LEVEL_KEY("--log-level");
constexpr QLatin1String SIZE_KEY("--log-size");
constexpr QLatin1String FILES_KEY("--log-files");
constexpr QLatin1String INTERVAL_KEY("--loop-interval");

QString option(QLatin1String key, const QString &value)
{
    return key + QLatin1Char('=') + value;
}

// A whole number, a floating number or else text, so that the checks see the value's kind.
LogArgument argumentValue(const QString &text)
{
    bool ok = false;
    const long long whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = text.toDouble(&ok);
    if (ok)
        return number;
    return text;
}

// Reads the pipe until it closes (or until told to stop) and queues every complete line's item.
// Lines that are not items are skipped; a line cut off by the end of the input is dropped.
void readItems(std::shared_ptr<MemoryLogQueue> queue, std::shared_ptr<std::atomic<bool>> stop)
{
    QByteArray pending;
    char buffer[65536];
    while (!*stop) {
#ifdef Q_OS_UNIX
        pollfd watch{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&watch, 1, 100);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        if (ready < 0)
            break;
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
#else
        const int n = _read(0, buffer, static_cast<unsigned>(sizeof buffer));
#endif
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<qsizetype>(n));
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            if (auto item = decodeLogItem(QByteArrayView(pending).sliced(start, end - start)))
                queue->put(*item);
            start = end + 1;
        }
        pending.remove(0, start);
    }
    queue->close();
}

} // namespace

struct LogProcessQueue::Private
{
    QProcess process;
    std::mutex mutex;
#ifdef Q_OS_UNIX
    int writeFd = -1;
#endif
};

LogProcessQueue::LogProcessQueue() : d(std::make_unique<Private>()) {}

LogProcessQueue::~LogProcessQueue()
{
    close();
    if (d->process.state() != QProcess::NotRunning && !d->process.waitForFinished(3000)) {
        d->process.kill();
        d->process.waitForFinished(1000);
    }
}

void LogProcessQueue::put(const LogQueueItem &item)
{
    const QByteArray line = encodeLogItem(item);
    std::lock_guard lock(d->mutex);
#ifdef Q_OS_UNIX
    const char *data = line.constData();
    std::size_t left = static_cast<std::size_t>(line.size());
    while (d->writeFd >= 0 && left > 0) {
        const ssize_t n = ::write(d->writeFd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return; // the log process is gone: the record is dropped
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
#else
    if (d->process.state() == QProcess::Running && d->process.isWritable()) {
        d->process.write(line);
        d->process.waitForBytesWritten(-1);
    }
#endif
}

qint64 LogProcessQueue::processId() const
{
    return d->process.processId();
}

void LogProcessQueue::close()
{
    std::lock_guard lock(d->mutex);
#ifdef Q_OS_UNIX
    if (d->writeFd >= 0)
        ::close(d->writeFd);
    d->writeFd = -1;
#else
    d->process.closeWriteChannel();
#endif
}

bool LogProcessQueue::waitForFinished(int msecs)
{
    return d->process.state() == QProcess::NotRunning || d->process.waitForFinished(msecs);
}

std::shared_ptr<LogProcessQueue> startLogProcess(const LogProcess &config, const QString &program)
{
    std::shared_ptr<LogProcessQueue> queue(new LogProcessQueue);
    QProcess &process = queue->d->process;
    process.setProgram(program.isEmpty() ? QCoreApplication::applicationFilePath() : program);
    process.setArguments(logProcessArguments(config));
    // The log process writes its lines to this process's standard error stream.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
#ifdef Q_OS_UNIX
    // Our own pipe instead of QProcess's, so that put works from any thread without an event loop.
    // Both ends are close-on-exec: no other child keeps the pipe open, so the log process sees the
    // end of its input as soon as this process ends, however it ends.
    int fds[2];
    if (::pipe(fds) != 0)
        throw KivLogException("LayouToolLogProcess can not start.");
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    // A write after the log process has gone must fail with an error, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    const int readFd = fds[0];
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setChildProcessModifier([readFd] {
        if (readFd == STDIN_FILENO)
            ::fcntl(readFd, F_SETFD, 0);
        else
            ::dup2(readFd, STDIN_FILENO);
    });
    process.start();
    const bool started = process.waitForStarted();
    ::close(readFd);
    if (!started) {
        ::close(fds[1]);
        throw KivLogException("LayouToolLogProcess can not start.");
    }
    queue->d->writeFd = fds[1];
#else
    process.start();
    if (!process.waitForStarted())
        throw KivLogException("LayouToolLogProcess can not start.");
#endif
    return queue;
}

QStringList logProcessArguments(const LogProcess &config)
{
    // The path travels percent-encoded so that no command-line encoding can alter it.
    return {QString::fromLatin1(LOG_PROCESS_OPTION),
            option(NAME_KEY, QString::fromLatin1(LOG_PROCESS_NAME)),
            option(PATH_KEY, QString::fromLatin1(QUrl::toPercentEncoding(config.logPath()))),
            option(LEVEL_KEY, config.logLevel()),
            option(SIZE_KEY, QString::number(config.logSize())),
            option(FILES_KEY, QString::number(config.logFiles())),
            option(INTERVAL_KEY, QString::number(config.loopInterval(), 'g', 17))};
}

LogProcess parseLogProcessArguments(const QStringList &arguments)
{
    std::map<QString, QString> values;
    for (const QString &argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals > 0)
            values[argument.left(equals)] = argument.mid(equals + 1);
    }
    const auto value = [&values](QLatin1String key, const LogArgument &fallback) {
        const auto found = values.find(QString(key));
        return found == values.end() ? fallback : argumentValue(found->second);
    };
    const auto path = values.find(QString(PATH_KEY));
    const LogArgument logPath = path == values.end()
                                    ? LogArgument(defaultLogPath())
                                    : LogArgument(QUrl::fromPercentEncoding(path->second.toLatin1()));
    return LogProcess(logPath, value(LEVEL_KEY, "INFO"), value(SIZE_KEY, 10),
                           value(FILES_KEY, 2), value(INTERVAL_KEY, 0.05));
}

bool isLogProcessInvocation(int argc, char **argv)
{
    return argc >= 2 && argv[1] && QByteArrayView(argv[1]) == QByteArrayView(LOG_PROCESS_OPTION);
}

int logProcessMain(int argc, char **argv)
{
    setCurrentProcessName(QString::fromLatin1(LOG_PROCESS_NAME));
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_NAME, LOG_PROCESS_NAME, 0, 0, 0);
#endif
#ifdef Q_OS_UNIX
    // Ctrl+C in a terminal reaches the editor and this process together; this one then ends at the
    // end of its input, after writing what the editor had sent.
    std::signal(SIGINT, SIG_IGN);
    // A standard error stream whose reader has gone must only fail that writer, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef Q_OS_WIN
    _setmode(0, _O_BINARY);
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    try {
        const LogProcess config = parseLogProcessArguments(arguments);
        auto queue = std::make_shared<MemoryLogQueue>();
        auto stop = std::make_shared<std::atomic<bool>>(false);
        std::thread reader(readItems, queue, stop);
        config.run(*queue);
        *stop = true;
#ifdef Q_OS_UNIX
        reader.join();
#else
        reader.detach(); // a blocking read cannot be interrupted; the process ends around it
#endif
    } catch (const KivLogException &error) {
        std::fprintf(stderr, "%s: %s\n", LOG_PROCESS_NAME, error.what());
        return 2;
    }
    return 0;
}

} // namespace kiv::log
