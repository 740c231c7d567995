// multimon_test.cpp: the monitor loader, its fallback when the system lacks the functions, and
// the clamps of points and rectangles into a monitor's work area.
#include "engine/multimon.h"

#include "platform/win/library.h"
#include "platform/win/sysinfo.h"
#include "platform/win/version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Runs the monitor wrapper both ways: through the functions looked up in USER32.DLL and through
// the single-monitor fallback used when the version or a lookup rules them out. The choice is made
// when a WMultiMon is constructed, so each test sets the version, library entries and monitors
// first. Str turns rectangles into text, which lets a mismatch show all four edges at once.
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A screen of 1000 x 700 with a 50-pixel task bar.
class MultiMon : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatSysInfoReset();
        PlatSetSystemMetric(SM_CXSCREEN, 1000);
        PlatSetSystemMetric(SM_CYSCREEN, 700);
        PlatSetTaskbarHeight(50);
    }
    void TearDown() override
    {
        // Tests replace the USER32.DLL entries and the version, and a fatal assertion can leave
        // before they are put back, so both are restored here.
        PlatRegisterUser32Component();
        PlatResetVersionForTest();
        PlatSysInfoReset();
    }
    // "USER32.DLL" without MonitorFromWindow: the loader falls back to one monitor.
    static void RegisterUser32WithoutOne()
    {
        // Goes through void (*)() as a neutral function pointer type, since the entries have
        // differing signatures but are all stored as FARPROC.
        const auto fn = [](auto pfn) { return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn)); };
        PlatRegisterComponent("USER32.DLL", {{"GetMonitorInfoA", fn(&GetMonitorInfoA)},
                                             {"MonitorFromPoint", fn(&MonitorFromPoint)},
                                             {"MonitorFromRect", fn(&MonitorFromRect)},
                                             {"EnumDisplayMonitors", fn(&EnumDisplayMonitors)}});
    }
};

