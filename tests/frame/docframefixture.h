// docframefixture.h: a started application with this build's resources, its main frame and MDI
// client, and no document open; each test opens the document frames it needs through the
// document template, as the program does.
#pragma once

#include "buildpaths.h"
#include "core/app.h"
#include "frame/freshstart.h"
#include "core/boottest.h"
#include "core/regkey.h"
#include "core/entry.h"
#include "core/exitsettings.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "core/startdocs.h"
#include "display/screen/viewcmds.h"
#include "engine/doccreate.h"
#include "core/wndhelpers.h"
#include "frame/closedoc.h"
#include "frame/docframe.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/view.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A further document as File New makes it: an engine document made current and given a frame of
// its own; the frame, or null.
inline HWND DocFrameOpenFurther()
{
    DOCSTATE* hDoc = EngCreateDocument(1);
    if (hDoc == nullptr)
        return nullptr;
    if (DspMakeDocumentCurrent(hDoc) == nullptr) {
        EngReleaseDocument(hDoc);
        return nullptr;
    }
    return AppOpenNewDocumentWindow(hDoc);
}

class DocFrameFixture : public ::testing::Test {
protected:
    CBootResources m_boot;
    CQMApp m_app;
    char m_szProgram[10] = "quillmark";
    char* m_argv[2] = {m_szProgram, nullptr};
    int m_nOldCount = 0;
    char** m_ppOld = nullptr;
    // The start-up flags the fixture sets as in a fresh process and the start-up clears: put back
    // for the tests that run after, which may rely on the program being still in its start-up.
    BOOL m_fOldStartupUnfinished = g_fAppStartupUnfinished;
    BOOL m_fOldEmbeddingStart = g_fAppEmbeddingStart;

    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        EngSeamCallsClear();
        PlatMsgBoxReset();
        g_frmClose = {};
        g_frmFrames = {};
        g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
        StartAsInAFreshProcess();
        m_nOldCount = AppArgCount();
        m_ppOld = AppArgVector();
        const STATICSTATEARGS args{1, m_argv};
        InitStaticState(&args);
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        ASSERT_TRUE(m_app.InitInstance());
        ASSERT_NE(m_app.m_pMainWnd, nullptr);
        // The program shows its main window at the end of its start-up, which no test runs.
        ShowWindow(g_hWndMain, SW_SHOW);
        TheTemplate()->CloseAllDocuments(FALSE);
        ASSERT_EQ(FrmCurDocWndInfo(), nullptr);
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        g_frmClose = {};
        g_frmFrames = {};
        if (CDocTemplate* pTemplate = TheTemplate())
            pTemplate->CloseAllDocuments(FALSE);
        if (m_app.m_pMainWnd != nullptr && IsWindow(m_app.m_pMainWnd->m_hWnd))
            m_app.m_pMainWnd->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        m_app.ExitInstance();
        g_hWndMain = nullptr;
        Drain();
        const STATICSTATEARGS old{m_nOldCount, m_ppOld};
        InitStaticState(&old);
        g_appEnvSettings = APPENVSETTINGS{};
        g_appExitSettings = APPEXITSETTINGS{};
        // The display choices the test's commands saved (a zoom to the full page, the default
        // view) go with it: the next start reads the display settings of a fresh home.
        const std::string strDisplay = std::string(kAppSettingsRoot) + "\\Display";
        LPCSTR pszDisplay = nullptr;
        if (const HKEY hRoot = SysRegSplitRootPath(strDisplay.c_str(), &pszDisplay); hRoot != nullptr)
            SysRegDeleteTree(hRoot, pszDisplay);
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        g_bAppClosing = FALSE;
        g_fAppStartupUnfinished = m_fOldStartupUnfinished;
        g_fAppEmbeddingStart = m_fOldEmbeddingStart;
        WresReset();
    }

    CDocTemplate* TheTemplate()
    {
        POSITION pos = m_app.GetFirstDocTemplatePosition();
        return pos != nullptr ? m_app.GetNextDocTemplate(pos) : nullptr;
    }

    // Opens a blank document in a frame of its own; the frame, or null.
    HWND OpenFrame()
    {
        if (FrmCurDocWndInfo() == nullptr) {
            if (AppNewStartupDocument() != 0)
                return nullptr;
            const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
            return pInfo != nullptr ? pInfo->frameWnd : nullptr;
        }
        return DocFrameOpenFurther();
    }
    // Opens a blank document in a frame of its own, maximised in a screen-sized main window (page
    // view centres the page in a document window wider than it); the frame, or null.
    HWND OpenMaximisedFrame()
    {
        MoveWindow(g_hWndMain, 0, 0, 1280, 1000, TRUE);
        const HWND hFrame = OpenFrame();
        if (hFrame != nullptr) {
            ShowWindow(hFrame, SW_MAXIMIZE);
            Drain();
        }
        return hFrame;
    }

    // Makes hFrame the MDI client's active child, as a click on it does.
    static void Activate(HWND hFrame)
    {
        SendMessageA(g_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hFrame), 0);
    }

    // Removes and dispatches everything the queue holds (at most 500 messages).
    static void Drain()
    {
        MSG msg;
        for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessageA(&msg);
    }

    // The calls recorded since the last clear of the named stand-ins only, as "Name(value)".
    static std::vector<std::string> Calls(std::initializer_list<const char*> names)
    {
        std::vector<std::string> out;
        for (const SEAMCALL& c : EngSeamCalls()) {
            for (const char* pszName : names) {
                if (std::strcmp(c.pszName, pszName) == 0)
                    out.push_back(std::string(c.pszName) + "(" + std::to_string(c.lValue) + ")");
            }
        }
        return out;
    }

    // The document frames in the MDI client, in the client's order.
    static std::vector<HWND> Frames()
    {
        std::vector<HWND> frames;
        for (DOCWNDINFO* p : FrmDocWndRecords())
            frames.push_back(p->frameWnd);
        return frames;
    }
};
