// availability.cpp: whether a command may run now, from its table record and the state of the
// engine, the document window and the application. The rules live in the *Test functions over
// a state record; the entry points gather the state, take the few steps that bring the edit
// state up to date, and ask them.
#include "core/availability.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"

#include "core/shellcmds.h"
#include "core/senders.h"   // kCmdTableConvertDlg
#include "core/hidebars.h"

#include "bars/seams.h"
#include "codes/seams.h"
#include "commands/seams.h"
#include "core/appseams.h"
#include "core/cmdspace.h"
#include "core/cmdstate.h"
#include "core/cmdtables.h"
#include "core/taskcallback.h"
#include "core/token.h"
#include "dialogs/24/seams.h"
#include "docwnd/seams.h"
#include "docwnd/windowlock.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/docselect.h"
#include "engine/seams.h"
#include "format/markgoto.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/fmtstate.h"
#include "frame/featbar/barkeys.h"
#include "frame/seams.h"
#include "graphics/seams.h"
#include "merge/seams.h"
#include "objects/seams.h"
#include "sgml/seams.h"

#include <algorithm>
#include <iterator>

namespace {

// Numbers the rules name.
enum : WORD {
    // Passes the window lock for product tokens too: TokCheckAvailable names it beside
    // kCmdKeyType, apart from PassesWindowLock, so a change to one list usually concerns the
    // other.
    kCmd01CB = 0x01CB,
    kCmd8147 = 0x8147,
    kCmdVbaFirst = 0x8697,   // VisualBasicIDE
    kCmdVbaLast = 0x869A,    // VisualBasicSecuritySettingsDlg
    kCmdAssistant = 0x86B9,
};

// Extended flags A bits: the states in which an extended command is not available.
enum : DWORD {
    // Each bit withholds a command in one state, and TokExtFlagsATest refuses on the first bit
    // that matches. Bits combine freely, but a pair such as kXAvailNeedsKind12 with
    // kXAvailNotInKind12 refuses in every context.
    kXAvailNewWindow = 0x2,
    kXAvailNeedsSelection = 0x8,
    kXAvailNoSelection = 0x10,
    kXAvailObjectLayer = 0x80,
    kXAvailNotBlank = 0x100,
    kXAvailNotInHeaders = 0x200,
    kXAvailDocState = 0x400,
    kXAvailNeedsTable = 0x800,
    kXAvailNotInTable = 0x1000,
    kXAvailSpecialWindow = 0x2000,
    kXAvailNotInColumns = 0x4000,
    kXAvailNoCodesSession = 0x20000,
    kXAvailNoMerge = 0x40000,
    kXAvailNotInNotes = 0x80000,
    kXAvailNotInKind11 = 0x100000,
    kXAvailPanes = 0x800000,
    kXAvailHideBars = 0x1000000,
    kXAvailNotInKind18 = 0x2000000,
    kXAvailNeedsKind12 = 0x4000000,
    kXAvailNotInKind12 = 0x8000000,
    kXAvailNotInKind10 = 0x10000000,
    kXAvailNotInKind9 = 0x20000000,
};
// Extended flags B bits.
enum : DWORD {
    // Tested in TokExtendedAvailable, because the answer depends on the token itself.
    // TokExtFlagsBTest sees only the state record and ignores this bit.
    kXAvailBSgml = 0x1,
    kXAvailBNoComposition = 0x2,
    kXAvailBNotInReview = 0x8,
    kXAvailBNeedsWeb = 0x10,
    kXAvailBNotInWeb = 0x20,
    kXAvailBNeedsWebForm = 0x40,
    kXAvailBNotInWebForm = 0x80,
    kXAvailBLinkedBusy = 0x200,
    kXAvailBNoEnvelope = 0x400,
    kXAvailBNoVariablesEditor = 0x800,
};

// The document-state byte's bit that withholds extended commands.
inline constexpr BYTE kDocStateWithhold = 0x02;
// The container bits that let the bars show in a special window.
inline constexpr DWORD kContainerAllowsBars = 0x10000000;
// Tested in bContainerState, while kContainerAllowsBars is tested in dwContainerFlags. Either bit
// alone is enough.
inline constexpr BYTE kContainerStateBars = 0x04;

// The product commands an input composition leaves available.
constexpr WORD kComposingAllows[] = {0x00EC, 0x00ED, 0x00F1, 0x00F2, 0x0103, 0x017F, kCmdDisplayMode, 0x0271};

// The numbers that do not run while the document window is in design mode, as ranges.
struct NUMRANGE {
    // Both ends belong to the range, so a single number is written with equal ends.
    WORD wFirst, wLast;
};
// Must stay in ascending order without overlaps, because TokWindowAllows searches it by halves. An
// entry out of place could make the search miss it or its neighbours.
constexpr NUMRANGE kDesignModeRefuses[] = {
    {48, 48},         {81, 84},         {243, 243},       {377, 380},       {493, 493},       {603, 604},
    {608, 609},       {613, 613},       {863, 863},       {880, 880},       {890, 890},       {926, 926},
    {1079, 1079},     {0x8000, 0x8002}, {0x800A, 0x800A}, {0x800D, 0x800D}, {0x801F, 0x801F}, {0x8037, 0x8037},
    {0x8047, 0x8047}, {0x8050, 0x8050}, {0x8067, 0x8067}, {0x806B, 0x806B}, {0x8077, 0x8077}, {0x8082, 0x8082},
    {0x8087, 0x8087}, {0x80A6, 0x80A7}, {0x80A9, 0x80A9}, {0x80AF, 0x80AF}, {0x80B7, 0x80B7}, {0x80C0, 0x80C0},
    {0x80C2, 0x80C2}, {0x80D2, 0x80D3}, {0x80D8, 0x80D8}, {0x80E1, 0x80E1}, {0x80E4, 0x80E5}, {0x80E8, 0x80E8},
    {0x80EC, 0x80EC}, {0x80F0, 0x80F0}, {0x80F3, 0x80F3}, {0x80F8, 0x80F8}, {0x8103, 0x8103}, {0x810E, 0x810F},
    {0x8111, 0x8111}, {0x8114, 0x8114}, {0x811E, 0x811E}, {0x8121, 0x8121}, {0x8145, 0x8145}, {0x814E, 0x814E},
    {0x8159, 0x8159}, {0x8171, 0x8171}, {0x8173, 0x8173}, {0x817B, 0x817B}, {0x8186, 0x8186}, {0x81BF, 0x81BF},
    {0x81CC, 0x81CC}, {0x81D0, 0x81D1}, {0x81D5, 0x81D5}, {0x81E7, 0x81E7}, {0x820B, 0x820D}, {0x821D, 0x821D},
    {0x823C, 0x823C}, {0x828C, 0x828C}, {0x84BB, 0x84BE}, {0x84C8, 0x84C9}, {0x84CB, 0x84CC}, {0x84D6, 0x84D6},
    {0x84E5, 0x84E5}, {0x84F6, 0x84F6}, {0x8518, 0x8518}, {0x8524, 0x8524}, {0x8532, 0x8537}, {0x854E, 0x854E},
    {0x8550, 0x8550}, {0x8553, 0x8553}, {0x8556, 0x8556}, {0x8576, 0x8576}, {0x8578, 0x857D}, {0x8581, 0x8583},
    {0x8585, 0x8589}, {0x858D, 0x858D}, {0x8591, 0x8592}, {0x85C5, 0x85C5}, {0x85D0, 0x85D0}, {0x85D6, 0x85D6},
    {0x85DA, 0x85DA}, {0x85E2, 0x85E2}, {0x85E6, 0x85E6}, {0x85E9, 0x85E9}, {0x8607, 0x860A}, {0x8627, 0x8627},
    {0x8632, 0x8634}, {0x8636, 0x8637}, {0x8639, 0x863A}, {0x863C, 0x8641}, {0x8656, 0x8656}, {0x8680, 0x8686},
    {0x868A, 0x868A}, {0x869F, 0x869F},
};

// Both ends count: with 3 and 6, the kinds 3, 4, 5 and 6 pass.
bool InContext(WORD wKind, WORD wFirst, WORD wLast) { return wKind >= wFirst && wKind <= wLast; }

// While a window lock is held only these pass: typing, the 0x01CB edit, cancelling and breaking.
bool PassesWindowLock(WORD w)
{
    // Asked for extended commands only. Passing here merely gets past the lock; the later rules of
    // TokExtendedAvailable can still refuse the command.
    return w == kCmdKeyType || w == kCmd01CB || w == kCmdSetCancel || w == kCmd8147 || w == kCmdCtrlBreak;
}

// The document is current in the engine; with a pending edit asked for, the cursor goes back
// to the edit's marker when it moved away and the edit is finished.
void ProductMakeCurrent(DWORD dwFlagsA)
{
    // Comes before any read of g_eng.doc, since the pending-edit marker below and the state
    // gathered afterwards must belong to the current document.
    EngSelectDocument(g_eng.hDocCurrent);
    // Flags A bit kCmdAFinishEdit decides whether an availability question may touch the edit.
    // Without it the cursor and the pending edit stay as they are.
    if ((dwFlagsA & kCmdAFinishEdit) == 0)
        return;
    // Without a text (a document whose text was released) there is no edit to finish.
    if (g_eng.pText == nullptr)
        return;
    const BYTE hPending = g_eng.doc.hPendingEdit;
    // EngMarkCompare answers 2 both for a marker at the cursor and for one not in use.
    if (EngMarkCompare(hPending) != 2)
        EngMarkGoto(hPending);
    // Runs whether or not the cursor had to be moved, so an edit still at its marker is finished
    // too.
    EngFinishEdit();
}

}  // namespace

