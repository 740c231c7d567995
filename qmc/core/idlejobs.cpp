// idlejobs.cpp: the idle jobs: bar and menu refreshes, the background load of the current
// document, pending errors, and the updates that follow a moved cursor or a finished command.
#include "core/idlejobs.h"

#include "bars/featprev/featprev.h"
#include "bars/barrefresh.h"
#include "bars/loopseams.h"
#include "cmdnumbers.h"
#include "codes/loopseams.h"
#include "codes/revealpane.h"
#include "commands/wintitle.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/idleseams.h"
#include "core/lineedit.h"
#include "core/ctxchange.h"
#include "core/senders.h"
#include "core/mainloop.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "docwnd/loopseams.h"
#include "docwnd/shadowcursor.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "files/loadcmds.h"
#include "files/loopseams.h"
#include "frame/appbar/boxrow.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "frame/viewhooks.h"
#include "objects/docobjseams.h"
#include "objects/loopseams.h"
#include "reference/loopseams.h"
#include "sgml/loopseams.h"
#include "tables/ui/formulabar.h"
#include "tools/loopseams.h"
#include "platform/win/winuser.h"

namespace {

constexpr BYTE kBarRefreshOnce = 0x01;          // bit of the bar-refresh state byte job 2 clears
constexpr WORD kCmdUserFunctionRefresh = 0x8322;
constexpr WORD kCmdNull = 0x8272;

bool AppShadowHoldsUpdates()
{
    return VwShadowCursorMode() != FALSE;
}

void AppSendCommand(WORD wNumber)
{
    CQMToken token(wNumber);
    token.SetInternal(kTokOriginProgram);
    token.Send();
}

// Job 3: a full redraw of the application bar's boxes when one is pending (the request stays
// until it worked), else only the status boxes whose values changed.
void AppIdleAppBar()
{
    if (g_appIdleRequests.fAppBarBoxes) {
        if (FrmAppBarIdleRefresh())
            g_appIdleRequests.fAppBarBoxes = FALSE;
        return;
    }
    if (!AppShadowHoldsUpdates())
        FrmAppBarPollClock();
}

// Job 5: the error a command left pending is shown now; a macro that runs without display
// only clears it.
void AppIdlePendingError()
{
    g_bVwDocErrorMarker = 0;
    const bool bQuiet = (g_dwAppMode & kAppModeInhibitMask) == kAppModeInhibitBits;
    AppErrorReport(g_pAppErrorReport, bQuiet ? FALSE : TRUE);
}

// Job 6: one more block of the current document is read in the background; the WM_NULL keeps
// the idle rounds coming until the file is read whole.
void AppIdleLoadNextBlock()
{
    if (g_eng.pText == nullptr)
        return;
    WFILE* pReading = g_eng.pText->pFile;
    const int nResult = EngLoadNextTextBlock();
    if (nResult == 0) {
        PostMessageA(g_hWndMain, WM_NULL, 0, 0);
        return;
    }
    // The window's document file is needed no more once its text is read whole, unless the
    // document is saved into it.
    if (nResult == kEngLoadConsumed)
        FilCloseLoadedFile(pReading);
}

// Job 9: the review marks follow the text once the review count passes its limit.
void AppIdleReviewMarks()
{
    const WORD wLimit = (g_dwAppMode & kAppModeCommandReplay) != 0 ? 2 : 1;
    if (g_refLoopSeams.fReviewBarDue && g_refLoopSeams.cReview > wLimit && g_refLoopSeams.fReviewBarActive)
        RefUpdateReviewMarks();
}

// Job 14: the menus' and toolbars' states, unless a mode that drops reports holds them.
void AppIdleCommandStates()
{
    BarUpdateAutomaticBars();
    if (!g_appIdleRequests.fCommandStates && !g_appIdleRequests.fBars)
        return;
    if ((g_dwAppMode & kAppModeReportMask) == kAppModeNoReport)
        return;
    // The menus' states, then the application bar's boxes and every bar's controls (the bars'
    // half of BarRefreshCommandStates, asked once).
    BarRefreshMenus();
    BarRefreshAll();
    g_appIdleRequests.fCommandStates = FALSE;
    g_appIdleRequests.fBars = FALSE;
}

// Job 16: the property bar, or else the real-time preview.
void AppIdlePropertyBar()
{
    if (AppShadowHoldsUpdates() || !BarPropertyBarUpdateEnabled())
        return;
    if (BarPropertyBarChanged()) {
        BarUpdatePropertyBar();
        return;
    }
    const bool bPreview = g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0;
    if (bPreview && g_barPropUpdate.fPreviewTargetChanged)
        BarRefreshPreview();
}

// Takes a raised request: TRUE when it was raised.
bool AppTakeRequest(BOOL& fRequest)
{
    if (!fRequest)
        return false;
    fRequest = FALSE;
    return true;
}

} // namespace

