// waithelp.h: helpers for tests of waits and threads: a fixture that drives the clock, and a
// bounded look for a condition that another thread brings about.
#pragma once

#include "platform/win/clock.h"
#include "platform/win/waitable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// A fail-safe bound, reached only when the code under test is broken: the tests never depend
// on wall time passing.
constexpr auto kTestBound = std::chrono::seconds(10);

// Looks at pred until it holds, yielding between looks; false when the bound is reached.
template <class PRED>
bool WaitUntil(PRED pred)
{
    const auto tEnd = std::chrono::steady_clock::now() + kTestBound;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// True once n threads are asleep in waits. The count is the whole process's, so every test
// that starts waiters ends them before it returns.
inline bool WaitForSleepers(size_t n)
{
    return WaitUntil([n] { return KwaitStats().nSleepers == n; });
}

// Tests whose time-outs count on the driven clock. A waiter that the test forgets is released
// at the end by driving the clock far on, so no thread outlives its test.
struct DrivenClockTest : ::testing::Test {
    static constexpr ULONGLONG kStart = 100000;
    void SetUp() override { PlatClockDrive(kStart); }
    void TearDown() override
    {
        PlatClockAdvance(0x7FFFFFFF);
        PlatClockRelease();
    }
};
