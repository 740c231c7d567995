// columndecor.cpp: the decorations below the last line of each column of a newspaper column set
// on a page, in slices of the off-screen line, and the column's notes.
#include "display/lines/columndecor.h"

#include "boxes/styles/borderfill.h"
#include "core/displaysettings.h"
#include "display/borderseams.h"
#include "display/driver/picturecache.h"
#include "display/driver/areas.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/drawsetup.h"
#include "display/driver/linebackground.h"
#include "display/driver/services.h"
#include "display/lines/cellborders.h"
#include "display/lines/columnborder.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"
#include "display/lines/pageborder.h"
#include "display/lines/pagetexts.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "format/fonts/fmtservices.h"
#include "display/dspstate.h"

#include <algorithm>
#include <vector>

namespace {

// Finishes a page of a newspaper column set below the last text line of each column: it draws the
// column's notes, clears or fills what remains and adds borders and guides. DspDrawColumnDecor
// finds the set and the free part of each column and passes it to CdColumnRemainder, which has
// DspDrawColumnNotes place the notes first and then slices the rest to fit the off-screen line.
// The column-set and text-area words of the line state name the current column for the border and
// note code, so they are set per column and restored at the end. Printing draws just one border
// per column.
inline constexpr WORD kCdViewPrinting = 6;
inline constexpr WORD kCdBorderFlagsWhole = kCbdTop | kCbdBottom;   // 0x0600
inline constexpr WORD kCdGuideFromTop = 0x0600;     // DspDrawGuidelines' column flags
inline constexpr WORD kCdGuideBelow = 0x0400;
inline constexpr WORD kCdGuideColumnCall = 1;
inline constexpr DWORD kCdGuidesOption = kAppGuideColumn;             // 0x04
inline constexpr DWORD kCdGuidesSlices = kAppGuideMargin | kAppGuideColumn;  // 0x06

bool CdPageView(WORD wViewMode)
{
    return (wViewMode & 0x03) == kVwViewPage;
}

// The engine's slice height: the off-screen line's band in document units; 0 without one.
LONG CdSliceHeight()
{
    if (g_dsp.offscreenBand == 0xFFFF || g_dsp.pView == nullptr)
        return 0;
    return EngMulDocUnit(g_dsp.pView, g_dsp.offscreenBand);
}

// The slices of [y, y + h): full slices of s first and the rest last (bRestFirst false), or the
// rest first, a whole slice when the division leaves none (bRestFirst). One piece for s 0.
std::vector<std::pair<LONG, LONG>> CdSlices(LONG y, LONG h, LONG s, bool bRestFirst)
{
    // With y 100, h 250 and s 100, the rest last gives (100, 100), (200, 100), (300, 50) and the
    // rest first gives (100, 50), (150, 100), (250, 100). The pieces touch, and the last one ends
    // at y + h.
    std::vector<std::pair<LONG, LONG>> v;
    if (h <= 0)
        return v;
    if (s <= 0) {
        v.emplace_back(y, h);
        return v;
    }
    LONG at = y;
    if (bRestFirst) {
        const LONG rest = h % s != 0 ? h % s : s;
        v.emplace_back(at, rest);
        at += rest;
    }
    while (y + h - at >= s) {
        v.emplace_back(at, s);
        at += s;
    }
    if (at < y + h)
        v.emplace_back(at, y + h - at);
    return v;
}

const DSPBORDERREF* CdSetBorder(DRAWCTX* pCtx, const DSPCOLSET& rSet)
{
    return DspBorderRefAt(pCtx, rSet.borderRef);
}

WORD CdBorderWidth(const DSPBORDERREF* pRef, UINT iSide)
{
    return pRef != nullptr && pRef->style != nullptr ? pRef->style->awExtents[iSide] : 0;
}

// Erases a rectangle and, with a set border, frames it with the column border.
void CdEraseFramed(DRAWCTX* pCtx, LONG x, LONG y, LONG w, LONG h, bool bSetBorder)
{
    if (h <= 0 || w <= 0)
        return;
    (void)DspEraseRect(pCtx, WORD(x), WORD(y), WORD(w), WORD(h));
    // Flags 0 ask for neither a top nor a bottom side, so pieces stacked in one column join
    // without lines between them.
    if (bSetBorder)
        DspDrawColumnBorder(pCtx, x, y, w, h, 0, 0, 0);
}

// The column set's vertical range on the page, page origin included, with bottom exclusive.
// setLast decides where the set's borderInset goes: off the border's bottom when it is true, onto
// the guides' height when it is false.
struct CDEXTENT {
    LONG top, bottom;
    bool setLast;           // the line is its set's last line
};

// One column's remainder (x, top, width, bottom) drawn outside printing.
void CdColumnRemainder(DRAWCTX* pCtx, const DSPLINE* pLine, const DSPCOLSET& rSet, const DSPCOLUMN& rColumn,
                       const CDEXTENT& ext, LONG x, LONG rTop, LONG w, bool bNotesOnly, WORD wAreaLeft, WORD wAreaRight)
{
    DRAWCTX& c = *pCtx;
    const WORD wViewMode = DspCurrentViewMode();
    const VIEWOPS* ops = g_dsp.pView->ops;
    const DWORD dwGuides = g_appDisplaySettings.dwGuidelineFlags;
    const bool bNoFurniture = (c.mode & kDrawNoFurniture) != 0;
    const LONG lInset = ext.setLast ? 0 : rSet.borderInset;
    if (rTop >= ext.bottom || DspLineVisible(pCtx, WORD(x), WORD(rTop), WORD(w), WORD(ext.bottom - rTop)) == 0)
        return;
    const auto guide = [&](LONG y, LONG h) {
        DspDrawGuidelines(pCtx, pLine, rColumn.left, WORD(y), WORD(w), WORD(h + lInset),
                          y == ext.top ? kCdGuideFromTop : kCdGuideBelow, kCdGuideColumnCall);
    };
    if (rColumn.noteCount != 0 && wViewMode >= kVwViewPage) {
        // The bottom of the notes becomes the top of the remainder. It can stop short of
        // ext.bottom by the width of the set border's bottom side; that strip is then filled below
        // like any other remainder, unless bNotesOnly is set.
        rTop = DspDrawColumnNotes(pCtx, x, rTop, w, ext.bottom - rTop, ext.bottom, wAreaLeft, wAreaRight);
        if (rTop >= ext.bottom) {
            if ((dwGuides & kCdGuidesOption) != 0)
                guide(ext.top, ext.bottom - ext.top);
            return;
        }
        if (DspLineVisible(pCtx, WORD(x), WORD(rTop), WORD(w), WORD(ext.bottom - rTop)) == 0)
            return;
    }
    if (bNotesOnly)
        return;
    const LONG h = ext.bottom - rTop;
    const DSPBORDERREF* pSetRef = CdSetBorder(pCtx, rSet);
    const bool bPageBorder = c.pageRec != nullptr && DspBorderRefAt(pCtx, c.pageRec->borderRef) != nullptr;
    if (pSetRef == nullptr && !bPageBorder) {
        // Nothing to fill: the remainder is cleared, its guide drawn in each slice.
        for (const auto& [y, sh] : CdSlices(rTop, h, CdSliceHeight(), false)) {
            if (!bNoFurniture)
                ops->BeginDisplayLine(pCtx, x, y, w, sh, 0, 0);
            if ((dwGuides & kCdGuidesSlices) != 0)
                guide(y, sh);
            if (!bNoFurniture)
                ops->EndDisplayLine(pCtx);
        }
        return;
    }
    // Without furniture no off-screen line is begun, so the remainder stays one piece. Otherwise
    // the rest goes first, so that the last slice, which carries the bottom side, is a full slice
    // high whenever the height allows.
    const auto slices = CdSlices(rTop, h, bNoFurniture ? 0 : CdSliceHeight(), true);
    DSPBOXPICTURE& pic = g_dspPictures.box;
    for (size_t i = 0; i < slices.size(); ++i) {
        const auto [y, sh] = slices[i];
        const bool bLast = i + 1 == slices.size();
        const LONG lBorderH = sh - (bLast && ext.setLast ? rSet.borderInset : 0);
        const WORD wFlags = WORD((bLast ? kCbdBottom : 0) | (y == ext.top ? kCbdTop : 0));
        if (!bNoFurniture) {
            // The context's box is the slice just while BeginDisplayLine runs, and is put back
            // before the borders are drawn.
            const WORD saved[4] = {c.boxLeft, c.boxTop, c.boxWidth, c.boxHeight};
            c.boxLeft = WORD(x);
            c.boxTop = WORD(y);
            c.boxWidth = WORD(w);
            c.boxHeight = WORD(sh);
            if (pic.valid != 0) {
                // The repaint bits ask the box picture to draw these borders again over what it
                // erases, so the column border's values have to be recorded before
                // BeginDisplayLine. A bit still set afterwards means that border is done and is
                // not drawn a second time.
                pic.repaint = bPageBorder ? kDspRepaintBorder : 0;
                if (pSetRef != nullptr) {
                    DspRecordColumnBorder(&pic, rColumn.left, y, rColumn.width, lBorderH, 0, wFlags, 0);
                    pic.repaint |= kDspRepaintColumn;
                }
            }
            ops->BeginDisplayLine(pCtx, x, y, w, sh, 0, 0);
            c.boxLeft = saved[0];
            c.boxTop = saved[1];
            c.boxWidth = saved[2];
            c.boxHeight = saved[3];
        }
        // What the box picture drew itself it left in its bits.
        const BYTE bKept = pic.valid != 0 ? pic.repaint : 0;
        if ((bKept & kDspRepaintBorder) == 0 && bPageBorder)
            DspDrawBorderRect(pCtx, x, y, w, sh);
        if ((bKept & kDspRepaintColumn) == 0 && pSetRef != nullptr)
            DspDrawColumnBorder(pCtx, rColumn.left, y, rColumn.width, lBorderH, 0, wFlags, 0);
        pic.repaint = 0;
        if (!bNoFurniture)
            ops->EndDisplayLine(pCtx);
    }
    if ((dwGuides & kCdGuidesOption) != 0)
        guide(rTop, h);
}

}  // namespace

