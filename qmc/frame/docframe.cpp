// docframe.cpp: the document frame's creation and closing.
#include "frame/docframe.h"
#include "cmdnumbers.h"
#include "frame/closedoc.h"

#include "bars/barseams.h"
#include "core/wndhelpers.h"
#include "core/settingreaders.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/dockseams.h"
#include "frame/docwndrecord.h"
#include "frame/framehandlers.h"
#include "frame/paneseams.h"
#include "core/app.h"
#include "core/startup.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/lastresult.h"
#include "dialogs/21/dlgseams.h"
#include "display/viewseams.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/closeseams.h"
#include "files/filelog.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>

IMPLEMENT_DYNCREATE(CDocFrame, CMDIChildWnd)

namespace {
// The framework's automatic title bits: the program sets a document frame's title itself.
constexpr DWORD kFrmAutoTitleBits = FWS_ADDTOTITLE | FWS_PREFIXTITLE;
}  // namespace

BEGIN_MESSAGE_MAP(CDocFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    ON_WM_MDIACTIVATE()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_MESSAGE(kFrmMsgDockingList, OnQueryWndInfo)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(kFrmMsgDockingListStore, OnStoreDockingList)
END_MESSAGE_MAP()

// FIXME: the rest of a frame's activation (sound clips, rulers, scroll bars, docking tools, the
// follow-up message) comes with the frame windows.
void CDocFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate)
        (void)EngActivateDocWindow(m_hWnd, TRUE);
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
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    if (const FRMFRAMEPARAMS* pParams = FrmNextFrameParams(); pParams != nullptr) {
        cs.x = pParams->x;
        cs.y = pParams->y;
        cs.cx = pParams->cx;
        cs.cy = pParams->cy;
        cs.style = (cs.style & ~kFrmAutoTitleBits) | pParams->dwStyle;
    }
    return TRUE;
}

int CDocFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (!FrmCreateDocWndInfo(m_hWnd, FrmNextFrameView()))
        return -1;
    if (DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd); pInfo != nullptr)
        pInfo->rulerShown = g_appEnvSettings.fRulerOnNew != 0 ? 1 : 0;
    if (CMDIChildWnd::OnCreate(lpcs) == -1) {
        FrmReleaseDocWndInfo(m_hWnd);
        return -1;
    }
    return 0;
}

void CDocFrame::OnNcDestroy()
{
    FrmReleaseDocWndInfo(m_hWnd);
    CMDIChildWnd::OnNcDestroy();
}

void CDocFrame::RecalcLayout(BOOL bNotify)
{
    CMDIChildWnd::RecalcLayout(bNotify);
}

LRESULT CDocFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

BOOL CDocFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // SEAM: the document windows' work puts the ruler, the feature bars and the panes around
    // the group view here; until then the frame holds the group view alone.
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

BOOL CDocFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // With the menu library's menu loaded, its Window pop-up lists the new frame.
    if (QMIDMENU* hMenu = BarAppMenu())
        AppUpdateWindowMenu(hMenu);
    m_nPending = 0;
    return TRUE;
}

// ---- Closing a document window (frame/closedoc.h): the save-changes question, the decision of
// CDocFrame::QueryClose, and the two ways a close arrives (WM_CLOSE of the frame alone, and
// WM_QUERYENDSESSION from the walk over every frame at exit). ----
FRMCLOSESTATE g_frmClose{};

namespace {

// The application events sent around a close (handled by the event dispatcher).
constexpr WORD kFrmCmdEventBeforeClose = 33577;
constexpr WORD kFrmCmdEventAfterClose = 33578;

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

// Makes hWnd's document current for as long as the object lives, then the window that was
// current before (when it still exists).
class CCurrentDocSwitch {
public:
    explicit CCurrentDocSwitch(HWND hWnd) : m_hPrev(FrmCurDocWnd())
    {
        if (hWnd != m_hPrev)
            (void)EngActivateDocWindow(hWnd, TRUE);
    }
    ~CCurrentDocSwitch()
    {
        if (m_hPrev != nullptr && IsWindow(m_hPrev) && m_hPrev != FrmCurDocWnd())
            (void)EngActivateDocWindow(m_hPrev, FALSE);
    }
    CCurrentDocSwitch(const CCurrentDocSwitch&) = delete;
    CCurrentDocSwitch& operator=(const CCurrentDocSwitch&) = delete;

private:
    HWND m_hPrev;
};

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

// FIXME: a template window also counts as modified when its data store has changes; a macro
// project's dirty state and save choice, a running review and the sub-document and graphics
// tools states join the decision once those subsystems keep them.
int CDocFrame::QueryClose(UINT uFlags)
{
    SendEvent(kFrmCmdEventBeforeClose);
    const HWND hFrame = m_hWnd;
    if ((DspDocCloseFlags(hFrame) & kFrmCloseModifiedBits) != 0)
        uFlags |= 0x01;

    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo != nullptr && pInfo->dockingList != nullptr)
        (void)DftApplyStateOf(hFrame, kDftStateLeave);
    else
        FrmRestoreDocFocus();

    const bool bNamed = pInfo != nullptr && !pInfo->fileName.IsEmpty();
    const bool bDecide = (uFlags & kFrmCloseModifiedBits) != 0 || (g_frmClose.fSaveOnClose && bNamed) ||
                         (g_frmClose.dwCloseFlags & kFrmCloseAlwaysDecide) != 0;
    if (!bDecide) {
        FilDeleteTimedBackup(BackupSlotOf(pInfo));
        LogClose(pInfo, 1);
        FireAfterClose();
        return 1;
    }

    int c = kFrmAnswerCancel;
    {
        CCurrentDocSwitch current(hFrame);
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
    return nResult;
}

// FIXME: while an operation that forbids ending runs, the refusal is reported (message 3794);
// after the yes, a macro window's and a document-management document's files are closed, once
// those files are kept by the window.
BOOL CDocFrame::OnQueryEndSession()
{
    if (!CMDIChildWnd::OnQueryEndSession())
        return FALSE;
    if (!FrmLastCommandSucceeded())
        return FALSE;
    return QueryClose(DspDocCloseFlags(m_hWnd)) != 0 ? TRUE : FALSE;
}

// FIXME: a merge running in the window, a sub-document being edited, print preview and the
// window's open files join the close once those subsystems keep them.
void CDocFrame::OnClose()
{
    const HWND hFrame = m_hWnd;
    {
        CCurrentDocSwitch current(hFrame);
        if (QueryClose(DspDocCloseFlags(hFrame)) == 0)
            return;
    }
    if (!IsWindow(hFrame))
        return;
    // The framework closes the document shown only here, and the window with it.
    CMDIChildWnd::OnClose();
}