// ---- State ---------------------------------------------------------------------------------

void TokAvailGather(const CQMToken* pToken, AVAILSTATE* pState)
{
    AVAILSTATE& st = *pState;
    // Clears the whole record first. With a null token the function returns early, and fObjAccepts
    // and fRecordedBox then keep their zero values instead of stale ones.
    st = AVAILSTATE{};
    st.fDocument = g_eng.hDocCurrent != nullptr;
    st.wContextKind = g_eng.doc.wContextKind;
    st.wSelection = g_eng.doc.wSelection;
    st.bColumns = g_eng.doc.bColumns;
    st.bTableState = g_eng.doc.bTableState;
    st.bTableCursor = g_eng.doc.bTableCursor;
    st.bDocMode = g_eng.doc.bDocMode;
    st.bDocState = g_eng.doc.bDocState;
    st.fReview = g_eng.doc.pReview != nullptr;
    st.fBlank = g_eng.bBlankDoc != 0;
    st.bDragSelect = g_eng.bDragSelect;
    st.fComposing = g_eng.bComposing != 0;
    st.bRevealCodes = VwRevealCodesShown();
    st.wViewMode = VwViewMode();
    st.nGraphicEdit = AppGraphicEditMode();
    st.dwDesignMode = AppCurDocWndWord();
    st.wMacState = MacState();
    st.wMergeState = MrgState();
    st.fCodesSession = StyCodesSessionOpen();
    st.fVariablesEditor = DlgVariablesEditorOpen();
    st.fEnvelopeDefinition = MrgEnvelopeDefinitionOpen();
    st.cDocWindows = AppDocWindowCount();
    st.fSpecialWindow = FrmDocWndIsSpecial();
    st.fHasPanes = FrmDocWndHasPanes();
    st.wPaneKind = FrmDocWndPaneKind();
    st.dwContainerFlags = ObjContainerFlags();
    st.bContainerState = ObjContainerState();
    st.fHideBars = EngGetAppContext();
    st.wLinkedDocBusy = FrmLinkedDocBusy();
    if (pToken == nullptr)
        return;
    const CQMToken& tok = *pToken;
    // Only the extended rules read this field and the next, which is why the product path can
    // gather without a token.
    st.fObjAccepts = ObjAcceptsCommand(tok);
    // The count, presence and type checks come before ParamValue, so a value is read only from a
    // single integer parameter that is present. Whether a macro is playing is not checked here;
    // TokExtFlagsATest adds that condition.
    st.fRecordedBox = tok.m_cParams == 1 && tok.HasParam(0) && tok.Param(0).IsIntType() &&
                      tok.ParamValue(0) == MacRecordedBox();
}