TEST_F(MultiMon, SupportFollowsTheVersionAndTheLookups)
{
    struct ROW {
        const char* name;
        DWORD dwMajor, dwMinor, dwPlatform;
        bool bSupport;
    };
    // On NT the major version separates 4 from 5; on the Windows platform the minor one separates
    // 0 from 10. Any other platform is refused, even with 5.1.
    const ROW rows[] = {
        {"NT 5.0", 5, 0, VER_PLATFORM_WIN32_NT, true},
        {"NT 4.0", 4, 0, VER_PLATFORM_WIN32_NT, false},
        {"Windows platform, minor 0", 4, 0, VER_PLATFORM_WIN32_WINDOWS, false},
        {"Windows platform, minor 10", 4, 10, VER_PLATFORM_WIN32_WINDOWS, true},
        {"another platform", 5, 1, VER_PLATFORM_WIN32s, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PlatSetVersionForTest(r.dwMajor, r.dwMinor, r.dwPlatform);
        WMultiMon mm;
        EXPECT_EQ(mm.fNoSupport == FALSE, r.bSupport);
        EXPECT_EQ(mm.hUser32 != nullptr, r.bSupport);
        EXPECT_EQ(mm.pfnEnumDisplayMonitors != nullptr, r.bSupport);
    }
    // Back to the default version, so that the missing entry is what the next part tests.
    PlatResetVersionForTest();

    // A missing entry frees the library and clears every address.
    RegisterUser32WithoutOne();
    {
        WMultiMon mm;
        EXPECT_TRUE(mm.fNoSupport);
        EXPECT_EQ(mm.hUser32, nullptr);
        EXPECT_EQ(mm.pfnGetMonitorInfo, nullptr);
        EXPECT_EQ(mm.pfnMonitorFromPoint, nullptr);
        // The library did load before the lookup failed; finding nothing here shows that it was
        // let go again.
        EXPECT_EQ(PlatLibraryFind("USER32.DLL"), nullptr);
    }
    PlatRegisterUser32Component();

    // The destructor frees the library it loaded.
    HMODULE hLoaded = nullptr;
    {
        WMultiMonInfo mmi;
        hLoaded = mmi.hUser32;
        ASSERT_NE(hLoaded, nullptr);
        EXPECT_EQ(PlatLibraryRefCount(hLoaded), 1u);
        mmi.pList = new MULTIMONLIST{2, new MONITORINFO[2]{}};
    }
    EXPECT_EQ(PlatLibraryRefCount(hLoaded), 0u);
}

TEST_F(MultiMon, FallbackAnswersTheSingleMonitor)
{
    RegisterUser32WithoutOne();
    WMultiMon mm;
    ASSERT_TRUE(mm.fNoSupport);
    struct ROW {
        const char* name;
        LONG x, y;
        DWORD dwFlags;
        HMONITOR hExpected;
    };
    // The right edge is exclusive: x runs from 0 to 999, so 1000 is already outside. The flags
    // matter only for points off the screen.
    const ROW rows[] = {
        {"inside, none", 10, 10, MONITOR_DEFAULTTONULL, kMultiMonSingle},
        {"outside, none", 1000, 10, MONITOR_DEFAULTTONULL, nullptr},
        {"left of the screen, none", -1, 10, MONITOR_DEFAULTTONULL, nullptr},
        {"outside, primary", 5000, 5, MONITOR_DEFAULTTOPRIMARY, kMultiMonSingle},
        {"outside, nearest", -5, -5, MONITOR_DEFAULTTONEAREST, kMultiMonSingle},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(WMultiMonFromPoint(mm, r.x, r.y, r.dwFlags), r.hExpected);
    }

    MONITORINFOEXA mi{};
    // Filled with 'x' so that a cleared name can be told from one left untouched; the first and
    // last of its 32 bytes are checked below.
    std::memset(mi.szDevice, 'x', sizeof mi.szDevice);
    // cbSize tells the call which record it was given, and so whether there is a device name to
    // fill.
    mi.cbSize = sizeof mi;
    EXPECT_FALSE(WMultiMonGetInfo(mm, nullptr, reinterpret_cast<MONITORINFO*>(&mi)));
    EXPECT_FALSE(WMultiMonGetInfo(mm, kMultiMonSingle, nullptr));
    ASSERT_TRUE(WMultiMonGetInfo(mm, kMultiMonSingle, reinterpret_cast<MONITORINFO*>(&mi)));
    EXPECT_EQ(Str(mi.rcMonitor), "0,0,1000,700");
    EXPECT_EQ(Str(mi.rcWork), "0,0,1000,650");
    EXPECT_EQ(mi.dwFlags, 1u);
    EXPECT_EQ(mi.szDevice[0], '\0');
    EXPECT_EQ(mi.szDevice[31], '\0');

    // The short record has no device name: the bytes after it stay.
    struct {
        // Directly follows the record, so a write of the longer form would land here.
        MONITORINFO mi;
        char tail[4];
    } shortRec{};
    shortRec.mi.cbSize = sizeof(MONITORINFO);
    std::memset(shortRec.tail, 'y', sizeof shortRec.tail);
    ASSERT_TRUE(WMultiMonGetInfo(mm, kMultiMonSingle, &shortRec.mi));
    EXPECT_EQ(shortRec.tail[0], 'y');
}

// The clamps through the fallback and through the system's functions over two monitors.
TEST_F(MultiMon, ClampsKeepPointsAndRectanglesInTheWorkArea)
{
    struct ROW {
        const char* name;
        POINT pt;
        std::string expected;   // x,y after the clamp
        UINT uSides;
    };
    // Right and bottom are exclusive, so a clamped point lands one short of them: 1000 becomes
    // 999, and 660 becomes 649 because the work area ends at 700 - 50 = 650. A corner sets two
    // side bits.
    const ROW pointRows[] = {
        {"inside", {500, 300}, "500,300", 0},
        {"left of the work area", {-5, 10}, "0,10", kMultiMonLeft},
        {"on the right edge", {1000, 10}, "999,10", kMultiMonRight},
        {"above", {10, -3}, "10,0", kMultiMonTop},
        {"on the task bar", {10, 660}, "10,649", kMultiMonBottom},
        {"beyond a corner", {1200, 900}, "999,649", kMultiMonRight | kMultiMonBottom},
    };
    {
        RegisterUser32WithoutOne();
        WMultiMon mm;
        ASSERT_TRUE(mm.fNoSupport);
        for (const ROW& r : pointRows) {
            SCOPED_TRACE(r.name);
            POINT pt = r.pt;
            EXPECT_EQ(WMultiMonClampPoint(mm, &pt), r.uSides);
            EXPECT_EQ(std::to_string(pt.x) + "," + std::to_string(pt.y), r.expected);
        }
        // The centre is clamped and the whole rectangle shifts with it: -25 goes to 0, so both x
        // edges gain 25 and the size stays. Part of it may still hang over the edge.
        RECT rc{-100, 100, 50, 200};   // centre (-25, 150)
        EXPECT_EQ(WMultiMonClampRect(mm, &rc), kMultiMonLeft);
        EXPECT_EQ(Str(rc), "-75,100,75,200");
    }
    PlatRegisterUser32Component();

    // Two monitors: a rectangle across both stays where its centre lies in either work area.
    PlatSetMonitors({{{0, 0, 1000, 700}, {0, 0, 1000, 650}}, {{1000, 0, 1800, 600}, {1000, 0, 1800, 560}}});
    // Constructed only after USER32.DLL is whole again, so this one uses the system's functions.
    WMultiMon mm;
    ASSERT_FALSE(mm.fNoSupport);
    struct RECTROW {
        const char* name;
        RECT rc;
        std::string expected;
        UINT uSides;
    };
    // In the third row the centre (1500, 570) must come up to 559, the last line above 560, so top
    // and bottom each lose 11. In the fourth, -200 goes to 0 and both x edges gain 200.
    const RECTROW rectRows[] = {
        {"centre on the first", {800, 100, 1100, 200}, "800,100,1100,200", 0},
        {"centre on the second", {900, 100, 1300, 200}, "900,100,1300,200", 0},
        {"centre below the second's work area", {1400, 550, 1600, 590}, "1400,539,1600,579", kMultiMonBottom},
        {"centre left of everything", {-300, 10, -100, 30}, "-100,10,100,30", kMultiMonLeft},
    };
    for (const RECTROW& r : rectRows) {
        SCOPED_TRACE(r.name);
        RECT rc = r.rc;
        EXPECT_EQ(WMultiMonClampRect(mm, &rc), r.uSides);
        EXPECT_EQ(Str(rc), r.expected);
    }
}

}  // namespace
