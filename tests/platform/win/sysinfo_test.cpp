// sysinfo_test.cpp: system metrics and colours that tests change, and the metrics that follow
// the screen size and the work area.
#include "platform/win/sysinfo.h"

#include "platform/win/library.h"
#include "platform/win/rect.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Puts the four edges in left, top, right, bottom order, so a failed comparison prints whole
// rectangles. Right and bottom are edges, not sizes: {100, 0, 1000, 700} gives "100,0,1000,700".
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The settings are changed through free functions and so outlive a test. Resetting on both sides
// lets each test start from the defaults and leaves no changed metric for other suites in the same
// program.
class SysInfo : public ::testing::Test {
protected:
    void SetUp() override { PlatSysInfoReset(); }
    void TearDown() override { PlatSysInfoReset(); }
};

TEST_F(SysInfo, DerivedMetricsFollowScreenWorkAreaAndFrame)
{
    PlatSetSystemMetric(SM_CXSCREEN, 800);
    PlatSetSystemMetric(SM_CYSCREEN, 600);
    PlatSetSystemMetric(SM_CXFRAME, 5);
    PlatSetSystemMetric(SM_CYFRAME, 6);
    // The task bar takes its height from the bottom of the screen, so the work area ends at 600 -
    // 40 = 560, the figure the checks below build on.
    PlatSetTaskbarHeight(40);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 800);
    // The caption height is read back rather than written as a number, so the check holds whatever
    // its default is.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 600 - 40 - GetSystemMetrics(SM_CYCAPTION));
    // A maximized window hangs its frame over both sides of the work area, so the frame counts
    // twice: 800 + 10 = 810 across and 560 + 12 = 572 down.
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 800 + 2 * 5);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 560 + 2 * 6);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 800);
    const RECT rcWork = PlatWorkArea();
    EXPECT_EQ(rcWork.bottom, 560);

    // A derived metric that a test pins stops following the screen.
    PlatSetSystemMetric(SM_CXMAXIMIZED, 1000);
    // Still derived, SM_CXMAXIMIZED would now be 640 + 2 * 5 = 650. The pinned 1000 must stay,
    // while SM_CXFULLSCREEN, which was not pinned, moves to 640.
    PlatSetSystemMetric(SM_CXSCREEN, 640);
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1000);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 640);
}

TEST_F(SysInfo, UnknownIndicesAnswerZero)
{
    // These are one index below the range, two above it, and SM_REMOTESESSION, a real index whose
    // answer is 0 when the session is not remote.
    for (int nIndex : {-1, SM_CMETRICS + 1, 5000, SM_REMOTESESSION}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(GetSystemMetrics(nIndex), 0);
    }
    EXPECT_EQ(GetSysColor(-1), 0u);
    // The count is the first index past the end, so a bounds check that is off by one shows here.
    EXPECT_EQ(GetSysColor(kSysColorCount), 0u);
}

TEST_F(SysInfo, SetSysColorsIsAllOrNothing)
{
    const DWORD clrWindow = GetSysColor(COLOR_WINDOW);
    // The good index stands first on purpose: a version that stored colours while still checking
    // would change COLOR_WINDOW before it met 99.
    const INT aBad[] = {COLOR_WINDOW, 99};
    const COLORREF aRgb[] = {0x112233, 0x445566};
    // Cleared first, so that the code read below can only come from the failing call.
    SetLastError(0);
    EXPECT_FALSE(SetSysColors(2, aBad, aRgb));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), clrWindow);

    const INT aGood[] = {COLOR_WINDOW, COLOR_3DFACE};
    EXPECT_TRUE(SetSysColors(2, aGood, aRgb));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x112233u);
    // COLOR_BTNFACE and COLOR_3DFACE are two names for one index, so the colour set under one is
    // read under the other.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x445566u);
}

