// outlinebar_test.cpp: the outline's property bar in the started program. A list typed as a user
// types one ("1." and Tab) takes the insertion point into an outline item; the idle context check
// then shows the outline bar, whose buttons carry the outline commands: the icons button shows
// and hides the level icons, the body-text button flips the body-text switch.
#include "bars/bartable.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "codes/outline.h"
#include "codes/outlinecmds.h"
#include "core/ctxchange.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace outlinebar_started {

// Removes and dispatches what the queue holds (at most 500 messages).
void OutlBarDrain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// The idle calls of the outer loop, the queue emptied between them, until the application has
// no more idle work (at most 40 calls).
void OutlBarIdle(CQMApp& app)
{
    OutlBarDrain();
    for (LONG n = 0; n < 40 && app.OnIdle(n); ++n)
        OutlBarDrain();
}

std::string OutlBarName(const BARINFO& bar)
{
    std::string s;
    for (const WCHAR16* p = bar.szName; *p != 0; ++p)
        s.push_back(char(*p));
    return s;
}

class OutlineBarStarted : public CStartedAppTest {};

TEST_F(OutlineBarStarted, ATypedListShowsTheOutlineBarAndItsButtonsRunTheOutlineCommands)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    OutlBarIdle(app.App());
    ASSERT_TRUE(app.App().m_bStartupComplete);
    const BARINFO& propbar = BarTable().aBars[kBarPropertySlot];
    EXPECT_EQ(OutlBarName(propbar), "Property Bar: Text");

    // QuickBullets on (the QuickCorrect options' switch), as for a user who types lists.
    const BYTE bAutoWas = g_eng.bAutoFlags2;
    g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
    InputTypeText("1.");
    InputKeyPress(VK_TAB);
    InputTypeText("First");
    StartedAppPumpKeys();
    OutlBarIdle(app.App());
    ASSERT_EQ(OutlBarName(propbar), "Property Bar: Outline") << "the insertion point stands in a list item";
    ASSERT_NE(propbar.hWnd, nullptr);
    IBarWindow* pBar = QmidBarFromWindow(propbar.hWnd);
    ASSERT_NE(pBar, nullptr);

    // Presses the bar's button of wCommand as the mouse does; false when the bar has none.
    auto press = [&](WORD wCommand) {
        int iControl = -1;
        RECT rc{};
        if (pBar->FindControl(wCommand, &iControl) != S_OK || pBar->GetControlRect(iControl, &rc) != S_OK)
            return false;
        MapWindowPoints(nullptr, propbar.hWnd, reinterpret_cast<POINT*>(&rc), 2);   // from the screen
        const LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        SendMessageA(propbar.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        SendMessageA(propbar.hWnd, WM_LBUTTONUP, 0, lPoint);
        OutlBarIdle(app.App());
        return true;
    };
    for (WORD w : {kCmdOutlineParagraphPromote, kCmdOutlineParagraphDemote, kCmdPropOutlShowFam, kCmdPropOutlHideFam,
                   kCmdPropOutlShowLevel, kCmdPropOutlShowHideBody, kCmdPropOutlModify}) {
        int iControl = -1;
        EXPECT_EQ(pBar->FindControl(w, &iControl), S_OK) << std::hex << w;
    }

    g_styOutline.bDisplay &= BYTE(~0x02);
    ASSERT_TRUE(press(kCmdPropOutlShowIcons));
    EXPECT_EQ(g_styOutline.bDisplay & 0x02, 0x02) << "the icons are shown";
    ASSERT_TRUE(press(kCmdPropOutlShowIcons));
    EXPECT_EQ(g_styOutline.bDisplay & 0x02, 0) << "and hidden again";

    const BYTE bBodyWas = g_bBodyShown;
    ASSERT_TRUE(press(kCmdPropOutlShowHideBody));
    EXPECT_NE(g_bBodyShown, bBodyWas) << "the body-text switch flips";
    ASSERT_TRUE(press(kCmdPropOutlShowHideBody));
    EXPECT_EQ(g_bBodyShown, bBodyWas);
    EXPECT_EQ(PlatMsgBoxCount(), 0u) << "no message on the way";
    g_eng.bAutoFlags2 = bAutoWas;
}

}  // namespace outlinebar_started
