// exec.cpp: the product-command executor and the query executor.
#include "core/exec.h"

#include "boxes/boxquery.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "commands/stylecontent.h"
#include "commands/typing.h"
#include "commands/undo.h"
#include "core/availability.h"
#include "core/cmdtables.h"
#include "core/ctxchange.h"
#include "core/dispatch.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "display/driver/enginelink.h"
#include "display/dspseams.h"
#include "core/revealnotice.h"
#include "engine/windowglue.h"
#include "display/lines/scrollcursor.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/nametable.h"
#include "engine/reformat.h"
#include "engine/docselect.h"
#include "engine/fmtsupport.h"
#include "engine/seams.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/subdoctexts.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/cmdseams.h"
#include "format/fmtstate.h"
#include "format/fonts/editcontext.h"
#include "format/markgoto.h"
#include "platform/maker/qstr/convert.h"
#include "tables/fmtcmds.h"
#include "tools/toolseams.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

enum : WORD {
    kCmdCharacter = 0x0001,
    kCmdOutermostKeepA = 0x00EF,
    kCmdOutermostKeepB = 0x00F0,
    kQueryStringParam = 0x4162,
};
constexpr WORD kContextKindKeepsSubDocs = 12;
constexpr WORD kContextKindStopA = 16;
constexpr WORD kContextKindStopB = 18;

constexpr DWORD kCmdBNeedsDocument = 0x1;
constexpr DWORD kCmdBValidateFirst = 0x20000;
constexpr DWORD kCmdAEndsHorzMove = 0x2080;
constexpr BYTE kMouseHoldsDisplay = 0x80;

// Flags B bits the query executor tests.
enum : DWORD {
    kEnvBInTable = 0x2,
    kEnvBOutsideTable = 0x4,
    kEnvBDisplayEdit = 0x8,
    kEnvBNoDisplayEdit = 0x10,
    kEnvBSelShown = 0x80,
    kEnvBSelNotShown = 0x100,
    kEnvBRevealCodes = 0x1000,
};

bool MarkerSet(BYTE h)
{
    return h != 0 && h < kEngMarkNone;
}

bool StopsTheWalk(WORD wKind)
{
    return wKind == kContextKindStopA || wKind == kContextKindStopB;
}

// Whether the cursor is in a sub-document that a command on the outermost document leaves:
// style contents and the editing layer's texts are worked in as they are.
bool SubDocsOpen()
{
    const WORD wKind = g_eng.doc.wContextKind;
    return wKind != 0 && !StopsTheWalk(wKind);
}

// After the open sub-documents were left, climbs the levels that remain up to the outermost
// document, stopping below style contents and the editing layer's texts; answers the entry
// number of the last level left (0 when none was).
WORD WalkToOutermost()
{
    WORD wLast = 0;
    for (int i = 0; i < kEngSubDocMaxLevels; ++i) {
        const WORD wKind = EngSubDocInnermostKind();
        if (wKind == 0 || StopsTheWalk(wKind))
            break;
        wLast = EngLeaveSubDocLevel();
    }
    return wLast;
}

// Returns to the pending-edit marker when the cursor no longer stands on it (another text, or
// another place in this one), so that the edit in progress is finished where it began.
void ReturnToPendingEdit()
{
    const BYTE h = g_eng.doc.hPendingEdit;
    if (!MarkerSet(h) || EngMarkCompare(h) == 2)
        return;
    EngMarkGoto(h);
}

// Brings the edit state up to date before a command that needs it: back to the pending edit,
// the edit finished, then the reveal-codes pane refreshed unless it is held.
void BringEditStateUpToDate()
{
    ReturnToPendingEdit();
    EngFinishEdit();
    if (!g_eng.fRevealHold)
        StyRevealCodesRefresh();
}

// On every way out while contexts are open: the current context's state is saved into the last
// open-context entry and entry 0 becomes current.
class CContextExit {
public:
    CContextExit() = default;
    ~CContextExit()
    {
        if (g_eng.pfxStack.cEntries == 0)
            return;
        EngSaveContextState();
        EngSwitchDocSlot(0);
    }
    CContextExit(const CContextExit&) = delete;
    CContextExit& operator=(const CContextExit&) = delete;
};

// The quiet-command depth raised for a quiet command, lowered on every way out.
class CQuietGuard {
public:
    explicit CQuietGuard(bool bQuiet) : m_bQuiet(bQuiet)
    {
        if (m_bQuiet)
            ++g_eng.cRefreshHold;
    }
    ~CQuietGuard() { Lower(); }
    void Lower()
    {
        if (!m_bQuiet)
            return;
        m_bQuiet = false;
        if (g_eng.cRefreshHold > 0)
            --g_eng.cRefreshHold;
    }
    CQuietGuard(const CQuietGuard&) = delete;
    CQuietGuard& operator=(const CQuietGuard&) = delete;

private:
    bool m_bQuiet;
};

