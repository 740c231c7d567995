// drawpages.cpp: the page drawer DspDrawPages: the walk over the pages of a request and the lines
// of each page, runs of visible lines for the line drawer, the page's furniture around them, the
// passes of one page, and in a range pass the formatter kept ahead, new requests noticed and the
// stop at pending input with its restart point in the redraw word.
#include "display/driver/drawpages.h"

#include "display/driver/inplacedraw.h"

#include "display/dspstate.h"
#include "engine/textstore.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/drawsetup.h"
#include "display/driver/linesetup.h"
#include "display/driver/pageboxes.h"
#include "display/driver/picturecache.h"
#include "display/screen/pagepicture.h"
#include "engine/redrawflags.h"
#include "display/driver/services.h"
#include "display/driver/linesetup.h"
#include "display/driver/picturecache.h"
#include "display/driver/areas.h"
#include "display/driver/tablerow.h"
#include "display/lines/linedraw.h"
#include "display/dspseams.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/borderlayers.h"
#include "display/lines/columndecor.h"
#include "display/lines/dsprow.h"
#include "display/lines/pageborder.h"
#include "display/lines/tablelayer.h"
#include "display/lines/dsptables.h"
#include "engine/linestaterec.h"
#include "display/lines/listwalk.h"
#include "display/lines/typingpage.h"
#include "display/lines/listcursor.h"
#include "display/driver/pagedraw.h"
#include "display/lines/lineadvance.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/afteredit.h"
#include "display/driver/drawformat.h"
#include "display/driver/drivers.h"
#include "engine/engstate.h"
#include "engine/linestatestep.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/fmtstate.h"
#include "format/fonts/typingpath.h"
#include "engine/enghooks.h"
#include "print/printbits.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr WORD kDpViewPrinting = 6;
constexpr int kDpRowRedrawCells = 3;         // DspDrawTableRow: draw the marked cells again
constexpr int kDpRowRedrawCellsReformat = 2; // ... also this answer in reformat mode
constexpr int kDpRowLinesAfter = 1;          // ... lines are drawn again after the objects
constexpr BYTE kDpCellMarked = 0x80;         // DSPCELL::cellFlags: the cell is drawn again
constexpr BYTE kDpRowSkewLeft = 0x08;        // DSPROW::rowSkewFlags: the skewed side is the left
constexpr BYTE kDpPrintBorders = 0x30;       // the print layer's print bits: borders are printed
constexpr WORD kDpRowEndsHere = 0x0800;          // DSPLINE::extraFlags: the line ends a table row
constexpr BYTE kDpSurroundKept = 0x01;         // DSPPAGE::pageFlags in page view: the surround stands
constexpr WORD kDpContinuedKinds = kDlTableLine | kDlColumnSegmentLast;   // 0x3000

// Why the walk stopped.
enum : BYTE {
    kDpStopNone = 0,
    kDpStopAreaEnd = 1,      // the end of the text area of a kDrawStopAtAreaEnd request
    kDpStopInput = 2,        // input or a new request during the lines
    kDpStopObjects = 3,      // input or an interruption while the page's objects were drawn
};

// What happens to the page after one pass over it.
enum class DPNEXT { NextPage, Again, EndWalk };

struct DPWALK {
    DRAWREQ* req;
    DRAWCTX* ctx;
    WORD viewMode;
    bool reformat;           // kDcReformat
    DWORD iPage;
    DWORD lastPage;
    BYTE stop;
    BYTE stopPass;           // the pass the stop came in
    bool stopInRedo;         // ... or the collecting pass
    bool rangeOpenAtStop;    // kDcRangeOpen was still set then
    bool clipOpen;           // a PushClip of this page waits for its PopClip
    bool topAreasDeferred;   // the request started at a line: top areas after the lines
    bool boxesAskAgain;      // the boxes asked for the text below them to be drawn again
    WORD savedMode;          // mode and flags from before pass 2
    WORD savedFlags;
    DWORD rectsAtPass2;      // rectangles collected when pass 2 began
    DWORD lastSeen;          // the last line the walk of the page looked at
    PAGEPICTURE* pagePic;    // the page's pictures that stand in for drawing; null none
    DSPBOXPICTURE* boxPic;
};

bool DpChangedOnly(const DRAWCTX& c)
{
    return (c.flags & kDcChangedOnly) != 0;
}

void DpPushClip(DPWALK& w)
{
    g_dsp.pView->ops->PushClip();
    w.clipOpen = true;
}

void DpPopClip(DPWALK& w)
{
    if (!w.clipOpen)
        return;
    g_dsp.pView->ops->PopClip();
    w.clipOpen = false;
}

// After the requested lines, a range pass stops at pending input: true when it stops.
bool DpInputStops(DPWALK& w, BYTE bReason)
{
    if ((w.ctx->mode & kDrawReformat) == 0 || DspInputPending() == 0)
        return false;
    w.stop = bReason;
    return true;
}

void DpNoteStop(DPWALK& w, BYTE bReason)
{
    w.stop = bReason;
}

