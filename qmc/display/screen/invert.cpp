// invert.cpp: text range inversion: one rectangle per display line between the selection's ends,
// merged down the page where lines line up, handed to view operation 32.
#include "display/screen/invert.h"

#include "display/celltextoffset.h"
#include "display/screen/cellhighlight.h"
#include "display/lines/dsplists.h"
#include "format/pageseams.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/linestaterec.h"
#include "format/breaks/justify.h"
#include "display/dspstate.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace {

// One rectangle waiting to be merged with the next line's or handed on.
struct INVERTRECT {
    LONG x, y, cx, cy;
    bool fTurned;              // a line of turned cell text: inverted through the cell's routine
    DSPCELL cell;
    DWORD iCell;
};

// The walk's state.
struct INVERTWALK {
    const VIEWOPS* ops;
    DSPLISTS* pLists;
    DWORD iLine1, iLine2;
    UINT uFlags;
    std::optional<INVERTRECT> pending;
};

void InvertFlush(INVERTWALK& w, UINT uFlags, UINT uKind)
{
    if (!w.pending)
        return;
    const INVERTRECT& r = *w.pending;
    if (r.fTurned)
        DspInvertTurnedCellText(r.cell, r.iCell, r.x, r.y, r.cx, r.cy);
    else
        w.ops->InvertRect(r.x, r.y, r.cx, r.cy, uFlags, uKind);
    w.pending.reset();
}

// The kind of a rectangle flushed while the walk stands at line iLine.
UINT InvertKindAt(const INVERTWALK& w, DWORD iLine)
{
    if (w.iLine1 == w.iLine2)
        return kDspInvertSameLine;
    if (iLine == w.iLine1)
        return kDspInvertStartLine;
    if (iLine > w.iLine1 && iLine <= w.iLine2)
        return kDspInvertInner;
    return kDspInvertStopped;
}

// The cell of the line in the cell list, when it is a table line.
bool InvertCellOfLine(DSPLISTS* pLists, DWORD iLine, DSPCELL* pCell, DWORD* piCell)
{
    DAMLIST& cells = pLists->list[kDspListCells];
    for (DWORD i = 0; i < cells.cRecords; ++i) {
        if (!DAMcopy(&cells, i, pCell))
            return false;
        if (iLine >= pCell->firstLine && iLine - pCell->firstLine < pCell->lineCount) {
            *piCell = i;
            return true;
        }
    }
    return false;
}

// The right of a line's rectangle: the right edge of the line's own text (a body line's record
// spans the page, its text stops at the right margin), or the line's right edge when that is
// nearer or the text edge is not recorded.
LONG InvertLineRight(const DSPLINE& line)
{
    const LONG lEdge = LONG(line.left) + LONG(line.width);
    const LONG lText = LONG(line.innerRight);
    return lText > LONG(line.left) && lText < lEdge ? lText : lEdge;
}

// How far a centred or right-aligned body line's text stands right of its first x: the
// alignment offset of its first segment record, whose index is the page's running segment count
// advanced over the page's lines before it.
LONG InvertAlignOffset(DSPLISTS* pLists, const DSPPAGE& page, DWORD iLine, const DSPLINE& line)
{
    if ((line.kindFlags & kDlHasSegments) == 0 || (line.kindFlags & kDlTableLine) != 0)
        return 0;
    DAMLIST& lines = pLists->list[kDspListLines];
    DWORD iSegment = page.startState.word[kLsSegment];
    for (DWORD i = page.firstLine; i < iLine; ++i) {
        DSPLINE before{};
        if (!DAMcopy(&lines, i, &before))
            return 0;
        if ((before.kindFlags & kDlHasSegments) != 0)
            iSegment += before.segmentCount;
    }
    return FmtLineAlignOffset(&pLists->list[kDspListSegments], line, iSegment);
}

}  // namespace

LONG DspTurnedLineWidth(LONG cxCell, LONG cyCell, int nAngle, LONG lIndent, LONG cxLine)
{
    const int nWork = nAngle <= 900 ? nAngle : 3600 - nAngle;
    const double a = nWork * std::numbers::pi / 1800.0;
    const bool fAcross = nWork <= 450;
    const double divisor = fAcross ? std::cos(a) : std::sin(a);
    // A divisor of 0 would stretch the line without end: the line keeps its own width.
    if (std::fabs(divisor) < 1e-9)
        return cxLine;
    const double extent = (fAcross ? cxCell : cyCell) / std::fabs(divisor);
    return static_cast<LONG>(extent) - lIndent;
}