int AppIdleStep(int nJob)
{
    // A number past the last job ends the round even with no document window, or idle work
    // would never end once every document is closed.
    if (nJob < kEngIdleJobFirst || nJob > kEngIdleJobLast)
        return 0;
    // The jobs below work on the current document window.
    if (FrmCurDocWnd() == nullptr)
        return 1;
    APPIDLEREQUESTS& r = g_appIdleRequests;
    switch (nJob) {
    case 2:
        g_barLoopSeams.bRefreshState &= static_cast<BYTE>(~kBarRefreshOnce);
        // The ruler compares its markers and tabs after a command moved the caret.
        if (FrmRulerIdlePending())
            FrmRulerIdleUpdate(FrmCurDocWnd());
        break;
    case 3:
        // A document changed since its title was drawn no longer reads "unmodified".
        (void)EdtDropUnchangedModeText();
        AppIdleAppBar();
        break;
    case 4:
        if ((g_vwWnd.wTypingState & kVwTypingActive) == 0)
            PrfUpdateCurrentParagraph();
        break;
    case 5:
        AppIdlePendingError();
        break;
    case 6:
        AppIdleLoadNextBlock();
        break;
    case 7:
        if (g_fSgcElementListOpen && AppTakeRequest(r.fCursorMoved))
            SgcRefreshElementList();
        break;
    case 8:
        if (AppTakeRequest(r.fEmbeddedPart))
            (void)ObjRefreshEmbeddedPart(/*hFrame=*/nullptr);
        break;
    case 9:
        AppIdleReviewMarks();
        break;
    case 10:
        if (g_codLoopSeams.fJumpPending)
            CodRunPendingJump();
        break;
    case 11:
        if (!AppShadowHoldsUpdates() && RvcRefreshPending())
            CodUpdateRevealCaret();
        break;
    case 12:
        if (!AppShadowHoldsUpdates() && AppTakeRequest(r.fTablePosition))
            TblUpdatePositionDisplay();
        break;
    case 13:
        if (AppTakeRequest(r.fContextChanged))
            AppContextChanged();
        break;
    case 14:
        AppIdleCommandStates();
        break;
    case 15:
        if (AppTakeRequest(r.fAfterCommandCaret))
            AppAfterCommandCaret();
        break;
    case 16:
        AppIdlePropertyBar();
        break;
    case 17:
        if (AppTakeRequest(r.fDisplayDefaults))
            AppApplyDisplayDefaults();
        break;
    case 18:
        if ((g_objLoopSeams.bContainerState41 & kObjPendingSize) != 0)
            ObjApplyPendingSize();
        break;
    case 19:
        if (g_filLoopSeams.fAutoSaveDue && !g_filLoopSeams.fAutoSaveReported)
            FilReportAutoSaveStatus();
        break;
    case 20:
        // FIXME: with a header or footer editor active the text is also reformatted at the
        // cursor, the shadow-cursor flags cleared for the duration; that editor is not built.
        if (AppTakeRequest(r.fPageView))
            AppRefreshDocWindow(FrmCurDocWnd());
        break;
    case 21:
        if (WORD wReady = 0; FrmAssistantPanel(&wReady) && FrmTellAssistantContext())
            AppSendCommand(kCmdOmniguide);
        break;
    case 22:
        if (AppTakeRequest(r.fUserFunctions))
            AppSendCommand(kCmdUserFunctionRefresh);
        break;
    case 23:
        if (AppTakeRequest(r.fVbaViewReset))
            if (CQMApp* pApp = AppGetApp(); pApp != nullptr)
                pApp->ResetVbaHostView();
        break;
    case 24:
        // The dispatcher's end-of-command refreshes run once for the null command.
        AppSendCommand(kCmdNull);
        break;
    default:
        break;
    }
    return 1;
}
