// The in-memory log queue.
#include "log/log_queue.hpp"

#include <algorithm>

namespace kiv::log {

void MemoryLogQueue::put(const LogQueueItem &item)
{
    std::lock_guard lock(mMutex);
    mItems.push_back(item);
}

bool MemoryLogQueue::tryGet(LogQueueItem &item)
{
    std::lock_guard lock(mMutex);
    if (mItems.empty())
        return false;
    item = std::move(mItems.front());
    mItems.pop_front();
    return true;
}

void MemoryLogQueue::sleepFor(std::chrono::duration<double> time)
{
    if (!(time.count() > 0)) // also refuses NaN
        return;
    // A day at most, so that a huge interval cannot overflow the clock arithmetic.
    const auto capped = std::min(time, std::chrono::duration<double>(24.0 * 3600.0));
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(capped);
    std::unique_lock lock(mMutex);
    mClosedSignal.wait_for(lock, wait, [this] { return mClosed; });
}

bool MemoryLogQueue::atEnd()
{
    std::lock_guard lock(mMutex);
    return mClosed && mItems.empty();
}

void MemoryLogQueue::close()
{
    {
        std::lock_guard lock(mMutex);
        mClosed = true;
    }
    mClosedSignal.notify_all();
}

bool MemoryLogQueue::empty() const
{
    std::lock_guard lock(mMutex);
    return mItems.empty();
}

std::size_t MemoryLogQueue::size() const
{
    std::lock_guard lock(mMutex);
    return mItems.size();
}

} // namespace kiv::log