TEST_F(SysInfo, TimingSettings)
{
    EXPECT_TRUE(SetDoubleClickTime(250));
    EXPECT_EQ(GetDoubleClickTime(), 250u);
    EXPECT_TRUE(SetDoubleClickTime(0));   // 0 is the default again
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_TRUE(SetCaretBlinkTime(300));
    EXPECT_EQ(GetCaretBlinkTime(), 300u);
    // Unlike the double-click time, the blink time has no "0 means default": 0 is refused and the
    // 300 set before stays.
    EXPECT_FALSE(SetCaretBlinkTime(0));
    EXPECT_EQ(GetCaretBlinkTime(), 300u);
}

TEST_F(SysInfo, WorkAreaAndTheMonitor)
{
    PlatSetSystemMetric(SM_CXSCREEN, 1000);
    PlatSetSystemMetric(SM_CYSCREEN, 700);
    PlatSetTaskbarHeight(50);
    RECT rc{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0));
    EXPECT_EQ(Str(rc), "0,0,1000,650");

    struct ROW {
        const char* name;
        POINT pt;
        DWORD dwFlags;
        bool bMonitor;
    };
    // Right and bottom edges lie outside a rectangle, so (999, 699) is the last point of a 1000 by
    // 700 screen and x = 1000 is already off it. That last point is also under the task bar, which
    // shows that the lookup uses the whole monitor and not the work area.
    const ROW rows[] = {
        {"inside", {999, 699}, MONITOR_DEFAULTTONULL, true},
        {"right edge is outside", {1000, 10}, MONITOR_DEFAULTTONULL, false},
        {"outside, nearest", {-5, -5}, MONITOR_DEFAULTTONEAREST, true},
        {"outside, primary", {5000, 5}, MONITOR_DEFAULTTOPRIMARY, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // With one monitor, only whether a handle comes back matters; which one is tested with the
        // monitor list further down.
        EXPECT_EQ(MonitorFromPoint(r.pt, r.dwFlags) != nullptr, r.bMonitor);
    }
    const RECT rcOff{2000, 0, 2100, 50};
    EXPECT_EQ(MonitorFromRect(&rcOff, MONITOR_DEFAULTTONULL), nullptr);

    MONITORINFOEXA mi{};
    // The size tells the callee which of the two records it was given, so it must be set before
    // the call; the longer one also has room for the device name.
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL), reinterpret_cast<MONITORINFO*>(&mi)));
    EXPECT_EQ(Str(mi.rcMonitor), "0,0,1000,700");
    EXPECT_EQ(Str(mi.rcWork), "0,0,1000,650");
    EXPECT_EQ(mi.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    // 8 is the size of neither record, so the call must fail although the monitor is valid.
    mi.cbSize = 8;
    EXPECT_FALSE(GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL), reinterpret_cast<MONITORINFO*>(&mi)));

    // A work area that is set wins over the task bar until the task bar is set again.
    RECT rcSet{100, 0, 1000, 700};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcSet, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0));
    EXPECT_EQ(Str(rc), Str(rcSet));
    // The full-screen width follows the work area and not the screen: 1000 - 100 = 900.
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 900);
    PlatSetTaskbarHeight(0);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 700 - GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(SysInfo, ParametersAndTheirFailures)
{
    UINT uLines = 0;
    // The set action takes its value in the second argument and needs no pointer, while the get
    // action writes through the third. That is why a null pointer is fine here and an error
    // further down.
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 7, nullptr, SPIF_SENDCHANGE));
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &uLines, 0));
    EXPECT_EQ(uLines, 7u);
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The error is not cleared again before this call; the expected code differs from the one just
    // checked, so a stale value cannot pass.
    EXPECT_FALSE(SystemParametersInfoA(0x7777, 0, &uLines, 0));
    EXPECT_EQ(GetLastError(), 1439u);
}

