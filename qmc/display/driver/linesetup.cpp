// linesetup.cpp: a line's rectangle in the page walk and the test that decides whether it is
// drawn.
#include "display/driver/linesetup.h"

#include "display/driver/linebackground.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "engine/redrawflags.h"
#include "display/driver/services.h"
#include "display/driver/picturecache.h"
#include "display/driver/areas.h"
#include "display/dspstate.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/lineattr.h"
#include "format/breaks/justify.h"
#include "format/breaks/linemeasure.h"
#include "engine/enghooks.h"
#include "display/driver/cellline.h"
#include "display/lines/margins.h"
#include "engine/engstate.h"
#include "engine/stepping.h"
#include "format/fmtstate.h"
#include "display/lines/dspline.h"
#include "display/viewstate.h"
#include "engine/linestaterec.h"
#include "display/lines/listwalk.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>
#include <cstring>

namespace {


// Whether the context draws the current document's own text (its lists are the engine's, which
// the formatter keeps), not a sub-document's.
bool DspDrawsDocumentText(const DRAWCTX& c)
{
    return c.subDoc == 0 && c.lists == g_dsp.pDspLists;
}

constexpr WORD kDspLinePrinting = 6;            // view mode of printing
constexpr BYTE kDspAreaKindNoNested = 3;        // area kinds 3 and 4 leave nested text alone
constexpr BYTE kDspAreaKindNoNested2 = 4;
constexpr WORD kDspChangedCellBits = kDx2OverlapAsked | kDx2NestedText;   // 0x0180
constexpr BYTE kDspFacingShiftDevice = 1;      // the output device state whose columns are shifted
constexpr WORD kDspAsksOverlap = kDx2OverlapPass | kDx2OverlapAsked;      // 0x2080

}  // namespace

DSPLINERECT DspLineRect(const DRAWCTX* pCtx, const DSPLINE* pLine)
{
    const WORD wDiv = pCtx->unitDivisor != 0 ? pCtx->unitDivisor : 1;
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    DSPLINERECT r{};
    r.x = WORD(pLine->left / wDiv);
    r.width = WORD((DWORD(pLine->left) + pLine->width) / wDiv - r.x);
    LONG top = LONG(bPageView ? pLine->topPage : pLine->topNormal) + pCtx->pageOriginY;
    LONG height = bPageView ? pLine->heightPage : pLine->heightNormal;
    if (top >= pLine->overhang) {
        top -= pLine->overhang;
        height += pLine->overhang;
    } else {
        height += top;
        top = 0;
    }
    height += pLine->underhang;
    if ((pLine->extraFlags2 & kDx2NestedText) != 0)
        height += pLine->overhang + pLine->underhang;
    r.y = WORD(top);
    r.height = WORD(height);
    return r;
}

bool DspLineBeyondFixedRow(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    if ((pLine->kindFlags & kDlTableLine) == 0 || c.lists == nullptr)
        return false;
    const auto* pRow = static_cast<const DSPROW*>(
        DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], c.state.word[kLsRow]));
    if (pRow == nullptr || (pRow->heightKind & kDrhFixed) == 0 || pRow->page != pLine->page)
        return false;
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    const LONG lTop = bPageView ? pLine->topPage : pLine->topNormal;
    const LONG lHeight = std::max<LONG>(bPageView ? pLine->heightPage : pLine->heightNormal, 0);
    const LONG lRowBottom = bPageView ? LONG(pRow->topPage) + pRow->heightPage : LONG(pRow->topNormal) + pRow->heightNormal;
    return lTop + lHeight > lRowBottom;
}

bool DspLineMarkedChanged(const DSPLINE* pLine)
{
    if ((pLine->extraFlags2 & kDx2Changed) != 0)
        return true;
    return (pLine->extraFlags2 & kDspChangedCellBits) != 0 && (pLine->kindFlags & kDlCellLast) != 0;
}

