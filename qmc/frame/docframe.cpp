// docframe.cpp: the document frame's creation and closing.
#include "frame/featbar/tablebar.h"
#include "frame/featbar/featbar.h"
#include "frame/featbar/subdocstate.h"
#include "frame/docframe.h"
#include "cmdnumbers.h"
#include "frame/closecmd.h"
#include "frame/closedoc.h"

#include "bars/barseams.h"
#include "bars/docbuttons.h"
#include "core/senders.h"
#include "core/endedits.h"
#include "core/wndhelpers.h"
#include "core/settingreaders.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/dockseams.h"
#include "frame/doclayout.h"
#include "frame/docwndrecord.h"
#include "frame/framehandlers.h"
#include "frame/paneseams.h"
#include "frame/zoomseams.h"
#include "core/app.h"
#include "core/startup.h"
#include "core/startdocs.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/lastresult.h"
#include "dialogs/21/dlgseams.h"
#include "display/wndservices.h"
#include "frame/viewseams.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/closeseams.h"
#include "files/filelog.h"
#include "files/templatestores.h"
#include "frame/docwndinfo.h"
#include "frame/mainservices.h"
#include "frame/seams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include "bars/barrefresh.h"
#include "boxes/draw/boxdraw.h"
#include "boxes/select/selection.h"
#include "commands/subdocstate.h"
#include "commands/wintitle.h"
#include "core/errreport.h"
#include "frame/frmseams.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "core/charrecipient.h"
#include "display/driver/drawsetup.h"
#include "files/fileservices.h"
#include "frame/childwnds.h"
#include "frame/docwndseams.h"
#include "frame/enumerators.h"
#include "frame/inplaceframe.h"
#include "objects/macseams.h"
#include "objects/partseams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/mmsystem.h"
#include "platform/afx/winapp.h"
#include "platform/afx/doctempl.h"
#include "platform/maker/wio/wio.h"
#include "merge/seams.h"
#include "docwnd/seams.h"
#include "core/shutdown.h"
#include "core/hidebars.h"
#include "core/appstate.h"
#include "core/appseams.h"
#include "commands/seams.h"

#include "docwnd/docclientwnd.h"
#include "docwnd/facingpages.h"
#include "display/viewcaret.h"
#include "frame/docgroupwnd.h"
#include "core/mainloop.h"
#include "frame/help.h"
#include "frame/shapenotify.h"
#include "reference/reviewseams.h"

#include <algorithm>
#include <new>
#include <vector>
#include <optional>
#include <string>

IMPLEMENT_DYNCREATE(CDocFrame, CMDIChildWnd)

FRMFRAMESTATE g_frmFrames{};

namespace {
// The framework's automatic title bits: the program sets a document frame's title itself.
constexpr DWORD kFrmAutoTitleBits = FWS_ADDTOTITLE | FWS_PREFIXTITLE;

// The document frames' window class.
constexpr char kFrmDocFrameClass[] = "QMDocFrame";
constexpr UINT kFrmDocFrameIcon = 29954;

// The error report's built-in messages for the attachments a frame cannot make.
constexpr int kFrmFatalNoContainer = 3;
constexpr int kFrmFatalNoListEntry = 4;

// The command a sound clip's player window takes to stop.
constexpr WORD kFrmSoundPlayerStop = 105;

// The embedded part's update timer: its identifier is the part number plus this base.
constexpr UINT kFrmPartTimerBase = 257;
constexpr UINT kFrmPartTimerMs = 3000;

// What the feature-bar controls refresh after a switch of documents.
constexpr int kFrmBarControlsOnSwitch = 14;

// The node of the program's document-window list: one per document, shared by its windows.
struct FRMDOCLISTNODE {
    DWORD dwEntry;              // the binding's docListEntry
    HWND hFrame;
    WORD wWord;
};
std::vector<FRMDOCLISTNODE> s_docList;   // newest first

void FrmRemoveDocListEntry(DWORD dwEntry)
{
    std::erase_if(s_docList, [dwEntry](const FRMDOCLISTNODE& n) { return n.dwEntry == dwEntry; });
}

// The windows the frame enters in the application's child-window table.
void AddChildWndEntry(HWND hWnd)
{
    if (hWnd == nullptr)
        return;
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        if (g_appChildWnds.aEntries[i].hWnd == hWnd)
            return;
    }
    // Entry 1 is the main window's; the frames take the free entries after it.
    for (int i = kAppChildMainIndex + 1; i < kAppChildWnds; ++i) {
        APPCHILDWND& e = g_appChildWnds.aEntries[i];
        if (e.hWnd != nullptr)
            continue;
        e = APPCHILDWND{hWnd, nullptr, FALSE};
        if (g_appChildWnds.cEntries <= i)
            g_appChildWnds.cEntries = i + 1;
        return;
    }
}

void RemoveChildWndEntries(HWND hFrame)
{
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        APPCHILDWND& e = g_appChildWnds.aEntries[i];
        if (i == kAppChildMainIndex || e.hWnd == nullptr)
            continue;
        if (e.hWnd == hFrame || !IsWindow(e.hWnd) || IsChild(hFrame, e.hWnd))
            e = APPCHILDWND{};
    }
    while (g_appChildWnds.cEntries > 0 && g_appChildWnds.aEntries[g_appChildWnds.cEntries - 1].hWnd == nullptr &&
           g_appChildWnds.cEntries - 1 != kAppChildMainIndex)
        --g_appChildWnds.cEntries;
}

