// borderlayers.cpp: the walk over a page's lines that draws one border layer: text borders,
// table cells or column decorations.
#include "display/lines/borderlayers.h"

#include "boxes/styles/borderfill.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/linebackground.h"
#include "display/driver/services.h"
#include "display/lines/cellborders.h"
#include "display/lines/columndecor.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/listwalk.h"
#include "display/lines/pageborder.h"
#include "display/lines/tablelayer.h"
#include "display/lines/textborder.h"
#include "display/lines/lineadvance.h"
#include "display/viewstate.h"

namespace {

// One call walks the lines from the context's current line to the page's end, or to the end of a
// requested range, and draws the single layer asked for. The running line state is advanced past
// each visited line, so that the column set, row and placement read while drawing belong to the
// line at hand. A text border is opened at one line and drawn at the line that closes it, while
// table drawing keeps its own record across lines. At the end the line index and state are set
// back for the pass that draws the lines.
inline constexpr DWORD kBlNoLineObject = 0xFFFFFFFF;

// The text border a layer-1 walk has opened.
struct BLBORDER {
    // Top and left are fixed when the border opens and kept until a later line, or the same one,
    // supplies the bottom.
    bool open;
    bool openedByFirst;     // opened by a line with kDxBorderFirst
    LONG top;
    LONG left;
};

bool BlPageView()
{
    return (DspCurrentViewMode() & 0x03) == kVwViewPage;
}

// The line's top and height in the view's measure, plus pageOriginY; moved to its row for a
// table line when bToRow.
void BlLineBand(DRAWCTX* pCtx, const DSPLINE* pLine, bool bToRow, LONG* plTop, LONG* plHeight)
{
    const bool bPage = BlPageView();
    *plTop = LONG(bPage ? pLine->topPage : pLine->topNormal) + pCtx->pageOriginY;
    *plHeight = bPage ? pLine->heightPage : pLine->heightNormal;
    if (bToRow)
        DspTableLineRect(pCtx, pLine, plTop, plHeight);
}

// Layer 1 at one line of the page.
void BlTextBorderLine(DRAWCTX* pCtx, const DSPLINE* pLine, BLBORDER& b)
{
    DRAWCTX& c = *pCtx;
    if (pLine->lineObject == kBlNoLineObject)
        return;
    const auto border = DspSlotCopy<DSPLINEOBJ>(pCtx, kSlotLineObj, kDspListLineObjs, pLine->lineObject);
    if (!border || DspBorderRefAt(pCtx, border->borderRef) == nullptr)
        return;
    const WORD wExtra = pLine->extraFlags;
    const bool bOpens = (wExtra & kDxBorderFirst) != 0;
    // A border also opens at a line without kDxBorderFirst when none is open, as when the walk
    // begins in the middle of a bordered passage. A line with the flag starts afresh even if a
    // border is open.
    if (!b.open || bOpens) {
        const bool bToRow = (pLine->kindFlags & kDlCellFirst) != 0 || (pLine->tableFlags & kDtCellFirstSpaced) != 0;
        LONG top = 0, height = 0;
        BlLineBand(pCtx, pLine, bToRow, &top, &height);
        if ((wExtra & kDxInsideBorder) != 0) {
            // Below the column set's top border.
            if (const auto set = DspSlotCopy<DSPCOLSET>(pCtx, kSlotColSet, kDspListColSets, c.state.word[kLsColSet])) {
                const DSPBORDERREF* pSetRef = DspBorderRefAt(pCtx, set->borderRef);
                if (pSetRef != nullptr && pSetRef->style != nullptr)
                    top += pSetRef->style->awExtents[kBoxSideTop];
            }
        }
        top -= pLine->overhang;
        // The space above counts only at a true beginning: with top 1000, overhang 20 and
        // spaceAbove 50 the border starts at 1030, but at 980 when it merely continues.
        if (bOpens)
            top += border->spaceAbove;
        b = BLBORDER{true, bOpens, top, LONG(border->left)};
    }
    // This is tested after the opening, not instead of it, so a border of a single line opens and
    // closes in the same call.
    if ((wExtra & (kDxBorderLast | kDxBorderBroken)) == 0)
        return;
    LONG top = 0, height = 0;
    BlLineBand(pCtx, pLine, (pLine->kindFlags & kDlTableLine) != 0, &top, &height);
    LONG bottom = top + height;
    if ((wExtra & kDxBorderLast) != 0)
        bottom -= border->spaceBelow;
    // The flags come from the closing line, which need not be the one that began the border, so
    // kDxBorderFirst is carried over from the opening.
    WORD wFlags = WORD(wExtra & ~kDxSharesBand);
    if (b.openedByFirst)
        wFlags |= kDxBorderFirst;
    DspDrawTextBorder(pCtx, pLine->lineObject, b.left, b.top, LONG(border->right) - border->left, bottom - b.top, wFlags, 0);
    b.open = false;
}

// A placed table line takes its placement: the index into LINESTATE word 8, and the column set
// and text area the placement stands in.
void BlTakePlacement(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    const auto row = DspSlotCopy<DSPROW>(pCtx, kSlotRow, kDspListRows, c.state.word[kLsRow]);
    if (!row)
        return;
    // The line's base is added to the row's first placement: placement 12 and base 2 give record
    // 14. The index is stored even if that record cannot be fetched; the column set and text area
    // then keep their former values.
    const DWORD iPos = row->placement + pLine->rowPosBase;
    c.state.word[kLsRowPos] = iPos;
    if (const auto pos = DspSlotCopy<DSPROWPOS>(pCtx, kSlotRowPos, kDspListRowPos, iPos)) {
        c.state.word[kLsColSet] = pos->columnSetIndex;
        c.state.word[kLsTextArea] = pos->textAreaIndex;
    }
}

}  // namespace