DWORD AppCurDocWndWord()
{
    return FrmDocWndDesignMode();
}

int TokWindowAllows(WORD wNumber)
{
    // The ranges are sorted: find the first that ends at or after the number.
    const NUMRANGE* pEnd = std::end(kDesignModeRefuses);
    // The comparison looks at wLast alone, so the range found may still begin above the number;
    // the return line checks wFirst. For 82 the search finds {81, 84} and the answer is 0. For 85
    // it finds {243, 243}, which starts too late, so the answer is 1. Above 0x869F it reaches the
    // end, and the answer is 1.
    const NUMRANGE* p = std::lower_bound(std::begin(kDesignModeRefuses), pEnd, wNumber,
                                         [](const NUMRANGE& r, WORD w) { return r.wLast < w; });
    return p != pEnd && p->wFirst <= wNumber ? 0 : 1;
}

// ---- Entry -----------------------------------------------------------------------------------

int TokCheckAvailable(CQMToken* pToken)
{
    // A control of a bar has the keyboard focus: its keys must reach it, so every command is
    // left to that control, save an OLE verb, which would act on the document.
    if (!AppExiting() && BarAnyHasFocus())
        return pToken->m_dwType != kTokTypeOleVerb ? 1 : 0;
    // A task callback that gives an answer has the last word: its value is returned unchanged, and
    // the window lock and all flag rules below are skipped. Only kTaskCheckNoAnswer lets them run.
    const TASKCALLBACK* pTask = g_pTaskCallbacks;
    if (pTask != nullptr && pTask->pfnCheck != nullptr) {
        const int n = pTask->pfnCheck(pToken);
        if (n != kTaskCheckNoAnswer)
            return n;
    }
    // The token's type, not its number, picks the rule set. The window lock is tested here for
    // product tokens, while TokExtendedAvailable tests it for the others against its own longer
    // list.
    if (pToken->m_dwType == kTokTypeProduct) {
        if (EdtWindowLocked() && pToken->m_wNumber != kCmdKeyType && pToken->m_wNumber != kCmd01CB)
            return 0;
        return TokProductAvailable(pToken);
    }
    return TokExtendedAvailable(pToken);
}

