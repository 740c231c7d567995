// filenew.cpp: the new-document command: the limit, the empty document and its window made by
// the internal command 0x00EC, the untitled number and title, the default template, the events,
// the log and the display commands a new document starts with.
#include "files/filenew.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/startup.h"
#include "core/startdocs.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/screen/viewcmds.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "docwnd/startseams.h"
#include "engine/doccreate.h"
#include "engine/docslots.h"
#include "engine/scancontext.h"
#include "engine/engstate.h"
#include "files/docfiles.h"
#include "files/docnumbers.h"
#include "files/filechecks.h"
#include "files/filelog.h"
#include "files/fileopen.h"
#include "files/filesave.h"
#include "files/loadcmds.h"
#include "files/openstate.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "frame/closedoc.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/partseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "sgml/openseams.h"

#include <string>

FILNEWDOC g_filNewDoc{};

namespace {

// The values of the merge-codes display command: hidden, shown, shown as codes.
constexpr LONG kFnMergeCodesHidden = 0;
constexpr LONG kFnMergeCodesShown = 1;
constexpr LONG kFnMergeCodesAsCodes = 2;
// The settings' default views and zoom types.
constexpr WORD kFnViewDraft = 0;
constexpr WORD kFnViewTwoPages = 2;
constexpr WORD kFnZoomPercent = 0;
constexpr WORD kFnZoomMarginWidth = 1;
constexpr WORD kFnZoomPageWidth = 2;
constexpr WORD kFnZoomFullPage = 3;
// The longest title text taken before the number.
constexpr size_t kFnTitleMax = 428;

// Sends a command, marked as the program's own when bInternal.
int FnSend(WORD wNumber, bool bInternal = false)
{
    CQMToken tok(wNumber);
    if (bInternal)
        tok.SetInternal(kTokOriginProgram);
    return tok.Send();
}

// The command's flags, cleared on every way out.
struct CFnFlags {
    CFnFlags()
    {
        g_filNewDoc.fInProgress = TRUE;
        g_eng.fDocCreating = 1;
    }
    ~CFnFlags()
    {
        g_filNewDoc.fInProgress = FALSE;
        g_filNewDoc.fNewWindow = FALSE;
        g_eng.fDocCreating = 0;
    }
    CFnFlags(const CFnFlags&) = delete;
    CFnFlags& operator=(const CFnFlags&) = delete;
};

// The new window and its document go again, as a close without saving would take them: the
// engine document is released first, leaving the window's view to the window, which frees it
// as it closes; the document that was current before is current again.
void FnDiscardNewWindow(DOCWNDINFO* pInfo, HWND hFrame, DOCSTATE* hDocBefore)
{
    DOCSTATE* const hNew = g_eng.hDocCurrent;
    if (hNew != nullptr && hNew != hDocBefore) {
        VIEWSTATE* pView = pInfo->view;
        if (pView != nullptr && pView->hDoc == hNew) {
            EngFreeScanContext(&pView->pScan);
            pView->hDoc = nullptr;
        }
        EngReleaseDocument(hNew);
    }
    FilCloseWindowUnsaved(hFrame);
    if (hDocBefore != nullptr && g_eng.hDocCurrent != hDocBefore)
        (void)DspMakeDocumentCurrent(hDocBefore);
}

// The zoom of a new document's settings: the command and whether it takes the stored percent.
WORD FnZoomCommand(WORD wZoomType)
{
    switch (wZoomType) {
    case kFnZoomPercent: return kCmdDisplayZoom;
    case kFnZoomMarginWidth: return kCmdZoomToMarginWidth;
    case kFnZoomFullPage: return kCmdZoomToFullPage;
    default: return kCmdZoomToPageWidth;
    }
}

// The view and zoom a new document starts with.
void FnApplyViewAndZoom(const DOCWNDINFO* pInfo)
{
    const APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    if (g_filNewDoc.fApplyDefaults) {
        // The two-page view is set up from the page view, so the page view comes first.
        if (d.wDefaultView == kFnViewTwoPages)
            (void)FnSend(kCmdViewPage, /*bInternal=*/true);
        const WORD wZoom = FnZoomCommand(d.wZoomType);
        if (wZoom == kCmdDisplayZoom)
            (void)TokSendIntegers(wZoom, {LONG(d.wZoomPercent)});
        else
            (void)FnSend(wZoom);
        const WORD wView = d.wDefaultView == kFnViewDraft       ? kCmdViewDraft
                           : d.wDefaultView == kFnViewTwoPages ? kCmdViewTwoPage
                                                               : kCmdViewPage;
        (void)FnSend(wView, /*bInternal=*/true);
        return;
    }
    // Without the defaults only a plain page view takes the zoom type's fit.
    if (pInfo == nullptr || pInfo->view == nullptr || pInfo->viewMode != 0 || d.wDefaultView == kFnViewTwoPages
        || pInfo->facingPages != nullptr)
        return;
    if (d.wZoomType < kFnZoomMarginWidth || d.wZoomType > kFnZoomFullPage)
        return;
    (void)EngStatusNotifyA();
    (void)FnSend(d.wZoomType == kFnZoomMarginWidth ? kCmdZoomToMarginWidth
                 : d.wZoomType == kFnZoomPageWidth ? kCmdZoomToPageWidth
                                                   : kCmdZoomToFullPage);
    (void)EngStatusNotifyB();
}

}   // namespace

