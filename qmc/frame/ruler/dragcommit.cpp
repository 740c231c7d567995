// dragcommit.cpp: a finished marker drag as command tokens.
#include "frame/ruler/dragcommit.h"

#include <algorithm>
#include <array>

#include "cmdnumbers.h"
#include "commands/undo.h"
#include "core/token.h"
#include "docwnd/guidestate.h"
#include "engine/cursorstate.h"
#include "display/driver/drawformat.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/breaks/tblstate.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tablerows.h"
#include "format/fmtstate.h"
#include "format/rowheight.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/readout.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"
#include "tables/dragseams.h"
#include "tables/tblnav.h"

namespace {

// The table cell split command (no name of its own): counts and the column measure.
constexpr WORD kCommitCmdCellSplit = 1133;
// At most this many single-parameter commands are collected.
constexpr size_t kCommitMaxPending = 5;
// A column definition token's cells.
constexpr UINT kCommitColumnCells = 96;

// One collected command: its number and its measure.
struct COMMITPENDING {
    WORD wCommand;
    // Goes out as the command's single cell through CommitSendMeasure; indent measures may be
    // negative.
    LONG lMeasure;
};

bool CommitInTable() { return g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTableState & kEngTableIn) != 0; }

// The right margin's position plus its width is the page's right edge, from which the right
// margin's measure is taken back.
LONG CommitPageWidth() { return FrmRulerRightMargin() + FrmRulerRightMarginWidth(); }

// The position a marker has in this drag: its record's when it moves, else its own.
LONG CommitPositionOf(const RULERMARKER* pMarker)
{
    // A marker keeps its old position while it is dragged, so a distance between two markers that
    // move together has to be read from their records.
    for (const RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext)
        if (r->pMarker == pMarker)
            return r->lPos;
    return pMarker != nullptr ? pMarker->lPos : 0;
}

void CommitSendMeasure(WORD wCommand, LONG lMeasure)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) == 0)
        return;
    (void)tok.SetParamTypeX(0, lMeasure);
    (void)tok.Send();
}

void CommitSendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    (void)tok.Send();
}

// The number (1 for the first) of the row boundary a split-row line lies on, 0 for none.
int CommitRowBoundary(LONG lPos)
{
    // Row bottoms are counted in list order and must match exactly: with bottoms at 1000, 1500 and
    // 2000, position 1500 gives 2 and 1501 gives 0.
    int n = 0;
    for (const RULERMARKER* p = FrmGuidelineMarkers(); p != nullptr; p = p->pNext) {
        if (p->nKind != kRulerKindRowBottom)
            continue;
        ++n;
        if (p->lPos == lPos)
            return n;
    }
    return 0;
}

void CommitSendSplitRow(LONG lPos)
{
    const int n = CommitRowBoundary(lPos);
    CQMToken tok(kCmdTableSplitRow);
    // The second cell exists only when the line lies on a row boundary; otherwise the token goes
    // out without a row number.
    if (tok.SetParamCount(n != 0 ? 2 : 1) == 0)
        return;
    (void)tok.SetParamU16(0, 2);
    if (n != 0)
        (void)tok.SetParamU16(1, n);
    (void)tok.Send();
}

LONG CommitAnchorLeft()
{
    const RULERMARKER* p = FrmFindMarkerByFlag(kRulerMarkAnchorLeft);
    // Without an anchor marker the origin is 0, so the split commands then carry the line's
    // position unchanged.
    return p != nullptr ? p->lPos : 0;
}

// The line's place is sent relative to the anchor's left edge: a line at 3000 with the anchor at
// 1200 gives 1800.
void CommitSendSplitColumn(LONG lPos)
{
    CQMToken tok(kCmdTableSplitColumn);
    if (tok.SetParamCount(2) == 0)
        return;
    (void)tok.SetParamU16(0, 2);
    (void)tok.SetParamTypeX(1, lPos - CommitAnchorLeft());
    (void)tok.Send();
}