// Stops the sound clip of the window left: a clip with a player window tells the player to stop;
// a paused clip without one is forgotten. Either way the record says stopped.
void StopSoundClip(DOCWNDINFO& info)
{
    DOCWNDSOUND* pSound = info.sound;
    if (pSound == nullptr || pSound->wState == kDocWndSoundStopped)
        return;
    const HWND hPlayer = reinterpret_cast<HWND>(static_cast<UINT_PTR>(pSound->dwPlayer));
    if (hPlayer != nullptr && IsWindow(hPlayer)) {
        SendMessageA(hPlayer, WM_COMMAND, kFrmSoundPlayerStop, 0);
        pSound->dwPlayer = 0;
    } else if (pSound->wState == kDocWndSoundPaused) {
        pSound->strFile.Empty();
        pSound->strAlias.Empty();
        pSound->dwDevice = 0;
        pSound->dwPosition = 0;
    }
    pSound->wState = kDocWndSoundStopped;
}

// Whether the window is divided into panes (its record holds a split-pane record).
bool FrameHasPanes(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr && pInfo->facingPages != nullptr;
}

// Whether the application state lets the activation follow-up run.
bool FollowUpAllowed(const CDocFrame& frame)
{
    return frame.m_fActivationRunning == 0 && !AppBusyFlag();
}

}  // namespace

CCurrentDocSwitch::CCurrentDocSwitch(HWND hWnd) : m_hPrev(FrmCurDocWnd())
{
    if (hWnd != m_hPrev)
        (void)EngActivateDocWindow(hWnd, TRUE);
}

CCurrentDocSwitch::~CCurrentDocSwitch()
{
    if (m_hPrev != nullptr && IsWindow(m_hPrev) && m_hPrev != FrmCurDocWnd())
        (void)EngActivateDocWindow(m_hPrev, FALSE);
}

void FrmCountFrameCreation(int nFlag)
{
    if (nFlag == 0) {
        ++g_frmFrames.cCreating;
        return;
    }
    if (g_frmFrames.cCreating > 0)
        --g_frmFrames.cCreating;
}

int FrmFrameCreationCount() { return g_frmFrames.cCreating; }

HWND FrmFocusDocPane() { return g_frmFrames.hFocusPane != nullptr && IsWindow(g_frmFrames.hFocusPane) ? g_frmFrames.hFocusPane : nullptr; }

HWND FrmRestoreDocFocus(HWND hPane, HWND hExtra)
{
    if (hPane == nullptr || !IsWindow(hPane))
        return nullptr;
    // pane -> group view -> frame
    const HWND hGroup = GetParent(hPane);
    const HWND hFrame = hGroup != nullptr ? GetParent(hGroup) : nullptr;
    DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    // The frame's docking list says whether one of its tools holds the keyboard; a frame without
    // one has its tools docked in the main window's list.
    const DftList* pTools = hFrame != nullptr ? EngGetDftList(hFrame, FALSE) : nullptr;
    if (pTools == nullptr)
        pTools = EngGetDftList(EngGetMainWnd(), FALSE);
    const bool fToolHasFocus = pTools != nullptr && pTools->m_fFocusInTool;
    const HWND hFocus = GetFocus();
    // A minimised frame holds the keyboard itself: its pane is not shown.
    if (hFocus != nullptr && !fToolHasFocus && hExtra == nullptr)
        return SetFocus(hFrame != nullptr && IsIconic(hFrame) ? hFrame : hPane);
    // A docking tool keeps the keyboard; the pane still receives what is typed.
    g_frmFrames.hFocusPane = hPane;
    // The caret goes back where the view keeps it (only the current view has a caret).
    if (pInfo != nullptr && pInfo->view != nullptr && pInfo == FrmCurDocWndInfo()) {
        const VIEWSTATE* pView = pInfo->view;
        VwPlaceCaret(pView->lCaretX, pView->lCaretY, static_cast<LONG>(pView->dwCaretPlacement & 0xFFFF));
    }
    // The pane's own document decides, not the current window's: a frame asked to close while
    // another is current gets its keyboard back here too.
    if (!FrmIsSpecialDocument(pInfo))
        QMCharSetRecipient(hPane, RegisterWindowMessageA(kDspCharMessageName));
    g_frmFrames.wLastChar = 0xFFFF;
    return hFocus;
}

void FrmRestoreDocFocus()
{
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
        (void)FrmRestoreDocFocus(pInfo->paneWnd, nullptr);
}

void FrmActivatePaneWindow(VIEWSTATE* pView)
{
    DOCWNDINFO* pInfo = FrmDocWndInfoOfView(pView);
    if (pInfo == nullptr || pInfo->frameWnd == nullptr || !IsWindow(pInfo->frameWnd))
        return;
    if (pInfo->frameWnd != FrmCurDocWnd() && g_hWndMDIClient != nullptr)
        SendMessageA(g_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pInfo->frameWnd), 0);
    (void)FrmRestoreDocFocus(pInfo->paneWnd, g_frmFrames.hPendingFocus);
}

void FrmNotifyInPlaceFocus(int /*nFlag*/)
{
    // No in-place object model runs on this platform: there is no window interface to tell.
}

void FrmOnNcActivate(HWND hFrame, BOOL bActive)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr)
        return;
    if (CWnd* pView = pInfo->groupView != nullptr ? CWnd::FromHandlePermanent(pInfo->groupView) : nullptr) {
        if (auto* pGroup = DYNAMIC_DOWNCAST(CDocGroupWnd, pView); pGroup != nullptr) {
            if (pGroup->m_panes.fSplit && pGroup->m_panes.hPane2 != nullptr)
                InvalidateRect(pGroup->m_panes.hPane2, nullptr, /*bErase=*/TRUE);
        }
    }
    // The window that asked for activation messages (the image editor's) hears of it with this
    // frame's document current for the call.
    const HWND hAsked = pInfo->figurePalette;
    if (pInfo->graphicsEdit != nullptr && hAsked != nullptr && IsWindow(hAsked)) {
        CCurrentDocSwitch current(hFrame);
        SendMessageA(hAsked, WM_ACTIVATE, bActive ? WA_ACTIVE : WA_INACTIVE, 0);
    }
}