// Whether the current line is a table line whose row the formatter has not laid out to its end
// yet: no line from it to the last one laid out (*piFrom on, where the last look stopped) ends a
// row.
bool DpRowOpenAhead(const DRAWCTX& c, DWORD* piFrom)
{
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    const auto* pCurrent = static_cast<const DSPLINE*>(DAMlock(pLines, c.lineIndex));
    if (pCurrent == nullptr || (pCurrent->kindFlags & kDlTableLine) == 0)
        return false;
    for (DWORD i = std::max(*piFrom, c.lineIndex); i < g_fmt.cLines && i < pLines->cRecords; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, i));
        if (pLine == nullptr)
            return false;
        if ((pLine->kindFlags & kDlRowLast) != 0 || (pLine->tableFlags & kDtRowEnd) != 0)
            return false;
        *piFrom = i + 1;
    }
    return true;
}

// Reformat mode: keeps the formatter a line ahead of the line drawn, and ahead of a table line
// through its row's last line; notices a request raised meanwhile. True when the walk stops for
// it. A table line is drawn against its row's record and its cells' (their heights and extents),
// which the formatter settles only at the row's last line: drawn one line ahead, the lines of a
// row an edit made taller were drawn to the height it had before (the cell's new last line erased
// nothing below the old bottom and drew its bottom side there, across the line above).
bool DpKeepFormatterAhead(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    if ((g_eng.doc.bFmtFlags & kEngFmtLineChanged) != 0)
        (void)EngForwardToLineEnd();
    // At the end of the text there is nothing ahead: stepping on would only complete the end
    // again, which closes the last line and notes it for redrawing, and the pass would restart
    // for it without end.
    DWORD iRowLook = c.lineIndex;
    while ((g_fmt.cLines <= c.lineIndex + 1 || DpRowOpenAhead(c, &iRowLook)) && !EngTextCursorAtEnd()) {
        if (EngForwardToLineEnd() == kEngLineEndAtTextEnd)
            break;
    }
    // A code that ends the text (a table's end code) leaves the formatter at the end without the
    // step there: the end is not completed yet, so the line after it is not stored and the page
    // keeps the line count of the layout before (the walk drew the old records below). An open
    // reformat range says so; completing the end empties it, so this steps there once.
    if (EngTextCursorAtEnd() && g_eng.doc.dwDirtyStart != 0)
        (void)EngForwardToLineEnd();
    // The lines laid out may have moved the current line's record.
    c.line = reinterpret_cast<DSPLINE*>(DspCursorSet(&c.lineCursor, &c.lists->list[kDspListLines], c.lineIndex));
    DSPREDRAW& r = g_eng.redraw;
    if ((r.flags & ~kRedrawChangedOnly) == 0)
        return false;
    const bool bWhole = (r.flags & kRedrawWhole) != 0;
    if (bWhole || r.redrawFirstLine < c.lineIndex) {
        if (!bWhole) {
            (void)EngCallHook(g_engHooks.pfnBoxEscalateRedraw, 0, w.ctx);
            (void)FmtChangeModeFlags(0);
        }
        DpNoteStop(w, kDpStopInput);
        return true;
    }
    // A request for a later line: this pass reaches it anyway.
    r.flags &= kRedrawChangedOnly;
    if ((r.flags & kRedrawChangedOnly) == 0)
        c.flags &= WORD(~kDcChangedOnly);
    return false;
}

// A placed line of a cell past the first column that draws the rest of its row, in a row whose
// skewed side is the left, draws the row's earlier cells too.
void DpDrawRowRestAt(DRAWCTX& c, DSPLINE* pLine)
{
    if ((pLine->kindFlags & kDlRowPlacement) == 0 || (pLine->tableFlags & kDtRowRest) == 0)
        return;
    const auto* pCell = static_cast<const DSPCELL*>(DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
    const auto* pRow = static_cast<const DSPROW*>(DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], c.state.word[kLsRow]));
    if (pCell == nullptr || pRow == nullptr || pCell->firstColumn == 0 || (pRow->rowSkewFlags & kDpRowSkewLeft) == 0)
        return;
    c.lineRec = pLine;
    DspDrawRowRest(&c);
}

