// rulermousefixture.h: the ruler fixture's document frame and ruler, moved down the screen so the
// pointer can leave the ruler upwards, with the driven clock, a clear keyboard and the mouse and
// drag state reset: what the tests of the ruler's mouse and of the in-document tab bar work in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bars/featprev/featprev.h"
#include "engine/engstate.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerfixture.h"
#include "frame/ruler/rulermouse.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

inline void MouseTestPump()
{
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

inline bool MouseTestCalled(const char* pszName)
{
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == pszName)
            return true;
    return false;
}

class RulerMouseFixture : public RulerFixture {
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        PlatClockDrive(5'000'000);
        InputResetKeyboard();
        // Room above the frame for a pointer that leaves the ruler upwards.
        MoveWindow(m_hFrame, 0, 200, 800, 300, TRUE);
        m_hRuler = MakeRuler();
        ASSERT_NE(m_hRuler, nullptr);
        m_hScale = Scale();
        ASSERT_NE(m_hScale, nullptr);
        MouseTestPump();
        g_frmScaleMouse = FRMSCALEMOUSE{};
        g_frmRulerDrag = FRMRULERDRAG{};
        m_pEdge = nullptr;
        g_engCursorShown.dwMask = 0;
        // Previews are enabled (the display setting), and none is open.
        g_eng.fStateOneFlag = 1;
        g_featurePreview = CFeaturePreview{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        InputMouseButton(VK_LBUTTON, false);
        MouseTestPump();
        if (GetCapture() != nullptr)
            ReleaseCapture();
        g_frmScaleMouse = FRMSCALEMOUSE{};
        g_frmRulerDrag = FRMRULERDRAG{};
        InputResetKeyboard();
        g_featurePreview = CFeaturePreview{};
        RulerFixture::TearDown();
        PlatClockRelease();
    }

    // A point of the margin scale in screen coordinates.
    POINT ScalePoint(int x, int y) const
    {
        POINT pt{x, y};
        ClientToScreen(m_hScale, &pt);
        return pt;
    }
    void Press(int x, int y)
    {
        const POINT pt = ScalePoint(x, y);
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        MouseTestPump();
    }
    void MoveTo(int x, int y)
    {
        const POINT pt = ScalePoint(x, y);
        InputMouseMove(pt.x, pt.y);
        MouseTestPump();
    }
    void Release()
    {
        InputMouseButton(VK_LBUTTON, false);
        MouseTestPump();
    }
    // Lays out two text columns, 1200-1800 and 3000-9000, and presses in the gap between them
    // (x 200 is 2600 units), so the column-gap test finds the first column's right edge, m_pEdge.
    void PressOnGap(int x = 200, int y = 5)
    {
        FrmFreeRulerMarkers(m_hScale);
        for (const RULERMARKER& m : {RULERMARKER{kRulerKindLeftEdge, 1200, nullptr, nullptr, kRulerMarkColumnEdge},
                                     RULERMARKER{kRulerKindRightEdge, 1800, nullptr, nullptr, kRulerMarkColumnEdge},
                                     RULERMARKER{kRulerKindLeftEdge, 3000, nullptr, nullptr, kRulerMarkColumnEdge},
                                     RULERMARKER{kRulerKindRightEdge, 9000, nullptr, nullptr, kRulerMarkColumnEdge}})
            EXPECT_TRUE(FrmInsertRulerMarker(m.nKind, m.lPos, m.wFlags));
        m_pEdge = FrmCurrentRulerMarkers()->pNext;
        Press(x, y);
    }
    void PassDoubleClickTime()
    {
        PlatClockAdvance(GetDoubleClickTime() + 1);
        MouseTestPump();
    }

    HWND m_hRuler = nullptr, m_hScale = nullptr;
    RULERMARKER* m_pEdge = nullptr;
};
