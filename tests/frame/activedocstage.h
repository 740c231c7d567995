// activedocstage.h: a main frame of its own with one MDI child frame whose view shows a given
// document, made the active child; what the frame services answer the active view and document
// from, for tests of code that acts on the active document without starting the application.
#pragma once

#include "core/app.h"
#include "core/shutdown.h"
#include "core/wndhelpers.h"
#include "frame/appbar/appbar.h"
#include "frame/mainframe.h"
#include "platform/afx/doc.h"
#include "platform/afx/mdi.h"
#include "platform/afx/view.h"
#include "platform/win/winuser.h"

// A view that draws nothing: only its document matters here.
class CActiveDocStageView : public CView {
public:
    void OnDraw(CDC* /*pDC*/) override {}
};

class CActiveDocStage {
public:
    // Makes the main frame (kept in g_hWndMain while the stage lives) and, with pDoc, one child
    // frame whose active view shows pDoc (which the stage keeps from deleting itself when the
    // view goes). Ok() tells whether it all was made.
    explicit CActiveDocStage(CDocument* pDoc)
    {
        m_hSavedMain = g_hWndMain;
        m_hSavedClient = g_hWndMDIClient;
        // The application bar's class is registered once per program; a test before may have
        // forgotten its atom while the class stayed.
        if (g_frmAppBar.atomClass == 0)
            UnregisterClassA(kAppBarClass, AfxGetInstanceHandle());
        m_pMain = new CMainFrame();
        if (!m_pMain->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480})) {
            m_pMain = nullptr;
            return;
        }
        m_hMain = m_pMain->m_hWnd;
        g_hWndMain = m_hMain;
        if (pDoc == nullptr) {
            m_fOk = true;
            return;
        }
        // The document is the caller's: it outlives its view.
        pDoc->m_bAutoDelete = FALSE;
        auto* pChild = new CMDIChildWnd();
        if (!pChild->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200},
                            m_pMain, nullptr))
            return;
        m_hChild = pChild->m_hWnd;
        CCreateContext ctx{};
        ctx.m_pCurrentDoc = pDoc;
        auto* pView = new CActiveDocStageView();
        if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, pChild,
                           AFX_IDW_PANE_FIRST, &ctx))
            return;
        pChild->SetActiveView(pView, FALSE);
        SendMessageA(m_pMain->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hChild), 0);
        m_fOk = true;
    }
    ~CActiveDocStage()
    {
        if (m_hMain != nullptr && IsWindow(m_hMain))
            DestroyWindow(m_hMain);
        // As the program's main window the frame's end posted the quit that ends a run: it
        // ends no later test's message loop or dialog.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        g_fAppQuitting = FALSE;
        g_hWndMain = m_hSavedMain;
        g_hWndMDIClient = m_hSavedClient;
    }
    CActiveDocStage(const CActiveDocStage&) = delete;
    CActiveDocStage& operator=(const CActiveDocStage&) = delete;

    [[nodiscard]] bool Ok() const { return m_fOk; }
    [[nodiscard]] CMainFrame* Main() const { return m_pMain; }
    HWND m_hMain = nullptr;
    HWND m_hChild = nullptr;

private:
    CMainFrame* m_pMain = nullptr;
    HWND m_hSavedMain = nullptr;
    HWND m_hSavedClient = nullptr;
    bool m_fOk = false;
};
