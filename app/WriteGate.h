#pragma once

#include <condition_variable>
#include <mutex>

namespace app {

// Between a stop request (a signal, Ctrl+C, the console closed) and the end of the process:
// writes under way finish, no new one starts.
class WriteGate
{
public:
    // False once a stop has been asked for: the write must not start.
    bool Enter();
    void Leave();
    // Refuses every later write and waits for those under way.
    void StopWhenIdle();

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_writing = 0;
    bool m_stopping = false;
};

// The process's one gate, passed by every batch write and closed by the stop handler.
WriteGate& Gate();

} // namespace app