LRESULT FrmActivateEmbeddedPart(HWND /*hPrevious*/, HWND hFrame, BOOL /*bActivate*/, BOOL /*bKeepCurrent*/)
{
    // Only a frame whose document has an embedded part object takes part; the object layer makes
    // none on this platform, so no frame has one.
    if (FrmWindowPart(hFrame) == nullptr)
        return 0;
    return 0;
}

void FrmRestartPartTimer(OBJPART* pPart)
{
    if (pPart == nullptr || pPart->hWndDoc == nullptr)
        return;
    SetTimer(pPart->hWndDoc, kFrmPartTimerBase + pPart->wPartNumber, kFrmPartTimerMs, nullptr);
    pPart->fTimerRunning = TRUE;
}

void FrmUpdateEmbeddedPart(OBJPART* pPart, BOOL bTimer, UINT_PTR nTimerId)
{
    if (pPart == nullptr)
        return;
    if (bTimer && nTimerId != kFrmPartTimerBase + pPart->wPartNumber)
        return;
    if (CmdPartUpdateMustWait())
        return;
    const BOOL fWasUpdating = g_frmFrames.fPartUpdating;
    g_frmFrames.fPartUpdating = TRUE;
    if (bTimer && pPart->fRestartTimer) {
        FrmRestartPartTimer(pPart);
        pPart->fRestartTimer = FALSE;
        g_frmFrames.fPartUpdating = fWasUpdating;
        return;
    }
    // The container updates its items and the part's site hears of the view changes.
    ObjPartUpdateItems(pPart);
    // The window's top part stops its timer, then brings its changed children up to date.
    if (pPart->fTopPart) {
        if (pPart->fTimerRunning && pPart->hWndDoc != nullptr) {
            KillTimer(pPart->hWndDoc, kFrmPartTimerBase + pPart->wPartNumber);
            pPart->fTimerRunning = FALSE;
        }
        for (OBJPART* pChild : pPart->children) {
            if (pChild == nullptr || !pChild->fChanged)
                continue;
            FrmUpdateEmbeddedPart(pChild, FALSE, 0);
            pChild->fChanged = FALSE;
        }
    }
    g_frmFrames.fPartUpdating = fWasUpdating;
}

int FrmCreatePartContainer(HWND hFrame)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return 0;
    if (FrmGetDocWndExtra(pInfo) != nullptr)
        return 1;
    if (g_frmFrames.fFailContainer) {
        AppErrorSetFatal(kFrmFatalNoContainer);
        return 0;
    }
    auto* pContainer = new (std::nothrow) OBJCONTAINER{};
    if (pContainer == nullptr) {
        AppErrorSetFatal(kFrmFatalNoContainer);
        return 0;
    }
    pInfo->binding->inPlaceContainer = pContainer;
    return 1;
}

int FrmAddDocListEntry(HWND hFrame)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return 0;
    if (pInfo->binding->docListEntry != 0)
        return 1;
    if (g_frmFrames.fFailListEntry) {
        AppErrorSetFatal(kFrmFatalNoListEntry);
        return 0;
    }
    try {
        const DWORD dwEntry = ++g_frmFrames.dwNextListEntry;
        s_docList.insert(s_docList.begin(), FRMDOCLISTNODE{dwEntry, hFrame, 0});
        pInfo->binding->docListEntry = dwEntry;
    } catch (const std::bad_alloc&) {
        AppErrorSetFatal(kFrmFatalNoListEntry);
        return 0;
    }
    return 1;
}

BEGIN_MESSAGE_MAP(CDocFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_MDIACTIVATE()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_MESSAGE(kFrmMsgActivateDeferred, OnActivateDeferred)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMsg)
    ON_WM_NCPAINT()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_MESSAGE(kFrmMsgDockingList, OnQueryWndInfo)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(kFrmMsgDockingListStore, OnStoreDockingList)
    ON_WM_GETMINMAXINFO()
    ON_WM_INITMENUPOPUP()
    ON_WM_KEYDOWN()
    ON_WM_MENUSELECT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChangedMsg)
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPaletteMsg)
    ON_WM_SYSCOMMAND()
    ON_WM_SYSKEYDOWN()
    ON_MESSAGE(WM_NCRBUTTONUP, OnNcRButtonUpMsg)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoopMsg)
    ON_MESSAGE(WM_HELP, OnHelpMsg)
    ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
    ON_MESSAGE(kFrmMsgActivationFollowUp, OnActivationFollowUp)
    ON_MESSAGE(kFrmMsgMouseIgnoreOff, OnMouseIgnoreOff)
    ON_MESSAGE(kFrmMsgMakeCurrent, OnMakeCurrent)
END_MESSAGE_MAP()

void CDocFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    const HWND hActivate = pActivateWnd != nullptr ? pActivateWnd->GetSafeHwnd() : nullptr;
    const HWND hDeactivate = pDeactivateWnd != nullptr ? pDeactivateWnd->GetSafeHwnd() : nullptr;
    if (!bActivate && hActivate != nullptr) {
        // The window left loses its "unmodified" title text if its document changed since the
        // title was drawn: the idle round that drops it follows the current window, which is the
        // other one from now on (a document typed into and left at once kept the text).
        if (const DOCWNDINFO* pLeft = FrmGetDocWndInfo(m_hWnd); pLeft != nullptr && pLeft->view != nullptr &&
                                                                 pLeft->view->hDoc != nullptr) {
            const DOCSTATE* hDoc = pLeft->view->hDoc;
            const BYTE bModified = hDoc == g_eng.hDocCurrent ? g_eng.doc.bModified : hDoc->bModified;
            if ((bModified & kEdtDocChangedBits) != 0)
                EdtTitleRemoveFrom(pLeft, kEdtTitleMainText, TRUE);
        }
        // Another window takes over: activations still waiting run first, so that none is
        // applied after this one.
        FrmDispatchPendingMessages(kFrmMsgActivateDeferred);
        (void)FrmActivateEmbeddedPart(nullptr, m_hWnd, FALSE, TRUE);
        BarRefreshCommandStates();
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        return;
    }
    ActivateDeferred(bActivate, hActivate, hDeactivate, FALSE);
}