// A table row end asked for its marked cells to be drawn again: walks back to the row's first
// line and draws at once every table line of this page whose cell carries the mark, clearing
// the mark at the cell's first line. The cursor, the state and the flags are put back.
void DpRedrawMarkedCells(DPWALK& w, DSPLINE* pRowEnd, int nAnswer)
{
    DRAWCTX& c = *w.ctx;
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    const DSPLISTCURSOR savedCursor = c.lineCursor;
    const LINESTATE savedState = c.state;
    const WORD savedFlags = c.flags;
    const DWORD savedIndex = c.lineIndex;
    DSPLINE* const savedLine = c.line;
    (void)EngLineStateRetreat(&c.state, pRowEnd, w.iPage);
    c.flags |= kDcOutsideWalk;
    if (nAnswer == kDpRowRedrawCells)
        c.flags |= kDcBordersDrawn;
    auto* pLine = pRowEnd;
    for (;;) {
        if ((pLine->kindFlags & kDlTableLine) != 0 && pLine->page == w.iPage) {
            auto* pCell = static_cast<DSPCELL*>(DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
            if (pCell != nullptr && (pCell->cellFlags & kDpCellMarked) != 0 && !DspLineBeyondFixedRow(&c, pLine)) {
                c.runFirst = c.runLast = c.lineIndex;
                DspBeginLine(&c, pLine, c.pageRec);
                DspDrawLineRun(&c);
                (void)EngLineStateRetreat(&c.state, pLine, w.iPage);
                DpDrawRowRestAt(c, pLine);
                if ((pLine->kindFlags & kDlCellFirst) != 0 || (pLine->tableFlags & kDtCellFirstSpaced) != 0)
                    pCell->cellFlags &= BYTE(~kDpCellMarked);
            }
        }
        if ((pLine->kindFlags & kDlRowFirst) != 0 || c.lineIndex == 0)
            break;
        pLine = reinterpret_cast<DSPLINE*>(EdtListCursorPrev(pLines, &c.lineCursor));
        if (pLine == nullptr)
            break;
        --c.lineIndex;
        (void)EngLineStateRetreat(&c.state, pLine, w.iPage);
    }
    c.lineCursor = savedCursor;
    c.state = savedState;
    c.flags = savedFlags;
    c.lineIndex = savedIndex;
    c.line = savedLine;
}

enum class DPLINE { Next, PageEnds, Stop };

// Whether the table line pLine (the walk's current line) is its row's last on its page and the
// row goes on to the next: the line after it is on a later page.
bool DpRowCutAfter(DRAWCTX& c, const DSPLINE* pLine)
{
    DSPLINE next{};
    return DAMcopy(&c.lists->list[kDspListLines], c.lineIndex + 1, &next) != 0 && next.page != pLine->page &&
           (next.kindFlags & kDlTableLine) != 0 && (next.kindFlags & kDlRowFirst) == 0;
}

// The checks after one line of the page (rows, bands, one-line mode, column segments, input).
DPLINE DpAfterLine(DPWALK& w, DSPLINE* pLine)
{
    DRAWCTX& c = *w.ctx;
    if ((c.flags & kDcRangeOpen) != 0 && c.lineIndex >= w.req->lastLine) {
        c.mode |= kDrawReformat;
        c.flags &= WORD(~kDcRangeOpen);
    }
    if (DpInputStops(w, kDpStopInput))
        return DPLINE::Stop;
    const WORD wKind = pLine->kindFlags;
    if ((pLine->extraFlags & kDxSharesBand) != 0 && (pLine->extraFlags2 & kDx2BandGoesOn) == 0 &&
        w.viewMode != kDpViewPrinting && c.pass != 2) {
        EngFlushLineRun(&c, &c.runCount);
        (void)EngLineStateRetreat(&c.state, pLine, w.iPage);
        c.flags |= kDcOutsideWalk;
        DspRedrawBesideAnchor(&c);
        c.flags &= WORD(~kDcOutsideWalk);
        (void)VwLineStateAdvance(&c.state, pLine, w.iPage);
    }
    if ((wKind & kDlTableLine) != 0 && (wKind & kDlRowPlacement) != 0) {
        EngFlushLineRun(&c, &c.runCount);
        if ((pLine->extraFlags & kDpRowEndsHere) != 0) {
            if (EngFormatPagesThrough(w.iPage, /*fInterruptible=*/TRUE) == 0) {
                DpNoteStop(w, kDpStopInput);
                return DPLINE::Stop;
            }
            c.flags |= kDcSkipContinued;
        }
    }
    const bool bCellEnd = (wKind & kDlCellLast) != 0 || (pLine->tableFlags & kDtCellEnd) != 0;
    const bool bRowEnd = (wKind & kDlRowLast) != 0 || (pLine->tableFlags & kDtRowEnd) != 0;
    // A row that runs over a page end draws its part on this page at its last line here.
    const bool bRowCut = (wKind & kDlTableLine) != 0 && !bRowEnd && DpRowCutAfter(c, pLine);
    if ((bCellEnd && bRowEnd) || bRowCut) {
        EngFlushLineRun(&c, &c.runCount);
        const int nRow = DspDrawTableRow(&c, bRowCut);
        // Taken at once: the cells' lines drawn again below may draw rows of their own.
        const std::vector<DSPCELLINVERT> erased = DspTakeErasedSelection();
        c.rowLinesDrawn = 0;
        if (nRow == kDpRowLinesAfter && (c.mode & kDrawRequestedOnly) == 0 && c.pass != 1)
            c.flags |= kDcRedrawAfterObjects;
        // A cell the row erased has its text taken (it is marked): its lines are drawn again in
        // any mode, also when the row's last line is its first (one line).
        const bool bRedrawCells = nRow == kDpRowRedrawCells || nRow == kDpRowRedrawCellsReformat;
        if (bRedrawCells)
            DpRedrawMarkedCells(w, pLine, nRow);
        // The selected cells the row erased show the selection over their text drawn again.
        DspInvertErasedSelection(&c, erased);
    }
    if ((c.mode & kDrawOneLine) != 0 && c.lineIndex >= w.req->lastLine) {
        if ((c.mode & kDrawRequestedOnly) != 0 || w.viewMode == kDpViewPrinting)
            return DPLINE::PageEnds;
        if ((c.flags & kDcRectsCollected) == 0) {
            c.line = reinterpret_cast<DSPLINE*>(DspCursorNext(&c.lineCursor, &c.lists->list[kDspListLines]));
            ++c.lineIndex;
            w.lastPage = w.iPage;
            return DPLINE::PageEnds;
        }
    }
    if ((wKind & kDlColumnSegmentLast) != 0) {
        if ((wKind & kDlTextAreaStart) != 0) {
            EngFlushLineRun(&c, &c.runCount);
            if ((c.mode & kDrawStopAtAreaEnd) != 0) {
                DpNoteStop(w, kDpStopAreaEnd);
                return DPLINE::Stop;
            }
        }
        if ((pLine->extraFlags & kDpRowEndsHere) != 0) {
            if (EngFormatPagesThrough(w.iPage, /*fInterruptible=*/TRUE) == 0) {
                DpNoteStop(w, kDpStopInput);
                return DPLINE::Stop;
            }
            c.flags |= kDcSkipContinued;
        }
        if ((pLine->extraFlags & kDxColSetDecorated) != 0 && EngCallHook(g_engHooks.pfnPrnFacingPagePrinting, FALSE) == FALSE)
            DspDrawColumnDecor(&c, pLine);
    }
    return DPLINE::Next;
}

// One line of the page: continuation, visibility, the run. False when the page's lines end.
// Follows whether the walk hands every line of the current table row to the line drawer: a
// row's first line starts the count, a table line passed over (not visible, continued, or the
// collecting pass) ends it for the row.
void DpNoteRowLine(DRAWCTX& c, const DSPLINE* pLine, bool bDrawn)
{
    if ((pLine->kindFlags & kDlTableLine) == 0)
        return;
    // A row that ran on over a page end starts again with the page's first line.
    if ((pLine->kindFlags & kDlRowFirst) != 0 || (c.pageRec != nullptr && c.lineIndex == c.pageRec->firstLine))
        c.rowLinesDrawn = 1;
    if (!bDrawn)
        c.rowLinesDrawn = 0;
}

bool DpWalkOneLine(DPWALK& w, DSPLINE* pLine, bool* pbProcessed)
{
    DRAWCTX& c = *w.ctx;
    *pbProcessed = false;
    if ((c.flags & kDcSkipContinued) != 0) {
        DpNoteRowLine(c, pLine, false);
        const bool bEnds = (c.mode & kDrawStopAtAreaEnd) != 0 ? c.state.word[0] == c.textAreaMark
                                                              : pLine->page == w.iPage;
        if (!bEnds) {
            DspUpdateOutlineMarker(&c, pLine->extraFlags, pLine->extraFlags2);
            (void)VwLineStateAdvance(&c.state, pLine, w.iPage);
            return true;
        }
        c.flags &= WORD(~kDcSkipContinued);
    }
    *pbProcessed = true;
    DSPLINERECT rc = DspLineRect(&c, pLine);
    rc.y = WORD(rc.y + DspFacingColumnOffset(&c, pLine));
    if (c.redo != 0) {
        DpNoteRowLine(c, pLine, false);
        // The collecting pass draws nothing: it gathers the rectangles of the lines beside a
        // drop cap for the overlap pass.
        if ((pLine->extraFlags2 & kDx2BesideDropCap) != 0 && DspLineVisible(&c, rc.x, rc.y, rc.width, rc.height) != 0) {
            const RECT16 r16{SHORT(rc.x), SHORT(rc.y), SHORT(rc.x + rc.width), SHORT(rc.y + rc.height)};
            (void)DAMadd(&c.rects, &r16);
        }
        (void)VwLineStateAdvance(&c.state, pLine, w.iPage);
        return true;
    }
    const bool bVisible = DspWalkLineVisible(&c, pLine, rc) != 0;
    DpNoteRowLine(c, pLine, bVisible);
    if (bVisible) {
        // A run holds the lines of one table row: a line of another row (or the first line
        // outside a table after one inside) ends it.
        const WORD wRow = (pLine->kindFlags & kDlTableLine) != 0 ? WORD(c.state.word[kLsRow] + 1) : 0;
        if (wRow != c.rowMark)
            EngFlushLineRun(&c, &c.runCount);
        c.rowMark = wRow;
        if (c.runCount == 0) {
            c.runFirst = c.runLast = c.lineIndex;
            DspBeginLine(&c, pLine, c.pageRec);
        }
        ++c.runCount;
        if (w.reformat)
            EngFlushLineRun(&c, &c.runCount);
        return true;
    }
    EngFlushLineRun(&c, &c.runCount);
    DspUpdateOutlineMarker(&c, pLine->extraFlags, pLine->extraFlags2);
    (void)VwLineStateAdvance(&c.state, pLine, w.iPage);
    const bool bBelow = rc.y >= c.clipBottom;
    if (!w.reformat && (c.pageRec->pageFlags3 & kDp3Overlap) == 0 && bBelow && (pLine->kindFlags & kDpContinuedKinds) == 0)
        return false;
    return true;
}

// The lines of the current page from lineIndex, until the page's lines end or the walk stops.
void DpWalkPageLines(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    c.mode &= WORD(~kDrawFromFirstLine);
    c.runCount = 0;
    w.lastSeen = c.lineIndex == 0 ? 0 : c.lineIndex - 1;
    auto* pLine = reinterpret_cast<DSPLINE*>(DspCursorSet(&c.lineCursor, pLines, c.lineIndex));
    while (pLine != nullptr) {
        c.line = pLine;
        if (w.reformat && DpKeepFormatterAhead(w))
            break;
        pLine = c.line;
        if (pLine == nullptr)
            break;
        // The formatter kept ahead of the walk lays the open page out anew: the page's lines end
        // where its record says now, not where they ended when the walk began. More lines (a
        // table's rows laid out that way were left undrawn below the first), or fewer: lines
        // joined or deleted end the page higher, and the record after its new last line is
        // another page's (drawn at its own top, it erased the band of this page's first line).
        const DWORD iEnd = c.pageRec->firstLine + c.pageRec->lineCount;
        if (c.lineIndex >= iEnd)
            break;
        bool bProcessed = false;
        w.lastSeen = c.lineIndex;
        if (!DpWalkOneLine(w, pLine, &bProcessed))
            break;
        if (bProcessed) {
            const DPLINE next = DpAfterLine(w, pLine);
            if (next != DPLINE::Next)
                break;
        }
        if (c.lineCursor.index == c.lineCursor.last)
            EngFlushLineRun(&c, &c.runCount);     // the run ends at the block's edge
        pLine = reinterpret_cast<DSPLINE*>(DspCursorNext(&c.lineCursor, pLines));
        ++c.lineIndex;
    }
    c.line = pLine;
    EngFlushLineRun(&c, &c.runCount);
}

// The largest extent of the page's header and footer areas.
WORD DpLargestAreaExtent(const DRAWCTX& c)
{
    WORD wLargest = 0;
    for (UINT i = kDpAreaHeaderA; i <= kDpAreaFooterB; ++i) {
        DSPAREAREC a{};
        if (DspPageArea(c, i, &a))
            wLargest = std::max(wLargest, a.height);
    }
    return wLargest;
}

// Before the lines of a page.
void DpBeforeLines(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    const bool bFurniture = (c.flags & kDcFurniture) != 0;
    w.topAreasDeferred = false;
    if (w.viewMode == kDpViewPrinting) {
        c.flags |= kDcBordersDrawn;
        c.mode |= kDrawNoFurniture;
        const VIEWOPS* ops = g_dsp.pView->ops;
        c.shiftX = 0;
        if (EngCallHook(g_engHooks.pfnPrnOutputDeviceState, BYTE(0)) == kPrnDeviceOffsetState) {
            const POINT pt = EngCallHook(g_engHooks.pfnPrnDevicePageOffset, POINT{});
            ops->MoveOrigin(pt.x, pt.y);
        }
        if (bFurniture)
            ops->BeginBackgroundLayer(0xFFFFFFFF);
        const bool bBorders = (EngCallHook(g_engHooks.pfnPrnPrintBits, BYTE(0)) & kDpPrintBorders) != 0;
        if (bBorders)
            DspDrawPageBorder(&c);
        if (bFurniture) {
            VwDrawWatermarks(&c);
            ops->EndBackgroundLayer();
            // The page is printed moved up by its header and footer areas' largest extent.
            if ((EngCallHook(g_engHooks.pfnPrnPrintBits, BYTE(0)) & kPrnShiftForAreas) != 0) {
                c.shiftX = DpLargestAreaExtent(c);
                ops->MoveOrigin(0, -LONG(c.shiftX));
            }
            DspDrawTopAreas(&c);
            DspDrawBottomAreas(&c);
        }
        if (bBorders && (c.mode & kDrawStopAtAreaEnd) == 0)
            DspDrawBorderLayers(&c, w.req, w.iPage, kDspLayerColumnDecor);
        if (bFurniture)
            DspDrawNoteAreas(&c);
        // The page's boxes are prepared before the ones behind the text are drawn: a box that no
        // screen has drawn yet has no content linked to it, and would be left off the paper.
        DspPreparePageBoxes(&c);
        if (bBorders) {
            DspDrawBorderLayers(&c, w.req, w.iPage, kDspLayerTableCells);
            DspDrawBorderLayers(&c, w.req, w.iPage, kDspLayerTextBorders);
            (void)DspDrawPageBoxes(&c);     // the boxes behind the text
        }
        DpPushClip(w);
        return;
    }
    if (c.redo != 0)
        return;
    // With a valid box picture the boxes are only noted: the picture draws them.
    if (w.boxPic == nullptr)
        DpPushClip(w);
    DspPreparePageBoxes(&c);
    if (bFurniture) {
        if ((c.mode & kDrawFromFirstLine) != 0)
            w.topAreasDeferred = true;
        else
            DspDrawTopAreas(&c);
    }
}

// Boxes that reach below the page's text take the strip down to where they end: in the normal
// views, in facing-page printing and for a single-area caller it is erased over the page's
// width. The page's height in the view includes the boxes' extra depth, so the strip is its
// last boxExtraDepth units.
void DpEraseBoxStrip(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    const DSPPAGE& page = *c.pageRec;
    if (page.boxExtraDepth == 0)
        return;
    if (w.viewMode > kVwViewDraft && EngCallHook(g_engHooks.pfnPrnFacingPagePrinting, FALSE) == FALSE && (w.req->mode & kDrawSingleArea) == 0)
        return;
    const LONG lBottom = DspPageHeight(page);
    const LONG lTop = std::max<LONG>(0, lBottom - page.boxExtraDepth);
    (void)DspEraseRect(&c, 0, WORD(c.pageOriginY + lTop), page.pageWidth, WORD(lBottom - lTop));
}

// After the lines of a page, outside printing. Again when the page is to be processed in pass 1.
DPNEXT DpAfterLines(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    const bool bFurniture = (c.flags & kDcFurniture) != 0;
    // While the after-edit update writes its closing brackets, or on a page the typing test
    // rejects, the page's lines are drawn again after its objects.
    if (w.stop == kDpStopNone && w.reformat && c.pass == 0 && bFurniture &&
        ((g_eng.bDisplayBits & kEngDisplayAfterEdit) != 0 ||
         ((c.pageRec->pageFlags & kDpTypingTest) != 0 && !FmtOnTypingPage(c.pageRec))))
        c.flags |= kDcRedrawAfterObjects;
    if (w.stop == kDpStopNone && w.reformat && c.pass == 0 && bFurniture && (c.flags & kDcRedrawAfterObjects) != 0) {
        DpPopClip(w);
        c.flags &= WORD(~(kDcChangedOnly | kDcRedrawAfterObjects));
        c.pass = 1;
        return DPNEXT::Again;
    }
    if (w.stop == kDpStopNone && bFurniture) {
        // A one-line redraw draws its line alone, as it leaves the bottom areas and the page's
        // surround: the top areas' erase took the strip above the body to bare paper, without the
        // page's edges and guides the surround draws.
        if (w.topAreasDeferred && !DpChangedOnly(c) && (c.mode & kDrawOneLine) == 0)
            DspDrawTopAreas(&c);
        if (!DpInputStops(w, kDpStopObjects))
            DspDrawNoteAreas(&c);
        if (w.stop == kDpStopNone && !DpInputStops(w, kDpStopObjects) && (c.mode & kDrawOneLine) == 0 && !DpChangedOnly(c))
            DspDrawBottomAreas(&c);
        if (w.stop == kDpStopNone && !DpInputStops(w, kDpStopObjects) && w.pagePic == nullptr)
            VwDrawWatermarks(&c);
    }
    if (w.stop == kDpStopNone && c.pass != 2) {
        DpEraseBoxStrip(w);
        if (VwDrawPlacedControls(&c) != 0) {
            DpNoteStop(w, kDpStopObjects);
        } else if (w.boxPic != nullptr) {
            // The box picture holds the boxes: only their count is brought up to date, and a
            // changed count asks for pass 1 as the boxes do.
            DSPPAGE& page = *c.pageRec;
            if (page.boxCount != page.boxesSeen) {
                page.boxesSeen = page.boxCount;
                w.boxesAskAgain = true;
            }
            c.pageEndMark = kDcPageEnd;
        } else {
            DpPopClip(w);
            int nBoxes = DspDrawPageBoxes(&c);
            if ((nBoxes & kDspBoxesInterrupted) == 0) {
                c.flags |= kDcFrontLayer;
                nBoxes |= DspDrawPageBoxes(&c);
                c.flags &= WORD(~kDcFrontLayer);
            }
            if ((nBoxes & kDspBoxesInterrupted) != 0)
                DpNoteStop(w, kDpStopObjects);
            w.boxesAskAgain = (nBoxes & kDspBoxesRemoved) != 0;
            c.pageEndMark = kDcPageEnd;
        }
    } else if (w.stop == kDpStopNone) {
        DpPopClip(w);
        c.flags |= kDcFrontLayer;
        (void)DspDrawPageBoxes(&c);
        c.flags &= WORD(~kDcFrontLayer);
    }
    return DPNEXT::NextPage;
}

// Printing with the border print bits: after the lines, the page's placed controls and the
// boxes in front of the text (the boxes behind it were drawn before the lines).
void DpPrintPageObjects(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    if (VwDrawPlacedControls(&c) != 0) {
        DpNoteStop(w, kDpStopObjects);
        return;
    }
    c.flags |= kDcFrontLayer;
    if ((DspDrawPageBoxes(&c) & kDspBoxesInterrupted) != 0)
        DpNoteStop(w, kDpStopObjects);
    c.flags &= WORD(~kDcFrontLayer);
}

// The passes of one page once a pass over it is complete: Again to process it once more.
DPNEXT DpNextPass(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    if (c.pass == 2) {
        c.mode = w.savedMode;
        c.flags = WORD(w.savedFlags & ~kDcRectsCollected);
        c.pass = 0;
        return DPNEXT::NextPage;
    }
    if (c.redo != 0) {
        c.redo = 0;
        c.pass = 2;
        return DPNEXT::Again;
    }
    if (w.boxesAskAgain && c.pass != 1) {
        w.boxesAskAgain = false;
        c.flags &= WORD(~(kDcChangedOnly | kDcRedrawAfterObjects));
        c.pass = 1;
        return DPNEXT::Again;
    }
    const bool bOverlapPage = (c.pageRec->pageFlags3 & kDp3Overlap) != 0;
    if ((c.flags & kDcRectsCollected) == 0 && !bOverlapPage) {
        c.pass = 0;
        return DPNEXT::NextPage;
    }
    w.savedMode = c.mode;
    w.savedFlags = c.flags;
    w.rectsAtPass2 = c.rects.cRecords;
    c.mode = WORD((c.mode & ~(kDrawWholeArea | kDrawOneLine)) | kDrawNoFurniture);
    c.flags &= WORD(~(kDcRectsCollected | kDcChangedOnly));
    if ((w.savedMode & kDrawRequestedOnly) != 0) {
        c.mode |= kDrawOneLine | kDrawFromFirstLine;
        c.lineIndex = w.req->firstLine;
        if (w.req->firstState != nullptr)
            c.state = *w.req->firstState;
        w.req->mode = 0;
        c.pass = 2;
    } else if (bOverlapPage) {
        c.redo = 1;
        c.pass = 0;
    } else {
        c.pass = 2;
    }
    return DPNEXT::Again;
}

bool DpPageSurroundDrawn(const DPWALK& w)
{
    const DRAWCTX& c = *w.ctx;
    if ((c.mode & kDrawOneLine) != 0 || w.stop != kDpStopNone || (w.req->mode & kDrawSingleArea) != 0 ||
        EngCallHook(g_engHooks.pfnPrnFacingPagePrinting, FALSE) != FALSE)
        return false;
    const bool bPageView = (w.viewMode & 0x03) == kVwViewPage;
    return !(bPageView && (c.pageRec->pageFlags & kDpSurroundKept) != 0 && DpChangedOnly(c));
}

// Processes page iPage once in the current pass.
DPNEXT DpProcessPage(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    const int nSetup = DspSetupPage(w.req, &c, w.iPage);
    if (nSetup == kDspPageStop)
        return DPNEXT::EndWalk;
    if (nSetup == kDspPageSkip)
        return DPNEXT::NextPage;
    g_dsp.pView->ops->SetTextRotation(0);
    c.rowMark = 0;
    c.rowLinesDrawn = 0;
    DspPreparePageCaches(&c, &w.pagePic, &w.boxPic);
    DpBeforeLines(w);
    DpWalkPageLines(w);
    if (w.stop != kDpStopNone) {
        w.stopPass = c.pass;
        w.stopInRedo = c.redo != 0;
        w.rangeOpenAtStop = (c.flags & kDcRangeOpen) != 0;
        DpPopClip(w);
        return DPNEXT::EndWalk;
    }
    if (w.viewMode == kDpViewPrinting && (EngCallHook(g_engHooks.pfnPrnPrintBits, BYTE(0)) & kDpPrintBorders) != 0)
        DpPrintPageObjects(w);
    if (c.redo == 0 && w.stop == kDpStopNone)
        DspResolvePendingMarker(&c, w.lastSeen);
    if (w.viewMode == kDpViewPrinting) {
        DpPopClip(w);
        if (c.shiftX != 0) {
            g_dsp.pView->ops->MoveOrigin(0, LONG(c.shiftX));
            c.shiftX = 0;
        }
    } else if (c.redo == 0) {
        (void)DpInputStops(w, kDpStopObjects);
        if (DpAfterLines(w) == DPNEXT::Again)
            return DPNEXT::Again;
    }
    DpPopClip(w);
    if (w.stop != kDpStopNone) {
        w.stopPass = c.pass;
        w.stopInRedo = c.redo != 0;
        w.rangeOpenAtStop = (c.flags & kDcRangeOpen) != 0;
        return DPNEXT::EndWalk;
    }
    if (w.viewMode != kDpViewPrinting && DpNextPass(w) == DPNEXT::Again)
        return DPNEXT::Again;
    if (DpPageSurroundDrawn(w))
        DspDrawPageSurround(&c, c.shadowWidth);
    if ((c.pageRec->pageFlags & kDpKindMask) == kDpKindLast)
        return DPNEXT::EndWalk;
    return DPNEXT::NextPage;
}

// A stopped range pass leaves its restart point and what it collected in the redraw word.
void DpLeaveRestartPoint(DPWALK& w)
{
    DRAWCTX& c = *w.ctx;
    DSPREDRAW& r = g_eng.redraw;
    if (w.stopPass == 2 || w.stopInRedo)
        c.flags = w.savedFlags;
    if ((r.flags & ~kRedrawChangedOnly) == 0) {
        r.flags = 0;
        DSPLINE* pLine = c.line;
        if (w.stop == kDpStopObjects && c.lineIndex != 0) {
            pLine = reinterpret_cast<DSPLINE*>(DspCursorSet(&c.lineCursor, &c.lists->list[kDspListLines], c.lineIndex - 1));
            --c.lineIndex;
        }
        if (pLine != nullptr) {
            r.flags = (c.flags & kDcChangedOnly) != 0 ? DSPREDRAWFLAGS(kRedrawRangeRestart | kRedrawChangedOnly)
                                                      : DSPREDRAWFLAGS(kRedrawRangeRestart);
            (void)EngLineStateRetreat(&c.state, pLine, pLine->page);
            r.redrawFirstLine = r.redrawLastLine = c.lineIndex;
            r.redrawFirstState = c.state;
        }
    } else if (w.rangeOpenAtStop && w.req->lastLine > r.redrawLastLine) {
        r.redrawLastLine = w.req->lastLine;
    }
    if ((r.flags & kRedrawWhole) != 0)
        return;
    if ((c.flags & kDcRedrawAfterObjects) != 0 || w.stopPass == 1)
        r.flags |= kRedrawPageRest;
    if (w.stopPass == 2 || (c.flags & kDcRectsCollected) != 0) {
        if (w.stopPass == 2 || w.stopInRedo) {
            r.flags |= kRedrawStopPageValid;
            (void)DAMtrunc(&c.rects, w.rectsAtPass2);
        }
        r.flags |= kRedrawCarryRects;
        (void)DAMtrunc(&r.carryList, 0);
        std::swap(c.rects, r.carryList);
        r.redrawStopPage = WORD(w.iPage);
    }
}

}  // namespace

