// docwndrecord.cpp: a document window's record made with its frame and released with it, the
// next frame's parameters, and the document frame opened for a view record.
#include "frame/docwndrecord.h"

#include "bars/menus.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "core/startdocs.h"
#include "core/wndhelpers.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "files/docnumbers.h"
#include "files/filecache.h"
#include "files/templatestores.h"
#include "files/webseams.h"
#include "engine/engstate.h"
#include "frame/docframe.h"
#include "frame/enumerators.h"
#include "frame/inplaceframe.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/doc.h"
#include "platform/afx/view.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <new>

namespace {

struct FRMNEXTFRAME {
    FRMFRAMEPARAMS params;
    VIEWSTATE* pView;
    bool fPending;
};
FRMNEXTFRAME s_next{};

// The frame the MDI client is destroying.
HWND s_hDestroying = nullptr;

// The record slot of a document frame or in-place frame window; null for any other window.
DOCWNDINFO** FrameRecordSlot(HWND hWnd)
{
    CWnd* pWnd = hWnd != nullptr ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    if (pWnd == nullptr)
        return nullptr;
    if (auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, pWnd); pFrame != nullptr)
        return &pFrame->m_pWndInfo;
    if (auto* pInPlace = DYNAMIC_DOWNCAST(CInPlaceFrame, pWnd); pInPlace != nullptr)
        return &pInPlace->m_pWndInfo;
    return nullptr;
}

// The record the last FrmCreateDocWndInfo made, so that the opener finds its new frame.
DOCWNDINFO* s_pLastMade = nullptr;

// The application's protected File New, reached through a class of its own family.
struct CFrmAppFileNew : CWinApp {
    static void Run(CWinApp* pApp) { (pApp->*&CFrmAppFileNew::OnFileNew)(); }
};

void FreeOwnedParts(DOCWNDINFO* p)
{
    if (p->ownsMacro)
        delete p->macroRecord;
    if (p->ownsFeatureBars)
        delete p->featureBars;
    if (p->ownsSound)
        delete p->sound;
    if (p->ownsFlags)
        delete p->flags;
    if (p->ownsBinding)
        delete p->binding;
    p->macroRecord = nullptr;
    p->featureBars = nullptr;
    p->sound = nullptr;
    p->flags = nullptr;
    p->binding = nullptr;
}

// The window record of the document a window opened now belongs to: the current document's
// outermost parent, reached through sub-documents that are not shown on their own; null when
// the current document is no sub-document.
DOCWNDINFO* ParentDocumentRecord()
{
    const DOCSTATE* pState = g_eng.hDocCurrent != nullptr ? g_eng.pDocCur : nullptr;
    bool fMoved = false;
    while (pState != nullptr && pState->hParent != nullptr && (pState->bDocFlags & kEngDocFlagStandAlone) == 0) {
        pState = pState->hParent;
        fMoved = true;
    }
    return fMoved ? FrmDocWndInfoOfEngineDoc(pState) : nullptr;
}

}  // namespace

void FrmSetNextFrameParams(const FRMFRAMEPARAMS* pParams, VIEWSTATE* pView)
{
    s_next.params = pParams != nullptr ? *pParams : FRMFRAMEPARAMS{};
    s_next.pView = pView;
    s_next.fPending = true;
}

const FRMFRAMEPARAMS* FrmNextFrameParams() { return s_next.fPending ? &s_next.params : nullptr; }
VIEWSTATE* FrmNextFrameView() { return s_next.fPending ? s_next.pView : nullptr; }
void FrmClearNextFrameParams() { s_next = FRMNEXTFRAME{}; }

BOOL FrmCreateDocWndInfo(HWND hFrame, VIEWSTATE* pView)
{
    auto* p = new (std::nothrow) DOCWNDINFO{};
    if (p == nullptr) {
        AppErrorSetFatal(kFrmFatalNoWindowRecord);
        return FALSE;
    }
    // The owned sub-records; each "owns" byte says whether its allocation succeeded.
    p->macroRecord = new (std::nothrow) DOCWNDMACRO{};
    p->ownsMacro = p->macroRecord != nullptr;
    p->featureBars = new (std::nothrow) FEATUREBARLIST{};
    p->ownsFeatureBars = p->featureBars != nullptr;
    p->sound = new (std::nothrow) DOCWNDSOUND{};
    p->ownsSound = p->sound != nullptr;
    if (p->sound != nullptr)
        p->sound->wState = kDocWndSoundStopped;
    p->flags = new (std::nothrow) DOCWNDFLAGS(kDocWndFlagsAtCreation);
    p->ownsFlags = p->flags != nullptr;
    // The binding: borrowed from the parent document's window, else the window's own.
    if (DOCWNDINFO* pParent = ParentDocumentRecord(); pParent != nullptr && pParent->binding != nullptr) {
        p->ownsBinding = FALSE;
        p->binding = pParent->binding;
        p->hostFrame = pParent->frameWnd;
    } else {
        p->binding = new (std::nothrow) DOCWNDLINKS{};
        if (p->binding == nullptr) {
            FreeOwnedParts(p);
            delete p;
            AppErrorSetFatal(kFrmFatalNoWindowRecord);
            return FALSE;
        }
        p->ownsBinding = TRUE;
        p->hostFrame = hFrame;
    }
    p->documentKind = kDocKindOrdinary;
    p->frameWnd = hFrame;
    p->view = pView;
    FrmSetViewGuides(pView);
    // A document window's view browses with the vertical bar's page buttons (the equation
    // editor's view has none).
    if (pView != nullptr && pView->wKind != kVwKindNoButtons && pView->wButtons == 0)
        pView->wButtons = 1;
    p->frameObject = CWnd::FromHandle(hFrame);
    // Stored with the frame, so that the windows made during its creation find it.
    FrmSetDocWndInfo(p);
    s_pLastMade = p;
    return TRUE;
}