LRESULT CDocFrame::OnActivateDeferred(WPARAM wParam, LPARAM lParam)
{
    const HWND hDeactivate = reinterpret_cast<HWND>(wParam);
    const HWND hActivate = reinterpret_cast<HWND>(lParam);
    ActivateDeferred(hActivate == m_hWnd, hActivate, hDeactivate, TRUE);
    return 0;
}

void CDocFrame::ActivateDeferred(BOOL bActivate, HWND hActivate, HWND hDeactivate, BOOL fDeferred)
{
    CWnd* pActivate = hActivate != nullptr ? CWnd::FromHandle(hActivate) : nullptr;
    CWnd* pDeactivate = hDeactivate != nullptr ? CWnd::FromHandle(hDeactivate) : nullptr;
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    if (pInfo == nullptr) {
        if (!fDeferred)
            CMDIChildWnd::OnMDIActivate(bActivate, pActivate, pDeactivate);
        return;
    }
    if (!bActivate && hActivate != nullptr) {
        CMDIChildWnd::OnMDIActivate(FALSE, pActivate, pDeactivate);
        return;
    }
    if (!fDeferred)
        CMDIChildWnd::OnMDIActivate(bActivate, pActivate, pDeactivate);

    // The window left.
    DOCWNDINFO* pLeft = hDeactivate != nullptr && IsWindow(hDeactivate) ? FrmGetDocWndInfo(hDeactivate) : nullptr;
    if (pLeft == pInfo)
        pLeft = nullptr;
    bool fRulerFollows = false;
    if (pLeft != nullptr) {
        StopSoundClip(*pLeft);
        {
            // A deferred activation runs after the switch: the window left is made current for
            // its own clean-up and the window current before comes back after it.
            std::optional<CCurrentDocSwitch> current;
            if (fDeferred)
                current.emplace(hDeactivate);
            BarRefreshCommandStates();
            // FIXME: flag 0x04 of the engine settings block's byte 79 is cleared once the engine
            // keeps that block.
            BoxReleaseCaches();
        }
        if (pLeft->rulerShown != 0) {
            FrmSetDocWndFlag(pLeft, 0);
            fRulerFollows = true;
        }
        FrmShowScrollBars(hDeactivate, FALSE);
    }

    if (bActivate) {
        // SwitchDoc is built for a macro being recorded; it is never sent.
        CQMToken token(kCmdSwitchDoc);
        token.SetParamEnum(0, pInfo->documentNumber);
        if (pInfo->documentNumber != 0)
            MacRecordToken(&token);
        // A box edit open in the document left ends there, or follows into a box's own text.
        BoxFollowWindowSwitch(pInfo->view != nullptr ? pInfo->view->hDoc : nullptr);
        (void)EngActivateDocWindow(m_hWnd, TRUE);
        // The application bar's button of this window becomes the current one.
        BarStripSelectWindow(BarDocButtons(), m_hWnd);
        pInfo = FrmGetDocWndInfo(m_hWnd);
        if (pInfo == nullptr)
            return;
        // The window's own sub-document state comes back with it, its bar kept in step.
        FrmSyncSubdocState(m_hWnd);
        FrmInheritFeatureBar();
        if (!FrameHasPanes(FrmGetDocWndInfo(m_hWnd)))
            FrmShowScrollBars(m_hWnd, TRUE);
        // The docking tools of the window left follow the user: those that follow a window of
        // the same document when both show one document, else those that follow any window; both
        // windows are laid out again when one moved, else the focus goes back to the pane.
        bool fToolsMoved = false;
        if (pLeft != nullptr) {
            if (DftList* pList = EngGetDftList(hDeactivate, FALSE); pList != nullptr) {
                const bool fSameDoc = pLeft->binding != nullptr && pLeft->binding == pInfo->binding;
                fToolsMoved = pList->HandOverTools(m_hWnd, fSameDoc ? kDftFollowSameDoc : kDftFollowOtherDoc) != FALSE;
            }
        }
        if (fToolsMoved) {
            (void)FrmLayoutDocWindow(hDeactivate);
            (void)FrmLayoutDocWindow(m_hWnd);
        } else {
            (void)FrmRestoreDocFocus(pInfo->paneWnd, g_frmFrames.hPendingFocus);
        }
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        if (pInfo->paneWnd != nullptr && IsWindow(pInfo->paneWnd)) {
            ::ShowWindow(pInfo->paneWnd, SW_SHOWNA);
            ::InvalidateRect(pInfo->paneWnd, nullptr, /*bErase=*/FALSE);
        }
        (void)AppSyncModelessDialog();
        FrmUpdateBarControls(kFrmBarControlsOnSwitch);
        // The follow-up names the window left (the macro server keeps no window on this platform,
        // so no follow-up names 0 for it).
        if (FollowUpAllowed(*this)) {
            const WPARAM wParam = reinterpret_cast<WPARAM>(m_hWnd);
            const LPARAM lParam = reinterpret_cast<LPARAM>(hDeactivate);
            if (fDeferred)
                SendMessageA(m_hWnd, kFrmMsgActivationFollowUp, wParam, lParam);
            else
                PostMessageA(m_hWnd, kFrmMsgActivationFollowUp, wParam, lParam);
        }
        if (fRulerFollows)
            FrmSetDocWndFlag(pInfo, 1);
    }
    (void)FrmActivateEmbeddedPart(nullptr, m_hWnd, bActivate, TRUE);
}

