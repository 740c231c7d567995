// handles_test.cpp: the kernel-object handle table, the driven clock and the wall clock.
#include "platform/win/clock.h"
#include "platform/win/handles.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

namespace {

// Checks that a handle and its object have separate lifetimes, and that both test clocks can be
// set by hand and handed back. The probe object raises a caller's flag in its destructor, which
// lets the handle tests see exactly when the last shared owner lets go. The clock tests change
// state that outlives them, so each one returns its clock to real time before it ends.
struct PROBEOBJ : KOBJ {
    bool* pbDestroyed;
    explicit PROBEOBJ(bool* pb) : pbDestroyed(pb) {}
    ~PROBEOBJ() override { *pbDestroyed = true; }
    KOBJKIND Kind() const override { return KOBJKIND::Other; }
};

TEST(HandleTable, ClosedHandleIsInvalidButHeldObjectLivesOn)
{
    bool bDestroyed = false;
    const HANDLE h = KobjInsert(std::make_shared<PROBEOBJ>(&bDestroyed));
    ASSERT_NE(h, nullptr);
    // This second owner is what keeps the object alive after the close. The table drops only its
    // own reference, so the flag must stay false until the reset below.
    std::shared_ptr<KOBJ> pHeld = KobjFromHandle(h);
    ASSERT_NE(pHeld, nullptr);

    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(KobjFromHandle(h), nullptr);
    EXPECT_FALSE(bDestroyed) << "a holder still has the object";
    pHeld.reset();
    EXPECT_TRUE(bDestroyed);

    SetLastError(0);
    EXPECT_FALSE(CloseHandle(h)) << "a second close must fail";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(HandleTable, HandlesAreNotReusedAndKindsAreChecked)
{
    bool b1 = false, b2 = false;
    const HANDLE h1 = KobjInsert(std::make_shared<PROBEOBJ>(&b1));
    CloseHandle(h1);
    const HANDLE h2 = KobjInsert(std::make_shared<PROBEOBJ>(&b2));
    // The first probe is already destroyed, so its memory may be handed out again. The handle
    // value must still differ, or a stale handle would reach the new object.
    EXPECT_NE(h1, h2);
    EXPECT_NE(KobjFromHandleAs<PROBEOBJ>(h2), nullptr);
    struct OTHEROBJ : KOBJ { KOBJKIND Kind() const override { return KOBJKIND::Event; } };
    EXPECT_EQ(KobjFromHandleAs<OTHEROBJ>(h2), nullptr);
    CloseHandle(h2);
}

TEST(DrivenClock, MovesOnlyWhenAdvancedAndNeverRunsBack)
{
    int nTold = 0;
    // The listener is told of three events in turn: the drive, the advance and the release.
    const int nId = PlatClockAddListener([&] { ++nTold; });
    PlatClockDrive(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(GetTickCount(), 1000u);
    PlatClockAdvance(250);
    EXPECT_EQ(GetTickCount(), 1250u);
    EXPECT_EQ(nTold, 2);

    PlatClockRelease();
    // Going back to real time must not show a tick below the last driven one, 1250.
    EXPECT_GE(GetTickCount64(), 1250u);
    PlatClockAdvance(10);                    // ignored on the real clock
    EXPECT_EQ(nTold, 3);
    PlatClockRemoveListener(nId);
}

TEST(WallClock, AFixedMomentReachesTheLocalAndUniversalFields)
{
    // 2024-02-29 13:05:09 UTC, a Thursday.
    constexpr std::time_t kMoment = 1709211909;
    PlatWallClockSet(kMoment);
    EXPECT_EQ(PlatWallClockNow(), kMoment);

    SYSTEMTIME utc {};
    GetSystemTime(&utc);
    EXPECT_EQ(utc.wYear, 2024);
    EXPECT_EQ(utc.wMonth, 2);
    EXPECT_EQ(utc.wDay, 29);
    EXPECT_EQ(utc.wDayOfWeek, 4);
    EXPECT_EQ(utc.wHour, 13);
    EXPECT_EQ(utc.wMinute, 5);
    EXPECT_EQ(utc.wSecond, 9);

    std::tm local {};
    // The expected values come from the C library, so the check holds in whatever time zone the
    // machine uses.
    localtime_r(&kMoment, &local);
    SYSTEMTIME loc {};
    GetLocalTime(&loc);
    EXPECT_EQ(loc.wHour, local.tm_hour);
    EXPECT_EQ(loc.wDay, local.tm_mday);

    // Zero means no fixed moment, so it cannot itself serve as one.
    PlatWallClockSet(0);
    EXPECT_GT(PlatWallClockNow(), kMoment);   // the system's clock again
}

}  // namespace