TEST_F(SysInfo, NonClientMetricsFollowAndSetTheMetrics)
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    // The record's menu and caption heights are one less than the metrics of the same name. The
    // same step shows below, where 24 and 30 come back as 25 and 31.
    EXPECT_EQ(ncm.iMenuHeight + 1, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(ncm.iCaptionHeight + 1, GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(ncm.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    // In a LOGFONT a negative height means the character height and a positive one the cell
    // height, so the sign matters as much as the number.
    EXPECT_LT(ncm.lfMenuFont.lfHeight, 0) << "a character height";
    EXPECT_NE(ncm.lfMenuFont.lfFaceName[0], '\0');
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);

    // Setting them moves the metrics that derive from them.
    ncm.iMenuHeight = 24;
    ncm.iCaptionHeight = 30;
    ncm.iBorderWidth = 5;
    // The record still holds everything the get call filled in, so only the changed fields differ
    // when it is sent back. The name with its terminator takes 12 bytes and fits the 32 of
    // lfFaceName.
    std::strcpy(ncm.lfMenuFont.lfFaceName, "Courier New");
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof ncm, &ncm, SPIF_SENDCHANGE));
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 25);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 31);
    // The sizing frame is the dialog frame plus the border width, so a border of 5 must show up as
    // exactly that difference.
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 5 + GetSystemMetrics(SM_CXDLGFRAME));
    // A fresh, zeroed record is used so that the values checked next come from the system and are
    // not left over in ncm.
    NONCLIENTMETRICSA back{};
    back.cbSize = sizeof back;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof back, &back, 0));
    EXPECT_STREQ(back.lfMenuFont.lfFaceName, "Courier New");
    EXPECT_EQ(back.iBorderWidth, 5);

    back.cbSize = 344;   // a record with a padded border is not this one
    // The size is passed both in the record and as an argument. Both say 344, so the refusal is
    // for the size itself and not for a mismatch between the two.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 344, &back, 0));
    LOGFONTA lf{};
    // A LOGFONTA has no size field, so its size is given in the argument alone.
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
    EXPECT_NE(lf.lfFaceName[0], '\0');
}

TEST_F(SysInfo, WindowFramesFollowTheMetrics)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        BOOL bMenu;
    };
    // The expected growth for a caption +7, menu +5 and frame +3 is: first row 7 + 5 + 3 = 15 at
    // the top and 3 at the left; second row 7 and 0; third row 3 and 3.
    const ROW rows[] = {
        {"overlapped with a menu", WS_OVERLAPPEDWINDOW, TRUE},
        {"caption and thin border", WS_CAPTION, FALSE},
        {"sizing frame", WS_POPUP | WS_THICKFRAME, FALSE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The fixture resets once per test, not once per row, so without this the increases of one
        // row would carry over into the next.
        PlatSysInfoReset();
        RECT rcBefore{0, 0, 100, 100};
        // The call grows a client rectangle outwards into a window rectangle, so top and left go
        // below zero. Larger metrics push them lower still, which makes "before minus after" the
        // positive growth. Comparing two results keeps the default sizes out of the test.
        ASSERT_TRUE(AdjustWindowRectEx(&rcBefore, r.dwStyle, r.bMenu, 0));
        PlatSetSystemMetric(SM_CYCAPTION, GetSystemMetrics(SM_CYCAPTION) + 7);
        PlatSetSystemMetric(SM_CYMENU, GetSystemMetrics(SM_CYMENU) + 5);
        PlatSetSystemMetric(SM_CXFRAME, GetSystemMetrics(SM_CXFRAME) + 3);
        PlatSetSystemMetric(SM_CYFRAME, GetSystemMetrics(SM_CYFRAME) + 3);
        RECT rcAfter{0, 0, 100, 100};
        ASSERT_TRUE(AdjustWindowRectEx(&rcAfter, r.dwStyle, r.bMenu, 0));
        // WS_CAPTION is made of two bits, one of which is WS_BORDER. The whole mask must match, or
        // a window with just a border would count as having a caption.
        const bool bCaption = (r.dwStyle & WS_CAPTION) == WS_CAPTION;
        const bool bFrame = (r.dwStyle & WS_THICKFRAME) != 0;
        EXPECT_EQ(rcBefore.top - rcAfter.top, (bCaption ? 7 : 0) + (r.bMenu ? 5 : 0) + (bFrame ? 3 : 0));
        EXPECT_EQ(rcBefore.left - rcAfter.left, bFrame ? 3 : 0);
    }
}