// A split-column drag in cell mode: the cell split with two columns at the line's place, on the
// row boundary the split-row line lies on when it lies on one.
void CommitSendCellSplit(const RULERDRAG* pFirst)
{
    const RULERDRAG* pRow = pFirst->pNext;
    // The record after the first is taken as the split-row line. Without it, or without an anchor
    // marker, no row boundary is looked for and the token has three cells instead of four.
    const int n = FrmFindMarkerByFlag(kRulerMarkAnchorLeft) != nullptr && pRow != nullptr ? CommitRowBoundary(pRow->lPos)
                                                                                          : 0;
    CQMToken tok(kCommitCmdCellSplit);
    if (tok.SetParamCount(n != 0 ? 4 : 3) == 0)
        return;
    (void)tok.SetParamU16(0, 2);
    (void)tok.SetParamU16(1, 2);
    (void)tok.SetParamTypeX(2, pFirst->lPos - CommitAnchorLeft());
    if (n != 0)
        (void)tok.SetParamU16(3, n);
    (void)tok.Send();
}

}  // namespace

// Works in two passes: the records are first turned into flags and collected measures, then one
// branch sends them inside a single undo step. The splits are the exception and send their tokens
// during the first pass. With fPreview the records survive, so the same drag can be applied again
// at the next move.
void FrmEndMarkerDrag(HWND hWnd, int x, int y, BOOL fFromDoc, BOOL fSendUnchanged, BOOL fPreview)
{
    FRMRULERDRAG& d = g_frmRulerDrag;
    // 1. The lines go; the pointer holds a gap by its right edge.
    FrmEraseGuideLines(hWnd, fFromDoc ? FALSE : TRUE);
    FrmDrawHorizontalGuide(hWnd, 0, FALSE, fFromDoc);
    if (fFromDoc && d.fGapDrag)
        x -= d.xGapOffset;
    RULERDRAG* pFirst = d.pRecords;
    // A drag without records has nothing to commit, but the readout and the drag state are still
    // ended here.
    if (pFirst == nullptr) {
        if (!fFromDoc && !fPreview)
            FrmReadoutEnd();
        FrmDragFreeRecords();
        return;
    }
    // 2. The drag takes the final pointer position.
    const bool fVertical = (pFirst->pMarker->wFlags & kRulerMarkGuideline) != 0;
    (void)FrmDragMoveTo(hWnd, fVertical ? y : x);
    const HWND hFrame = fFromDoc ? FrmCurDocWnd() : GetParent(FrmRulerFrameOf(hWnd));
    // Read once before anything is sent, so that the choice of indent commands and the closing
    // table format command rest on the same answer.
    const bool fTable = CommitInTable();
    std::array<COMMITPENDING, kCommitMaxPending> aPending{};
    size_t cPending = 0;
    const auto collect = [&](WORD wCommand, LONG lMeasure) {
        // A sixth measure would be dropped silently; raise kCommitMaxPending if a drag can come to
        // collect more.
        if (cPending < aPending.size())
            aPending[cPending++] = COMMITPENDING{wCommand, lMeasure};
    };
    bool fColumns = false, fTableAdjust = false, fRowHeight = false;
    LONG lRowAmount = 0;
    const VWGUIDESTATE& g = g_vwGuideState;
    if ((TblDragScope() & 0x10) != 0 && pFirst->nKind == kRulerKindColumnSplit) {
        // 3. A split-column drag in cell mode splits the anchor cell.
        CommitSendCellSplit(pFirst);
    } else {
        // 4. Each moved record notes its change.
        for (RULERDRAG* r = pFirst; r != nullptr; r = r->pNext) {
            // A follower sends nothing itself, but its position still counts where
            // CommitPositionOf looks it up for another marker's distance.
            if (r->fFollower != 0)
                continue;
            // An unmoved marker is normally no change. A row split goes through regardless,
            // because its command depends on where the line lies and not on how far it moved.
            if (r->lPos == r->pMarker->lPos && r->nKind != kRulerKindRowSplit && !fSendUnchanged)
                continue;
            const WORD wFlags = r->pMarker->wFlags;
            // Table and column edges (boundaries included) take their new place, which the column
            // definition and the table adjustment are built from.
            const bool fEdge = (wFlags & (kRulerMarkTableEdge | kRulerMarkColumnEdge)) != 0 ||
                               r->nKind == kRulerKindColumnBoundary;
            switch (r->nKind) {
            // The flags decide what an edge belongs to, table before column; an edge with neither
            // flag is a page margin. The right margin is a distance from the page's right side:
            // page width 12240 and an edge at 10800 give 1440 before snapping.
            case kRulerKindLeftEdge:
            case kRulerKindRightEdge:
                if ((wFlags & kRulerMarkTableEdge) != 0)
                    fTableAdjust = true;
                else if ((wFlags & kRulerMarkColumnEdge) != 0)
                    fColumns = true;
                else if (r->nKind == kRulerKindLeftEdge)
                    collect(kCmdMarginLeft, r->lPos);
                else
                    collect(kCmdMarginRight, FrmRulerSnapUnits(hWnd, CommitPageWidth() - r->lPos, FALSE));
                break;
            // Measured from the left indent's place in this drag: 1440 against a left indent at
            // 1800 gives -360, a hanging indent.
            case kRulerKindFirstIndent:
                collect(kCmdFirstLineIndent, r->lPos - CommitPositionOf(FrmFindRulerMarker(kRulerKindLeftIndent)));
                break;
            // Measured from the current left marker. In a table the amount becomes a column margin
            // and is held at 0 or more; in plain text it may go negative.
            case kRulerKindLeftIndent: {
                const LONG lAmount = r->lPos - CommitPositionOf(FrmFindMarkerByFlag(kRulerMarkCurrentLeft));
                if (fTable)
                    collect(kCmdTableColumnMarginLeft, std::max<LONG>(0, lAmount));
                else
                    collect(kCmdMarginAdjustLeft, lAmount);
                break;
            }
            // Mirrors the left indent, counted inwards: the current right marker at 9000 and the
            // indent at 8600 give 400.
            case kRulerKindRightIndent: {
                const LONG lAmount = CommitPositionOf(FrmFindMarkerByFlag(kRulerMarkCurrentRight)) - r->lPos;
                if (fTable)
                    collect(kCmdTableColumnMarginRight, std::max<LONG>(0, lAmount));
                else
                    collect(kCmdMarginAdjustRight, lAmount);
                break;
            }
            // No measure is collected: the new place is stored in the marker below, and
            // FrmSendTableAdjust works the widths out from there.
            case kRulerKindColumnBoundary:
                fTableAdjust = true;
                break;
            case kRulerKindTopMargin:
                collect(kCmdMarginTop, r->lPos - g.lPageTop);
                break;
            case kRulerKindBottomMargin:
                collect(kCmdMarginBottom, FrmRulerSnapUnits(hWnd, VwGuidePageBottom(g) - r->lPos, FALSE));
                break;
            // The page guides turn the line's position into a distance, and a line dragged past
            // the limit gives 0, not a negative distance.
            case kRulerKindHeaderDistance:
                collect(kCmdHeaderSeparationDistance, std::max<LONG>(0, r->lPos + g.lGuide1 - g.lGuide2 + g.lHeaderHeight));
                break;
            case kRulerKindFooterDistance:
                collect(kCmdFooterSeparationDistance, std::max<LONG>(0, g.lGuide1 + g.lGuide2 - r->lPos));
                break;
            // The old height grows by what the bottom line moved: height 400 with the bottom going
            // from 1400 to 1500 gives 500. The result is not allowed below the minimum row height.
            case kRulerKindRowBottom:
                fRowHeight = true;
                lRowAmount = std::max<LONG>(FmtMinRowHeight(), g.lRowHeight + r->lPos - g.lRowBottom);
                break;
            // Both split commands go out at once, since their tokens do not fit the single-measure
            // form of the pending array.
            case kRulerKindRowSplit:
                CommitSendSplitRow(r->lPos);
                break;
            case kRulerKindColumnSplit:
                CommitSendSplitColumn(r->lPos);
                break;
            default:
                break;
            }
            // In a preview any handled marker takes its new place, so the next pass compares with
            // what was last applied and sends nothing for a marker that has not moved since.
            if (fEdge || fPreview)
                r->pMarker->lPos = r->lPos;
        }
    }
    // 5. The readout ends with the drag.
    if (!fFromDoc && !fPreview)
        FrmReadoutEnd();
    // 6. One uninterrupted send, and one step of undo: the tokens of a table adjustment (its
    // begin, position, widths and end) or the measures of one drag are one user action, so one
    // Undo takes the drag back. The step is named by the drag's main command.
    WORD wStepKind = cPending != 0 ? aPending[0].wCommand : WORD(kCmdTableFormat);
    // The order of these tests must match the sending branches below, so that the undo step
    // carries the name of the command that is really sent. Collected measures go out only when
    // none of the three flags is set.
    if (fColumns)
        wStepKind = kCmdColumnsDefinition;
    else if (fTableAdjust)
        wStepKind = kCmdTableAdjustBegin;
    else if (fRowHeight)
        wStepKind = kCmdTableRowHeight;
    const WORD wOuterCommand = EdtUndoCommandBegin(wStepKind);
    // Holding starts inside the undo step and is released before the step ends; a return added
    // between the two calls would leave both open.
    EngHoldInterrupts(0);
    if (fColumns) {
        FrmSendColumnsDefinition(hFrame);
    } else if (fTableAdjust) {
        FrmSendTableAdjust(hFrame);
    } else if (fRowHeight) {
        CQMToken tok(kCmdTableRowHeight);
        if (tok.SetParamCount(2) != 0) {
            (void)tok.SetParamInteger(0, 2);
            (void)tok.SetParamTypeX(1, lRowAmount);
            (void)tok.Send();
        }
        CommitSendPlain(kCmdTableFormat);
    } else if (cPending != 0) {
        for (size_t i = 0; i < cPending; ++i)
            CommitSendMeasure(aPending[i].wCommand, aPending[i].lMeasure);
        if (fTable)
            CommitSendPlain(kCmdTableFormat);
    }
    EngHoldInterrupts(1);
    EdtUndoCommandEnd(wOuterCommand);
    // 7. A tentative apply keeps the drag for the next move.
    if (!fPreview)
        FrmDragFreeRecords();
}

