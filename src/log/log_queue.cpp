// The in-memory log queue.
#include "log/log_queue.hpp"

#include <algorithm>

namespace kiv::log {

void MemoryLogQueue::put(const LogQueueItem &item)
{
    std::lock_guard lock(m_mutex);
    m_items.push_back(item);
}

bool MemoryLogQueue::tryGet(LogQueueItem &item)
{
    std::lock_guard lock(m_mutex);
    if (m_items.empty())
        return false;
    // The moved-from item still sits at the front, so it has to be popped under the same lock.
    item = std::move(m_items.front());
    m_items.pop_front();
    return true;
}

void MemoryLogQueue::sleepFor(std::chrono::duration<double> time)
{
    if (!(time.count() > 0)) // also refuses NaN
        return;
    // A day at most, so that a huge interval cannot overflow the clock arithmetic.
    const auto capped = std::min(time, std::chrono::duration<double>(24.0 * 3600.0));
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(capped);
    std::unique_lock lock(m_mutex);
    // The predicate ends the wait at once if the queue is already closed and ignores spurious
    // wake-ups. put does not signal, so an item arriving meanwhile is found by the next tryGet.
    m_closedSignal.wait_for(lock, wait, [this] { return m_closed; });
}

bool MemoryLogQueue::atEnd()
{
    std::lock_guard lock(m_mutex);
    // Items left over at closing keep this false until tryGet has taken them.
    return m_closed && m_items.empty();
}

void MemoryLogQueue::close()
{
    {
        // Set under the mutex, so that a sleeper cannot test the flag as false and then miss the
        // notification.
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_closedSignal.notify_all();
}

bool MemoryLogQueue::empty() const
{
    std::lock_guard lock(m_mutex);
    return m_items.empty();
}

std::size_t MemoryLogQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

} // namespace kiv::log