bool DisplayHeld()
{
    return g_eng.fNewDocHold || (g_eng.bMouseInput & kMouseHoldsDisplay);
}

// Runs the validator with the engine's validator-running flag set.
int RunValidator(TOKVALIDATOR pfn, CQMToken* pToken)
{
    g_eng.bValidating = 1;
    const int r = pfn(pToken);
    g_eng.bValidating = 0;
    return r;
}

// Comes back to the document a command started in after it left sub-documents: a main document
// always, a sub-document only while it is still open (the walk to the outermost document
// releases the levels it leaves).
void ReselectRemembered(DOCSTATE* hRemembered)
{
    if (EngDocumentIsOpen(hRemembered))
        EngSelectDocument(hRemembered);
}

// Where the insertion point stands (its document and its offset in that document's text) and
// how long that text is.
struct CURSORSPOT {
    DOCSTATE* hDoc;
    DWORD dwOffset;
    DWORD dwLength;
    const VIEWSTATE* pView;
    LONG lTopPos, lLeftPos;
    WORD wSerial = 0;      // the undo step open, and the steps to redo: Undo and Redo change them
    WORD cRedoSteps = 0;   // and the text, not always its length
};

CURSORSPOT CursorSpot()
{
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG lTop = pView != nullptr ? pView->lTopPos : 0;
    const LONG lLeft = pView != nullptr ? pView->lLeftPos : 0;
    if (g_eng.pText == nullptr)
        return {g_eng.hDocCurrent, 0, 0, pView, lTop, lLeft};
    return {g_eng.hDocCurrent, EngTextCursorOffset(), EngTextLength(), pView, lTop, lLeft, g_eng.doc.wSerial,
            g_eng.doc.cRedoSteps};
}

// Whether a command edited its document and left the insertion point elsewhere in it: the window
// follows it, as it follows typing.
bool EditMovedCursor(const CURSORSPOT& before, const CURSORSPOT& after)
{
    return before.hDoc == after.hDoc && before.dwLength != after.dwLength && before.dwOffset != after.dwOffset;
}

// Whether a command changed its document's text: the bars then follow what the insertion point
// stands in (the style box names the style in force there).
bool EditedText(const CURSORSPOT& before, const CURSORSPOT& after)
{
    return before.hDoc == after.hDoc
        && (before.dwLength != after.dwLength || before.wSerial != after.wSerial || before.cRedoSteps != after.cRedoSteps);
}

// Whether a command moved the insertion point without editing (a move by the keyboard, a search)
// and left the view where it stood: the window then follows the insertion point, scrolling only
// when its line does not show. A command that placed the view itself (a search at a set height,
// a move to the document's top) is left as it placed it; scrolls that do not move the insertion
// point (the wheel, a drag) are left alone.
bool MoveLeftViewBehind(const CURSORSPOT& before, const CURSORSPOT& after)
{
    if (before.hDoc != after.hDoc || before.dwOffset == after.dwOffset || before.dwLength != after.dwLength)
        return false;
    return before.pView == after.pView && before.lTopPos == after.lTopPos && before.lLeftPos == after.lLeftPos;
}

// The after-command refresh (step 14). True when it ran the after-command pass of the codes
// (EngAfterCommandCodes), which tells the reveal-codes pane of the command.
bool AfterCommandRefresh(DWORD dwFlagsA, bool bLeftSubDocs, DOCSTATE* hRemembered)
{
    bool bNoted = false;
    if (g_eng.redraw.flags == 0 || g_eng.cRefreshHold != 0) {
        if (dwFlagsA & kCmdARefreshAtCursor) {
            if ((dwFlagsA & kCmdARepeatUpdate) && !g_eng.fRepeatSuppressed)
                FmtRepeatUpdateFromHere();
            FmtRefreshAtCursor(0);
        }
        // A command that left sub-documents comes back to the one it left, in this branch too.
        if (bLeftSubDocs)
            ReselectRemembered(hRemembered);
        // A command whose drawing is done (or held back) still brings the caret's line in.
        if (g_eng.cRefreshHold == 0 && !DisplayHeld())
            DspKeepCaretAfterEdit();
        return bNoted;
    }
    if ((dwFlagsA & kCmdARefreshAtCursor) && !bLeftSubDocs) {
        if ((g_eng.doc.bTableState & kEngTableSelShown) && g_eng.fTableSelAnchor)
            g_eng.doc.bTableState &= static_cast<BYTE>(~kEngTableSelShown);
        if (dwFlagsA & kCmdARepeatUpdate)
            FmtRepeatUpdateFromHere();
        FmtRefreshAtCursor(0);
        EngAfterCommandCodes();
        bNoted = true;
    }
    if (!DisplayHeld())
        DspUpdateDisplayAtCursor();
    if (bLeftSubDocs)
        ReselectRemembered(hRemembered);
    ReturnToPendingEdit();
    FmtRefreshAtCursor(0);
    if (g_eng.redraw.flags != 0 && !DisplayHeld())
        DspUpdateDisplayAtCursor();
    if (!DisplayHeld())
        DspKeepCaretAfterEdit();
    return bNoted;
}

