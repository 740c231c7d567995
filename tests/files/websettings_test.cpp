// websettings_test.cpp: a document window's internet settings start empty, take the window's
// view, zoom and format code, and read the "Show" switch without making the key.
#include "files/websettings.h"

#include "core/regkey.h"
#include "frame/docwndinfo.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Both tests work on the real per-user registry, so the Internet key is deleted before and after
// each one; neither sees a switch left by the other or by an earlier run.
class WebSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SysRegDeleteTree(HKEY_CURRENT_USER, kInternetSubKey); }
    void TearDown() override { SysRegDeleteTree(HKEY_CURRENT_USER, kInternetSubKey); }
    // Opening the key here also makes it, since SetUp has just deleted it. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    static void SetShow(DWORD dwType, const void* pData, DWORD cb)
    {
        CSysRegKey key(kFilInternetKey);
        ASSERT_TRUE(key.IsOpen());
        ASSERT_EQ(key.SetValue(kFilInternetShowValue, dwType, static_cast<const BYTE*>(pData), cb, FALSE, FALSE),
                  ERROR_SUCCESS);
    }
    static constexpr char kInternetSubKey[] = "Software\\Tavix\\Quillmark\\10\\Internet";
};

TEST_F(WebSettingsTest, AMadeObjectIsEmptyAndTakesTheWindowsView)
{
    CWebDocSettings settings;
    // Stale values go in first, so the checks below show that the call clears the fields rather
    // than finding them empty.
    settings.m_strImageName = "old.png";
    settings.m_cxImage = 40;
    settings.lastDate = 7;
    std::strcpy(settings.lastDestination, "/tmp/old.html");
    settings.m_fDisplayModeKept = TRUE;
    DOCWNDINFO info{};
    info.viewMode = 3;
    info.zoomPercent = 150;
    info.fileFormat = 226;
    FilInitWebSettings(&settings, &info);
    EXPECT_TRUE(settings.m_strImageName.empty());
    EXPECT_EQ(settings.m_cxImage, 0);
    EXPECT_EQ(settings.lastDate, 0);
    EXPECT_EQ(settings.lastDestination[0], '\0');
    EXPECT_FALSE(settings.m_fDisplayModeKept);
    EXPECT_EQ(settings.m_bDisplayMode, 3);
    EXPECT_EQ(settings.m_wZoomPercent, 150);
    EXPECT_EQ(settings.m_wPageWord, 226) << "the window's format code";
    EXPECT_FALSE(settings.m_fShow) << "no Internet key: the switch is off";
    EXPECT_NE(CSysRegKey::KeyExists(kFilInternetKey, KEY_READ), ERROR_SUCCESS) << "reading makes no key";

    // The same object is used again: it still holds 3 and 226, so 1 and 6 can only come from this
    // second call.
    FilInitWebSettings(&settings, nullptr);
    EXPECT_EQ(settings.m_bDisplayMode, 1) << "without a window the first view value stays 1";
    EXPECT_EQ(settings.m_wPageWord, 6);
}

TEST_F(WebSettingsTest, TheShowSwitchIsADwordOfTheInternetKey)
{
    struct ROW {
        const char* name;
        DWORD dwType;
        DWORD dwValue;
        // Counts bytes from the low end of dwValue: '1' is 0x31, so 2 bytes give 31 00, a
        // terminated one-character string.
        DWORD cb;
        BOOL fShow;
    } rows[] = {
        {"a non-zero DWORD", REG_DWORD, 5, 4, TRUE},
        {"a zero DWORD", REG_DWORD, 0, 4, FALSE},
        {"a text is no switch", REG_SZ, '1', 2, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once per test, not per row, so each row overwrites the value before it.
        SetShow(row.dwType, &row.dwValue, row.cb);
        CWebDocSettings settings;
        FilInitWebSettings(&settings, nullptr);
        // The comparison is with TRUE itself, so a stored 5 must come out as 1.
        EXPECT_EQ(settings.m_fShow, row.fShow);
    }
}

}  // namespace