TEST_F(SysInfo, SysColorBrushIsSharedAndFollowsTheColour)
{
    HBRUSH hbr = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(hbr, nullptr);
    // Asking twice gives the same handle, so callers share one brush for each colour and do not
    // own it.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), hbr);
    EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), hbr);
    EXPECT_EQ(GetSysColorBrush(kSysColorCount), nullptr);
    // The delete reports success, yet the handle must go on working, as the GetObjectA call below
    // proves.
    EXPECT_TRUE(DeleteObject(hbr));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(hbr, sizeof lb, &lb), static_cast<int>(sizeof lb)) << "deleting a system brush does nothing";
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    PlatSetSysColor(COLOR_BTNFACE, 0x123456);
    // The colour changes behind an unchanged handle, so code that kept the brush from before
    // paints with the new colour.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), hbr);
    ASSERT_EQ(GetObjectA(hbr, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, 0x123456u);
}

}  // namespace

namespace {

// Runs once for each monitor reported, with lParam carrying the caller's vector. The rectangle is
// turned into text at once, so nothing depends on the pointer after the call; TRUE asks for the
// next monitor.
BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT lprc, LPARAM lParam)
{
    reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(Str(*lprc));
    return TRUE;
}

// With a window's DC the monitor comes in the DC's coordinates, cut to what it can draw on and
// then to the clip rectangle; without one it is the screen cut to the clip.
TEST_F(SysInfo, EnumeratedMonitorsMeetTheDeviceContextAndTheClip)
{
    PlatSetSystemMetric(SM_CXSCREEN, 1000);
    PlatSetSystemMetric(SM_CYSCREEN, 700);
    // A popup without border or caption is all client area, so its DC covers 0,0 to 200,100
    // wherever the window stands on the screen.
    HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    HDC hdc = GetDC(hWnd);
    // This clip sticks out of both areas. Against the screen its top is cut from -20 to 0, giving
    // 150,0,400,400; against the window's DC its right and bottom are cut as well, giving
    // 150,0,200,100.
    const RECT rcClip{150, -20, 400, 400};
    // It starts at 300, past the DC's right edge at 200. The callback is then not called at all,
    // but the enumeration still returns TRUE.
    const RECT rcMiss{300, 0, 400, 50};
    struct ROW {
        const char* name;
        HDC hdc;
        const RECT* prcClip;
        std::vector<std::string> expected;
    };
    const ROW rows[] = {
        {"the screen", nullptr, nullptr, {"0,0,1000,700"}},
        {"the screen, clipped", nullptr, &rcClip, {"150,0,400,400"}},
        {"a window's DC", hdc, nullptr, {"0,0,200,100"}},
        {"a window's DC, clipped", hdc, &rcClip, {"150,0,200,100"}},
        {"a clip beside the window", hdc, &rcMiss, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> seen;
        EXPECT_TRUE(EnumDisplayMonitors(row.hdc, row.prcClip, CollectMonitor, reinterpret_cast<LPARAM>(&seen)));
        EXPECT_EQ(seen, row.expected);
    }
    ReleaseDC(hWnd, hdc);
    DestroyWindow(hWnd);
}

// Two monitors side by side, the second one higher: each point and rectangle goes to the monitor
// that holds it (or most of it), and the fallbacks pick the primary or the nearest one.
TEST_F(SysInfo, AListOfMonitorsAnswersPerMonitor)
{
    // Each entry is a monitor followed by its work area. The second monitor spans y from -100 to
    // 500 and loses 20 at the bottom, the first loses 50.
    PlatSetMonitors({{{0, 0, 1000, 700}, {0, 0, 1000, 650}}, {{1000, -100, 1800, 500}, {1000, -100, 1800, 480}}});
    const HMONITOR hFirst = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    // This is the second monitor's top left corner. Its x of 1000 is the first one's right edge,
    // which is outside the first, so the shared edge belongs to one monitor only.
    const HMONITOR hSecond = MonitorFromPoint(POINT{1000, -100}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(hFirst, nullptr);
    ASSERT_NE(hSecond, nullptr);
    EXPECT_NE(hFirst, hSecond);
    struct ROW {
        const char* name;
        POINT pt;
        DWORD dwFlags;
        HMONITOR hExpected;
    };
    // The point (1500, -500) appears twice to tell the fallbacks apart: the primary is taken
    // whatever the distance, the nearest is the second. For (1700, 650) the second is 150 away and
    // the first 700, although 650 lies within the first one's height.
    const ROW rows[] = {
        {"above the first, none", {500, -50}, MONITOR_DEFAULTTONULL, nullptr},
        {"above the first, primary", {1500, -500}, MONITOR_DEFAULTTOPRIMARY, hFirst},
        {"above the second, nearest", {1500, -500}, MONITOR_DEFAULTTONEAREST, hSecond},
        {"left of the first, nearest", {-300, 600}, MONITOR_DEFAULTTONEAREST, hFirst},
        {"below the second, nearest", {1700, 650}, MONITOR_DEFAULTTONEAREST, hSecond},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MonitorFromPoint(r.pt, r.dwFlags), r.hExpected);
    }
    // 100 columns lie on the first monitor and 300 on the second, each 100 high, so the larger
    // overlap is 30000 against 10000.
    const RECT rcMostlySecond{900, 0, 1300, 100};
    EXPECT_EQ(MonitorFromRect(&rcMostlySecond, MONITOR_DEFAULTTONULL), hSecond);

    MONITORINFOEXA mi{};
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(GetMonitorInfoA(hSecond, reinterpret_cast<MONITORINFO*>(&mi)));
    EXPECT_EQ(Str(mi.rcMonitor), "1000,-100,1800,500");
    EXPECT_EQ(Str(mi.rcWork), "1000,-100,1800,480");
    // No primary flag here: the first entry of the list is the primary one.
    EXPECT_EQ(mi.dwFlags, 0u);
    EXPECT_STREQ(mi.szDevice, "\\\\.\\DISPLAY2");
    // One more than a real handle belongs to no monitor in the list and must be refused.
    EXPECT_FALSE(GetMonitorInfoA(reinterpret_cast<HMONITOR>(reinterpret_cast<UINT_PTR>(hSecond) + 1),
                                 reinterpret_cast<MONITORINFO*>(&mi)));

    std::vector<std::string> seen;
    EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen, (std::vector<std::string>{"0,0,1000,700", "1000,-100,1800,500"}));

    // An empty list is the screen alone again.
    PlatSetMonitors({});
    // The second monitor held this point, so finding nothing shows that it is gone.
    EXPECT_EQ(MonitorFromPoint(POINT{1500, 0}, MONITOR_DEFAULTTONULL), nullptr);
}