void DspDrawColumnDecor(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || c.pageRec == nullptr || pLine == nullptr || g_dsp.pView == nullptr)
        return;
    const WORD wViewMode = DspCurrentViewMode();
    const bool bPrinting = wViewMode == kCdViewPrinting;
    const bool bNotesOnly = (c.mode & kDrawNoFurniture) != 0 && (c.flags & kDcBordersDrawn) != 0;
    const bool bSetLast = (pLine->kindFlags & kDlColSetLast) != 0;
    // For a line that ends its set the state word already stands one past that set: with 4 in the
    // word, the set is 3.
    const DWORD iSet = c.state.word[kLsColSet] - (bSetLast ? 1 : 0);
    const auto set = DspSlotCopy<DSPCOLSET>(pCtx, kSlotColSet, kDspListColSets, iSet);
    if (!set)
        return;
    if (bPrinting && CdSetBorder(pCtx, *set) == nullptr)
        return;

    const bool bPage = CdPageView(wViewMode);
    CDEXTENT ext{};
    ext.setLast = bSetLast;
    // On a page after the one the set starts on, the columns begin at the top of the body instead
    // of the set's own top.
    ext.top = set->startPage != pLine->page ? LONG(c.bodyTop) : LONG(bPage ? set->topPage : set->topNormal);
    if (bSetLast)
        ext.bottom = bPage ? set->endPage : set->endNormal;
    else
        ext.bottom = LONG(wViewMode >= kVwViewPage ? c.pageRec->extentHeight : c.pageRec->pageHeightNormal) + c.bodyTop;
    ext.top += c.pageOriginY;
    ext.bottom += c.pageOriginY;

    // The words name the set and each column while they are drawn.
    const DWORD savedSet = c.state.word[kLsColSet], savedArea = c.state.word[kLsTextArea];
    // The loop below leaves through break, not return, so that the restore after it is reached.
    c.state.word[kLsColSet] = iSet;
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    // Gap entries lie column after column, one for each page from startPage to the column's
    // lastPage. In a set starting on page 3, page 4 is entry 1 of a column; a column ending on
    // page 5 has 3 entries, so the next column's begin 3 further on.
    DWORD iGap = set->firstGap;
    for (UINT k = 0; k < set->columnCount; ++k) {
        const DWORD iColumn = set->firstColumn + k;
        const auto column = DspSlotCopy<DSPCOLUMN>(pCtx, kSlotColumn, kDspListColumns, iColumn);
        if (!column)
            break;
        c.state.word[kLsTextArea] = iColumn;
        LONG rTop = ext.top;
        DSPCOLGAP gap{};
        const bool bHasGap = DAMcopy(&c.lists->list[kDspListColGaps], iGap + pLine->page - set->startPage, &gap) != 0;
        // A column that ended on an earlier page has no text here and is free from ext.top down.
        if (column->lastPage >= pLine->page) {
            if (!bHasGap)
                break;
            rTop = LONG(bPage ? gap.bottomPage : gap.bottomNormal) + c.pageOriginY;
        }
        // This has to come before the printing branch, whose continue would otherwise leave iGap
        // on this column's entries.
        iGap += DWORD(column->lastPage) - set->startPage + 1;
        if (bPrinting) {
            DspDrawColumnBorder(pCtx, column->left, ext.top, column->width,
                                ext.bottom - ext.top - (bSetLast ? set->borderInset : 0), 0, kCdBorderFlagsWhole, 0);
            continue;
        }
        // The first and last columns are widened to the page's sides, so the page margins beside
        // them are cleared with the column.
        LONG x = LONG(column->left) / wDiv;
        LONG right = (LONG(column->left) + column->width) / wDiv;
        if (k == 0)
            x = 0;
        if (k + 1 == set->columnCount)
            right = c.pageRec->pageWidth;
        WORD wAreaLeft = 0, wAreaRight = 0;
        DSPLINE areaLine{};
        if (bHasGap && DAMcopy(&c.lists->list[kDspListLines], gap.areaLine, &areaLine) != 0) {
            wAreaLeft = areaLine.areaLeft;
            wAreaRight = areaLine.areaRight;
        }
        CdColumnRemainder(pCtx, pLine, *set, *column, ext, x, rTop, right - x, bNotesOnly, wAreaLeft, wAreaRight);
    }
    c.state.word[kLsColSet] = savedSet;
    c.state.word[kLsTextArea] = savedArea;
}

