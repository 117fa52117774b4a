// The log queue: what senders put records into and what the log loop drains.
#pragma once

#include "log/log_record.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace kiv::log {

// One queue item: a record, or nothing as the stop signal.
using LogQueueItem = std::optional<LogRecord>;

// The sending side. put never waits for the log file.
class LogQueue
{
public:
    virtual ~LogQueue() = default;
    virtual void put(const LogQueueItem &item) = 0;
    void putStopSignal() { put(std::nullopt); }
};

// The receiving side, as the log loop sees it.
class LogQueueSource
{
public:
    virtual ~LogQueueSource() = default;
    // Takes the next item if one is waiting; never blocks.
    virtual bool tryGet(LogQueueItem &item) = 0;
    // Waits for the given time, or less once no further item can arrive.
    virtual void sleepFor(std::chrono::duration<double> time) = 0;
    // True when the queue is empty and its sender side is closed for good.
    virtual bool atEnd() = 0;
};

// A queue in memory, safe between threads. Used inside the log process (filled by the thread that
// reads the pipe) and by tests.
class MemoryLogQueue : public LogQueue, public LogQueueSource
{
public:
    void put(const LogQueueItem &item) override;
    bool tryGet(LogQueueItem &item) override;
    void sleepFor(std::chrono::duration<double> time) override;
    bool atEnd() override;

    // No item will follow; wakes a sleeping reader.
    void close();
    bool empty() const;
    std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_closedSignal;
    std::deque<LogQueueItem> m_items;
    bool m_closed = false;
};

} // namespace kiv::log