int FileNew(CQMToken* /*pToken*/)
{
    // 1. The limit, before anything changes.
    if (FilOpenDocumentCount() >= kFilMaxOpenDocuments) {
        if (g_pAppErrorReport != nullptr)
            (void)AppErrorSet(g_pAppErrorReport, kFilCheckErrClass, kFilMsgTooManyNew, kFilCheckErrStyle);
        return kTokRefused;
    }
    // 2. The flags, the event before, the wait cursor.
    CFnFlags flags;
    (void)FnSend(kFilEventBeforeNew);
    CmdBeginWaitCursor();
    g_filNewDoc.fNewWindow = TRUE;
    // 3. The empty document in a window of its own. The command leaves the document that was
    //    current, and its window, current when it fails.
    const HWND hFrameBefore = FrmCurDocWnd();
    DOCSTATE* const hDocBefore = g_eng.hDocCurrent;
    g_filOpenState.nLoadResult = kTokFailed;
    int nMade = FnSend(kFilCmdNewDocumentSlot, /*bInternal=*/true);
    if (nMade == 0)
        nMade = g_filOpenState.nLoadResult;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hFrame = FrmCurDocWnd();
    if (nMade != 0 || pInfo == nullptr || hFrame == nullptr || hFrame == hFrameBefore) {
        CmdEndWaitCursor();
        DspUpdateDisplay();
        return kTokFailed;
    }
    // 4. Its number. None free: the window and its document go again, so a failure leaves
    //    nothing behind.
    const int nNumber = SysAllocSlotNumber();
    if (nNumber == 0) {
        FnDiscardNewWindow(pInfo, hFrame, hDocBefore);
        CmdEndWaitCursor();
        DspUpdateDisplay();
        return kTokFailed;
    }
    // 5. No password yet; the number, the merge role, the format and the title.
    g_filSaveState.cbNewPassword = 0;
    g_filOpenState.cbDocPassword = 0;
    pInfo->documentNumber = WORD(nNumber);
    pInfo->numberTable = kFilNumberDocument;
    if (pInfo->binding != nullptr) {
        pInfo->binding->mergeKind = kMergeNone;
        pInfo->binding->templateStore = kEngSlotDefault;
    }
    pInfo->fileFormat = FilGetSaveFormatSetting();
    std::string strTitle = WresLoadText(kWresModuleLanguage, kFilStrUntitledDocument);
    if (strTitle.size() > kFnTitleMax)
        strTitle.resize(kFnTitleMax);
    strTitle += std::to_string(nNumber);
    VwSetDocumentTitle(strTitle.c_str());
    {
        const std::basic_string<WCHAR16> wsName(strTitle.begin(), strTitle.end());
        AppNotifyPartNames(hFrame, nNumber, wsName.c_str());
    }
    AppDrawFileNameText(strTitle.c_str(), 0, kFilStrMainTextSuffix, 0);
    pInfo->changed = 0;
    pInfo->insertMode = g_eng.wInsertMode;
    CmdEndWaitCursor();
    if (g_hWndMain != nullptr) {
        InvalidateRect(g_hWndMain, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        UpdateWindow(g_hWndMain);
    }
    // 6. The default template fills the document (its password data too); store 0 gains the
    //    document's reference. A document without a default template stays blank.
    ++g_filOpenDoc.cLoadNesting;
    g_filNewDoc.fInProgress = FALSE;
    ++g_eng.cTemplateApply;
    (void)AppApplyTemplateSlot(kEngSlotDefault, 0);
    --g_eng.cTemplateApply;
    --g_filOpenDoc.cLoadNesting;
    (void)FmtRefreshAtCursor(0);
    // What the template brought is drawn whole once the command ends, as after an open.
    DspRequestWholeRedrawAt(&g_eng.redraw.flags);
    g_filNewDoc.fNewWindow = FALSE;
    ++EngDocSlotTable()[kEngSlotDefault].cUses;
    // 7. The event after, unless an automation client runs the program without a user; the log.
    const CQMApp* pApp = AppGetApp();
    if (pApp == nullptr || !pApp->m_bRunAutomated || AfxOleGetUserCtrl())
        (void)FnSend(kFilEventAfterNew);
    if (g_fAppActivityLog)
        FilWriteLog("File new", "", FALSE);
    // 8. The merge codes as the settings show them.
    (void)EngStatusNotifyA();
    const WORD wMerge = g_appDisplaySettings.wMergeCodes;
    const LONG lMerge = wMerge == 0 ? kFnMergeCodesHidden : wMerge == 1 ? kFnMergeCodesShown : kFnMergeCodesAsCodes;
    (void)TokSendIntegers(kCmdMergeCodesDisplayEdit, {lMerge});
    // 9. The view and the zoom.
    FnApplyViewAndZoom(FrmCurDocWndInfo());
    // 10. The structured view of a document made in structured-document mode.
    if (g_sgmOpenState.fStructuredMode)
        SgmInitNewDocumentView();
    // 11.
    (void)EngStatusNotifyB();
    DspUpdateDisplay();
    return 0;
}