// ---- Product commands ------------------------------------------------------------------------

int TokProductAvailable(CQMToken* pToken)
{
    // The record that would run: a test's stand-in record where one is installed.
    const CMDENTRY* pEntry = TokProductEntryForRun(pToken->m_wNumber);
    // A number without a record is refused, so the rules below can rely on having flag words.
    if (pEntry == nullptr)
        return 0;
    return TokProductAvailableFor(pToken, *pEntry);
}

int TokProductAvailableFor(CQMToken* pToken, const CMDENTRY& entry)
{
    const WORD wNumber = pToken->m_wNumber;
    // Looks at the low 14 bits only, so 0x0000, 0x4000, 0x8000 and 0xC000 are all refused.
    if ((wNumber & 0x3FFF) == 0)
        return 0;
    if (AppCurDocWndWord() != 0 && !TokWindowAllows(wNumber))
        return 0;
    // A comment or box text being edited cannot be converted from inside itself.
    if (wNumber == kCmdCommentConvert && g_eng.pEditedBox != nullptr)
        return 0;
    // Must come before the validator: with a current document this step selects it and may finish
    // the pending edit, so the validator works on the state that results.
    if (!TokProductMaskAvailable(wNumber, entry.dwFlagsA, entry.dwFlagsB))
        return 0;
    // Without the bit the command is available at this point, even if its record names a
    // validator.
    if ((entry.dwFlagsB & kAvailBValidate) == 0)
        return 1;
    // A record that demands validation but has no validator is refused rather than let through.
    if (entry.pfnValidator == nullptr)
        return 0;
    // Set only for the length of the validator call; the returns above leave the flag untouched.
    g_eng.bValidating = 1;
    const int n = entry.pfnValidator(pToken);
    g_eng.bValidating = 0;
    // The validator answers 0 for acceptance, so its result is inverted: 0 becomes 1, and any
    // other value, such as 5, becomes 0.
    return n == 0 ? 1 : 0;
}

