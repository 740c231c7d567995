// Tests of DspCreateOffscreenDC: the registry value and the switch that turn it off, the band of one
// inch, the two-colour screen and a bitmap that cannot be made.
#include "display/screen/offscreendc.h"

#include "core/cmdline.h"
#include "display/screen/dib.h"
#include "engine/engstate.h"
#include "frame/frmseams.h"
#include "frame/mainservices.h"
#include "platform/win/registry.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Drives DspCreateOffscreenDC with the screen's DC or a two-colour one and reads back what it
// leaves in g_dsp: the DC, the DIB selected into it and the height of the band. The conditions it
// looks at lie in shared state and in the user's registry, so the fixture clears the DC, the band
// and the switches before and after a test, while the tests put back the system metric and colours
// they change themselves. A successful call leaves a white strip as wide as the screen and 96
// pixels high; a refused one leaves null pointers and kDspNoOffscreenBand.
constexpr char kDisplaySubKey[] = "Software\\Tavix\\Quillmark\\10\\Display";

class OffscreenLineTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        Reset();
        RegDeleteKeyA(HKEY_CURRENT_USER, kDisplaySubKey);
    }
    // Runs at both ends of a test, so one that an ASSERT stopped half-way leaves no DC, band or
    // switch to the next.
    static void Reset()
    {
        FrmReleaseOffscreenDc();
        g_dsp.offscreenBand = kDspNoOffscreenBand;
        AppFreeCommandSwitches();
    }
    // The "Display" key with the value as given (raw bytes, written as a string), or without it.
    static void SetDisplayValue(std::optional<std::string> value)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kDisplaySubKey, &hKey), ERROR_SUCCESS);
        // The length counts the terminating zero: "1" is stored as two bytes, "10" as three and an
        // empty string as one.
        if (value)
            RegSetValueExA(hKey, kDspDisableOptimization, 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                           static_cast<DWORD>(value->size() + 1));
        else
            RegDeleteValueA(hKey, kDspDisableOptimization);
        RegCloseKey(hKey);
    }
    // The screen DC goes back at once, so what the call leaves in g_dsp has to work without the DC
    // it was made from.
    static void Create()
    {
        HDC hdc = GetDC(nullptr);
        DspCreateOffscreenDC(hdc);
        ReleaseDC(nullptr, hdc);
    }
};

