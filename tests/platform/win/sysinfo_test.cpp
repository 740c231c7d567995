// sysinfo_test.cpp: system metrics and colours that tests change, and the metrics that follow
// the screen size and the work area.
#include "platform/win/sysinfo.h"

#include "platform/win/winerror.h"

#include <gtest/gtest.h>

namespace {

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
    PlatSetTaskbarHeight(40);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 600 - 40 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 800 + 2 * 5);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 560 + 2 * 6);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 800);
    const RECT rcWork = PlatWorkArea();
    EXPECT_EQ(rcWork.bottom, 560);

    // A derived metric that a test pins stops following the screen.
    PlatSetSystemMetric(SM_CXMAXIMIZED, 1000);
    PlatSetSystemMetric(SM_CXSCREEN, 640);
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1000);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 640);
}

TEST_F(SysInfo, UnknownIndicesAnswerZero)
{
    for (int nIndex : {-1, SM_CMETRICS + 1, 5000, SM_REMOTESESSION}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(GetSystemMetrics(nIndex), 0);
    }
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(kSysColorCount), 0u);
}

TEST_F(SysInfo, SetSysColorsIsAllOrNothing)
{
    const DWORD clrWindow = GetSysColor(COLOR_WINDOW);
    const INT aBad[] = {COLOR_WINDOW, 99};
    const COLORREF aRgb[] = {0x112233, 0x445566};
    SetLastError(0);
    EXPECT_FALSE(SetSysColors(2, aBad, aRgb));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), clrWindow);

    const INT aGood[] = {COLOR_WINDOW, COLOR_3DFACE};
    EXPECT_TRUE(SetSysColors(2, aGood, aRgb));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0x112233u);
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
    EXPECT_FALSE(SetCaretBlinkTime(0));
    EXPECT_EQ(GetCaretBlinkTime(), 300u);
}

}  // namespace