int TokProductMaskAvailable(WORD wNumber, DWORD dwFlagsA, DWORD dwFlagsB)
{
    // Without a document the state bits are not consulted. A command flagged only
    // kAvailBNeedsSelection therefore passes, while one with kAvailBNeedsDocument is refused.
    if (g_eng.hDocCurrent == nullptr)
        return (dwFlagsB & kAvailBNeedsDocument) != 0 ? 0 : 1;
    // The record must be gathered after this call, because finishing the edit or returning to its
    // marker can change what the record reads.
    ProductMakeCurrent(dwFlagsA);
    AVAILSTATE st;
    TokAvailGather(nullptr, &st);
    return TokProductMaskTest(wNumber, dwFlagsB, st);
}

int TokProductMaskTest(WORD wNumber, DWORD dwFlagsB, const AVAILSTATE& st)
{
    const DWORD b = dwFlagsB;
    // The state picks which of two opposite bits to test, a pattern the column, table,
    // floating-cell and web rules repeat. With flags 0x4 and no selection, 0x4 is tested against
    // itself and refuses; with a selection, 0x4 is tested against 0x2 and passes.
    if ((b & (st.wSelection != 0 ? kAvailBNoSelection : kAvailBNeedsSelection)) != 0)
        return 0;
    if ((b & (st.bColumns != 0 ? kAvailBNotInColumns : kAvailBNeedsColumns)) != 0)
        return 0;
    // The product rules read bTableState, whereas the extended rules read bTableCursor for their
    // table bits. The two must not be exchanged.
    if ((b & ((st.bTableState & kEngTableIn) != 0 ? kAvailBNotInTable : kAvailBNeedsTable)) != 0)
        return 0;
    if (st.bRevealCodes != 0 && (b & kAvailBNotWithRevealCodes) != 0)
        return 0;
    // Works the other way round from its neighbours: a drag refuses by default, and the flag is
    // what lets a command through. Only bit 0x01 of bDragSelect counts.
    if ((st.bDragSelect & 0x01) != 0 && (b & kAvailBDuringDrag) == 0)
        return 0;
    // Kind 12 needs kAvailBInKind12 and also the absence of kAvailBMainTextOnly, so flags 0x10000
    // pass there but 0x10200 do not. In other non-zero kinds only kAvailBMainTextOnly refuses.
    // Kind 0 passes either way.
    if (st.wContextKind == kAvailContextKind12) {
        if ((b & kAvailBInKind12) == 0 || (b & kAvailBMainTextOnly) != 0)
            return 0;
    } else if (st.wContextKind != 0 && (b & kAvailBMainTextOnly) != 0) {
        return 0;
    }
    if ((b & ((st.bTableState & kEngTableFloatingCell) != 0 ? kAvailBNotInFloatingCell : kAvailBNeedsFloatingCell)) !=
        0)
        return 0;
    if (st.fReview && (b & kAvailBNotInReview) != 0)
        return 0;
    // A web document shown in the kVwModeNotWeb view counts as not web here. TokExtFlagsBTest goes
    // by the document bit alone.
    const bool bWeb = (st.bDocMode & kEngDocModeWeb) != 0 && st.wViewMode != kVwModeNotWeb;
    if ((b & (bWeb ? kAvailBNotInWeb : kAvailBNeedsWeb)) != 0)
        return 0;
    // Stands last because it returns in both cases. Being on the list does not override any
    // refusal above.
    if (st.fComposing)
        return std::find(std::begin(kComposingAllows), std::end(kComposingAllows), wNumber) !=
                       std::end(kComposingAllows)
                   ? 1
                   : 0;
    return 1;
}