int DspWalkLineVisible(DRAWCTX* pCtx, const DSPLINE* pLine, const DSPLINERECT& r)
{
    if ((pCtx->flags & kDcChangedOnly) != 0 && !DspLineMarkedChanged(pLine))
        return 0;
    if ((pCtx->mode & kDrawLineStretch) != 0 && (pCtx->lineIndex < pCtx->stretchFirst || pCtx->lineIndex > pCtx->stretchLast))
        return 0;
    if (DspLineVisible(pCtx, r.x, r.y, r.width, r.height) == 0)
        return 0;
    if (DspLineBeyondFixedRow(pCtx, pLine))
        return 0;
    if (pCtx->pass == 2)
        return 1;
    const RECT16 rc{SHORT(r.x), SHORT(r.y), SHORT(r.x + r.width), SHORT(r.y + r.height)};
    (void)DAMadd(&pCtx->rects, &rc);
    if (pLine->overhang != 0 || pLine->underhang != 0 || (pLine->extraFlags2 & kDspAsksOverlap) != 0)
        pCtx->flags |= kDcRectsCollected;
    return 1;
}

void DspUpdateOutlineMarker(DRAWCTX* pCtx, WORD wFirst, WORD /*wSecond*/)
{
    DRAWCTX& c = *pCtx;
    if (g_dsp.printPreview != 0)
        return;
    if (c.markerPending == 0)
        return;
    if ((wFirst & kDspOutlineAny) == 0)
        return;
    c.markerPending = 0;
    const BYTE bLevel = (wFirst & kDspOutlineLevelSet) != 0 ? BYTE(wFirst & 0x0F) : kDspOutlineDefaultLevel;
    BYTE bState = 0;
    if ((wFirst & kDspOutlineCollapsed) != 0)
        bState = 0x30;
    else if (bLevel > c.markerLevel)
        bState = 0x20;
    auto* pMarker = static_cast<DSPLINE*>(DAMlock(&c.lists->list[kDspListLines], c.markerLine));
    if (pMarker == nullptr)
        return;
    const BYTE bOld = pMarker->markerState & kDmOutlineMask;
    pMarker->markerState = BYTE((pMarker->markerState & ~kDmOutlineMask) | bState);
    // The formatter's copy of its current line is written back over the list's record at the
    // line's end: it must carry the state too.
    if (DspDrawsDocumentText(c) && c.markerLine == FmtLineIndex())
        g_fmt.lineRec.markerState = BYTE((g_fmt.lineRec.markerState & ~kDmOutlineMask) | bState);
    if (bOld != bState)
        DspDrawOutlineMarker(pCtx, UINT(c.markerLevel) + bState);
}

void DspResolvePendingMarker(DRAWCTX* pCtx, DWORD iLine)
{
    DRAWCTX& c = *pCtx;
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    const bool bText = DspDrawsDocumentText(c);
    while (c.markerPending != 0) {
        ++iLine;
        bool bEnd = false;
        // Only the document's own text is formatted here; a sub-document's lists are as laid out.
        while (bText && g_fmt.cLines <= iLine) {
            if (EngForwardToLineEnd() == kEngLineEndAtTextEnd) {
                bEnd = g_fmt.cLines <= iLine;
                break;
            }
        }
        const auto* pLine = bEnd ? nullptr : static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
        if (pLine == nullptr) {
            // Past the end of the text: the marker's line has no deeper line after it.
            DspUpdateOutlineMarker(pCtx, kDspOutlineLevelSet, 0);
            c.markerPending = 0;
            return;
        }
        DspUpdateOutlineMarker(pCtx, pLine->extraFlags, pLine->extraFlags2);
    }
}