// Rebuilds the whole definition from the current ruler markers, not from the drag records, so
// moved edges must already be stored in their markers. Edges at 1440, 4680, 5400 and 8640 give
// width 3240, gap 720 and width 3240, in a token of 2 + 2 x 3 = 8 cells.
void FrmSendColumnsDefinition(HWND /*hFrame*/)
{
    if (g_eng.pDocCur == nullptr)
        return;
    // The pairs: a width for each right edge, a gap for each left edge after the first.
    std::array<LONG, kCommitColumnCells> alMeasures{};
    UINT cMeasures = 0;
    const RULERMARKER* pFirstLeft = nullptr;
    LONG lLeft = 0, lPrevRight = 0;
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext) {
        // Each measure takes two cells after the two leading ones, so 47 measures fill the 96
        // cells exactly; edges after that are passed over.
        if ((p->wFlags & kRulerMarkColumnEdge) == 0 || 2 + 2 * (cMeasures + 1) > kCommitColumnCells)
            continue;
        if (p->nKind == kRulerKindLeftEdge) {
            if (pFirstLeft == nullptr)
                pFirstLeft = p;
            else
                alMeasures[cMeasures++] = std::max<LONG>(0, p->lPos - lPrevRight);
            lLeft = p->lPos;
        } else if (p->nKind == kRulerKindRightEdge) {
            alMeasures[cMeasures++] = std::max<LONG>(0, p->lPos - lLeft);
            lPrevRight = p->lPos;
        }
    }
    const WORD wBatch = EngBatchBegin();
    (void)wBatch;
    // The first column's left edge has no gap before it. When it has moved away from the left
    // margin, it is sent as a new margin ahead of the definition.
    if (pFirstLeft != nullptr && pFirstLeft->lPos != FrmRulerLeftMargin())
        CommitSendMeasure(kCmdMarginLeft, pFirstLeft->lPos);
    CQMToken tok(kCmdColumnsDefinition);
    if (tok.SetParamCount(2 + 2 * cMeasures) != 0) {
        (void)tok.SetParamInteger(0, g_fmtPg.colType);
        (void)tok.SetParamReal(1, LONG(g_fmtPg.columnSpacing));
        for (UINT i = 0; i < cMeasures; ++i) {
            (void)tok.SetParamTypeX(2 + 2 * i, alMeasures[i]);
            (void)tok.SetParamInteger(3 + 2 * i, 1);
        }
        (void)tok.Send();
    }
    (void)EngBatchEnd();
    g_engCursorShown.dwMask |= kRulerUpdAll;
}

