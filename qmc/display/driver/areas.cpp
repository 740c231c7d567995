// areas.cpp: the areas of a page that carry their own text: header and footer areas, footnotes
// and note areas, each a sub-document drawn through DspDrawSubDocArea, and the erasing of the
// space around them.
#include "display/driver/areas.h"

#include "display/driver/picturecache.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawpages.h"
#include "display/driver/drawsetup.h"
#include "display/driver/linebackground.h"
#include "display/driver/services.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspline.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "display/lines/pagetexts.h"
#include "display/borderseams.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/reclists.h"
#include "format/fmtstate.h"
#include "format/fonts/fmtservices.h"
#include "engine/enghooks.h"
#include "display/dspstate.h"

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kArViewPrinting = 6;
constexpr BYTE kArPrintBitsMask = 0x06;
constexpr BYTE kArPrintBitsAreas = 0x04;      // the print layer prints the page furniture
constexpr WORD kArHeaderRowsMode = 0x0319;    // added to the mode of the repeated header rows
constexpr LONG kArNoteSepLineWidth = 12;     // the separator without a line style: 0.01 inch

bool ArTopReserve(BYTE b)
{
    return (b >= 1 && b <= 4) || b == 9;
}

bool ArBottomReserve(BYTE b)
{
    return (b >= 5 && b <= 8) || b == 10;
}

// The depth of the page's text below its body top in page view. A closed page keeps it in
// extentHeight; the page still being laid out (the one typed on) has it 0 until its end is
// decided, so its lines laid out so far give it: counting from 0 there, the erase below the text
// would wipe every line under the body top.
LONG ArTextDepth(const DRAWCTX& c)
{
    const DSPPAGE* p = c.pageRec;
    LONG lDepth = p->extentHeight;
    if (c.lists == nullptr)
        return lDepth;
    DAMLIST* pLines = &c.lists->list[kDspListLines];
    for (DWORD i = 0; i < p->lineCount; ++i) {
        const DWORD iLine = p->firstLine + i;
        if (iLine >= pLines->cRecords)
            break;
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
        if (pLine != nullptr)
            lDepth = std::max<LONG>(lDepth, LONG(pLine->topPage) + pLine->heightPage - LONG(p->bodyOffset));
    }
    return lDepth;
}

// The index of the context's page in its list (the page range of an area's request); 0 when the
// list does not hold it.
DWORD ArPageIndex(const DRAWCTX& c)
{
    const DWORD i = DspContextPageIndex(c);
    return c.lists != nullptr && i < c.lists->list[kDspListPages].cRecords ? i : 0;
}

// The page border's reference record, or null when the page has none.
const DSPBORDERREF* ArPageBorder(const DRAWCTX& c)
{
    if (c.pageRec->borderRef == 0xFFFFFFFF)
        return nullptr;
    return static_cast<const DSPBORDERREF*>(DAMlock(&c.lists->list[kDspListBorderRefs], c.pageRec->borderRef));
}


// Erases the page-wide strip [top, bottom) when it is not empty.
void ArEraseStrip(DRAWCTX* pCtx, LONG top, LONG bottom)
{
    if (bottom > top)
        (void)DspEraseRect(pCtx, 0, WORD(top), pCtx->pageRec->pageWidth, WORD(bottom - top));
}

// The page's two area records of a zone (list 8), each height raised to its second height when
// that is larger, in the order of their tops (the taller first on equal tops). A record that
// cannot be copied is left out.
std::vector<DSPAREAREC> ArZoneAreas(const DRAWCTX& c, UINT i0)
{
    std::vector<DSPAREAREC> v;
    for (UINT i = i0; i < i0 + 2; ++i) {
        DSPAREAREC a{};
        if (DspPageArea(c, i, &a))
            v.push_back(a);
    }
    std::stable_sort(v.begin(), v.end(), [](const DSPAREAREC& a, const DSPAREAREC& b) {
        return a.top != b.top ? a.top < b.top : a.height > b.height;
    });
    return v;
}

// Draws the zone's areas with kind 3 where they are visible; after the first the request draws
// without furniture and without the area border.
void ArDrawZone(DRAWCTX* pCtx, DRAWREQ& r, const std::vector<DSPAREAREC>& areas)
{
    DRAWCTX& c = *pCtx;
    for (const DSPAREAREC& a : areas) {
        const LONG top = LONG(c.pageOriginY) + a.top;
        if (DspLineVisible(pCtx, 0, WORD(top), c.pageRec->pageWidth, a.height) != 0) {
            r.document = FmtSubdocForPage(c.lists, a.subDoc);
            r.subDoc = a.subDoc;
            r.areaTop = WORD(top);
            (void)DspDrawSubDocArea(&r);
        }
        r.mode |= kDrawNoFurniture;
        r.areaBorder = nullptr;
    }
}

