/*
 * Counts the writes under way and admits none once stopping; each successful Enter needs one
 * Leave, or StopWhenIdle never returns.
 */
#include "app/WriteGate.h"

namespace app {

bool WriteGate::Enter()
{
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return false;
    ++m_writing;
    return true;
}

void WriteGate::Leave()
{
    std::lock_guard lock(m_mutex);
    --m_writing;
    m_idle.notify_all();
}

void WriteGate::StopWhenIdle()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    // Waiting releases the mutex, so Leave can lock it.
    m_idle.wait(lock, [&] { return m_writing == 0; });
}

WriteGate& Gate()
{
    static WriteGate gate;
    return gate;
}

} // namespace app
