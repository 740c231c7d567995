// balance.cpp: balanced newspaper columns.
#include "format/breaks/balance.h"

#include "display/lines/dsplists.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/linestate.h"
#include "engine/liststep.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/breaks/columns.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/state/linewalk.h"

#include <algorithm>

namespace {

constexpr BYTE kFlagsColumnBreak = 0x02;
constexpr BYTE kLineStateNoCancel = 0x0A; // FMTSTATE::bLineState bits that keep balancing on
constexpr BYTE kPageEndNoColumn = 0x04;   // flags 0x06 equal to this: a page end, no column break

// The set formatted again from its start up to the marker, with breakState bits added. Its lines
// were laid out before: the pass reformats them (step flag 0x08), so that each line end is
// decided against the new depth, not replayed from the layout that is to change.
void ReformatSet(BYTE hMark, BYTE bState)
{
    g_fmt.breakState |= bState;
    FmtBackToColumnSetStart();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngMarkGoto(hMark);
}

// The balance words of the columns after the current one: 0xFFFF.
void ClearLaterColumnWords()
{
    DAMLIST& cols = g_eng.doc.aLists[kDspListColumns];
    if (cols.pCurrent == nullptr)
        return;
    const DWORD iHere = cols.iCurrent;
    for (DWORD i = iHere + 1; i < cols.cRecords; ++i) {
        auto* pCol = static_cast<DSPCOLUMN*>(EngListSeek(&cols, i));
        if (pCol->number <= 1)
            break;
        pCol->balanceDepth = kFmtNoBalance;
    }
    (void)EngListSeek(&cols, iHere);
}

}  // namespace

WORD FmtBalanceTarget(LONG lDepth)
{
    FMTPAGESTATE& s = g_fmtPg;
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (pSet == nullptr || s.colCount == 0)
        return kFmtNoBalance;
    LONG lTotal = std::max<LONG>(0, lDepth - pSet->topPage);
    const UINT nBefore = g_fmt.iColumn > 0 ? g_fmt.iColumn - 1u : 0u;
    for (UINT n = 1; n <= nBefore; ++n) {
        DSPCOLGAP gap{};
        DSPCOLUMN col{};
        if (!FmtSetColumnRecords(n, &gap, &col))
            break;
        lTotal += std::max<LONG>(0, LONG(gap.bottomPage) - gap.gapTop) + col.noteDepth;
    }
    s.balanceTotal = DWORD(lTotal);
    return WORD(lTotal / s.colCount + pSet->topPage);
}

void FmtBackToColumnSetStart()
{
    FMTSTATE& f = g_fmt;
    while (f.iColumn > 1 || (f.lineRec.kindFlags & kDlTextAreaStart) == 0) {
        if (FmtRetreatLine() == 0)
            break;
    }
    (void)FmtRetreatToLineStart();
    // The steps back over whole lines leave the running counts of the lines they crossed; the
    // set is formatted again from a line start.
    FmtResetLineState();
}

int FmtBackToBalancedStart()
{
    if (g_fmt.iColumn == 0 || g_fmtPg.colType != kFmtColNewspaperBalanced)
        return 0;
    FmtBackToColumnSetStart();
    return EngTextCursorOffset() == 0 ? 1 : 0;
}

int FmtBackToColumnStart()
{
    int r = EngBackToLineStart();
    while (r == kEngLineAfterBreak) {
        const UINT k = EngBreakIndex(EngCodePeekBack());
        if (k != kEngNoBreak && (EngBreakFlags(k) & kEngBreakColumnEnds) != 0)
            break;
        if (FmtCodeRetreat() == 0)
            return kEngLineAtTop;
        r = EngBackToLineStart();
    }
    return r;
}

int FmtBalanceColumns(BYTE /*bKind*/, BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    const int iNotApplied = s.colType & 0x03;
    if ((f.breakState & (kFmtBsRecheck | kFmtBsBalancing)) != 0 || f.iColumn == 0 || FmtInNoteText()
        || s.colType != kFmtColNewspaperBalanced || (bFlags & kFlagsColumnBreak) == 0)
        return iNotApplied;
    DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (pSet == nullptr)
        return iNotApplied;
    // A frozen page layout keeps its column heights: the set is not balanced.
    if (!FmtPageLayoutAllowsBalance())
        return iNotApplied;
    const BYTE hMark = EngMarkSave();
    LONG lDepth = FmtLineAdvance(0, 0) + LONG(f.vPos);
    if (s.colPageHold != 0) {
        const DSPCOLUMN* pCol = FmtCurrentColumn();
        if (pCol != nullptr)
            lDepth += pCol->noteDepth;
    }
    const WORD wTarget = FmtBalanceTarget(lDepth);
    const LONG lHeight = FmtLineHeight();
    const bool bInRange = lDepth >= LONG(wTarget) - lHeight && lDepth <= LONG(wTarget);
    if (wTarget != pSet->balanceWord && (f.iColumn < s.colCount || bInRange)) {
        const WORD wColumnBefore = f.iColumn;
        const WORD wPosBefore = f.vPos;
        s.balanceDepth = wTarget;
        pSet->balanceWord = wTarget;
        ReformatSet(hMark, kFmtBsBalancing);
        if (f.iColumn != wColumnBefore || f.vPos != wPosBefore) {
            ClearLaterColumnWords();
        } else {
            // The set came out as it was: it is not balanced, and is formatted once more so.
            s.balanceDepth = kFmtNoBalance;
            if (DSPCOLSET* p = FmtCurrentColumnSet(); p != nullptr)
                p->balanceWord = kFmtNoBalance;
            ReformatSet(hMark, kFmtBsBalanceSecond);
        }
    }
    EngMarkFree(hMark);
    f.breakState &= BYTE(~(kFmtBsBalanceSecond | kFmtBsBalancing));
    return 0;
}

int FmtCancelBalance(BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    if ((f.breakState & (kFmtBsBalancing | kFmtBsRecheck)) != 0 || f.iColumn == 0
        || s.colType != kFmtColNewspaperBalanced || (f.bLineState & kLineStateNoCancel) != 0
        || (bFlags & 0x06) != kPageEndNoColumn || s.balanceDepth == kFmtNoBalance)
        return 0;
    const BYTE hMark = EngMarkSave();
    const WORD wColumnBefore = f.iColumn;
    const WORD wPosBefore = f.vPos;
    s.balanceDepth = kFmtNoBalance;
    if (DSPCOLSET* pSet = FmtCurrentColumnSet(); pSet != nullptr)
        pSet->balanceWord = kFmtNoBalance;
    ReformatSet(hMark, kFmtBsBalanceSecond | kFmtBsBalancing);
    f.breakState &= BYTE(~(kFmtBsBalanceSecond | kFmtBsBalancing));
    if (f.vPos != wPosBefore || f.iColumn != wColumnBefore)
        ClearLaterColumnWords();
    EngMarkFree(hMark);
    return 1;
}