LRESULT CDocFrame::OnQueryWndInfo(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    return pInfo != nullptr ? reinterpret_cast<LRESULT>(pInfo->dockingList) : 0;
}

LRESULT CDocFrame::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    FrmDocFrameOnSetText(m_hWnd);
    return Default();
}

LRESULT CDocFrame::OnStoreDockingList(WPARAM /*wParam*/, LPARAM lParam)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    if (pInfo == nullptr)
        return 0;
    pInfo->dockingList = reinterpret_cast<DftList*>(lParam);
    return 1;
}

BOOL CDocFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Registered for every frame: a second registration fails harmlessly.
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(kFrmDocFrameIcon));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kFrmDocFrameClass;
    (void)RegisterClassA(&wc);
    cs.lpszClass = kFrmDocFrameClass;
    if (const FRMFRAMEPARAMS* pParams = FrmNextFrameParams(); pParams != nullptr) {
        // CW_USEDEFAULT (0x80000000) leaves the place or size to the client.
        cs.x = pParams->x;
        cs.y = pParams->y;
        cs.cx = pParams->cx;
        cs.cy = pParams->cy;
        cs.style |= static_cast<LONG>(pParams->dwStyle);
    }
    cs.style &= ~static_cast<LONG>(kFrmAutoTitleBits);
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kFrmDocFrameClass;
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
}

int CDocFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (!FrmCreateDocWndInfo(m_hWnd, FrmNextFrameView()))
        return -1;
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    if (pInfo != nullptr && !g_frmFrames.fRunningInPlace)
        pInfo->rulerShown = g_appEnvSettings.fRulerOnNew != 0 ? 1 : 0;
    // Anything that fails from here takes back what was made before it.
    if (CMDIChildWnd::OnCreate(lpcs) == -1 || !FrmCreatePartContainer(m_hWnd) || !FrmAddDocListEntry(m_hWnd)) {
        ReleaseWindowRecords();
        return -1;
    }
    AddChildWndEntry(m_hWnd);
    (void)BarDocButtonAdd(m_hWnd);
    // A shape edited in place in this window tells the frames when its edit is over.
    FrmRegisterShapeNotifyClient();
    if (pInfo != nullptr) {
        AddChildWndEntry(pInfo->groupView);
        AddChildWndEntry(pInfo->paneWnd);
    }
    return 0;
}

void CDocFrame::ReleaseWindowRecords()
{
    DOCWNDINFO* pInfo = m_pWndInfo;
    if (pInfo != nullptr && pInfo->ownsBinding && pInfo->binding != nullptr) {
        // The document's container and list entry go with the window that made its binding.
        delete FrmGetDocWndExtra(pInfo);
        pInfo->binding->inPlaceContainer = nullptr;
        FrmRemoveDocListEntry(pInfo->binding->docListEntry);
        pInfo->binding->docListEntry = 0;
    }
    FrmReleaseDocWndInfo(m_hWnd);
    m_pWndInfo = nullptr;
}

void CDocFrame::OnDestroy()
{
    const HWND hFrame = m_hWnd;
    BarDocButtonRemoveWindow(hFrame);
    // The window's docked tools go with it, while their windows still exist.
    FrmFreeDftList(hFrame);
    RemoveChildWndEntries(hFrame);
    CMDIChildWnd::OnDestroy();
    if (FrmCurDocWnd() != hFrame)
        return;
    // The current document passes to the window the MDI client activates next.
    CMDIChildWnd* pNext = nullptr;
    if (auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd()); pMain != nullptr)
        pNext = pMain->MDIGetActive();
    if (pNext != nullptr && pNext->GetSafeHwnd() != hFrame)
        (void)EngActivateDocWindow(pNext->GetSafeHwnd(), TRUE);
    if (FrmCurDocWnd() == hFrame)
        FrmSetCurDocWndInfo(nullptr);
}

void CDocFrame::OnNcDestroy()
{
    FrmFreeWndExtra(m_hWnd);
    ReleaseWindowRecords();
    CMDIChildWnd::OnNcDestroy();
}

void CDocFrame::OnTimer(UINT_PTR nIDEvent)
{
    FilUpdateEmbeddedPart(m_hWnd, TRUE, static_cast<UINT>(nIDEvent));
}

void CDocFrame::OnEnable(BOOL bEnable)
{
    CMDIChildWnd::OnEnable(bEnable);
    BarDocButtonsSetEnabledByWindow(m_hWnd, bEnable);
}

void CDocFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    const HWND hFocus = ::GetFocus();
    if (nType == SIZE_MINIMIZED) {
        // The hidden pane would otherwise go on taking what is typed into a document not shown.
        if (hFocus != nullptr && hFocus != m_hWnd && ::IsChild(m_hWnd, hFocus))
            ::SetFocus(m_hWnd);
    } else if (hFocus == m_hWnd) {
        OnSetFocus(nullptr);
    }
}

void CDocFrame::OnSetFocus(CWnd* /*pOldWnd*/)
{
    if (::IsIconic(m_hWnd))
        return;
    if (g_hFrmDocHostDlg != nullptr && ::IsWindowVisible(g_hFrmDocHostDlg)) {
        if (const HWND hControl = ::GetDlgItem(g_hFrmDocHostDlg, kVwStylesClientId); hControl != nullptr) {
            ::SetFocus(hControl);
            return;
        }
    }
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    if (pInfo != nullptr && pInfo->paneWnd != nullptr && IsWindow(pInfo->paneWnd))
        ::SetFocus(pInfo->paneWnd);
}

LRESULT CDocFrame::OnNcActivateMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    m_fCaptionActive = wParam != 0 ? TRUE : FALSE;
    FrmOnNcActivate(m_hWnd, m_fCaptionActive);
    return Default();
}

