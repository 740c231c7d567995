// mousefixture.h: the fixture of the document window's mouse tests: a real headless window over
// a view, mouse messages and injected input over a scripted hit list (the position query
// 0x4105), every command token recorded with its cells, the driven clock for double clicks.
#pragma once

#include "core/appstate.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/token.h"
#include "docwnd/balloons.h"
#include "docwnd/comments.h"
#include "docwnd/screen.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/hittest.h"
#include "docwnd/lineseams.h"
#include "docwnd/quickformat.h"
#include "docwnd/scriptedhits.h"
#include "docwnd/mouse.h"
#include "docwnd/dragdrop.h"
#include "docwnd/mouseseams.h"
#include "docwnd/tokentext.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/viewtables.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "frame/hostdlgstage.h"
#include "frame/keyseams.h"
#include "frame/docchildren.h"
#include "frame/mouseseams.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/selectat.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "graphics/mouseseams.h"
#include "graphics/seams.h"
#include "tables/mouseseams.h"
#include "tables/seams.h"
#include "tables/toolkeyseams.h"
#include "tools/mouseseams.h"
#include "display/dspstate.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {


using MOUSEHIT = SCRIPTEDHIT;
// Global, like the token list below, because the handlers that use it are plain functions with no
// pointer to the fixture.
std::vector<MOUSEHIT> g_mouseHits;          // what the position query answers
std::vector<std::string> g_mouseTokens;   // every recorded token: "0xNNNN c0 c1 ..."
// Tokens whose handler makes a selection (SelectOn, TableSelectOn, SelectAll).
bool g_fMouseSelects = true;

// The query's own cells are ignored, so the same list comes back whatever point is asked about; a
// test must change the list itself between two points that should hit different things.
TOKENPARAM* MouseScriptedHits(WORD, TOKENPARAM*, int, int* pnCount)
{
    return DocTestScriptedHits(g_mouseHits, pnCount);
}

// Returning 0 ends the command here: apart from the recorded text, its one effect is the selection
// flag set below.
int MouseRecordToken(CQMToken* pToken)
{
    g_mouseTokens.push_back(DocTestTokenText(pToken));
    if (g_fMouseSelects && (pToken->m_wNumber == 0x0003 || pToken->m_wNumber == 0x02F8) &&
        g_eng.hDocCurrent != nullptr)
        g_eng.doc.wSelection = 1;   // the current document's working copy
    return 0;
}

// The commands the mouse code sends, each recorded in place of its handler.
constexpr WORD kMouseRecorded[] = {0x0003, 0x0015, 0x0016, 0x0180, 0x0181, 0x0236, 0x0256, 0x0257, 0x0262, 0x0264, 0x02A5,
                              0x02E2, 0x02F8, 0x0322, 0x8138, 0x81EC, 0x81FB, 0x82B4, 0x84E0, 0x8596,
                              0x8597, 0x8598, 0x86B7, 0x0061};

constexpr char kMouseFrameClass[] = "MouseTestFrame";

