// barcontextmenu_test.cpp: a right click on a command bar of the started program opens the bar's
// context menu, which the bar's notifications fill and carry out: on a toolbar the list of
// toolbars, whose items open and close toolbars; on the property bar its own items, whose first
// hides it. A menu the user dismisses changes nothing. The close box of a floating toolbar's
// frame hides the toolbar.
#include "bars/bartable.h"
#include "cmdnumbers.h"
#include "core/idle.h"
#include "core/token.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "frame/startedapp.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void Drain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// An item of a shown menu: its command and text.
struct SHOWNITEM {
    UINT uCommand;
    std::string text;
    bool fChecked;
};

std::vector<SHOWNITEM> ItemsOf(HMENU hMenu)
{
    std::vector<SHOWNITEM> v;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char sz[128] = {};
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
        mii.dwTypeData = sz;
        mii.cch = sizeof sz;
        if (GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii) && (mii.fType & MFT_SEPARATOR) == 0)
            v.push_back(SHOWNITEM{mii.wID, sz, (mii.fState & MFS_CHECKED) != 0});
    }
    return v;
}

class BarContextMenu : public CStartedAppTest {
protected:
    void SetUp() override
    {
        CStartedAppTest::SetUp();
        PlatMenuTrackReset();
        m_app = std::make_unique<CStartedApp>("");
        ASSERT_TRUE(m_app->Started());
        Drain();
        for (LONG n = 0; !m_app->App().m_bStartupComplete && n <= kAppLastStartupStage; ++n) {
            (void)m_app->App().OnIdle(n);
            Drain();
        }
        ShowWindow(g_hWndMain, SW_SHOW);
        Drain();
    }
    void TearDown() override
    {
        PlatMenuTrackReset();
        m_app.reset();
        CStartedAppTest::TearDown();
    }
    // A right click at the right end of the bar's window; the menu shown is handed to pick, whose
    // answer is the item chosen (0 dismisses the menu). The items the menu showed.
    std::vector<SHOWNITEM> RightClick(const BARINFO& bar, const std::function<UINT(const std::vector<SHOWNITEM>&)>& pick)
    {
        std::vector<SHOWNITEM> shown;
        PlatMenuSetChooser([&](HMENU hMenu, HWND) {
            shown = ItemsOf(hMenu);
            return pick(shown);
        });
        RECT rc{};
        GetClientRect(bar.hWnd, &rc);
        SendMessageA(bar.hWnd, WM_RBUTTONUP, 0, MAKELPARAM(rc.right - 2, (rc.top + rc.bottom) / 2));
        PlatMenuSetChooser(nullptr);
        Drain();
        return shown;
    }
    static UINT CommandOf(const std::vector<SHOWNITEM>& items, const std::string& text)
    {
        for (const SHOWNITEM& i : items)
            if (i.text == text)
                return i.uCommand;
        return 0;
    }
    static bool CheckedOf(const std::vector<SHOWNITEM>& items, const std::string& text)
    {
        for (const SHOWNITEM& i : items)
            if (i.text == text)
                return i.fChecked;
        return false;
    }
    // The live, shown toolbar of slots 0 to 9 named pszName, or null.
    static const BARINFO* OpenToolbar(const char* pszName)
    {
        for (int i = 0; i < kBarToolbarSlots; ++i) {
            const BARINFO& b = BarTable().aBars[i];
            std::string name;
            for (const WCHAR16* p = b.szName; *p != 0; ++p)
                name += char(*p);
            if (b.fCreated != 0 && b.fReleased == 0 && b.hWnd != nullptr && IsWindowVisible(b.hWnd) && name == pszName)
                return &b;
        }
        return nullptr;
    }
    std::unique_ptr<CStartedApp> m_app;
};

