#include "app/WriteGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// What a stop request (a signal on POSIX systems, a console event on Windows) waits for: the
// moves under way end before the process does, and none starts after the request.
TEST(WriteGate, AStopWaitsForTheWritesUnderWayAndRefusesLaterOnes)
{
    app::WriteGate gate;
    ASSERT_TRUE(gate.Enter());
    ASSERT_TRUE(gate.Enter()); // two designs moving their outputs in at once
    std::atomic<bool> stopped{false};
    std::thread stop([&] {
        gate.StopWhenIdle();
        stopped = true;
    });
    gate.Leave();
    // the stop is taken once a new write is refused; until then each write let in is left
    bool refused = false;
    for (int i = 0; i < 10000 && !refused; ++i) {
        refused = !gate.Enter();
        if (!refused) {
            gate.Leave();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_TRUE(refused) << "a write asked for after the stop";
    EXPECT_FALSE(stopped) << "one write is still under way";
    gate.Leave();
    stop.join();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(gate.Enter());
}

} // namespace