void CDocFrame::RecalcLayout(BOOL bNotify)
{
    CMDIChildWnd::RecalcLayout(bNotify);
    if (AppBusyFlag() && !g_frmFrames.fRunningInPlace)
        return;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    auto* pGroup = pInfo != nullptr && pInfo->groupView != nullptr
                       ? DYNAMIC_DOWNCAST(CDocGroupWnd, CWnd::FromHandlePermanent(pInfo->groupView))
                       : nullptr;
    if (FrameHasPanes(FrmGetDocWndInfo(m_hWnd)) && pGroup != nullptr)
        FrmLayoutGroupPanes(&pGroup->m_panes);
    else
        (void)FrmLayoutDocWindow(m_hWnd);
}

LRESULT CDocFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The in-place model's part-activation message; no other of its messages exists here.
    static const UINT s_uPartActivation = RegisterWindowMessageA(kFrmPartActivationMessage);
    if (message == s_uPartActivation) {
        if (!g_frmFrames.fShuttingDown)
            (void)FrmActivateEmbeddedPart(nullptr, m_hWnd, static_cast<BOOL>(wParam), static_cast<BOOL>(lParam));
        return 0;
    }
    // The companion components' link message.
    if (const UINT uLink = WutlLinkHelpMessage(); uLink != 0 && message == uLink)
        return OnLinkRequest(wParam, lParam);
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

// The client is the group view from the creation context; the group view makes the panes and
// the frame's bars as it is created.
BOOL CDocFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

BOOL CDocFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        // The first frame of the run is maximised even when its making failed (which only
        // spends the flag).
        FrmMaximizeChild(m_hWnd);
        return FALSE;
    }
    // With the menu library's menu loaded, its Window pop-up lists the new frame.
    if (QMIDMENU* hMenu = g_hQmidAppMenu)
        AppUpdateWindowMenu(hMenu);
    m_nPending = 0;
    FrmMaximizeChild(m_hWnd);
    return TRUE;
}

// ---- Closing a document window (frame/closedoc.h): the save-changes question, the decision of
// CDocFrame::QueryClose, and the two ways a close arrives (WM_CLOSE of the frame alone, and
// WM_QUERYENDSESSION from the walk over every frame at exit). ----
FRMCLOSESTATE g_frmClose{};

namespace {

// Close flags that ask for a decision: the document's modified bits.
constexpr UINT kFrmCloseModifiedBits = 0x03;

// The file activity log's actions.
constexpr char kFrmLogClose[] = "File close";
constexpr char kFrmLogCloseDiscard[] = "File close (discard)";

void SendEvent(WORD wNumber)
{
    CQMToken token(wNumber);
    (void)token.Send();
}

// The engine is inside a sub-document when the current document has a parent.
bool EngineInSubDocument()
{
    return g_eng.hDocCurrent != nullptr && g_eng.pDocCur != nullptr && g_eng.pDocCur->hParent != nullptr;
}

// The name the question shows for a window.
std::string NameForQuestion(const DOCWNDINFO& info)
{
    if (!info.fileName.IsEmpty())
        return static_cast<LPCSTR>(info.fileName);
    // FIXME: a macro window with a data-store entry shows the entry's name, once macro windows
    // keep one.
    std::string strName = info.documentKind == kDocKindTemplate
                              ? std::string(kFrmUntitledTemplate)
                              : WresLoadText(kWresModuleLanguage, kFrmStrUntitledDoc);
    return strName + std::to_string(info.documentNumber);
}

// The slot the timed backup names the window's file by: the document's engine number plus one,
// as the backup run numbers it. -1 (no slot: nothing is deleted) without a document; never 0,
// which would take every document's backup.
int BackupSlotOf(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->view == nullptr || pInfo->view->hDoc == nullptr)
        return -1;
    return static_cast<int>(pInfo->view->hDoc->bDocNumber) + 1;
}

void LogClose(const DOCWNDINFO* pInfo, int nResult)
{
    if (!g_fAppActivityLog)
        return;
    const LPCSTR pszName = pInfo != nullptr ? static_cast<LPCSTR>(pInfo->fileName) : "";
    FilWriteLog(nResult == kFrmAnswerDiscard ? kFrmLogCloseDiscard : kFrmLogClose, pszName, FALSE);
}

void FireAfterClose()
{
    if (CQMApp* pApp = AppGetApp())
        pApp->FireAfterClose();
}


}  // namespace

int FrmAskSaveChanges(HWND hPane)
{
    if (EngineInSubDocument())
        return kFrmAnswerDiscard;
    const WORD wPreset = g_frmClose.wPresetAnswer;
    g_frmClose.wPresetAnswer = 0;
    if (wPreset == 1)
        return kFrmAnswerDiscard;
    if (wPreset == 2)
        return kFrmAnswerSave;

    const DOCWNDINFO* pInfo = hPane != nullptr ? FrmGetDocWndInfo(hPane) : nullptr;
    if (pInfo == nullptr)
        pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && FilEmbeddedPartState(pInfo->frameWnd) != kFilPartNone)
        return kFrmAnswerDiscard;
    const std::string strName = pInfo != nullptr ? NameForQuestion(*pInfo) : std::string();

    std::string strText = WresLoadText(kWresModuleLanguage, kFrmMsgSaveChanges);
    if (const size_t at = strText.find("^0"); at != std::string::npos)
        strText.replace(at, 2, strName);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kIdsDlgMsgBoxCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, strText.c_str(), strCaption.c_str(), kFrmSaveChangesStyle, g_hWndMain);
    switch (DlgMsgBoxShow(&box)) {
    case IDYES:
        return kFrmAnswerSave;
    case IDNO:
        return kFrmAnswerDiscard;
    default:
        return kFrmAnswerCancel;
    }
}