// Walks the markers from the table's left edge to its right edge, with P the left side of column
// c, and sends what differs from the stored format. With the left edge unmoved at 1000, a boundary
// at 3000 and the right edge at 6000, the widths are 2000 and 3000; if 2000 and 2500 are stored,
// only column 1 is sent.
void FrmSendTableAdjust(HWND /*hFrame*/)
{
    const WORD wBatch = EngBatchBegin();
    (void)wBatch;
    // Marker positions include this shift; it is taken off before they are compared with the
    // format's left edge and used for widths.
    const LONG S = TblAlignShift();
    CommitSendPlain(kCmdTableAdjustBegin);
    const RULERDRAG* pFirst = g_frmRulerDrag.pRecords;
    const bool fFull = g_fmtTbl.tableAlign == 3;
    const auto alignLeft = [] {
        CQMToken tok(kCmdTablePosition);
        if (tok.SetParamCount(1) != 0) {
            (void)tok.SetParamEnum(0, 0);
            (void)tok.Send();
        }
    };
    // The position command has to go out before the widths. A drag that starts on the left edge
    // does not need it here.
    if (fFull && g_frmRulerDrag.nMode == kRulerDragMoving && pFirst != nullptr && pFirst->nKind != kRulerKindLeftEdge)
        alignLeft();
    const BOOL fCellMode = TblCellMode();
    const auto columnWidth = [](int c) {
        // The clamp keeps the index inside the definitions even when the ruler has more boundaries
        // than the table can have columns.
        return LONG(g_fmtTbl.columnDefs[static_cast<size_t>(std::clamp<int>(c, 0, kFmtTableMaxColumns - 1))].width);
    };
    int c = 0;
    LONG P = 0;
    bool fAll = false;
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext) {
        const bool fTableEdge = (p->wFlags & kRulerMarkTableEdge) != 0;
        if (p->nKind == kRulerKindLeftEdge && fTableEdge) {
            P = p->lPos - S;
            if (P != FmtTableLeftEdge()) {
                CommitSendMeasure(kCmdTableAdjustPosition, P);
                // Once the table's position has been sent, the widths that follow are sent too,
                // even those equal to the stored ones.
                fAll = true;
                // In cell mode the walk ends here with the stored width of the first column, so
                // moving the left edge leaves that width as it was.
                if (fCellMode) {
                    CommitSendMeasure(kCmdTableColumnWidth, columnWidth(c));
                    break;
                }
            }
        } else if ((p->nKind == kRulerKindRightEdge && fTableEdge) || p->nKind == kRulerKindColumnBoundary) {
            if (p->nKind == kRulerKindRightEdge && fFull && pFirst != nullptr && pFirst->nKind == kRulerKindRightEdge)
                alignLeft();
            const LONG lPos = p->lPos - S;
            const LONG lWidth = lPos - P;
            if (fAll || lWidth != columnWidth(c)) {
                // Cell mode sends the first differing width without a column number and stops; the
                // other columns are not visited.
                if (fCellMode) {
                    CommitSendMeasure(kCmdTableColumnWidth, lWidth);
                    break;
                }
                CQMToken tok(kCmdTableAdjustColumnWidth);
                if (tok.SetParamCount(2) != 0) {
                    (void)tok.SetParamEnum(0, c);
                    (void)tok.SetParamTypeX(1, lWidth);
                    (void)tok.Send();
                }
            }
            // The left side advances even when no width was sent, so the next width is measured
            // from this boundary and not from an earlier one.
            P = lPos;
            ++c;
            if (p->nKind == kRulerKindRightEdge)
                break;
        }
    }
    // Both ways of leaving the loop early arrive here, so the adjustment that was begun is closed
    // before the batch ends.
    CommitSendPlain(kCmdTableAdjustEnd);
    (void)EngBatchEnd();
    FrmRefreshViewAndRuler();
    g_engCursorShown.dwMask |= kRulerUpdAll;
}
