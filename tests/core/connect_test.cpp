// connect_test.cpp: start-up's connection of the floors leaves no slot of the engine's hooks
// record empty, so that no call up from the engine is silently skipped in the running program.
#include "core/connect.h"

#include "engine/enghooks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using HOOKSLOT = void (*)();

// The record holds only routine pointers: read it as an array of them.
static_assert(sizeof(ENGHOOKS) % sizeof(HOOKSLOT) == 0, "ENGHOOKS holds only routine pointers");
constexpr size_t kSlots = sizeof(ENGHOOKS) / sizeof(HOOKSLOT);

TEST(ConnectSubsystems, FillsEverySlotOfTheEngineHooks)
{
    const ENGHOOKS saved = g_engHooks;
    g_engHooks = ENGHOOKS{};
    AppConnectSubsystems();
    HOOKSLOT aSlots[kSlots];
    std::memcpy(aSlots, &g_engHooks, sizeof(ENGHOOKS));
    for (size_t i = 0; i < kSlots; ++i)
        EXPECT_NE(aSlots[i], nullptr) << "slot " << i << " of ENGHOOKS (in declaration order) is empty";
    g_engHooks = saved;
}

}  // namespace