LONG DspDrawColumnNotes(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG /*height*/, LONG lBottom, WORD wAreaLeft,
                        WORD wAreaRight)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr || c.pageRec == nullptr)
        return y;
    // The bit marks the context while notes are drawn; each return after this point has to clear
    // it.
    c.mode |= kDrawColumnNotes;
    const auto column = DspSlotCopy<DSPCOLUMN>(pCtx, kSlotColumn, kDspListColumns, c.state.word[kLsTextArea]);
    const auto set = DspSlotCopy<DSPCOLSET>(pCtx, kSlotColSet, kDspListColSets, c.state.word[kLsColSet]);
    if (!column || column->noteCount == 0) {
        c.mode &= WORD(~kDrawColumnNotes);
        return y;
    }
    DSPPAGE* p = c.pageRec;
    DRAWREQ r{};
    r.left = c.clipLeft;
    r.top = c.clipTop;
    r.width = LONG(c.clipRight) - c.clipLeft;
    r.height = LONG(c.clipBottom) - c.clipTop;
    r.devParam = (c.mode & kDrawSingleArea) != 0 ? c.devParam : p;
    r.mode = WORD((c.mode & ~kDrawAreaDropMask) | kDrawStopAtAreaEnd);
    r.areaBorder = DspBorderRefAt(pCtx, p->borderRef);
    const DSPBORDERREF* pSetRef = set ? DspBorderRefAt(pCtx, set->borderRef) : nullptr;
    const bool bSetBorder = pSetRef != nullptr;
    if (bSetBorder)
        lBottom -= CdBorderWidth(pSetRef, kBoxSideBottom);

    LONG notesTop = y;
    LONG result = y + column->noteDepth;
    if ((p->pageFlags & kDpNotesAtBottom) != 0) {
        // The notes are pushed down to end at the border's inner edge, and the space between text
        // and notes is erased here. With lBottom 9000, a bottom side 100 wide and a noteDepth of
        // 1500, lBottom becomes 8900, the notes start at 7400 and 8900 is returned, leaving the
        // last 100 to the caller.
        notesTop = lBottom - column->noteDepth;
        CdEraseFramed(pCtx, x, y, width, notesTop - y, bSetBorder);
        result = lBottom;
    }
    DAMLIST* pNotes = &c.lists->list[kDspListNotes];
    DSPNOTEENTRY last{};
    LONG lastTop = notesTop;
    bool bAny = false;
    for (WORD i = 0; i < column->noteCount; ++i) {
        DSPNOTEENTRY e{};
        if (DAMcopy(pNotes, DWORD(column->firstNote) + i, &e) == 0)
            break;
        LONG top = notesTop + e.offset;
        // Taken before spaceAbove is added, because the continuation's place is worked out from
        // the entry's full extent. It is kept for notes out of sight too.
        lastTop = top;
        if (e.spaceAbove != 0) {
            CdEraseFramed(pCtx, x, top, width, e.spaceAbove, bSetBorder);
            if (i == 0)
                DspDrawTextItem(pCtx, nullptr, p, wAreaLeft, top, LONG(wAreaRight) - wAreaLeft, e.spaceAbove);
            top += e.spaceAbove;
        }
        if (e.height != 0 && DspLineVisible(pCtx, WORD(x), WORD(top), WORD(width), e.height) != 0) {
            // Each note works on its own copy, so what is changed for one does not carry over to
            // the next. With a set border the background and frame are drawn here first, and the
            // note is then drawn without furniture or an area border of its own.
            DRAWREQ note = r;
            if (bSetBorder) {
                CdEraseFramed(pCtx, x, top, width, e.height, true);
                note.mode |= kDrawNoFurniture;
                note.areaBorder = nullptr;
            }
            note.areaKind = e.areaKind;
            note.areaColumn = column->number;
            note.subDoc = e.noteNumber;
            note.areaTop = WORD(top);
            note.document = FmtSubdocForPage(c.lists, e.noteNumber);
            (void)DspDrawSubDocArea(&note);
        }
        last = e;
        bAny = true;
    }
    if (bAny && last.spaceBelow != 0) {
        // spaceBelow is the lowest part of the entry's height, not an addition to it. With lastTop
        // 7400, spaceAbove 100, height 800 and spaceBelow 200 the entry ends at 8300 and the
        // continuation starts at 8100.
        const LONG below = lastTop + last.spaceAbove + last.height - last.spaceBelow;
        if (DspLineVisible(pCtx, WORD(x), WORD(below), WORD(width), last.spaceBelow) != 0) {
            CdEraseFramed(pCtx, x, below, width, last.spaceBelow, bSetBorder);
            DspDrawContinuation(pCtx, last.noteNumber, wAreaLeft, below, LONG(wAreaRight) - wAreaLeft, FALSE);
        }
    }
    c.mode &= WORD(~kDrawColumnNotes);
    return result;
}