TEST_F(BarContextMenu, AToolbarsMenuListsTheToolbarsAndItsItemsOpenAndCloseThem)
{
    const BARINFO& toolbar = BarTable().aBars[0];
    ASSERT_NE(toolbar.hWnd, nullptr);
    ASSERT_NE(OpenToolbar("Main"), nullptr);
    ASSERT_EQ(OpenToolbar("Font"), nullptr);

    // Dismissed: nothing opens.
    std::vector<SHOWNITEM> items = RightClick(toolbar, [](const std::vector<SHOWNITEM>&) { return 0u; });
    ASSERT_FALSE(items.empty()) << "the toolbar's menu was shown";
    EXPECT_EQ(items[0].text, "Main") << "the program's own bars first";
    EXPECT_TRUE(CheckedOf(items, "Main")) << "the open toolbar is checked";
    EXPECT_FALSE(CheckedOf(items, "Font"));
    EXPECT_NE(CommandOf(items, "&Options..."), 0u);
    EXPECT_EQ(OpenToolbar("Font"), nullptr);

    // The Font toolbar chosen: it opens.
    items = RightClick(toolbar, [](const std::vector<SHOWNITEM>& v) { return CommandOf(v, "Font"); });
    ASSERT_NE(CommandOf(items, "Font"), 0u);
    const BARINFO* pFont = OpenToolbar("Font");
    ASSERT_NE(pFont, nullptr) << "the chosen toolbar opened";

    // Its own menu shows it checked; chosen again, it goes.
    items = RightClick(*pFont, [](const std::vector<SHOWNITEM>& v) { return CommandOf(v, "Font"); });
    EXPECT_TRUE(CheckedOf(items, "Font"));
    EXPECT_EQ(OpenToolbar("Font"), nullptr) << "the open toolbar chosen closes";
    EXPECT_NE(OpenToolbar("Main"), nullptr);
}

TEST_F(BarContextMenu, ThePropertyBarsMenuHidesIt)
{
    const BARINFO& propbar = BarTable().aBars[kBarPropertySlot];
    ASSERT_NE(propbar.hWnd, nullptr);
    ASSERT_TRUE(IsWindowVisible(propbar.hWnd));

    std::vector<SHOWNITEM> items = RightClick(propbar, [](const std::vector<SHOWNITEM>&) { return 0u; });
    std::vector<std::string> texts;
    for (const SHOWNITEM& i : items)
        texts.push_back(i.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"&Hide Property Bar", "&Help", "&Edit...", "&Options..."}));
    EXPECT_TRUE(IsWindowVisible(propbar.hWnd)) << "a dismissed menu changes nothing";

    items = RightClick(propbar, [](const std::vector<SHOWNITEM>& v) { return v.empty() ? 0u : v[0].uCommand; });
    EXPECT_EQ(propbar.fShown, 0u);
    EXPECT_FALSE(IsWindowVisible(propbar.hWnd)) << "Hide Property Bar hid it";
}

TEST_F(BarContextMenu, TheCloseBoxOfAFloatingToolbarHidesIt)
{
    BARINFO& toolbar = BarTable().aBars[0];
    ASSERT_NE(OpenToolbar("Main"), nullptr);
    CQMToken tok(kCmdButtonBarSetLocation);
    const char16_t kMain[] = u"Main";
    ASSERT_NE(tok.SetParamCount(3), 0);
    ASSERT_NE(tok.SetParamInteger(0, kBarLocPalette), 0);
    ASSERT_NE(tok.SetParamString(1, reinterpret_cast<const WCHAR16*>(kMain)), 0);
    ASSERT_NE(tok.SetParamInteger(2, 1), 0);
    ASSERT_EQ(tok.Send(), 0);
    Drain();
    BARWNDINFO info;
    ASSERT_NE(toolbar.pBarObject, nullptr);
    ASSERT_EQ(toolbar.pBarObject->pBar->GetBarInfo(&info), S_OK);
    const HWND hFrame = info.hWndPalette;
    ASSERT_NE(hFrame, nullptr) << "the toolbar floats in a frame of its own";
    EXPECT_NE(GetWindowLongA(hFrame, GWL_STYLE) & WS_SYSMENU, 0) << "the frame has a close box";

    SendMessageA(hFrame, WM_CLOSE, 0, 0);
    Drain();
    EXPECT_EQ(OpenToolbar("Main"), nullptr) << "the close box hid the toolbar";
    EXPECT_EQ(toolbar.fShown, 0u);
    EXPECT_NE(toolbar.hWnd, nullptr) << "hidden, not closed";
    EXPECT_TRUE(IsWindow(hFrame));
    EXPECT_FALSE(IsWindowVisible(hFrame));
}

}  // namespace