int FrmLastCommandSucceeded()
{
    return g_lTokLastResult == kTokFailed ? 0 : 1;
}

namespace {

// A window that closes ends a running document review (its closing step takes command 34141).
void EndRunningReview()
{
    if (!RefReviewRunning())
        return;
    CQMToken tok(kRefCmdEndReview);
    (void)RefEndReview(&tok);
}

}  // namespace

// FIXME: a macro project's dirty state and save choice and the graphics tools' states join the
// decision once those subsystems keep them.
int CDocFrame::QueryClose(UINT uFlags)
{
    SendEvent(kFrmCmdEventBeforeClose);
    const HWND hFrame = m_hWnd;
    if ((DspDocCloseFlags(hFrame) & kFrmCloseModifiedBits) != 0)
        uFlags |= 0x01;

    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    // A template window's changes are in the template's store (styles, bars, keyboards), which
    // the document's modified bits do not see.
    if (pInfo != nullptr && pInfo->documentKind == kDocKindTemplate && FilEditedTemplateChanged(hFrame))
        uFlags |= 0x01;
    if (pInfo != nullptr && pInfo->dockingList != nullptr) {
        // A docking tool that cannot let its document go keeps the window.
        if (DftApplyStateOf(hFrame, kDftStateLeave) == kDftAnsStop)
            return 0;
    } else {
        (void)FrmLayoutDocWindow(hFrame);
        if (pInfo != nullptr)
            (void)FrmRestoreDocFocus(pInfo->paneWnd, nullptr);
    }

    const bool bNamed = pInfo != nullptr && !pInfo->fileName.IsEmpty();
    const bool bDecide = (uFlags & kFrmCloseModifiedBits) != 0 || (g_frmClose.fSaveOnClose && bNamed) ||
                         (g_frmClose.dwCloseFlags & kFrmCloseAlwaysDecide) != 0;
    if (!bDecide) {
        FilDeleteTimedBackup(BackupSlotOf(pInfo));
        LogClose(pInfo, 1);
        EndRunningReview();
        FireAfterClose();
        return 1;
    }

    int c = kFrmAnswerCancel;
    {
        CCurrentDocSwitch current(hFrame);
        // A sub-document being edited in the window is left before the question.
        if (const DOCWNDINFO* pNow = FrmGetDocWndInfo(hFrame); pNow != nullptr && pNow->subdocKind != 0)
            (void)CmdLeaveSubdocState(hFrame, 1);
        if (FilEmbeddedPartState(hFrame) == kFilPartForContainer) {
            FilUpdateEmbeddedPart(hFrame, FALSE, 0);
            c = kFrmAnswerDiscard;
        } else {
            if (g_frmClose.fSaveOnClose)
                SendEvent(kCmdZadudezevSet);
            if (g_frmClose.fSaveOnClose && bNamed && (g_frmClose.dwSaveFlags & kFrmSaveNoAutoSave) == 0)
                c = kFrmAnswerSave;
            else
                c = FrmAskSaveChanges(pInfo != nullptr ? pInfo->paneWnd : nullptr);
        }
    }
    // The question may have covered any part of the program's windows.
    if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
        RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);

    int nResult = 0;
    if (c == kFrmAnswerDiscard) {
        nResult = kFrmAnswerDiscard;
        SendEvent(kFrmCmdEventAfterClose);
        FilDeleteTimedBackup(BackupSlotOf(pInfo));
    } else if (c == kFrmAnswerSave) {
        // The save is the close's own command: a failure keeps the window, and is reported by
        // the save, but is not the user's last command, which would refuse the next exit.
        const LONG lLastResult = g_lTokLastResult;
        const int nSaved = FilSaveBeforeClose(hFrame);
        g_lTokLastResult = lLastResult;
        if (nSaved) {
            nResult = 2;
            SendEvent(kFrmCmdEventAfterClose);
        }
    }
    if (nResult == 0) {
        // The window stays: the keyboard goes back to its pane, which the question took it from.
        if (const DOCWNDINFO* pKept = FrmGetDocWndInfo(hFrame); pKept != nullptr && IsWindow(pKept->paneWnd))
            ::SetFocus(pKept->paneWnd);
        return 0;
    }
    LogClose(FrmGetDocWndInfo(hFrame), nResult);
    EndRunningReview();
    return nResult;
}

// The window's files are not touched after a yes: a file the user opened is closed with its
// document and never deleted, and a copy the program made is deleted by the file layer when it
// is closed (its record marks it).
BOOL CDocFrame::OnQueryEndSession()
{
    if (!CMDIChildWnd::OnQueryEndSession())
        return FALSE;
    if (g_frmClose.fNoEnd) {
        const std::string strOperation = WresLoadText(kWresModuleLanguage, kFrmStrCannotEndOperation);
        (void)AppErrorSetWithArgs(g_pAppErrorReport, kErrClassInfo, kFrmMsgCannotEnd, MB_ICONINFORMATION,
                                  {AppErrArgText(strOperation.c_str())});
        (void)AppErrorReport(g_pAppErrorReport, TRUE);
        return FALSE;
    }
    if (!FrmLastCommandSucceeded())
        return FALSE;
    return QueryClose(DspDocCloseFlags(m_hWnd)) != 0 ? TRUE : FALSE;
}

BOOL FrmClosePending() { return g_frmFrames.wCloseState != 0 ? TRUE : FALSE; }