void DspDrawBorderLayers(DRAWCTX* pCtx, DRAWREQ* pReq, DWORD iPage, UINT uLayer)
{
    DRAWCTX& c = *pCtx;
    // The flag is cleared for the duration of the walk and set again on each way out, the early
    // return included.
    c.flags &= WORD(~kDcBordersDrawn);
    if (c.lists == nullptr || c.pageRec == nullptr) {
        c.flags |= kDcBordersDrawn;
        return;
    }
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    auto* pLine = reinterpret_cast<DSPLINE*>(DspCursorSet(&c.lineCursor, pLines, c.lineIndex));
    c.line = pLine;
    const DWORD iEnd = c.pageRec->firstLine + c.pageRec->lineCount;
    const bool bRange = pReq != nullptr && (c.mode & (kDrawRequestedOnly | kDrawOneLine)) != 0;
    BLBORDER border{};
    DSPTABLEDRAW table{};
    while (pLine != nullptr && c.lineIndex < iEnd) {
        c.line = pLine;
        // A line of another page draws nothing, but the state must still pass over it or the
        // following lines would be read with the wrong state.
        if (pLine->page != iPage) {
            (void)VwLineStateAdvance(&c.state, pLine, iPage);
        } else {
            c.lineRec = pLine;
            // Both bits are required. The placement is taken before any drawing because the text
            // border looks up its column set through the state changed there.
            const bool bPlaced = (pLine->kindFlags & (kDlTableLine | kDlRowPlacement)) == (kDlTableLine | kDlRowPlacement);
            if (bPlaced)
                BlTakePlacement(pCtx, pLine);
            if (uLayer == kDspLayerTextBorders)
                BlTextBorderLine(pCtx, pLine, border);
            // The last requested line is still drawn and advanced over; the walk ends only at the
            // bottom of the loop.
            const bool bLastAsked = bRange && c.lineIndex >= pReq->lastLine;
            if (uLayer == kDspLayerTableCells && (pLine->kindFlags & kDlTableLine) != 0)
                DspDrawTableLayerLine(pCtx, &table, pLine);
            // Set after the table drawing, so that the first line of the page is handled there
            // with metLine still false.
            table.metLine = true;
            (void)VwLineStateAdvance(&c.state, pLine, iPage);
            if ((pLine->kindFlags & kDlColumnSegmentLast) != 0) {
                if ((c.mode & kDrawStopAtAreaEnd) != 0 && (pLine->kindFlags & kDlTextAreaLast) != 0)
                    break;
                if (uLayer == kDspLayerColumnDecor && (pLine->extraFlags & kDxColSetDecorated) != 0)
                    DspDrawColumnDecor(pCtx, pLine);
            }
            if (bLastAsked)
                break;
        }
        pLine = reinterpret_cast<DSPLINE*>(DspCursorNext(&c.lineCursor, pLines));
        ++c.lineIndex;
    }
    // Placed after the loop so that it also runs when a break ended the walk early.
    DspCloseTableDrawing(&table);

    // The line pass starts where the request or the page does.
    if ((c.mode & kDrawFromFirstLine) != 0 && pReq != nullptr && pReq->firstState != nullptr) {
        // The walk has moved both the index and the state, so they are put back together; one
        // without the other would pair a line with another line's state.
        c.lineIndex = pReq->firstLine;
        c.state = *pReq->firstState;
    } else {
        c.lineIndex = c.pageRec->firstLine;
        c.state = c.pageRec->startState;
    }
    c.flags |= kDcBordersDrawn;
}