void FrmReleaseDocWndInfo(HWND hFrame)
{
    // A template the window edits lets go of the window's document; the documents that still
    // use it get it back, unless the program is ending.
    FilReleaseEditedTemplates(hFrame, !AppExiting());
    DOCWNDINFO* p = nullptr;
    if (DOCWNDINFO** ppSlot = FrameRecordSlot(hFrame); ppSlot != nullptr) {
        p = *ppSlot;
        *ppSlot = nullptr;
    }
    if (p == nullptr)
        return;
    // The window's untitled number goes back to the table it came from unless another window of
    // the same document still shows it.
    const std::vector<DOCWNDINFO*> others = FrmDocWndRecords();
    if (p->documentNumber != 0 && std::none_of(others.begin(), others.end(), [p](const DOCWNDINFO* q) {
            return q != p && q->documentNumber == p->documentNumber && q->numberTable == p->numberTable;
        }))
        FilFreeUntitledNumber(p->documentNumber, p->numberTable);
    if (FrmCurDocWndInfo() == p)
        FrmSetCurDocWndInfo(nullptr);
    if (s_pLastMade == p)
        s_pLastMade = nullptr;
    // The view record lives as long as its window; while its frame is still being opened, the
    // opener's caller keeps it.
    if (p->view != nullptr && p->view != FrmNextFrameView())
        DlgFreePreviewContext(p->view);
    // The window's internet settings go with their list of a run's files, whose temporary files
    // (those of a view in the browser) are deleted.
    WebFreeDocInternetSettings(p);
    // The files the window kept open: its own Close takes them first and closes them; a window
    // that goes with its document (the framework's close of every document) gives them back
    // here, as the loader does (a file the open-file cache lent keeps its entry), or their
    // handles and locks would stay with the program.
    for (WFILE** ppFile : {&p->openFile, &p->keptFile}) {
        if (*ppFile != nullptr)
            (void)FilCacheCloseFile(*ppFile);
        *ppFile = nullptr;
    }
    FreeOwnedParts(p);
    delete p;
}

HWND g_hFrmDocHostDlg = nullptr;

namespace {

// The record the modeless host dialog that embeds a document keeps in its DWL_USER slot; null
// without such a dialog.
DOCWNDINFO* HostDialogRecord()
{
    if (g_hFrmDocHostDlg == nullptr || !IsWindow(g_hFrmDocHostDlg))
        return nullptr;
    return reinterpret_cast<DOCWNDINFO*>(GetWindowLongPtrA(g_hFrmDocHostDlg, DWLP_USER));
}

} // namespace

DOCWNDINFO* FrmGetDocWndInfo(HWND hWnd)
{
    // A pane, bar or view finds the record of the frame it lies in.
    for (HWND h = hWnd; h != nullptr; h = GetParent(h)) {
        if (DOCWNDINFO** ppSlot = FrameRecordSlot(h); ppSlot != nullptr)
            return *ppSlot;
    }
    return HostDialogRecord();
}

std::vector<DOCWNDINFO*> FrmDocWndRecords()
{
    std::vector<DOCWNDINFO*> records;
    for (const HWND hFrame : FrmDocFrameWindows()) {
        if (DOCWNDINFO** ppSlot = FrameRecordSlot(hFrame); ppSlot != nullptr && *ppSlot != nullptr &&
            std::find(records.begin(), records.end(), *ppSlot) == records.end())
            records.push_back(*ppSlot);
    }
    if (DOCWNDINFO* pHost = HostDialogRecord();
        pHost != nullptr && std::find(records.begin(), records.end(), pHost) == records.end())
        records.push_back(pHost);
    return records;
}

