// menubutton_test.cpp: the menu buttons of the table and graphics property bars on the real bar
// component: a press on the button's face drops the same menu below the button as a press on its
// arrow, sends no command of its own, and a pick from the menu sends the item's command.
#include "bars/bartest.h"
#include "bars/propbar/propbar.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BARINFO* g_pMenuButtonBar = nullptr;
std::vector<LRESULT> g_menuButtonAnswers;   // what the dispatcher answered each press

// The host hears the bar as the main frame does: a press goes to the dispatcher.
LRESULT CALLBACK MenuButtonHostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto* p = reinterpret_cast<const BARNOTIFY*>(lParam);
    if (p->hdr.code != BARN_COMMAND || g_pMenuButtonBar == nullptr)
        return 0;
    const LRESULT lr = BarDispatchNotify(p, g_pMenuButtonBar, 0);
    g_menuButtonAnswers.push_back(lr);
    return lr;
}

std::vector<WORD> g_menuButtonSent;
int RecordMenuButtonSent(CQMToken* pToken)
{
    g_menuButtonSent.push_back(pToken->m_wNumber);
    return 0;
}

// The item commands of a menu, in order (0 for a separator).
std::vector<UINT> MenuItemsOf(HMENU hMenu)
{
    std::vector<UINT> v;
    const int c = GetMenuItemCount(hMenu);
    for (int i = 0; i < c; ++i)
        v.push_back(GetMenuItemID(hMenu, i));
    return v;
}

class MenuButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(SUCCEEDED(QmidBarWindowPublish()));
        BarTable() = BARTABLE{};
        g_pMenuButtonBar = &BarTable().aBars[kBarPropertySlot];
        g_menuButtonAnswers.clear();
        g_menuButtonSent.clear();
        PlatMenuTrackReset();
        m_hHost = BarTestHostWindow("MenuButtonHost", MenuButtonHostProc, 1000, 100);
        ASSERT_NE(m_hHost, nullptr);
    }
    void TearDown() override
    {
        PlatMenuTrackReset();
        if (m_pBar != nullptr)
            m_pBar->Release();
        DestroyWindow(m_hHost);
        g_pMenuButtonBar = nullptr;
        BarTable() = BARTABLE{};
        WresReset();
    }
    // The property bar wResource made in the host, with its control of wCommand found.
    void LoadBar(WORD wResource, const char* pszName, WORD wCommand)
    {
        m_pBar = BarTestMakePropertyBar(m_hHost, pszName, wResource, &m_hBar);
        ASSERT_NE(m_pBar, nullptr);
        g_pMenuButtonBar->hWnd = m_hBar;
        int i = -1;
        ASSERT_EQ(m_pBar->FindControl(wCommand, &i), S_OK);
        BARCTLINFO info;
        ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
        m_rc = info.rc;
    }
    // A press at x of the control (its vertical middle); the menu tracked is dismissed and its
    // items kept. The track recorded, or an empty one when none ran.
    PLATMENUTRACK Press(LONG x, std::vector<UINT>* pItems)
    {
        pItems->clear();
        PlatMenuSetChooser([pItems](HMENU hMenu, HWND) {
            *pItems = MenuItemsOf(hMenu);
            return UINT(0);
        });
        const size_t cBefore = PlatMenuTracks(64).size();
        SendMessageA(m_hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (m_rc.top + m_rc.bottom) / 2));
        SendMessageA(m_hBar, WM_LBUTTONUP, 0, MAKELPARAM(x, (m_rc.top + m_rc.bottom) / 2));
        PlatMenuSetChooser(nullptr);
        const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(64);
        return tracks.size() > cBefore ? tracks.back() : PLATMENUTRACK{};
    }
    LONG Face() const { return m_rc.left + 3; }
    LONG Arrow() const { return m_rc.right - 3; }

    HWND m_hHost = nullptr;
    HWND m_hBar = nullptr;
    IBarWindow* m_pBar = nullptr;
    RECT m_rc{};
    BarComScope m_com;
};

// Each menu button of the table and graphics bars: the face and the arrow drop the same menu at
// the same place below the button, and neither sends a command of the button's own.
TEST_F(MenuButton, TheFaceDropsTheSameMenuAsTheArrow)
{
    const struct {
        WORD wBar;
        const char* pszBar;
        WORD wCommand;
    } rows[] = {
        {72, "Property Bar: Tables", kCmdPowerTableMenu},
        {72, "Property Bar: Tables", kCmdSelectTableMenu},
        {73, "Property Bar: Graphics", kCmdPowerGraphicsMenu},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wCommand);
        LoadBar(row.wBar, row.pszBar, row.wCommand);
        if (HasFatalFailure())
            return;
        CTokTestHandler own(row.wCommand, RecordMenuButtonSent);
        std::vector<UINT> arrowItems;
        const PLATMENUTRACK arrow = Press(Arrow(), &arrowItems);
        std::vector<UINT> faceItems;
        const PLATMENUTRACK face = Press(Face(), &faceItems);

        ASSERT_NE(arrow.hMenu, nullptr) << "the arrow drops the menu";
        ASSERT_NE(face.hMenu, nullptr) << "the face drops the menu";
        EXPECT_FALSE(faceItems.empty());
        EXPECT_EQ(faceItems, arrowItems);
        EXPECT_EQ(face.x, arrow.x);
        EXPECT_EQ(face.y, arrow.y);
        POINT ptBelow{m_rc.left, m_rc.bottom};
        ClientToScreen(m_hBar, &ptBelow);
        EXPECT_EQ(face.x, ptBelow.x) << "at the button's left";
        EXPECT_EQ(face.y, ptBelow.y) << "below the button";
        // The arrow answers 0: the bar has no list of its own to show under the menu.
        EXPECT_EQ(g_menuButtonAnswers, (std::vector<LRESULT>{0, 1}));
        EXPECT_TRUE(g_menuButtonSent.empty()) << "the face sends no command of the button's own";

        g_menuButtonAnswers.clear();
        m_pBar->Release();
        m_pBar = nullptr;
        DestroyWindow(m_hBar);
        m_hBar = nullptr;
    }
}

// An item picked from the menu that the face dropped is sent as the user's command.
TEST_F(MenuButton, APickFromTheMenuTheFaceDroppedSendsItsCommand)
{
    LoadBar(72, "Property Bar: Tables", kCmdSelectTableMenu);
    std::vector<UINT> items;
    (void)Press(Face(), &items);
    ASSERT_FALSE(items.empty());
    const UINT uPick = items.front();
    ASSERT_NE(uPick, 0u);

    CTokTestHandler picked(WORD(uPick), RecordMenuButtonSent);
    PlatMenuChooseNext(uPick);
    SendMessageA(m_hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Face(), (m_rc.top + m_rc.bottom) / 2));
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(g_menuButtonSent, std::vector<WORD>{WORD(uPick)});
}

}  // namespace