// The repeated header rows of a page that continues a table, between b and the body's top.
void ArDrawRepeatedHeader(DRAWCTX* pCtx, LONG b)
{
    DRAWCTX& c = *pCtx;
    const auto* pTable = static_cast<const DSPTABLE*>(
        DspSlotRecord(&c.slots[kSlotTable], &c.lists->list[kDspListTables], c.pageRec->contTable));
    if (pTable == nullptr || pTable->headerCount == 0 || LONG(c.bodyTop) <= b)
        return;
    if (DspLineVisible(pCtx, 0, WORD(b), c.pageRec->pageWidth, WORD(c.bodyTop - b)) == 0)
        return;
    DRAWREQ r = DspAreaRequest(c, c.areaKind);
    r.mode = WORD(c.mode | kArHeaderRowsMode);
    r.areaTop = WORD(b);
    r.subDoc = c.subDoc;
    r.firstLine = pTable->tableFirstLine;
    r.lastLine = pTable->tableFirstLine + pTable->headerCount - 1;
    LINESTATE state{};
    DWORD iPage = r.firstPage;
    DspLineStateAtLine(pCtx, r.firstLine, &iPage, &state);
    r.firstPage = r.lastPage = iPage;
    r.firstState = &state;
    const VIEWOPS* ops = g_dsp.pView->ops;
    ops->PushDrawState();
    (void)DspDrawPages(&r);
    ops->PopDrawState();
    // The inner drawing needed an overlap pass: the strip is drawn again with the page's.
    if (r.mode == 0 &&
        EngRectListAdd(&c.rects, 0, WORD(b), c.pageRec->pageWidth, c.bodyTop) != 0)
        c.flags |= kDcRectsCollected;
}

// Whether the context has a page, lists and a view to draw the page's areas with.
bool ArCanDraw(const DRAWCTX& c)
{
    return c.pageRec != nullptr && c.lists != nullptr && g_dsp.pView != nullptr;
}

}  // namespace

DWORD DspContextPageIndex(const DRAWCTX& c)
{
    if (c.lists == nullptr || c.pageRec == nullptr)
        return 0;
    DAMLIST* pPages = &c.lists->list[kDspListPages];
    // The page list's current record is normally the page being drawn.
    if (pPages->iCurrent < pPages->cRecords && DAMlock(pPages, pPages->iCurrent) == c.pageRec)
        return pPages->iCurrent;
    DWORD i = 0;
    while (i < pPages->cRecords && DAMlock(pPages, i) != c.pageRec)
        ++i;
    return i;
}

DRAWREQ DspAreaRequest(const DRAWCTX& c, BYTE bKind)
{
    DRAWREQ r{};
    r.mode = WORD(c.mode & ~kDrawAreaDropMask);
    r.left = c.clipLeft;
    r.top = c.clipTop;
    r.width = LONG(c.clipRight) - c.clipLeft;
    r.height = LONG(c.clipBottom) - c.clipTop;
    r.firstPage = r.lastPage = ArPageIndex(c);
    r.devParam = (c.mode & kDrawSingleArea) != 0 ? c.devParam : c.pageRec;
    r.areaKind = bKind;
    return r;
}

bool DspPageArea(const DRAWCTX& c, UINT iArea, DSPAREAREC* pArea)
{
    const WORD id = c.pageRec->areaIds[iArea];
    if ((id & kDpAreaNoneBit) != 0 || DAMcopy(&c.lists->list[kDspListAreas], id, pArea) == 0)
        return false;
    pArea->height = std::max(pArea->height, pArea->height2);
    return true;
}

bool DspAreaNarrowerThanPage(const DSPAREAREC& a, const DSPPAGE& page)
{
    return a.width != 0 && a.width < page.pageWidth;
}

