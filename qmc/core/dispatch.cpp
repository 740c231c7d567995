// dispatch.cpp: TokDispatch, the one road of every command: guards, the reactions of other
// subsystems, availability and the pre-dispatch switch, the repeat loop over the handler of the
// dispatch type, the error report, and the macro recorder.
#include "core/dispatch.h"

#include "bars/featprev/featprev.h"
#include "cmdnumbers.h"
#include "core/appvariables.h"
#include "commands/cmdseams.h"
#include "commands/seams.h"
#include "commands/undo.h"
#include "frame/wincommands.h"
#include "core/appstate.h"
#include "core/appservices.h"
#include "core/availability.h"
#include "core/cmdspace.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/idleseams.h"
#include "core/predispatch.h"
#include "core/token.h"
#include "dialogs/22/dlgclasses.h"
#include "display/dspseams.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "core/revealnotice.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/cmdseams.h"
#include "format/fontrefresh.h"
#include "bars/propbar/quickfonts.h"
#include "format/fonts/quickfont.h"
#include "frame/frmseams.h"
#include "graphics/gfxseams.h"
#include "merge/seams.h"
#include "objects/macseams.h"
#include "objects/seams.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/tph/tph.h"
#include "tools/toolseams.h"

#include <map>


namespace {

// Command numbers the dispatcher treats apart.
enum : WORD {
    kCmdMacroRangeFirst = 0x8321,
    kCmdMacroRangeLast = 0x8332,
    kCmdShapeKeep = 0x8322,
    kCmdLineKeyFirst = 0x822C,  // PosLineBeg
    kCmdLineKeyLast = 0x8231,   // SelectDocTop
    kCmdBoxSizeLast = 0x013C,
    kCmdFontSelectionKeep = 0x034A,
    kCmdExit00F2 = 0x00F2,
};

// The very form of each line-navigation command, indexed by number - 0x822C.
constexpr WORD kVeryForm[] = {0x81EF, 0x81F3, 0x81F0, 0x81F4, 0x81EE, 0x81F1};
constexpr WORD kType2RunMax = 6;

// The DDE commands of the range that the recorder records.
constexpr WORD kRecordedRangeCommands[] = {0x841C, 0x841E, 0x8421, 0x845D};

struct TESTENTRY {
    TOKHANDLER pfnHandler;
    bool bProduct;
    CMDENTRY entry;
    bool bQuery = false;
    ENVENTRY query{};
};

std::map<WORD, TESTENTRY>& TestEntries()
{
    static std::map<WORD, TESTENTRY> s_entries;
    return s_entries;
}

bool s_bDialogClassesRegistered = false;

bool MacroPlaying()
{
    const WORD w = g_objSeams.wMacState;
    const bool bState = (w & kMacPlaying) && (w & kMacRunning) && !(w & kMacPaused);
    return bState || g_fMacFilePlay;
}

bool MacroPlayingUnpaused()
{
    return (g_objSeams.wMacState & kMacPlaying) && !(g_objSeams.wMacState & kMacPaused);
}

bool RunsDuringPlayback(WORD w)
{
    if (w == kCmdExitQuillmark || w == kCmdMacroPause || w == kCmdSetCancel || w == kCmdMacroPlayDlg)
        return true;
    return w >= kCmdMacroRangeFirst && w <= kCmdMacroRangeLast;
}

// Which line-key memory a command other than type 2 keeps.
bool KeepsLineKeyMemory(WORD w, WORD wMemory)
{
    switch (w) {
    case kCmdPositionMove:
    case kTokNullCommand:
        return true;
    case kCmdSelectOn:
    case kCmdTableSelectOn:
        return wMemory == 0x8231;
    case 0x0026:
        return wMemory == 0x822E || wMemory == 0x822F;
    case 0x0027:
        return wMemory == 0x822C || wMemory == 0x822D;
    case 0x002A:
        return wMemory == 0x8230 || wMemory == 0x8231;
    case kCmdPosTableRowBeg:
        return wMemory == 0x822D;
    case kCmdPosTableRowEnd:
        return wMemory == 0x822F;
    default:
        return false;
    }
}

// Line-key memory of step 6: answers the number to remember for later (0 for none).
WORD NoteLineKey(CQMToken* pToken)
{
    TOKDISPATCHSTATE& d = g_tokDispatch;
    const WORD w = pToken->m_wNumber;
    if (pToken->m_dwType != kTokTypeExt2) {
        if (!KeepsLineKeyMemory(w, d.wLineKeyMemory))
            d.wLineKeyMemory = 0;
        return 0;
    }
    if (w == d.wLastType2) {
        if (d.wType2Run < kType2RunMax)
            ++d.wType2Run;
    } else {
        d.wType2Run = 1;
    }
    if (w == d.wLineKeyMemory && w >= kCmdLineKeyFirst && w <= kCmdLineKeyLast) {
        pToken->TokSetId(kVeryForm[w - kCmdLineKeyFirst]);
        return 0;
    }
    return w;
}

// The number of rounds of the repeat loop, consuming the pending count as the type says.
WORD RepeatRounds(const CQMToken* pToken)
{
    TOKDISPATCHSTATE& d = g_tokDispatch;
    const WORD wPending = d.wRepeatPending;
    if (wPending <= 1)
        return 1;
    const WORD w = pToken->m_wNumber;
    switch (pToken->m_dwType) {
    case kTokTypeExt2:
    case kTokTypeExt4:
    case kTokTypeProduct:
    case kTokTypeExt9:
    case kTokTypeExt11:
        if (w == kCmdCommentCreate || w == kCmdEditComment || w == kCmdFootnoteCreate || w == kCmdEndnoteCreate ||
            w == kCmdExit00F2 || w == kCmdExitQuillmarkInterface) {
            d.wRepeatPending = 1;
            return 1;
        }
        if (w == kCmdMacroTemplatePlay || w == kCmdMacroFilePlay) {
            d.wMacroRepeat = wPending;
            d.wRepeatPending = 1;
            return 1;
        }
        if (w == kCmdBoxEquationRedisplay || w == kTokNullCommand || w == kCmdFileChangeDir)
            return 1;
        d.wRepeatPending = 1;
        return wPending;
    case kTokTypeDialog:
    case kTokTypeBatchDialog:
    case kTokTypeBatchExt10:
        if (w != kCmdMacroPlayDlg)
            d.wRepeatPending = 1;
        return 1;
    default:
        return 1;   // 3, 6, 7, 8 and 12-17 leave the count pending
    }
}

// Step 17: the deferred current-font display of a product command.
void FontDisplayStep(CQMToken* pToken)
{
    TOKDISPATCHSTATE& d = g_tokDispatch;
    // A product command's flags are its own record's: the token's flag words are those of an
    // extended table's record and stay 0 for a product command.
    const CMDENTRY* pEntry = TokProductEntryForRun(pToken->m_wNumber);
    const DWORD dwFlagsA = pEntry != nullptr ? pEntry->dwFlagsA : 0;
    if ((dwFlagsA & kCmdAMayDeferFont) && FmtFontRefreshMayWait(pToken)) {
        d.fFontRefreshPending = 1;
        return;
    }
    if (!d.fFontRefreshPending || (dwFlagsA & kCmdAKeepsFontDeferral))
        return;
    FntRememberQuickFont(FALSE);
    if (g_fAppDualFont && pToken->m_wNumber != kCmdFontSelectionKeep)
        FntRememberQuickFont(TRUE);
    d.fFontRefreshPending = 0;
}

// Raises a counter for its scope and lowers it on every way out, an exception included.
class CDepthGuard {
public:
    explicit CDepthGuard(WORD& w) : m_w(w) { ++m_w; }
    ~CDepthGuard() { --m_w; }
    CDepthGuard(const CDepthGuard&) = delete;
    CDepthGuard& operator=(const CDepthGuard&) = delete;

private:
    WORD& m_w;
};

// Runs an extended table's handler.
int RunTableHandler(CQMToken* pToken)
{
    TOKHANDLER pfn = TokHandlerOf(pToken->m_wNumber, pToken->m_dwType);
    if (pfn == nullptr)
        return kTokNotHandledHere;
    return pfn(pToken);
}

// Runs a handler of extended table 10 (the table dialogs and their kin) as one undo step,
// recorded under its number: the commands its dialog sends run inside it and open no steps of
// their own, so that one Undo takes back the dialog's whole change.
int RunAsOneUndoStep(CQMToken* pToken)
{
    // Its edits land inside its own step's brackets, wherever they go: else an edit at the start
    // of the paragraph just typed would join the typing's step, and one Undo would take both.
    const CEdtOwnUndoStep step(pToken->m_wNumber);
    return RunTableHandler(pToken);
}

// An update batch for types 1 and 10, closed on every way out.
class CBatchGuard {
public:
    CBatchGuard()
    {
        EngBatchBegin();
        ++g_tokDispatch.wBatchDepth;
    }
    ~CBatchGuard()
    {
        EngBatchEnd();
        --g_tokDispatch.wBatchDepth;
    }
    CBatchGuard(const CBatchGuard&) = delete;
    CBatchGuard& operator=(const CBatchGuard&) = delete;
};

// The window-lock state around a product command, restored on every way out.
class CCommandStateGuard {
public:
    CCommandStateGuard() { AppSaveCommandState(&m_state); }
    ~CCommandStateGuard() { AppRestoreCommandState(&m_state); }
    CCommandStateGuard(const CCommandStateGuard&) = delete;
    CCommandStateGuard& operator=(const CCommandStateGuard&) = delete;

private:
    APPCMDSTATE m_state{};
};

int RunProduct(CQMToken* pToken, WORD& wSavedErrors)
{
    CCommandStateGuard state;
    wSavedErrors = DspErrorCount();
    const WORD w = pToken->m_wNumber;
    const bool bSubExit = w == kCmdSubstructureExit;
    if (bSubExit) {
        ObjDispatchPendingMessages(4);
        g_dwObjContainerState |= kObjContainerSubExit;
    }
    void* pObject = nullptr;
    if (w >= kCmdBoxWidth && w <= kCmdBoxSizeLast)
        pObject = ObjFindBoxObject(0);
    int r = 0;
    try {
        r = TokExecProductCommand(pToken);
    } catch (...) {
        if (bSubExit)
            g_dwObjContainerState &= ~kObjContainerSubExit;
        throw;
    }
    if (bSubExit)
        g_dwObjContainerState &= ~kObjContainerSubExit;
    if (pObject != nullptr)
        ObjNoteBoxSizeCommand(pObject, w);
    return r;
}

// One round of the handler of the token's type.
int RunOnce(CQMToken* pToken, WORD& wSavedErrors)
{
    switch (pToken->m_dwType) {
    case kTokTypeDialog:
    case kTokTypeExt2:
    case kTokTypeExt4:
    case kTokTypeExt9:
        return RunTableHandler(pToken);
    case kTokTypeBatchDialog:
    case kTokTypeBatchExt10: {
        if (!AppEnsureDialogClasses())
            return kTokFailed;
        CBatchGuard batch;
        return pToken->m_dwType == kTokTypeBatchExt10 ? RunAsOneUndoStep(pToken) : RunTableHandler(pToken);
    }
    case kTokTypeExt11:
        if (!AppEnsureDialogClasses())
            return kTokFailed;
        return RunTableHandler(pToken);
    case kTokTypeOleVerb: {
        CQMToken verb(kCmdOLEVerb);
        if (verb.SetParamCount(1))
            verb.SetParamU16(0, LONG(pToken->m_wNumber) - 0x8241);
        MacRecordToken(&verb);
        const int r = ObjRunOleVerb(&verb);
        pToken->m_lResult = r;
        return r;
    }
    case kTokTypeProduct:
        return RunProduct(pToken, wSavedErrors);
    case kTokTypeRange:
        return CmdRunRangeCommand(pToken);
    case kTokTypeDynamic: {
        const int r = PrfRunToolCommand(pToken->m_wNumber);
        if (r != kTokNotHandledHere)
            return r;
        return GfxRunDynamicItem(pToken);
    }
    case kTokTypeAppSetting:
        return CmdEvalAppEnvVariable(pToken);
    default:
        return kTokNotHandledHere;   // 12 to 17: no handler
    }
}

bool IsRecordedRangeCommand(WORD w)
{
    for (WORD r : kRecordedRangeCommands) {
        if (r == w)
            return true;
    }
    return false;
}

// Whether a command's type lets the recorder record it (step 21.4).
bool RecordsByType(const CQMToken* pToken, int u)
{
    const WORD w = pToken->m_wNumber;
    const WORD wBatch = g_tokDispatch.wBatchDepth;
    switch (pToken->m_dwType) {
    case kTokTypeExt2:
    case kTokTypeExt4:
    case kTokTypeDynamic:
    case kTokTypeExt9:
    case kTokTypeExt11:
        return u == 0;
    case kTokTypeDialog:
    case kTokTypeBatchDialog:
    case kTokTypeBatchExt10:
        return u == 1 && wBatch == 0;
    case kTokTypeProduct:
        return u == 0 && !TokIsNeverRecorded(w);
    case kTokTypeRange:
        return u == 0 && IsRecordedRangeCommand(w);
    default:
        return false;
    }
}

// Shows (or, while a macro plays unpaused, only clears) the pending error.
void ShowPending()
{
    if (g_pAppErrorReport == nullptr)
        return;
    AppErrorReport(g_pAppErrorReport, MacroPlayingUnpaused() ? FALSE : TRUE);
}

// Step 21: hands the token to the recorder. True when the dispatcher answers r at once.
bool Record(CQMToken* pToken, int& r)
{
    const WORD w = pToken->m_wNumber;
    int u = DBMQueryRecordInMacroTask();
    if (w == kCmdGraphicCreateChart || w == kCmdQMDraw || w == kCmdMailDlg)
        u = 1;
    const bool bClearTask = u != 0 && g_tokDispatch.wBatchDepth == 0;
    if (r != 0) {
        if (bClearTask)
            DBMSetRecordInMacroTask(0);
        return true;
    }
    if (MacRecorderIsHolding()) {
        g_tokDispatch.fNullCommand = w == kTokNullCommand ? 1 : 0;
        r = 0;
        return true;
    }
    if (RecordsByType(pToken, u) && !(pToken->m_dwFlagsA & kXCmdANeverRecorded))
        MacRecordToken(pToken);
    if (bClearTask)
        DBMSetRecordInMacroTask(0);
    return false;
}

}  // namespace