// Down, Move and Up call the window procedure directly, while InjectClick goes through the input
// queue and needs Pump. What the window did is then read with Tokens and Calls, which both empty
// their lists. The view, document and window record are process-wide pointers, so SetUp saves the
// old ones and TearDown puts them back.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VwModuleShutdown();
        VwWndStateReset();
        VwMouseReset();
        FrmWndExtraReset();
        m_pSavedInfo = FrmCurDocWndInfo();
        m_savedView = g_dsp.pView;
        m_savedDoc = g_eng.hDocCurrent;
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kMouseFrameClass;
        // The result is ignored because the class outlives the test: a later registration of the
        // same name fails, and the first one serves on.
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, kMouseFrameClass, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 700, nullptr,
                                   nullptr, nullptr, nullptr);
        m_hGroup = CreateWindowExA(0, kMouseFrameClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 600, m_hFrame, nullptr,
                                   nullptr, nullptr);
        // The record gets its windows and becomes current before the view is created; its view
        // pointer can be filled in only afterwards.
        m_info.frameWnd = m_hFrame;
        m_info.groupView = m_hGroup;
        m_hostDlg.Show(&m_info);
        FrmSetCurDocWndInfo(&m_info);
        m_pView = VwCreateView(nullptr, kVwViewDraft, 20000, 30000, nullptr, kVwKindPlain);
        // A failure leaves SetUp at this point, before the view is dereferenced. TearDown still
        // runs, with the handler list empty.
        ASSERT_NE(m_pView, nullptr);
        m_pView->scaleH = m_pView->scaleV = VWSCALE{1, 1, 1};
        m_pView->hDoc = &m_doc;
        m_info.view = m_pView;
        m_hWnd = m_pView->hWnd;
        MoveWindow(m_hWnd, 0, 0, 402, 502, TRUE);
        // Messages left by creating and sizing the windows are handled here, before focus and the
        // globals below are set.
        Pump();
        SetFocus(m_hWnd);
        g_vwWnd.hCurWnd = m_hWnd;
        g_dsp.pView = m_pView;
        g_eng.hDocCurrent = &m_doc;
        g_eng.cRefreshHold = 0;
        g_eng.wRefreshWord = 0;
        g_dwAppMode = 0;
        g_fAppQm9Selection = FALSE;
        g_fAppHypertextKeys = 0;
        // Both lists survive from one test to the next, so they are emptied before the handlers
        // that use them are installed.
        g_mouseHits.clear();
        g_mouseTokens.clear();
        g_fMouseSelects = true;
        g_vwMouseSeams = VWMOUSESEAMS{-1, 0, FALSE};
        g_tblMouseSeams = TBLMOUSESEAMS{};
        g_tblToolKeySeams = TBLTOOLKEYSEAMS{};
        g_bTblTools = 0;
        g_vwQf.dwMode = 0;
        m_hitHandler = std::make_unique<CTokTestHandler>(WORD(0x4105), ENVENTRY{MouseScriptedHits, 0, 0});
        for (WORD w : kMouseRecorded) {
            // Numbers below 0x4000 are given a full command entry, the others just the function:
            // 0x02F8 takes the first branch, 0x8138 the second.
            if (w < 0x4000)
                m_handlers.push_back(
                    std::make_unique<CTokTestHandler>(w, CMDENTRY{MouseRecordToken, 0, 0, nullptr, 0}));
            else
                m_handlers.push_back(std::make_unique<CTokTestHandler>(w, MouseRecordToken));
        }
        // Fixed limits of 4 by 4 pixels and 500 ms keep repeat clicks independent of the machine's
        // own settings.
        PlatSetSystemMetric(SM_CXDOUBLECLK, 4);
        PlatSetSystemMetric(SM_CYDOUBLECLK, 4);
        SetDoubleClickTime(500);
        // Last, so that the first Calls of a test does not report what the setup caused.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        m_handlers.clear();
        m_hitHandler.reset();
        if (PlatClockIsDriven())
            PlatClockRelease();
        // A test may end between press and release, so a capture still held is given up before the
        // window goes.
        ReleaseCapture();
        VwMouseReset();
        // Cleared first because m_info is still the current record while the windows are being
        // destroyed.
        m_info.view = nullptr;
        DestroyWindow(m_hFrame);
        // The replaced pointers led to a view of this test and to members of the fixture, which
        // die with it.
        g_dsp.pView = m_savedView;
        g_eng.hDocCurrent = m_savedDoc;
        // MouseRecordToken sets this in the engine's global copy, not in m_doc, so it would carry
        // over into the next test.
        g_eng.doc.wSelection = 0;
        g_eng.wRefreshWord = 0;
        g_eng.cUpdateDefer = 0;
        FrmSetCurDocWndInfo(m_pSavedInfo);
        g_dwAppMode = 0;
        g_tblSeams = TBLSEAMS{};
        g_tblToolKeySeams = TBLTOOLKEYSEAMS{};
        g_bTblTools = 0;
        g_frmKeySeams = FRMKEYSEAMS{};
        FrmWndExtraReset();
        VwWndStateReset();
        VwModuleShutdown();
        EngSeamCallsClear();
    }
    // PeekMessageA returns zero on an empty queue, so this ends instead of waiting for input.
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // Each coordinate keeps its low 16 bits: Pt(-1, 5) gives 0x0005FFFF, and reading the low word
    // as signed gives -1 again.
    static LPARAM Pt(int x, int y) { return MAKELPARAM(x, y); }
    void Down(int x, int y, UINT uKeys = MK_LBUTTON) { SendMessageA(m_hWnd, WM_LBUTTONDOWN, uKeys, Pt(x, y)); }
    void Move(int x, int y, UINT uKeys = MK_LBUTTON) { SendMessageA(m_hWnd, WM_MOUSEMOVE, uKeys, Pt(x, y)); }
    // The keys default to 0 because the left button is already up when this message arrives.
    void Up(int x, int y, UINT uKeys = 0) { SendMessageA(m_hWnd, WM_LBUTTONUP, uKeys, Pt(x, y)); }
    // A press and release injected at a client point, as the window system delivers them.
    void InjectClick(int x, int y)
    {
        POINT pt{x, y};
        // Injected input takes screen coordinates, while the tests name client points.
        ClientToScreen(m_hWnd, &pt);
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        // The press is handled in full before the release is injected.
        Pump();
        InputMouseButton(VK_LBUTTON, false);
        Pump();
    }
    // The last press was at (x, y) just now with the count: the next press there repeats it.
    void PrimeRepeatClick(LONG x, LONG y, LONG nCount)
    {
        g_vwMouse.clickCount = nCount;
        g_vwMouse.lastClickWindow = m_hWnd;
        g_vwMouse.lastClickX = x;
        g_vwMouse.lastClickY = y;
        // Down bypasses the queue, so a press sent straight after this still has the same message
        // time.
        g_vwMouse.lastClickTime = DWORD(GetMessageTime());
    }
    // The position cells of a window point, as the view converts them.
    static std::string Cells(int x, int y) { return DocTestPointCells(x, y); }
    static std::vector<std::string> Tokens()
    {
        std::vector<std::string> v = g_mouseTokens;
        g_mouseTokens.clear();
        return v;
    }
    // An empty prefix compares zero characters and so matches every call. The whole record is
    // cleared, including calls that did not match, so a second Calls with another prefix finds
    // none of them.
    static std::vector<std::string> Calls(const char* pszPrefix = "")
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::strncmp(c.pszName, pszPrefix, std::strlen(pszPrefix)) == 0)
                v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        EngSeamCallsClear();
        return v;
    }

    // The engine and the view hold this by address, so it must outlive the window; as a member it
    // lasts past TearDown.
    DOCSTATE m_doc{};
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pSavedInfo = nullptr;
    VIEWSTATE* m_savedView = nullptr;
    DOCSTATE* m_savedDoc = nullptr;
    VIEWSTATE* m_pView = nullptr;
    CHostDlgStage m_hostDlg;   // the record every window here finds
    HWND m_hFrame = nullptr;
    HWND m_hGroup = nullptr;
    HWND m_hWnd = nullptr;
    std::unique_ptr<CTokTestHandler> m_hitHandler;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

} // namespace