void DspDrawTopAreas(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (!ArCanDraw(c))
        return;
    DSPPAGE* p = c.pageRec;
    const LONG o = c.pageOriginY;
    if (EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) != FALSE) {
        if ((EngCallHook(g_engHooks.pfnPrnPrintBits, BYTE(0)) & kArPrintBitsMask) == kArPrintBitsAreas)
            ArEraseStrip(pCtx, o, c.bodyTop);
        return;
    }
    const bool bReserve = ArTopReserve(p->reservePlace);
    const bool bContinues = (p->pageFlags2 & kDp2RepeatHeader) != 0;
    const std::vector<DSPAREAREC> areas = ArZoneAreas(c, kDpAreaHeaderA);
    if (areas.empty() && !bContinues && !bReserve) {
        ArEraseStrip(pCtx, o, c.bodyTop);
        return;
    }
    const LONG b = LONG(c.bodyTop) - DspRepeatedHeaderHeight(pCtx, p);
    DRAWREQ r = DspAreaRequest(c, kDrawAreaHeaderFooter);
    r.areaTop = WORD(o + p->topAreaHeight);
    r.areaBorder = ArPageBorder(c);

    ArEraseStrip(pCtx, o, o + p->topAreaHeight);
    LONG e = 0;
    for (const DSPAREAREC& a : areas)
        e = std::max<LONG>(e, a.height);
    const bool bReserveTaller = bReserve && p->topReserve > e;
    if (bReserveTaller) {
        e = LONG(p->topReserve) + p->topAreaHeight;
        const bool bAreaOnly = (c.areaKind == kDrawAreaWatermark || c.areaKind == kDrawAreaWatermark + 1) &&
                               DspCurrentViewMode() != kArViewPrinting;
        if (!bAreaOnly)
            DspDrawPageNumberText(pCtx, p, TRUE);
        r.mode |= kDrawNoFurniture;
        ArEraseStrip(pCtx, o + e, b);
    } else {
        e += p->topAreaHeight;
        ArEraseStrip(pCtx, o + e, b);
        if (!areas.empty() && (DspAreaNarrowerThanPage(areas[0], *p) || LONG(o) + areas[0].top + areas[0].height > b)) {
            r.mode |= kDrawNoFurniture;
            r.areaBorder = nullptr;
        }
    }
    if (e != 0 && DspLineVisible(pCtx, 0, WORD(o + p->topAreaHeight), p->pageWidth, WORD(e)) != 0)
        ArDrawZone(pCtx, r, areas);
    if (bReserve && !bReserveTaller)
        DspDrawPageNumberText(pCtx, p, (r.mode & kDrawNoFurniture) == 0);
    if (bContinues)
        ArDrawRepeatedHeader(pCtx, b);
}

void DspDrawBottomAreas(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (!ArCanDraw(c))
        return;
    DSPPAGE* p = c.pageRec;
    const LONG o = c.pageOriginY;
    // The text's depth is counted from the body top: the strip below it starts there, not at
    // the page top, or the erase would wipe the text's own lines.
    const LONG top = o + LONG(p->bodyOffset) + ArTextDepth(c);
    const LONG bottom = o + DspPageHeight(*p);
    if (bottom <= top || DspLineVisible(pCtx, 0, WORD(top), p->pageWidth, WORD(bottom - top)) == 0)
        return;
    if (EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) != FALSE && (EngCallHook(g_engHooks.pfnPrnPrintBits, BYTE(0)) & kArPrintBitsMask) != kArPrintBitsAreas)
        return;
    const bool bReserve = ArBottomReserve(p->reservePlace);
    const std::vector<DSPAREAREC> areas = ArZoneAreas(c, kDpAreaFooterA);
    if (areas.empty() && p->footnoteCount == 0 && !bReserve) {
        // A page without footers, notes or a reserved space has only the paper below its text,
        // down to its bottom, to erase: nothing else draws there.
        if (EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) == FALSE)
            ArEraseStrip(pCtx, top, bottom);
        return;
    }

    // Without notes, the paper between the text and the bottom strip.
    if (p->footnoteCount == 0 && EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) == FALSE)
        ArEraseStrip(pCtx, top, bottom - p->bottomAreaHeight);
    if (p->footnoteCount == 0)
        ArEraseStrip(pCtx, bottom - p->bottomAreaHeight, bottom);
    DRAWREQ r = DspAreaRequest(c, kDrawAreaHeaderFooter);
    r.areaBorder = ArPageBorder(c);
    if (p->footnoteCount != 0) {
        const LONG sep = o + DspFootnoteSeparatorTop(*p);
        ArEraseStrip(pCtx, top, sep);
        ArEraseStrip(pCtx, sep + p->separatorHeight, o + p->bottomAreaTop);
        for (WORD i = 0; i < p->footnoteCount; ++i) {
            DSPNOTEENTRY n{};
            if (DAMcopy(&c.lists->list[kDspListNotes], DWORD(p->firstFootnote) + i, &n) == 0)
                continue;
            const LONG noteTop = sep + n.offset;
            if (n.spaceAbove != 0)
                ArEraseStrip(pCtx, noteTop - n.spaceAbove, noteTop);
            if (i == 0)
                DspDrawTextItem(pCtx, nullptr, p, p->bodyLimitLeft, sep, LONG(p->bodyLimitRight) - p->bodyLimitLeft,
                                p->separatorHeight);
            if (DspLineVisible(pCtx, 0, WORD(noteTop), p->pageWidth, n.height) == 0)
                continue;
            DRAWREQ nr = r;
            nr.document = FmtSubdocForPage(c.lists, n.noteNumber);
            nr.subDoc = n.noteNumber;
            nr.areaTop = WORD(noteTop);
            (void)DspDrawSubDocArea(&nr);
        }
        // A note's own drawing erases the paper below its text down its page: the strip below
        // the footer areas (with the bottom margin's guide on its top) is erased after the notes.
        ArEraseStrip(pCtx, bottom - p->bottomAreaHeight, bottom);
    }
    ArDrawZone(pCtx, r, areas);
    if (bReserve)
        DspDrawPageNumberText(pCtx, p, (r.mode & kDrawNoFurniture) == 0);
}

