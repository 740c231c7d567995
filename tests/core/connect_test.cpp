// connect_test.cpp: start-up's connection of the floors leaves no slot of the engine's hooks
// record empty, so that no call up from the engine is silently skipped in the running program.
#include "core/connect.h"

#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "format/breaks/rowhooks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using HOOKSLOT = void (*)();

// Empties a hooks record, runs start-up's connection and expects every slot filled; the record
// holds only routine pointers, so it is read as an array of them. The record is put back after.
template <typename HOOKS>
void ExpectConnectFillsEverySlot(HOOKS* pHooks, const char* pszName)
{
    static_assert(sizeof(HOOKS) % sizeof(HOOKSLOT) == 0, "a hooks record holds only routine pointers");
    constexpr size_t kSlots = sizeof(HOOKS) / sizeof(HOOKSLOT);
    const HOOKS saved = *pHooks;
    *pHooks = HOOKS{};
    AppConnectSubsystems();
    HOOKSLOT aSlots[kSlots];
    std::memcpy(aSlots, pHooks, sizeof(HOOKS));
    for (size_t i = 0; i < kSlots; ++i)
        EXPECT_NE(aSlots[i], nullptr) << "slot " << i << " of " << pszName << " (in declaration order) is empty";
    *pHooks = saved;
}

TEST(ConnectSubsystems, FillsEverySlotOfTheEngineHooks)
{
    ExpectConnectFillsEverySlot(&g_engHooks, "ENGHOOKS");
}

// The formatter's table hooks, which the table model fills: its row checks and the steps the
// formatter runs as it passes a table's codes; an empty one would leave a table unlaid.
TEST(ConnectSubsystems, FillsEverySlotOfTheFormattersRowHooks)
{
    ExpectConnectFillsEverySlot(&g_fmtRowHooks, "FMTROWHOOKS");
}

// The document window's calls up to the commands and the application floor.
TEST(ConnectSubsystems, FillsEverySlotOfTheWindowsUpHooks)
{
    ExpectConnectFillsEverySlot(&g_wndUpHooks, "WNDUPHOOKS");
}

// A slot run through EngCallHook: an empty one answers the caller's empty value (or does nothing),
// a filled one gets the arguments and its answer comes back.
int s_nLastX = 0;
int s_cVoidCalls = 0;

TEST(ConnectSubsystems, AHookRunsItsSlotOrAnswersTheEmptyValue)
{
    const ENGHOOKS saved = g_engHooks;
    struct CASE {
        int (*pfnNext)(LONG x);
        LONG x;
        int nWant;       // the answer for an empty value of 1
        int nWantLastX;  // what the routine saw (0: not run)
    };
    for (const CASE& c : {CASE{nullptr, 40, 1, 0}, CASE{[](LONG x) { s_nLastX = int(x); return 0; }, 40, 0, 40},
                          CASE{[](LONG x) { s_nLastX = int(x); return 7; }, -3, 7, -3}}) {
        s_nLastX = 0;
        g_engHooks.pfnNextLineAtX = c.pfnNext;
        EXPECT_EQ(EngCallHook(g_engHooks.pfnNextLineAtX, 1, c.x), c.nWant);
        EXPECT_EQ(s_nLastX, c.nWantLastX);
    }
    s_cVoidCalls = 0;
    g_engHooks.pfnResetPagePosition = nullptr;
    EngCallHook(g_engHooks.pfnResetPagePosition);
    EXPECT_EQ(s_cVoidCalls, 0);
    g_engHooks.pfnResetPagePosition = [] { ++s_cVoidCalls; };
    EngCallHook(g_engHooks.pfnResetPagePosition);
    EXPECT_EQ(s_cVoidCalls, 1);
    // The formatter's code steps answer 0 (the end, the top) while their slots are empty.
    g_engHooks.pfnCodeAdvance = nullptr;
    g_engHooks.pfnCodeRetreat = nullptr;
    EXPECT_EQ(EngCodeAdvance(), 0);
    EXPECT_EQ(EngCodeRetreat(), 0);
    g_engHooks = saved;
}

}  // namespace