int DspDrawPages(DRAWREQ* pReq)
{
    ENGSTATE& e = g_eng;
    VIEWSTATE* pView = g_dsp.pView;
    const WORD wViewMode = DspCurrentViewMode();
    if ((g_dsp.paintSuppressCount != 0 || g_dsp.drawHoldCount != 0) && wViewMode != kDpViewPrinting) {
        ++g_dsp.missedDrawCount;
        return 0;
    }
    // A view without a window is drawn only when printing: the print view has none.
    if (pView == nullptr || ((pView->bFlags & kVwFlagWindowless) != 0 && wViewMode != kDpViewPrinting))
        return 0;
    // A box's text typed in place shows in its box on the parent's page.
    if (pReq->document == nullptr && pReq->subDoc == 0 && (pReq->mode & (kDrawSingleArea | kDrawPrinting)) == 0)
        if (int nInPlace = 0; DspDrawInPlaceParent(*pReq, &nInPlace))
            return nInPlace;
    // The context is large: it lives on the heap for the call.
    auto pCtx = std::make_unique<DRAWCTX>();
    DRAWCTX& c = *pCtx;
    if (DspInitDrawContext(&c, pReq) == 0)
        return 0;

    DPWALK w{};
    w.req = pReq;
    w.ctx = &c;
    w.viewMode = wViewMode;
    w.reformat = (c.flags & kDcReformat) != 0;
    w.lastPage = pReq->lastPage;
    w.iPage = pReq->firstPage;
    while (w.iPage <= w.lastPage) {
        const DPNEXT next = DpProcessPage(w);
        if (next == DPNEXT::EndWalk)
            break;
        if (next == DPNEXT::Again)
            continue;
        if (w.iPage == 0xFFFFFFFF)
            break;
        ++w.iPage;
    }

    int nResult = 1;
    const bool bStopped = w.stop != kDpStopNone;
    if (w.reformat) {
        if (w.stop == kDpStopInput || w.stop == kDpStopObjects)
            DpLeaveRestartPoint(w);
        else
            e.redraw.flags &= DSPREDRAWFLAGS(~kRedrawChangedOnly);
    } else if (bStopped && (pReq->mode & kDrawSingleArea) != 0) {
        nResult = 0;
    }

    DspHighlightSelection(&c, pReq);
    const bool bFurniture = (c.flags & kDcFurniture) != 0;
    const WORD wSubDoc = c.subDoc;
    DspReleaseDrawContext(&c);
    pView->ops->SetTextRotation(0);
    if (bFurniture && !bStopped) {
        g_dsp.invalidLeft = 0x7FFFFFFF;
        g_dsp.invalidTop = 0x7FFFFFFF;
        g_dsp.invalidRight = 0;
        g_dsp.invalidBottom = 0;
    }
    (void)EngCallHook(g_engHooks.pfnAppUpdateModeFlags, DWORD(0), DWORD(e.redraw.flags != 0 ? 0x20 : 0));
    if (wSubDoc == 0)
        DspClearPictureWords();
    return nResult;
}