// ---- Helpers --------------------------------------------------------------------------------

int AppEnsureDialogClasses()
{
    if (s_bDialogClassesRegistered)
        return 1;
    if (!DlgRegisterDialogClasses())
        return 0;
    s_bDialogClassesRegistered = true;
    return 1;
}

void AppDialogClassesReset()
{
    s_bDialogClassesRegistered = false;
}

TOKHANDLER TokHandlerOf(WORD wNumber, DWORD dwType)
{
    auto it = TestEntries().find(wNumber);
    if (it != TestEntries().end() && it->second.pfnHandler != nullptr)
        return it->second.pfnHandler;
    if (dwType == kTokTypeProduct) {
        const CMDENTRY* p = TokProductEntry(wNumber);
        return p != nullptr ? p->pfnHandler : nullptr;
    }
    const XCMDENTRY* p = TokExtEntryOfType(wNumber, dwType);
    return p != nullptr ? p->pfnHandler : nullptr;
}

const CMDENTRY* TokProductEntryForRun(WORD wNumber)
{
    auto it = TestEntries().find(wNumber);
    if (it != TestEntries().end() && it->second.bProduct)
        return &it->second.entry;
    const CMDENTRY* p = TokProductEntry(wNumber);
    if (p == nullptr || it == TestEntries().end())
        return p;
    // A handler alone replaces the record's handler, keeping its flags.
    it->second.entry = *p;
    it->second.entry.pfnHandler = it->second.pfnHandler;
    return &it->second.entry;
}