TEST_F(OffscreenLineTest, TheSettingTurnsTheDcOffOnlyWhenItReadsOne)
{
    const struct {
        const char* name;
        bool fKey;
        std::optional<std::string> value;
        bool fDc;
    } rows[] = {
        {"no key", false, std::nullopt, true},
        {"key without the value", true, std::nullopt, true},
        {"value 1", true, std::string("1"), false},
        {"value 0", true, std::string("0"), true},
        {"a longer value beginning with 1 does not fit two bytes", true, std::string("10"), true},
        {"an empty value", true, std::string(""), true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Removes what the row before stored. Where there is no key this just fails, and the
        // result is ignored.
        RegDeleteKeyA(HKEY_CURRENT_USER, kDisplaySubKey);
        if (r.fKey)
            SetDisplayValue(r.value);
        Create();
        // The two rows before "value 1" have made a DC, so null here also shows that a refused
        // call releases the DC it finds.
        if (!r.fDc) {
            EXPECT_EQ(g_dsp.hdcOffscreen, nullptr);
            EXPECT_EQ(g_dsp.offscreenBand, kDspNoOffscreenBand);
            continue;
        }
        ASSERT_NE(g_dsp.hdcOffscreen, nullptr);
        EXPECT_EQ(g_dsp.offscreenBand, 96) << "one inch at 96 dots per inch";
        ASSERT_NE(g_dsp.pOffscreenDib, nullptr);
        EXPECT_EQ(g_dsp.pOffscreenDib->GetHeight(), 96);
        EXPECT_EQ(g_dsp.pOffscreenDib->GetWidth(), GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(GetCurrentObject(g_dsp.hdcOffscreen, OBJ_BITMAP), g_dsp.pOffscreenDib->GetBitmap());
        EXPECT_EQ(GetTextAlign(g_dsp.hdcOffscreen), static_cast<UINT>(TA_BASELINE));
        EXPECT_EQ(GetBkMode(g_dsp.hdcOffscreen), TRANSPARENT);
        // Row 95 is the last of the 96, so the clearing reaches the bottom of the band.
        EXPECT_EQ(GetPixel(g_dsp.hdcOffscreen, 3, 95), RGB(255, 255, 255)) << "cleared with the white brush";
    }
}

TEST_F(OffscreenLineTest, ASecondCallReplacesTheDcAndItsBitmap)
{
    Create();
    ASSERT_NE(g_dsp.hdcOffscreen, nullptr);
    // The handle is copied now because the second call replaces the DIB it came from.
    const HBITMAP hOld = g_dsp.pOffscreenDib->GetBitmap();
    Create();
    ASSERT_NE(g_dsp.pOffscreenDib, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(hOld, sizeof bm, &bm), 0) << "the old bitmap was deleted";
    EXPECT_NE(GetObjectA(g_dsp.pOffscreenDib->GetBitmap(), sizeof bm, &bm), 0);
}

TEST_F(OffscreenLineTest, TheSwitchOrAFailedBitmapLeavesNoDc)
{
    Create();
    ASSERT_NE(g_dsp.hdcOffscreen, nullptr);
    AppParamCallback("fl", nullptr, 1, 0);
    Create();
    EXPECT_EQ(g_dsp.hdcOffscreen, nullptr);
    EXPECT_EQ(g_dsp.pOffscreenDib, nullptr);
    EXPECT_EQ(g_dsp.offscreenBand, kDspNoOffscreenBand);
    // With the switch still set the next call would be refused for that reason, and the failing
    // bitmap would not be tried.
    AppFreeCommandSwitches();

    // A screen without width: the DC is made, the bitmap is not.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    // The real width is put back right after the call, since the first test compares the DIB's
    // width with this same metric.
    PlatSetSystemMetric(SM_CXSCREEN, 0);
    Create();
    PlatSetSystemMetric(SM_CXSCREEN, cxScreen);
    EXPECT_EQ(g_dsp.hdcOffscreen, nullptr) << "the DC was deleted";
    EXPECT_EQ(g_dsp.pOffscreenDib, nullptr);
    EXPECT_EQ(g_dsp.offscreenBand, kDspNoOffscreenBand);
}

TEST_F(OffscreenLineTest, OnATwoColourScreenTextTakesTheWindowColours)
{
    PlatSetSysColor(COLOR_WINDOWTEXT, RGB(10, 20, 30));
    PlatSetSysColor(COLOR_WINDOW, RGB(200, 210, 220));
    HDC hdcScreen = GetDC(nullptr);
    HDC hdcMono = CreateCompatibleDC(hdcScreen);
    HBITMAP hMono = CreateBitmap(8, 8, 1, 1, nullptr);
    HGDIOBJ hOld = SelectObject(hdcMono, hMono);
    ASSERT_EQ(GetDeviceCaps(hdcMono, NUMCOLORS), 2);
    DspCreateOffscreenDC(hdcMono);
    ASSERT_NE(g_dsp.hdcOffscreen, nullptr);
    EXPECT_EQ(GetTextColor(g_dsp.hdcOffscreen), RGB(10, 20, 30));
    EXPECT_EQ(GetBkColor(g_dsp.hdcOffscreen), RGB(200, 210, 220));
    DspCreateOffscreenDC(hdcScreen);
    ASSERT_NE(g_dsp.hdcOffscreen, nullptr);
    EXPECT_NE(GetTextColor(g_dsp.hdcOffscreen), RGB(10, 20, 30)) << "many colours: the DC's own";
    // A bitmap that is still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(hdcMono, hOld);
    DeleteObject(hMono);
    DeleteDC(hdcMono);
    ReleaseDC(nullptr, hdcScreen);
    // Reset() leaves the system colours alone, so this test has to put them back itself.
    PlatSysInfoReset();
}

}  // namespace