namespace {

// A printer view keeps the printing view mode while a print pass draws on it.
class CDpPrintMode {
public:
    explicit CDpPrintMode(VIEWSTATE* pView) : m_pView(pView), m_wSaved(pView->wViewMode)
    {
        if (pView->wKind == kVwKindPrinter)
            pView->wViewMode = kDpViewPrinting;
    }
    ~CDpPrintMode() { m_pView->wViewMode = m_wSaved; }
    CDpPrintMode(const CDpPrintMode&) = delete;
    CDpPrintMode& operator=(const CDpPrintMode&) = delete;

private:
    VIEWSTATE* m_pView;
    WORD m_wSaved;
};

// An area edge of the pass: no limit reaches past every page.
constexpr LONG kDpPassTopless = LONG(0x80000000);
constexpr LONG kDpPassWidest = 0x7FFFFFFF;

}  // namespace

int DspDrawPrintPass(const ENGPRINTPASS& pass)
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return 0;
    DRAWREQ req{};
    req.mode = WORD(kDrawPrinting | kDrawWholeArea | (pass.fLines ? kDrawLineStretch : 0));
    req.left = 0;
    req.top = pass.top == kEngPassNoLimit ? kDpPassTopless : pass.top;
    req.width = pass.width == kEngPassNoLimit ? kDpPassWidest : pass.width;
    req.height = pass.height;
    req.firstPage = pass.firstPage;
    req.lastPage = pass.lastPage;
    req.firstLine = pass.firstLine;
    req.lastLine = pass.lastLine;
    CDpPrintMode printMode(pView);
    return DspDrawPages(&req);
}