// ---- Extended commands -----------------------------------------------------------------------

int TokExtendedAvailable(CQMToken* pToken)
{
    const WORD wNumber = pToken->m_wNumber;
    const DWORD dwA = pToken->m_dwFlagsA;
    const DWORD dwB = pToken->m_dwFlagsB;
    // Passes before every other rule of this function, but TokCheckAvailable has already applied
    // the bar focus and the task callback.
    if (wNumber == kTokNullCommand)
        return 1;
    if (AppCurDocWndWord() != 0 && !TokWindowAllows(wNumber))
        return 0;
    // The whole VBA range needs a ready host and a document window that is not in place; either
    // condition failing refuses it.
    if (wNumber >= kCmdVbaFirst && wNumber <= kCmdVbaLast && (!VbaHostReady() || FrmDocWndInPlace() != 0))
        return 0;
    WORD wReady = 0;
    // When FrmAssistantPanel answers true, wReady settles the matter and the lock and flag rules
    // are skipped. Otherwise the command goes through the ordinary rules.
    if (wNumber == kCmdAssistant && FrmAssistantPanel(&wReady))
        return wReady != 0 ? 1 : 0;
    if (EdtWindowLocked() && !PassesWindowLock(wNumber))
        return 0;
    if ((MrgState() & kMrgWithholdExtended) != 0)
        return 0;
    if (g_eng.hDocCurrent != nullptr) {
        // Done before the context kind and the rest of the state are read, since moving to the
        // saved mark can change them.
        if (FrmFeatureBarActive())
            FmtGotoSavedMark();
        // Any drag bit sends a number up to kTokProductLast to the product rules, where
        // kAvailBDuringDrag can admit it. Higher numbers are refused only for bit 0x01, so with a
        // value of 0x02 they continue below.
        if (g_eng.bDragSelect != 0) {
            if (wNumber <= kTokProductLast)
                return TokProductAvailable(pToken);
            if ((g_eng.bDragSelect & 0x01) != 0)
                return 0;
        }
    }
    // SgcCommandEnabled is asked only once the document is known to be SGML.
    if ((dwB & kXAvailBSgml) != 0 && !(SgcIsSgmlDocument() && SgcCommandEnabled(*pToken)))
        return 0;
    const WORD wKind = g_eng.doc.wContextKind;
    // These next and previous commands make sense only inside the matching kind of sub-document. A
    // match does not grant the command; it still has to pass the flag rules below.
    switch (wNumber) {
    case kCmdCommentNext:
    case kCmdCommentPrevious:
        if (wKind != kAvailContextComment)
            return 0;
        break;
    case kCmdEndnoteFootnoteNext:
    case kCmdEndnoteFootnotePrev:
        if (wKind != 1 && wKind != 2 && wKind != 14)
            return 0;
        break;
    case kCmdHeaderFooterNext:
    case kCmdHeaderFooterPrev:
        if (!InContext(wKind, 3, 6))
            return 0;
        break;
    case kCmdWatermarkNext:
    case kCmdWatermarkPrev:
        if (wKind != 7 && wKind != 8)
            return 0;
        break;
    default: break;
    }
    // Neither bit names a state that refuses a command, so both are removed before the flag test.
    // The original dwA is kept for the kXCmdAStateTest check at the end.
    const DWORD dwOtherA = dwA & ~(kXCmdANeverRecorded | kXCmdAStateTest);
    // Shortcut for commands with no state condition in flags A. Only kXCmdANeverRecorded is masked
    // here, so a command with kXCmdAStateTest does not leave early and still reaches
    // TokCommandState.
    if (!DlgVariablesEditorOpen() && (dwA & ~kXCmdANeverRecorded) == 0 && pToken->m_dwType != kTokTypeOleVerb &&
        (MacState() & kMacRecording) == 0)
        return 1;
    // A playing macro may have changed the text since the blank flag was last kept.
    if ((dwOtherA & kXAvailNotBlank) != 0 && g_eng.hDocCurrent != nullptr && (MacState() & kMacPlaying) != 0)
        g_eng.bBlankDoc = static_cast<BYTE>(EngDocIsBlank());
    // Gathered after the blank flag is refreshed, because the record takes a copy of it.
    AVAILSTATE st;
    TokAvailGather(pToken, &st);
    if (dwOtherA != 0 && !TokExtFlagsATest(wNumber, dwOtherA, st))
        return 0;
    if (dwB != 0 && !TokExtFlagsBTest(dwB, st))
        return 0;
    // Asked last, when the flag words have found no objection. The answer of TokCommandState is
    // then the answer of the whole check.
    if ((dwA & kXCmdAStateTest) != 0 || pToken->m_dwType == kTokTypeOleVerb)
        return TokCommandState(pToken);
    return 1;
}

