// startedpane.h: the started program with its windows shown, for the tests that use its keys,
// its property bar's style box and its reveal-codes pane as the user sees them.
#pragma once

#include "bars/bartable.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "codes/revealwnd.h"
#include "core/idle.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/input.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class StartedPane : public ::testing::Test {
protected:
    CBootResources m_boot;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
        InputResetKeyboard();
        m_app = std::make_unique<CStartedApp>("");
        ASSERT_TRUE(m_app->Started());
        StartedAppPumpKeys();
        for (LONG n = 0; !m_app->App().m_bStartupComplete && n <= kAppLastStartupStage; ++n) {
            (void)m_app->App().OnIdle(n);
            StartedAppPumpKeys();
        }
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        m_hFrame = pInfo->frameWnd;
        // The program shows its windows at the end of its start-up, which no test runs.
        ShowWindow(g_hWndMain, SW_SHOW);
        ShowWindow(m_hFrame, SW_SHOW);
        SetFocus(pInfo->paneWnd);
        Idle();
    }
    void TearDown() override
    {
        m_app.reset();
        StartedAppForgetRevealCodes();
        InputResetKeyboard();
        PlatMsgBoxReset();
        WresReset();
    }
    // The current document window's pane and its width in pixels.
    static HWND Pane()
    {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        return pInfo != nullptr ? pInfo->paneWnd : nullptr;
    }
    static int PaneWidth()
    {
        RECT rc{};
        GetClientRect(Pane(), &rc);
        return rc.right;
    }
    // Shift+Ctrl+Right (or Left): the selection grows by a word.
    void SelectWord(UINT uVk = VK_RIGHT)
    {
        InputKeyDown(VK_SHIFT);
        InputKeyDown(VK_CONTROL);
        InputKeyPress(uVk);
        InputKeyUp(VK_CONTROL);
        InputKeyUp(VK_SHIFT);
        Idle();
    }
    // One round of the idle jobs, as the outer loop runs them between keys.
    void Idle()
    {
        StartedAppPumpKeys();
        for (LONG n = 2; m_app->App().OnIdle(n); ++n)
            StartedAppPumpKeys();
    }
    void ShowCodes()
    {
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdRevealCodes, 0);   // View > Reveal Codes
        StartedAppPumpKeys();
        const HWND hPane = RvcPaneWindow(m_hFrame);
        ASSERT_NE(hPane, nullptr);
        ASSERT_TRUE(IsWindowVisible(hPane));
        Idle();
    }
    // The text the property bar's style box shows; "(no box)" without one.
    static std::string StyleBoxText()
    {
        for (const int iSlot : {kBarPropertySlot, kBarAltPropertySlot}) {
            const BARINFO& bar = BarTable().aBars[iSlot];
            IBarWindow* p = bar.fCreated != 0 && bar.hWnd != nullptr ? BarWindowObject(&bar) : nullptr;
            int i = -1;
            BARCTLINFO info{};
            if (p == nullptr || p->FindControl(kCmdPowerStyle, &i) != S_OK || p->GetControlInfo(i, &info) != S_OK
                || info.hWnd == nullptr)
                continue;
            char sz[64] = {};
            GetWindowTextA(info.hWnd, sz, sizeof sz);
            return sz;
        }
        return "(no box)";
    }
    // Whether the reveal-codes pane's rows, as last drawn, hold the text.
    bool PaneShows(const std::string& s) const
    {
        const RCWSTATE* p = RvcPaneRecord(m_hFrame);
        if (p == nullptr || p->pList == nullptr)
            return false;
        return std::string(reinterpret_cast<const char*>(p->pList), p->cbList).find(s) != std::string::npos;
    }

    std::unique_ptr<CStartedApp> m_app;
    HWND m_hFrame = nullptr;
};