CTokTestHandler::CTokTestHandler(WORD wNumber, TOKHANDLER pfnHandler) : m_wNumber(wNumber)
{
    TestEntries()[wNumber] = TESTENTRY{pfnHandler, false, CMDENTRY{}};
}

CTokTestHandler::CTokTestHandler(WORD wNumber, const CMDENTRY& entry) : m_wNumber(wNumber)
{
    TestEntries()[wNumber] = TESTENTRY{entry.pfnHandler, true, entry};
}

CTokTestHandler::CTokTestHandler(WORD wNumber, const ENVENTRY& entry) : m_wNumber(wNumber)
{
    TestEntries()[wNumber] = TESTENTRY{nullptr, false, CMDENTRY{}, true, entry};
}

const ENVENTRY* TokEnvEntryForRun(WORD wNumber)
{
    auto it = TestEntries().find(wNumber);
    if (it != TestEntries().end() && it->second.bQuery)
        return &it->second.query;
    return TokEnvEntry(wNumber);
}

CTokTestHandler::~CTokTestHandler()
{
    TestEntries().erase(m_wNumber);
}

// ---- The dispatcher -------------------------------------------------------------------------

int TokDispatch(CQMToken* pToken)
{
    TOKDISPATCHSTATE& d = g_tokDispatch;

    // 1-2: commands that must not run now; no counter has moved yet.
    if (pToken->m_dwOrigin == kTokOriginUser && MacroPlaying() && !(g_mrgSeams.wState & kMrgUserCommands) &&
        !RunsDuringPlayback(pToken->m_wNumber)) {
        MacQueueUserToken(pToken);
        return kTokRefused;
    }
    if (pToken->m_dwType == kTokTypeNotSendable)
        return kTokNotSendable;

    // 3-5: the reactions of the feature preview, shape drawing and the input-method tracker.
    if (g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing))
        g_pFeaturePreview->m_dwFlags |= CFeaturePreview::kFlagEndsNow;
    if (pToken->m_wNumber != kTokNullCommand) {
        const WORD w = pToken->m_wNumber;
        if (g_gfxShapeDraw.fActive && !(g_gfxShapeDraw.bFlags & kGfxShapeKeep) && w != kCmdShapeKeep &&
            w != kCmdTableFormat)
            GfxEndShapeDrawMode();
        if (w != kCmdTab && w != kCmdTabKey)
            d.fTabRun = 0;
    }
    AppImeNoteCommand(pToken->m_wNumber);

    // 6-9: line-key memory, availability, the saved error counts, the last command.
    const WORD wRemember = NoteLineKey(pToken);
    int nAvailable = TokCheckAvailable(pToken);
    WORD wSavedErrors = DspErrorCount();
    const WORD wSavedNotices = g_eng.cNotices;
    const WORD wNumber0 = pToken->m_wNumber;
    if (wNumber0 != kCmdTableFormat && wNumber0 != kTokNullCommand)
        d.wLastCommand = wNumber0;

    // 10-12: the pre-dispatch switch, the external handler, availability.
    int r = TokPreDispatch(pToken);
    if (r == kTokRefused) {
        nAvailable = 0;
    } else if (r == 0) {
        return 0;
    } else if (r != kTokNotHandledHere) {
        return AppReportCommandResult(wSavedErrors, r, TRUE);
    }
    bool bSkipToRecording = false;
    r = 0;
    if (TPHTokenHandler() != nullptr) {
        const int rExt = pToken->ForwardToHandler();
        if (rExt == 0)
            bSkipToRecording = true;
        else if (rExt != kTokNotHandledHere)
            return rExt;
    }
    if (!bSkipToRecording) {
        if (!nAvailable)
            return kTokRefused;

        // 13-15.
        if (wRemember != 0) {
            d.wLastType2 = wRemember;
            d.wLineKeyMemory = wRemember;
        }
        const WORD wNumber = pToken->m_wNumber;
        {
            CDepthGuard depth(d.wCommandDepth);
            // Every command but a product command (the executor refreshes after those) and the
            // null command leaves the bars, the menus' states and the reveal-codes pane to be
            // brought up to date at idle time.
            if (pToken->m_dwType != kTokTypeProduct && wNumber != kTokNullCommand) {
                AppRequestIdleAppBarBoxes();
                AppRequestIdleUiUpdate();
                AppRequestIdleBars();
                EngNoteCommandForCodes();
            }

            // 16-18: the repeat loop over the type's handler.
            const WORD n = RepeatRounds(pToken);
            if (pToken->m_dwType == kTokTypeProduct)
                FontDisplayStep(pToken);
            r = 0;
            for (WORD k = 0; k < n && r == 0; ++k) {
                if (k + 1 == n)
                    d.wExecuting = pToken->m_wNumber;
                r = RunOnce(pToken, wSavedErrors);
            }
        }

        // 19-20: the result becomes the report's input; the outermost call shows it.
        if (r != 0)
            r = AppReportCommandResult(wSavedErrors, r, TRUE);
        if ((d.wCommandDepth == 0 && wNumber != kTokNullCommand) || d.wBatchDepth != 0)
            ShowPending();
        if (d.wCommandDepth == 0 && d.wBatchDepth == 0 && wNumber != kTokNullCommand)
            EngRefreshCodesAfterCommand();
    }

    // 21: the recorder.
    if (pToken->m_dwOrigin != kTokOriginReplayed && (g_objSeams.wMacState & kMacRecording) && !(g_objSeams.wMacState & kMacPaused)) {
        if (Record(pToken, r))
            return r;
    }

    // 22: notices the command queued become a report too.
    if (g_eng.cNotices > wSavedNotices) {
        AppReportCommandResult(wSavedNotices, 4, FALSE);
        ShowPending();
    }

    // 23: one nested round of the message loop under a window lock.
    d.fNullCommand = pToken->m_wNumber == kTokNullCommand ? 1 : 0;
    if (!d.fNullCommand && g_vwWnd.cWindowLock != 0)
        EngPumpMessages(0, 0);
    return r;
}