OBJCONTAINER* FrmGetDocWndExtra(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return nullptr;
    return static_cast<OBJCONTAINER*>(pInfo->binding->inPlaceContainer);
}

void FrmSetViewGuides(VIEWSTATE* pView)
{
    if (pView != nullptr)
        pView->bGuides = static_cast<BYTE>(g_appDisplaySettings.dwGuidelineFlags & kFrmViewGuideBits);
}

void FrmRefreshViewGuides()
{
    for (const HWND hFrame : FrmDocFrameWindows()) {
        if (const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame); pInfo != nullptr)
            FrmSetViewGuides(pInfo->view);
    }
}

BOOL FrmReadingMode(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    return pInfo != nullptr && pInfo->readingMode != 0 ? TRUE : FALSE;
}

HWND FrmDestroyingDocWnd() { return s_hDestroying; }
void FrmSetDestroyingDocWnd(HWND hFrame) { s_hDestroying = hFrame; }

DOCWNDINFO* FrmDocWndInfoOfEngineDoc(const DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return nullptr;
    for (DOCWNDINFO* p : FrmDocWndRecords()) {
        if (p->view != nullptr && p->view->hDoc == hDoc)
            return p;
    }
    return nullptr;
}

DOCWNDINFO* FrmDocWndInfoOfView(const VIEWSTATE* pView)
{
    if (pView == nullptr)
        return nullptr;
    for (DOCWNDINFO* p : FrmDocWndRecords()) {
        if (p->view == pView)
            return p;
    }
    return nullptr;
}

DOCWNDINFO* FrmDocWndInfoOfDocument(CDocument* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return FrmCurDocWndInfo();
    return FrmGetDocWndInfo(GetParent(pView->GetSafeHwnd()));
}

DOCSTATE* FrmEngineDocOfDocument(CDocument* pDoc)
{
    const DOCWNDINFO* p = FrmDocWndInfoOfDocument(pDoc);
    return p != nullptr && p->view != nullptr ? p->view->hDoc : nullptr;
}

HWND FrmOpenDocumentFrame(VIEWSTATE* pView)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return nullptr;
    FRMFRAMEPARAMS params{};
    params.hInstance = AfxGetInstanceHandle();
    params.x = params.y = params.cx = params.cy = CW_USEDEFAULT;
    params.dwStyle = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!g_frmFrames.fOpenHidden)
        params.dwStyle |= WS_VISIBLE;
    const HWND hClient = g_hWndMDIClient != nullptr && IsWindow(g_hWndMDIClient) ? g_hWndMDIClient : nullptr;
    // Maximised like the frame the user works in: the current document window, or, while a new
    // document's window is made (its maker has no current window then), the client's active
    // frame. Only without any frame is the new one maximised unless a saved place is waiting.
    HWND hCurrent = FrmCurDocWnd();
    if (hCurrent == nullptr && hClient != nullptr)
        hCurrent = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0));
    if (!g_frmFrames.fRunningInPlace &&
        (hCurrent != nullptr && IsWindow(hCurrent) ? IsZoomed(hCurrent) != FALSE : g_fAppNextDocPlacement == FALSE))
        params.dwStyle |= WS_MAXIMIZE;
    // The client shows nothing of the frame's making; it is redrawn once at the end.
    if (hClient != nullptr)
        SendMessageA(hClient, WM_SETREDRAW, FALSE, 0);
    s_pLastMade = nullptr;
    FrmSetNextFrameParams(&params, pView);
    CFrmAppFileNew::Run(pApp);
    DOCWNDINFO* pInfo = s_pLastMade;
    s_pLastMade = nullptr;
    HWND hPane = nullptr;
    if (pInfo != nullptr && pInfo->view == pView && IsWindow(pInfo->frameWnd)) {
        hPane = pInfo->paneWnd;
        // A frame without its document pane is no document window: it goes, and its record with it.
        if (hPane == nullptr || !IsWindow(hPane)) {
            DestroyWindow(pInfo->frameWnd);
            hPane = nullptr;
        }
    }
    FrmClearNextFrameParams();
    if (hPane != nullptr) {
        FrmSetCurDocWndInfo(pInfo);
        // A window reopened from the workspace takes the place it was saved in, its minimised
        // position too.
        if (g_fAppNextDocPlacement) {
            WINDOWPLACEMENT wp = g_appNextDocPlacement;
            wp.length = sizeof wp;
            wp.flags |= WPF_SETMINPOSITION;
            (void)SetWindowPlacement(pInfo->frameWnd, &wp);
        }
        // The new frame's system menu offers the document commands with their shortcuts.
        (void)BarTieDocSystemMenu(g_hQmidAppMenu, pInfo->frameWnd);
        InvalidateRect(hPane, nullptr, /*bErase=*/FALSE);
    }
    if (hClient != nullptr) {
        SendMessageA(hClient, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(hClient, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    return hPane;
}