void DspBeginLine(DRAWCTX* pCtx, DSPLINE* pLine, DSPPAGE* pPage)
{
    DRAWCTX& c = *pCtx;
    c.lineRec = pLine;
    c.pageRec = pPage;
    c.flags &= WORD(~kDcCellPosition);
    c.runOffset = pLine->textStart;

    const WORD wViewMode = DspCurrentViewMode();
    const bool bPageView = (wViewMode & 0x03) == kVwViewPage;
    const bool bPrinting = wViewMode == kDspLinePrinting;
    LONG top = LONG(bPageView ? pLine->topPage : pLine->topNormal) + c.pageOriginY;
    LONG height = bPageView ? pLine->heightPage : pLine->heightNormal;
    const bool bNestedArea = c.areaKind == kDspAreaKindNoNested || c.areaKind == kDspAreaKindNoNested2;
    if ((pLine->extraFlags2 & kDx2NestedText) != 0 && !bPrinting && !bNestedArea)
        height += pLine->overhang + pLine->underhang;
    LONG baseline = top;
    // A table line's rectangle comes from its row and cell (its text keeps its own baseline):
    // the last line of a cell reaches down to the row's bottom, so that what is drawn over the
    // line's area (its background, the cell's borders) covers the cell's height.
    if ((pLine->kindFlags & kDlTableLine) != 0)
        DspTableLineRect(pCtx, pLine, &top, &height);
    c.inkTop = WORD(top > pLine->overhang ? top - pLine->overhang : 0);

    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    c.boxLeft = WORD(pLine->left / wDiv);
    c.boxWidth = WORD((DWORD(pLine->left) + pLine->width) / wDiv - c.boxLeft);
    // A centred, right-aligned or decimal-aligned line starts its first segment by its offset.
    DAMLIST* pSegs = c.lists != nullptr ? &c.lists->list[kDspListSegments] : nullptr;
    const LONG lAlign = FmtLineAlignOffset(pSegs, *pLine, c.state.word[kLsSegment]);
    c.segmentX = WORD(std::max(LONG(pLine->firstX) + lAlign, LONG(0)) / wDiv);
    c.segmentBreaks = 0;
    c.segmentIndex = 0;

    DWORD iAttr = c.state.word[kLsLineAttr];
    if ((pLine->kindFlags & kDlCountsLineAttr) != 0)
        ++iAttr;
    if (c.lists != nullptr && DAMcopy(&c.lists->list[kDspListLineAttrs], iAttr, &c.textState) != FALSE) {
        DspLineAttrColour(c.textState, c.textColor);
        // The fonts and the attributes the text switched on before the line are in force from
        // its start, also when the drawing begins at this line.
        c.fontId = c.textState.font;
        c.fontId2 = c.textState.secondary;
        c.attributes = c.textState.textAttributes;
        // So is the highlight open at its start (the record's second colour group).
        if ((c.textState.attributes & kLaColourGroup2) != 0) {
            c.displayFlags |= kDcDispHighlight;
            std::memcpy(c.highlightColor, c.textState.colourGroup2, sizeof c.highlightColor);
        } else {
            c.displayFlags &= WORD(~kDcDispHighlight);
            c.highlightColor[0] = c.highlightColor[1] = c.highlightColor[2] = 0;
            c.highlightColor[3] = kDcNoHighlight;
        }
    }
    // A table cell's attributes hold over every line of its text, whatever its codes switch.
    c.forcedAttributes = c.textState.cellAttributes;
    EngCallHook(g_engHooks.pfnBoxSegmentSetup, pCtx);
    if ((pLine->kindFlags & kDlColumnSegmentLast) != 0) {
        // The shift works on the context's line box: hand it over and take it back.
        c.boxTop = WORD(top);
        c.boxHeight = WORD(height);
        c.baselineY = WORD(baseline);
        DspApplyColumnShift(pCtx, pLine);
        top = c.boxTop;
        height = c.boxHeight;
        baseline = c.baselineY;
    }

    if (bPrinting) {
        baseline += pLine->baselinePrint;
    } else {
        if (c.areaWord != 0) {
            top -= c.areaWord;
            height += c.areaWord;
            c.areaWord = 0;
        }
        const VIEWSTATE* pView = g_dsp.pView;
        const LONG bottom = LONG(DspSnapToPixelY(pView, WORD(top + height)));
        top = DspSnapToPixelY(pView, WORD(top));
        height = bottom - top;
        // The ink top goes to whole pixels with the box: left between two pixel rows, the line's
        // erase (which reaches up to it) would take the row above its box, the last row of the
        // margin guides the line above drew, and leave a gap in them until a repaint.
        c.inkTop = DspSnapToPixelY(pView, c.inkTop);
        baseline = LONG(DspSnapToPixelY(pView, WORD(baseline))) + DspSnapToPixelY(pView, pLine->baselineScreen);
    }
    c.boxTop = WORD(top);
    c.boxHeight = WORD(height);
    c.baselineY = WORD(baseline);
    // A table line is placed in its cell over the box and baseline just set up.
    if ((pLine->kindFlags & kDlTableLine) != 0)
        DspSetupCellLine(pCtx, pLine);
}