void DspInvertTextRange(LONG x1, DWORD iLine1, LONG x2, DWORD iLine2, BOOL fBlock, LONG top, LONG height,
                        DWORD iFirstPage, DWORD iPageLimit, BOOL fSkipOrigin, UINT uFlags)
{
    // Step 1: nothing to show.
    if (g_dsp.fHighlightSuppress == 1)
        return;
    if (iLine1 == iLine2 && x1 == x2)
        return;
    const VIEWSTATE* pView = g_dsp.pView;
    DSPLISTS* pLists = g_dsp.pDspLists;
    if (pView == nullptr || pView->ops == nullptr || pLists == nullptr)
        return;

    // Step 2: the start is the earlier end; a block takes the smaller x whatever the lines.
    if (fBlock) {
        if (iLine1 > iLine2)
            std::swap(iLine1, iLine2);
        if (x1 > x2)
            std::swap(x1, x2);
    } else if (iLine1 > iLine2 || (iLine1 == iLine2 && x1 > x2)) {
        std::swap(iLine1, iLine2);
        std::swap(x1, x2);
    }

    INVERTWALK w{pView->ops, pLists, iLine1, iLine2, uFlags, std::nullopt};
    const bool fPageView = (pView->wViewMode & 3) == kVwViewPage;
    const bool fCentre = fPageView && g_eng.doc.wContextKind != kDspInvertNoteState &&
                         g_eng.doc.wContextKind != kDspInvertCommentState;
    const LONG lBandEnd = top + height;
    DAMLIST& lines = pLists->list[kDspListLines];
    DAMLIST& pages = pLists->list[kDspListPages];

    DWORD iPagePrev = 0xFFFFFFFF;
    LONG lPagePos = 0;
    LONG lCentre = 0;
    LONG lXOrigin = 0;
    DWORD iLastWalked = 0xFFFFFFFF;
    DSPPAGE page{};
    // Step 3: the lines from the start line to the end line.
    for (DWORD iLine = iLine1; iLine <= iLine2; ++iLine) {
        DSPLINE line{};
        if (!DAMcopy(&lines, iLine, &line))
            break;
        if (line.page < iFirstPage) {
            DSPPAGE first{};
            if (!DAMcopy(&pages, iFirstPage, &first) || first.firstLine <= iLine)
                break;
            iLine = first.firstLine - 1;   // the loop steps onto the first page's first line
            continue;
        }
        // Step 4: a new page.
        if (line.page != iPagePrev) {
            InvertFlush(w, 0, kDspInvertNewPage);
            if (!DAMcopy(&pages, line.page, &page))
                break;
            lCentre = fPageView ? FmtCenterOffset(page) : 0;
            lPagePos = static_cast<LONG>(fPageView ? page.absTopPage : page.absTopNormal);
            if (lPagePos >= lBandEnd && line.page > iPageLimit)
                break;
            if (!fSkipOrigin)
                w.ops->SetPageOrigin(0, lPagePos);
            else if (fPageView)
                lXOrigin = page.leftOffset;
            iPagePrev = line.page;
        }
        iLastWalked = iLine;

        // Step 5: the line's rectangle, from where its text starts (its indent past the line's
        // left edge, the page's left margin for a body line, moved along by a centred or
        // right-aligned line's offset) to its right.
        const LONG lIndent = (line.firstX > line.left ? LONG(line.firstX) - LONG(line.left) : 0) +
                             InvertAlignOffset(pLists, page, iLine, line);
        LONG x = LONG(line.left) + lIndent;
        LONG cx = InvertLineRight(line) - x;
        LONG y = fPageView ? line.topPage : line.topNormal;
        const LONG cy = fPageView ? line.heightPage : line.heightNormal;
        if (cy <= 0)
            continue;   // a hidden line
        if (fCentre)
            y += lCentre;

        // Step 6: a line in a table cell.
        bool fTurned = false;
        DSPCELL cell{};
        DWORD iCell = 0;
        if ((line.kindFlags & kDlTableLine) != 0 && InvertCellOfLine(pLists, iLine, &cell, &iCell)) {
            if ((cell.skewFlags & kDceRotated) != 0 && cell.rotationAngle != 0) {
                fTurned = true;
                const LONG cyCell = fPageView ? cell.bottomPage - cell.topPage : cell.bottomNormal - cell.topNormal;
                cx = DspTurnedLineWidth(cell.right - cell.left, cyCell, cell.rotationAngle, 0, cx);
            }
            if (cell.firstLine == iLine)
                y += DspCellTextOffset(cell, iCell, iLine);
        }

        // Step 7: in the band, and cut at the ends.
        const LONG yAbs = lPagePos + y;
        if (!fTurned && (yAbs >= lBandEnd || yAbs + cy < top))
            continue;
        const LONG xStart = x1 - lXOrigin;
        const LONG xEnd = x2 - lXOrigin;
        if ((iLine == iLine1 || fBlock) && x < xStart) {
            cx -= xStart - x;
            x = xStart;
        }
        if ((iLine == iLine2 || fBlock) && x + cx > xEnd)
            cx = xEnd - x;
        if (cx <= 0) {
            if (w.pending && w.pending->fTurned)
                InvertFlush(w, uFlags, InvertKindAt(w, iLine));
            continue;
        }

        // Step 9: merge with the pending rectangle, or hand that one on.
        if (!fTurned && w.pending && !w.pending->fTurned && w.pending->x == x && w.pending->cx == cx &&
            w.pending->y + w.pending->cy == y) {
            w.pending->cy += cy;
            continue;
        }
        InvertFlush(w, uFlags, InvertKindAt(w, iLine));
        w.pending = INVERTRECT{x, y, cx, cy, fTurned, cell, iCell};
        if (fTurned)
            InvertFlush(w, uFlags, InvertKindAt(w, iLine));
    }

    // Step 10: the last rectangle.
    UINT uKind = kDspInvertStopped;
    if (iLine1 == iLine2)
        uKind = kDspInvertSameLine;
    else if (iLastWalked == iLine2)
        uKind = kDspInvertEndLine;
    InvertFlush(w, uFlags, uKind);
}