// A command that took the insertion point into another kind of text (out of a table, into a
// header, a box) asks for the context check, so that the bars follow at once: the after-command
// refresh raises it only for a command that drew something, and a move (Ctrl+End out of a table)
// often draws nothing. Nothing while the kind is the one the bars show.
void RequestContextCheckOnNewKind()
{
    if (g_eng.hDocCurrent == nullptr || g_appIdleRequests.fContextChanged)
        return;
    WORD wOwnerCode = 0;
    if (FmtGetEditContext(&wOwnerCode) != g_appContext.wBarKind)
        g_appIdleRequests.fContextChanged = TRUE;
}

}  // namespace

void EngSwitchSelectionMode(DWORD dwFlags)
{
    const WORD g = static_cast<WORD>(dwFlags & kCmdATableGroup);
    const WORD p = g_eng.wPendingTableGroup;
    if (g != p && p != 0) {
        const BYTE h = g_eng.doc.hPendingEdit;
        if (MarkerSet(h))
            EngMarkGoto(h);
        TblCloseEditGroup(p);
        EngFinishEdit();
        if (MarkerSet(h)) {
            EngMarkFree(h);
            g_eng.doc.hPendingEdit = 0;
        }
    }
    g_eng.wPendingTableGroup = g;
}

namespace {

// The end of a command's run for the undo layer (the outer command running again), on every way
// out of the handler.
struct CUndoCommandEnd {
    WORD w;
    ~CUndoCommandEnd() { EdtUndoCommandEnd(w); }
};

}  // namespace