int TokExtFlagsATest(WORD wNumber, DWORD dwFlagsA, const AVAILSTATE& st)
{
    // Masked again, so the function can also be called with an unfiltered flag word. If nothing
    // remains it passes even without a document; any remaining bit requires one.
    const DWORD a = dwFlagsA & ~(kXCmdANeverRecorded | kXCmdAStateTest);
    if (a == 0)
        return 1;
    const WORD wKind = st.wContextKind;
    if (!st.fDocument)
        return 0;
    if (wNumber == kCmdBoxAlignDistrDlgProc && st.nGraphicEdit == 0)
        return 0;
    if ((a & kXAvailNotInKind12) != 0 && wKind == 12)
        return 0;
    if ((a & kXAvailNeedsKind12) != 0 && wKind != 12)
        return 0;
    // Matters only during graphic editing or in design mode. The command then needs one of three
    // ways through: the object layer accepts it, a playing macro passes the recorded box, or it is
    // a zoom in design mode. With nGraphicEdit 1 and dwDesignMode 0, kCmdZoomIn gets no zoom
    // exception and needs one of the other two.
    if ((a & kXAvailObjectLayer) != 0) {
        const bool bDesign = st.dwDesignMode != 0;
        const bool bZoom = bDesign && (wNumber == kCmdZoomIn || wNumber == kCmdZoomOut);
        const bool bMacroBox = (st.wMacState & kMacPlaying) != 0 && st.fRecordedBox;
        if ((st.nGraphicEdit != 0 || bDesign) && !st.fObjAccepts && !bMacroBox && !bZoom)
            return 0;
    }
    if ((a & kXAvailNotBlank) != 0 && st.fBlank)
        return 0;
    // kCmdTableConvertDlg is exempt here and from both table bits below, so neither a missing
    // selection nor the cursor's place in or out of a table refuses it.
    if ((a & kXAvailNeedsSelection) != 0 && st.wSelection == 0 && wNumber != kCmdTableConvertDlg)
        return 0;
    if ((a & kXAvailNoSelection) != 0 && st.wSelection != 0)
        return 0;
    // With 8 windows open the command passes and may open the ninth; with 9 it is refused.
    if ((a & kXAvailNewWindow) != 0 && st.cDocWindows >= kMaxDocWindows)
        return 0;
    // Covers the kinds of the header/footer commands (3 to 6) and the watermark commands (7 and
    // 8), as TokExtendedAvailable groups them, and kind 21 besides.
    if ((a & kXAvailNotInHeaders) != 0 && (InContext(wKind, 3, 8) || wKind == 21))
        return 0;
    if ((a & kXAvailNotInKind18) != 0 && wKind == 18)
        return 0;
    if ((a & kXAvailDocState) != 0 && (st.bDocState & kDocStateWithhold) != 0)
        return 0;
    const bool bInTable = (st.bTableCursor & kEngTableIn) != 0;
    if ((a & kXAvailNeedsTable) != 0 && !bInTable && wNumber != kCmdTableConvertDlg)
        return 0;
    if ((a & kXAvailNotInTable) != 0 && bInTable && wNumber != kCmdTableConvertDlg)
        return 0;
    // In a special window this bit refuses everything except the two bar commands, and those pass
    // only if the container allows bars.
    if ((a & kXAvailSpecialWindow) != 0 && st.fSpecialWindow) {
        const bool bBarCommand = wNumber == kCmdButtonBarShowToggle || wNumber == kCmdPowerBarShow;
        const bool bBarsAllowed =
            (st.dwContainerFlags & kContainerAllowsBars) != 0 || (st.bContainerState & kContainerStateBars) != 0;
        if (!bBarCommand || !bBarsAllowed)
            return 0;
    }
    if ((a & kXAvailNotInColumns) != 0 && st.bColumns != 0)
        return 0;
    if ((a & kXAvailNoCodesSession) != 0 && st.fCodesSession)
        return 0;
    if ((a & kXAvailNoMerge) != 0 && st.wMergeState != 0)
        return 0;
    // The same three kinds in which the endnote and footnote next and previous commands are
    // allowed.
    if ((a & kXAvailNotInNotes) != 0 && (wKind == 1 || wKind == 2 || wKind == 14))
        return 0;
    if ((a & kXAvailNotInKind9) != 0 && wKind == 9)
        return 0;
    if ((a & kXAvailPanes) != 0 && st.fHasPanes)
        return 0;
    if ((a & kXAvailHideBars) != 0 && st.fHideBars)
        return 0;
    // The kind may come from the document context or from the window's pane, and either one
    // refuses. The kind 10 rule below works the same way, while the kind 9 rule looks at the
    // context only.
    if ((a & kXAvailNotInKind11) != 0 && (wKind == 11 || st.wPaneKind == 11))
        return 0;
    if ((a & kXAvailNotInKind10) != 0 && (wKind == 10 || st.wPaneKind == 10))
        return 0;
    return 1;
}