namespace {

// The text area's column and its column set of a line that ends a column segment, through the
// slot caches; false when the line ends none or either record is missing.
bool DspShiftedColumn(DRAWCTX& c, const DSPLINE* pLine, const DSPCOLUMN** ppColumn)
{
    if ((pLine->kindFlags & kDlColumnSegmentLast) == 0 || c.lists == nullptr)
        return false;
    const auto* pColumn = static_cast<const DSPCOLUMN*>(
        DspSlotRecord(&c.slots[kSlotColumn], &c.lists->list[kDspListColumns], c.state.word[kLsTextArea]));
    const auto* pSet = static_cast<const DSPCOLSET*>(
        DspSlotRecord(&c.slots[kSlotColSet], &c.lists->list[kDspListColSets], c.state.word[kLsColSet]));
    *ppColumn = pColumn;
    return pColumn != nullptr && pSet != nullptr;
}

bool DspFacingShift()
{
    return EngCallHook(g_engHooks.pfnPrnFacingPagePrinting, FALSE) != FALSE && EngCallHook(g_engHooks.pfnPrnOutputDeviceState, BYTE(0)) == kDspFacingShiftDevice;
}

}  // namespace

LONG DspFacingColumnOffset(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    const DSPCOLUMN* pColumn = nullptr;
    if (!DspFacingShift() || (pCtx->mode & kDrawSingleArea) != 0 || !DspShiftedColumn(*pCtx, pLine, &pColumn))
        return 0;
    return pColumn->verticalOffset;
}

void DspApplyColumnShift(DRAWCTX* pCtx, DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    const DSPCOLUMN* pColumn = nullptr;
    if (!DspShiftedColumn(c, pLine, &pColumn))
        return;
    if (DspFacingShift()) {
        const LONG lShift = DspFacingColumnOffset(pCtx, pLine);
        c.boxTop = WORD(c.boxTop + lShift);
        c.baselineY = WORD(c.baselineY + lShift);
        c.inkTop = WORD(c.inkTop + lShift);
        return;
    }
    if ((pLine->kindFlags & kDlColumnFirst) == 0)
        return;
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    const LONG columnTop = LONG(bPageView ? pColumn->topPage : pColumn->topNormal) + c.pageOriginY;
    const LONG lineTop = c.boxTop;
    if (columnTop <= lineTop) {
        // The column starts higher: the line reaches up to it.
        c.boxHeight = WORD(c.boxHeight + (lineTop - columnTop));
        c.boxTop = WORD(columnTop);
        return;
    }
    // The column starts lower: the gap above it is erased over the page's width and kept for the
    // overlap pass, and the line starts at the column.
    const WORD wGap = WORD(columnTop - lineTop);
    const WORD wHeight = c.boxHeight;
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    const WORD wWidth = c.pageRec != nullptr ? WORD(c.pageRec->pageWidth / wDiv) : 0;
    (void)DspEraseRect(pCtx, 0, WORD(lineTop), wWidth, wGap);
    const RECT16 rc{0, SHORT(lineTop), SHORT(wWidth), SHORT(columnTop)};
    (void)DAMadd(&c.rects, &rc);
    c.flags |= kDcRectsCollected;
    c.boxTop = WORD(columnTop);
    c.boxHeight = WORD(wHeight > wGap ? wHeight - wGap : 0);
}