int TokExecProductCommand(CQMToken* pToken)
{
    CContextExit contextExit;
    if (g_fFndCaptureMode) {
        FndCaptureCommand(pToken);
        return kExecDone;
    }
    const WORD wNumber = pToken->m_wNumber;
    // Styles retrieved from their templates are retrieved once per command.
    EdtRetrieveStyleReset();
    if (wNumber == kCmdKeyType || wNumber == kCmdCharacter) {
        // Typing runs outside the table's records: its state function is asked here.
        if (EdtTypingState(pToken) != 0)
            return kExecBadParams;
        // Typing belongs to no table-editing group: a table change still pending (a row
        // attribute given just before) is written first, as any other command writes it.
        if (g_eng.hDocCurrent != nullptr)
            EngSwitchSelectionMode(0);
        // Typing opens its undo step as any command does, under its own number, unless it goes
        // on with a run of typing, which stays one step.
        const WORD wOuter = EdtUndoTypingBegin(wNumber);
        const CUndoCommandEnd end{wOuter};
        int nTyped = 0;
        if (wNumber == kCmdKeyType) {
            nTyped = EngTypeText(pToken);
        } else {
            // The character is echoed once and inserted as often as the repeat count says.
            const WCHAR16 awz[2] = {static_cast<WCHAR16>(pToken->GetParamShort(0)), 0};
            const WORD cRepeat = pToken->m_cParams >= 2 ? static_cast<WORD>(pToken->GetParamShort(1)) : 1;
            CQMToken typed(kCmdKeyType);
            if (!typed.SetParamCount(1))
                return kExecBadParams;
            typed.SetParamString(0, awz);
            nTyped = EngTypeText(&typed, cRepeat);
        }
        // The caret follows the typed text: the refresh at the cursor places it after the
        // display update the typing ran. The typing drew its own lines, so no redraw request is
        // left for the refresh to answer: the bars' and panes' refresh requests that a drawn
        // command raises (the position box follows the typing) are raised here.
        if (nTyped == kEngTypeDone && g_eng.hDocCurrent != nullptr && g_eng.pfxStack.cEntries == 0) {
            (void)AfterCommandRefresh(kCmdARefreshAtCursor, false, nullptr);
            EngAfterCommandCodes();
        }
        return nTyped;
    }
    if (wNumber == 0)
        return kExecNothing;
    const CMDENTRY* pEntry = TokProductEntryForRun(wNumber);
    if (pEntry == nullptr)
        return kExecNothing;
    const CMDENTRY e = *pEntry;
    const bool bDocument = g_eng.hDocCurrent != nullptr;
    if (!bDocument && (e.dwFlagsB & kCmdBNeedsDocument))
        return kExecUnavailable;

    bool bLeftSubDocs = false;
    DOCSTATE* hRemembered = g_eng.hDocCurrent;
    if (bDocument) {
        EngSelectDocument(g_eng.hDocCurrent);
        const bool bKeep = (wNumber == kCmdOutermostKeepA || wNumber == kCmdOutermostKeepB) &&
                           g_eng.doc.wContextKind == kContextKindKeepsSubDocs;
        const bool bOutermost = (e.dwFlagsA & kCmdAOutermost) && !bKeep;
        if (bOutermost && SubDocsOpen()) {
            const BYTE h = EngMarkHere();
            EngLeaveAllSubDocs();
            EngMarkReturn(h);
            FmtSelectSubDocEntry(WalkToOutermost());
            bLeftSubDocs = true;
        }
        if (g_eng.pfxStack.cEntries != 0 && !bOutermost)
            EngSwitchDocSlot(g_eng.pfxStack.cEntries - 1);
        if (e.dwFlagsA & kCmdAFinishEdit)
            BringEditStateUpToDate();
        // The edit state was brought up to date above, so the mask test runs without bit 0x40.
        if (!TokProductMaskAvailable(wNumber, e.dwFlagsA & ~kCmdAFinishEdit, e.dwFlagsB))
            return kExecUnavailable;
        g_eng.bRecentCommands = static_cast<BYTE>((g_eng.bRecentCommands >> 1) & 0x0F);
    }

    if (e.dwFlagsB & kCmdBValidateFirst) {
        if (e.pfnValidator == nullptr || RunValidator(e.pfnValidator, pToken) != 0)
            return kExecUnavailable;
    }
    if (!g_eng.fUpdateClassHold)
        EngRequestViewUpdate(e.dwFlagsA & kCmdAUpdateClass);
    EngSwitchSelectionMode(e.dwFlagsA);

    int nCode = kExecDone;
    const CURSORSPOT spotBefore = CursorSpot();
    {
        CQuietGuard quiet((e.dwFlagsA & kCmdAQuiet) != 0);
        if (e.pfnHandler != nullptr) {
            if (e.pfnValidator != nullptr && e.pfnValidator(pToken) != 0)
                return kExecBadParams;
            const WORD wErrors = DspErrorCount();
            g_eng.wCommandScratch = 0;
            if ((e.dwFlagsA & kCmdAEndsHorzMove) && wNumber != kCmdMoveRight && wNumber != kCmdMoveLeft)
                g_eng.fHorzMoveMemory = 0;
            // The undo step a change of this command opens records the command; the running
            // command goes back to the outer one however the handler ends (a refusal thrown by it
            // left every later command running inside this one, and Undo refused).
            const WORD wOuter = EdtUndoCommandBegin(wNumber);
            const CUndoCommandEnd commandEnd{wOuter};
            e.pfnHandler(pToken);
            if (DspErrorCount() > wErrors)
                return kExecEngineError;
        }
    }

    if (g_eng.hDocCurrent != nullptr) {
        g_eng.abRecentMoves[0] >>= 1;
        g_eng.abRecentMoves[1] >>= 1;
    }
    if (g_eng.pfxStack.cEntries != 0 && !g_eng.fStayInContext)
        return nCode;
    // A command that released the current document (a window gone) leaves nothing to refresh.
    if (g_eng.hDocCurrent == nullptr && !bLeftSubDocs)
        return nCode;
    // An edit that leaves the insertion point elsewhere (an insertion, a deletion, a table made
    // with the insertion point in its cell) has the window follow it, as typing has.
    if (EditMovedCursor(spotBefore, CursorSpot()))
        DspKeepCaretInView();
    // The reveal-codes pane hears of every command the executor ran, drawn or not; the dispatcher
    // notes the others. A command that changed the text without asking for the refresh at the
    // cursor (Undo and Redo among them) has the whole after-command pass, which tells the pane
    // too: the bars (the style box names the style in force) then follow at once, not at the
    // next move.
    if (!AfterCommandRefresh(e.dwFlagsA, bLeftSubDocs, hRemembered)) {
        if (EditedText(spotBefore, CursorSpot()))
            EngAfterCommandCodes();
        else
            EngNoteCommandForCodes();
    }
    // A move that left the view behind (Down on the window's last line) brings the line in.
    if (g_eng.cRefreshHold == 0 && !DisplayHeld() && MoveLeftViewBehind(spotBefore, CursorSpot()))
        DspKeepCursorLineInView();
    RequestContextCheckOnNewKind();
    return nCode;
}