// The platform's "USER32.DLL" answers the window layer's own monitor functions.
TEST_F(SysInfo, User32ComponentHoldsTheMonitorFunctions)
{
    // The name is given in lower case and without ".DLL", and must still find the component.
    HMODULE hUser32 = LoadLibraryA("user32");
    ASSERT_NE(hUser32, nullptr);
    for (const char* pszName : {"GetMonitorInfoA", "MonitorFromPoint", "MonitorFromRect", "MonitorFromWindow",
                                "EnumDisplayMonitors"}) {
        SCOPED_TRACE(pszName);
        EXPECT_NE(GetProcAddress(hUser32, pszName), nullptr);
    }
    using PFN = HMONITOR(WINAPI*)(POINT, DWORD);
    // The detour through void (*)() keeps compilers from warning about a cast between unlike
    // function types.
    const auto pfn = reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(GetProcAddress(hUser32, "MonitorFromPoint")));
    // Equal handles show that the looked-up function works on the same monitors as the directly
    // linked one.
    EXPECT_EQ(pfn(POINT{1, 1}, MONITOR_DEFAULTTONULL), MonitorFromPoint(POINT{1, 1}, MONITOR_DEFAULTTONULL));
    EXPECT_TRUE(FreeLibrary(hUser32));
}

}  // namespace