int TokExtFlagsBTest(DWORD dwFlagsB, const AVAILSTATE& st)
{
    const DWORD b = dwFlagsB;
    // No flags means no objection, even without a document. As in the flags A test, any bit at all
    // requires a current one.
    if (b == 0)
        return 1;
    if (!st.fDocument)
        return 0;
    if ((b & kXAvailBNoComposition) != 0 && st.fComposing)
        return 0;
    if ((b & kXAvailBNotInReview) != 0 && st.fReview)
        return 0;
    if ((b & kXAvailBNoVariablesEditor) != 0 && st.fVariablesEditor)
        return 0;
    const bool bWeb = (st.bDocMode & kEngDocModeWeb) != 0;
    if ((b & kXAvailBNeedsWeb) != 0 && !bWeb)
        return 0;
    if ((b & kXAvailBNotInWeb) != 0 && bWeb)
        return 0;
    // Web form is a separate bit of bDocMode, tested independently of the web bit, so a command
    // can set conditions on both.
    const bool bForm = (st.bDocMode & kEngDocModeWebForm) != 0;
    if ((b & kXAvailBNeedsWebForm) != 0 && !bForm)
        return 0;
    if ((b & kXAvailBNotInWebForm) != 0 && bForm)
        return 0;
    if ((b & kXAvailBLinkedBusy) != 0 && st.wLinkedDocBusy != 0)
        return 0;
    if ((b & kXAvailBNoEnvelope) != 0 && st.fEnvelopeDefinition)
        return 0;
    return 1;
}