// ---- Queries --------------------------------------------------------------------------------

TOKENPARAM* TokRunEnvQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    if (pnCount != nullptr)
        *pnCount = 0;
    const ENVENTRY* pEntry = TokEnvEntryForRun(wNumber);
    if (pEntry == nullptr)
        return nullptr;
    const ENVENTRY e = *pEntry;

    // With contexts open the query runs in the last entry; every return, a null one too, makes
    // the remembered entry current again, so a query never leaves the engine in another context.
    int iRemembered = -1;
    struct CRestore {
        int& i;
        ~CRestore()
        {
            if (i >= 0 && g_eng.pfxStack.cEntries != 0)
                EngSwitchDocSlot(i);
        }
    } restore{iRemembered};

    if (g_eng.hDocCurrent != nullptr) {
        EngSelectDocument(g_eng.hDocCurrent);
        EngSwitchSelectionMode(e.dwFlagsA);
        if (g_eng.pfxStack.cEntries != 0) {
            iRemembered = 0;
            for (int i = 0; i < g_eng.pfxStack.cEntries; ++i) {
                if (g_eng.pfxStack.aEntries[i].hDoc == g_eng.hDocCurrent) {
                    iRemembered = i;
                    break;
                }
            }
            EngSwitchDocSlot(g_eng.pfxStack.cEntries - 1);
        }
        if (e.dwFlagsA & kCmdAFinishEdit) {
            ReturnToPendingEdit();
            EngFinishEdit();
        }
        const bool bInTable = (g_eng.doc.bTableState & kEngTableIn) != 0;
        const bool bSelShown = (g_eng.doc.bTableState & kEngTableSelShown) != 0;
        if ((e.dwFlagsB & kEnvBInTable) && bInTable)
            return nullptr;
        if ((e.dwFlagsB & kEnvBOutsideTable) && !bInTable)
            return nullptr;
        if ((e.dwFlagsB & kEnvBDisplayEdit) && g_eng.fDisplayEdit)
            return nullptr;
        if ((e.dwFlagsB & kEnvBNoDisplayEdit) && !g_eng.fDisplayEdit)
            return nullptr;
        if ((e.dwFlagsB & kEnvBSelShown) && bSelShown)
            return nullptr;
        if ((e.dwFlagsB & kEnvBSelNotShown) && !bSelShown)
            return nullptr;
        if ((e.dwFlagsB & kEnvBRevealCodes) && (g_eng.bRevealCodes & 0x03))
            return nullptr;
    } else if (e.dwFlagsB & kCmdBNeedsDocument) {
        return nullptr;
    }
    if (e.pfnValue == nullptr)
        return nullptr;
    return e.pfnValue(wNumber, pArgs, nArgs, pnCount);
}

LONG EngQueryEnvValue(WORD wNumber, int nSelector)
{
    int cCells = 0;
    TOKENPARAM* pCells = nSelector == 0 ? TokRunEnvQuery(wNumber, nullptr, 0, &cCells)
                                        : BoxRunEnvQuery(wNumber, nullptr, 0, &cCells, nSelector);
    if (pCells == nullptr)
        return 0;
    LONG l = 0;
    if (cCells > 0)
        l = pCells[0].dwType == kTpReal ? pCells[0].GetFixed() : pCells[0].GetValue();
    EngParamArrayFree(pCells);
    return l;
}

void EngQueryStringParam(LPWSTR16 pwzBuffer, UINT cchMax)
{
    if (pwzBuffer == nullptr || cchMax == 0)
        return;
    pwzBuffer[0] = 0;
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kQueryStringParam, nullptr, 0, &cCells);
    if (pCells == nullptr)
        return;
    if (cCells > 0 && pCells[0].dwType == kTpString && pCells[0].GetPointer() != nullptr) {
        const auto* pwz = static_cast<LPCWSTR16>(pCells[0].GetPointer());
        UINT i = 0;
        for (; i + 1 < cchMax && pwz[i] != 0; ++i)
            pwzBuffer[i] = pwz[i];
        pwzBuffer[i] = 0;
    } else if (cCells > 0 && pCells[0].IsIntType()) {
        EngLoadNameTable();
        LPCSTR psz = EngGetCachedString(pCells[0].GetByte());
        if (psz != nullptr)
            Q6azTowzN(pwzBuffer, psz, cchMax - 1);
    }
    EngParamArrayFree(pCells);
}