void DspDrawNoteSeparator(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height)
{
    VIEWSTATE* v = g_dsp.pView;
    if (width <= 0 || height <= 0 || v == nullptr || v->ops == nullptr || v->ops->FillRect == nullptr)
        return;
    // The separator in force: its space above sets the line's place in the space (the formatter
    // gave the page the sum of its spaces above and below).
    const LONG lThick = std::max<LONG>(kArNoteSepLineWidth, VwPixelsToDocY(v, 1));
    const LONG lTop = y + std::clamp<LONG>(g_fmt.noteSep.spaceAbove, 0, std::max<LONG>(0, height - lThick));
    if (DspLineVisible(pCtx, WORD(std::max<LONG>(0, x)), WORD(std::max<LONG>(0, lTop)), WORD(width), WORD(lThick)) == 0)
        return;
    (void)v->ops->FillRect(x, lTop, x + width, lTop + lThick, 0);
}

void DspDrawNoteAreas(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (!ArCanDraw(c))
        return;
    DSPPAGE* p = c.pageRec;
    if (EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) != FALSE || p->noteAreaCount == 0)
        return;
    const LONG o = c.pageOriginY;
    const DSPBORDERREF* pBorder = ArPageBorder(c);
    DAMLIST* pList = &c.lists->list[kDspListNoteAreas];
    for (WORD i = 0; i < p->noteAreaCount; ++i) {
        const DWORD iEntry = DWORD(p->firstNoteArea) + i;
        DSPNOTEAREA e{};
        if (DAMcopy(pList, iEntry, &e) == 0)
            continue;
        DRAWREQ r = DspAreaRequest(c, kDrawAreaNotes);
        r.areaBorder = pBorder;
        r.subDoc = e.subDoc;
        r.firstPage = r.lastPage = e.column;
        r.areaTop = WORD(o + e.top);
        LONG left = 0, width = p->pageWidth;
        if (e.placement != 0) {
            r.mode |= kDrawStopAtAreaEnd;
            r.areaColumn = e.placement;
            r.areaWord = e.gapAbove;
            left = e.left;
            width = e.width;
        }
        if (e.gapAbove != 0)
            (void)DspEraseRect(pCtx, WORD(left), WORD(r.areaTop - e.gapAbove), WORD(width), e.gapAbove);
        // The space below the entry stays clear when an entry before it spans further, or the
        // entry itself asks for it.
        const BYTE n = e.placement != 0 ? e.placement2 : e.column;
        DSPNOTEAREA before = e;
        if (n != 0 && (n > iEntry - p->firstNoteArea || DAMcopy(pList, iEntry - n, &before) == 0))
            before = e;
        if ((before.span & kDnaSpanMask) > n || (e.span & kDnaSpanFlag) != 0) {
            const LONG below = LONG(r.areaTop) + e.height;
            const LONG end = o + LONG(p->bodyOffset) + ArTextDepth(c);
            if (end > below)
                (void)DspEraseRect(pCtx, e.left, WORD(below), e.width, WORD(end - below));
        }
        if (DspLineVisible(pCtx, 0, r.areaTop, p->pageWidth, e.height) == 0)
            continue;
        r.document = FmtSubdocForPage(c.lists, e.subDoc);
        r.areaTop = WORD(o + DspNoteAreaLinesTop(*p, e));
        (void)DspDrawSubDocArea(&r);
    }
}