namespace {

// Token 241: a document window went (the engine leaves what it kept for the window).
constexpr WORD kFrmCmdWindowGone = 0x00F1;

// The steps before the window's state is released (unless the session ends): a sub-document
// edited in the window is left instead of closing it (while input-state flag 2 is clear); an
// input mode 1 to 6 keeps the window; the save question, asked with the setting that sets a
// bookmark on save turned off. false when the window stays.
bool CloseMayGoOn(CDocFrame& frame)
{
    const HWND hFrame = frame.m_hWnd;
    if (FrmSessionEnding())
        return true;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const bool fNoExit = (AppInputStateFlags() & kAppInputNoExit) != 0;
    if (!fNoExit && pInfo != nullptr && pInfo->subdocKind != 0 && CmdLeaveSubdocState(hFrame, 1) != 0)
        return false;
    const WORD wMode = CmdInputMode();
    if (wMode >= 1 && wMode <= 6) {
        // With flag 2 set the window leaves one level: its sub-document state and the mode.
        pInfo = FrmGetDocWndInfo(hFrame);
        if (fNoExit && pInfo != nullptr && pInfo->subdocKind != 0) {
            (void)CmdLeaveSubdocState(hFrame, 1);
            CmdEndInputMode();
        }
        return false;
    }
    const DWORD fSetOnSave = g_appEnvSettings.fZadudezevOnSave;
    g_appEnvSettings.fZadudezevOnSave = 0;
    const int nAnswer = frame.QueryClose(DspDocCloseFlags(hFrame));
    g_appEnvSettings.fZadudezevOnSave = fSetOnSave;
    return nAnswer != 0;
}

// The open documents (the windows of one document share its binding: it counts once), and how
// many of them are parts embedded in a container.
void CountDocuments(int* pcAll, int* pcEmbedded)
{
    *pcAll = 0;
    *pcEmbedded = 0;
    std::vector<const DOCWNDLINKS*> seen;
    for (const DOCWNDINFO* pInfo : FrmDocWndRecords()) {
        const HWND hFrame = pInfo->frameWnd;
        if (hFrame == nullptr || !IsWindow(hFrame) ||
            DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hFrame)) == nullptr)
            continue;
        if (pInfo->binding != nullptr) {
            if (std::find(seen.begin(), seen.end(), pInfo->binding) != seen.end())
                continue;
            seen.push_back(pInfo->binding);
        }
        ++*pcAll;
        if (FilEmbeddedPartState(hFrame) != kFilPartNone)
            ++*pcEmbedded;
    }
}

// The last ordinary document went: a new blank document opens; when it cannot, the program
// closes.
void OpenBlankAfterLast()
{
    int cAll = 0;
    int cEmbedded = 0;
    CountDocuments(&cAll, &cEmbedded);
    if (cAll != cEmbedded)
        return;
    CmdBeginWaitCursor();
    FrmSetCurDocWndInfo(nullptr);
    if (AppNewStartupDocument() != 0) {
        if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
            SendMessageA(g_hWndMain, WM_CLOSE, 0, 0);
    }
    CmdEndWaitCursor();
}

}  // namespace

// The close of a document window, in order: the merge guard; the window's document current for
// the close; the questions (CloseMayGoOn); print preview ended; the views released and the input
// mode ended; the window's files taken from its record; the image editor's tool window closed;
// the in-place part deactivated and the object container released; the engine state released;
// the document closed (which destroys the window); token 241; the files closed (the file layer
// deletes only a file the program made); a blank document when the last ordinary one went.
void CDocFrame::OnClose()
{
    const HWND hFrame = m_hWnd;
    if (MrgState() != 0)
        return;
    const WORD wCloseStateBefore = g_frmFrames.wCloseState;
    g_frmFrames.wCloseState = 1;
    FrmSetCloseResult(kFrmCloseRefused);
    WFILE* pOpenFile = nullptr;
    WFILE* pKeptFile = nullptr;
    bool fEmbedded = false;
    {
        CCurrentDocSwitch current(hFrame);
        if (!CloseMayGoOn(*this) || !IsWindow(hFrame)) {
            g_frmFrames.wCloseState = wCloseStateBefore;
            return;
        }
        // The open edits end before the window goes; a box whose in-place object refuses to
        // close keeps the window (the refusal is reported).
        if (GfxEndOpenEdits(TRUE) == 0) {
            g_frmFrames.wCloseState = wCloseStateBefore;
            return;
        }
        if (g_appPreview.fOn)
            (void)TokSendIntegers(kCmdPrintPreview, {0});
        DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo != nullptr && pInfo->facingPages != nullptr)
            VwReleaseClosingViews(hFrame);
        if (CmdInputMode() != 0)
            CmdEndInputMode();
        pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo != nullptr) {
            pOpenFile = pInfo->openFile;
            pKeptFile = pInfo->keptFile;
            pInfo->openFile = nullptr;
            pInfo->keptFile = nullptr;
            // A scanner connection open for the program closes with the window.
            FrmCloseScanner();
            // The image editor's tool window goes, and with it the request for activation messages.
            if (pInfo->figurePalette != nullptr && IsWindow(pInfo->figurePalette))
                SendMessageA(pInfo->figurePalette, WM_CLOSE, 0, 0);
            pInfo->figurePalette = nullptr;
        }
        fEmbedded = FilEmbeddedPartState(hFrame) != kFilPartNone;
        // The in-place part and the object container go with the window's engine state.
        FrmReleaseWindowState(hFrame);
        // The engine hears that the window goes while its document is still the current one.
        (void)TokSendIntegers(kFrmCmdWindowGone, {});
        AppRestartIdle();
    }
    // The framework closes the document shown only here, and the window with it; the document
    // current before the close is current again by then, as the engine's release expects.
    if (IsWindow(hFrame))
        CMDIChildWnd::OnClose();
    // From here this object may be gone: only locals are used.
    if (pOpenFile != nullptr)
        (void)wclose(pOpenFile);
    if (pKeptFile != nullptr)
        (void)wclose(pKeptFile);
    FrmSetCloseResult(0);
    if (!fEmbedded && !g_bAppClosing && !IsWindow(hFrame))
        OpenBlankAfterLast();
    g_frmFrames.wCloseState = wCloseStateBefore;
}
