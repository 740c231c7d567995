// guidelines.cpp: the non-printing guidelines of margins, columns and header and footer areas,
// drawn into erased areas, lines, cells and table rows.
#include "display/driver/linebackground.h"

#include "core/displaysettings.h"
#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/dspstate.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "display/lines/listwalk.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/viewunits.h"

#include <algorithm>

namespace {

constexpr WORD kGlViewPrinting = 6;
constexpr WORD kGlKindReduced = kVwKindReduced;
constexpr BYTE kGlAreaNoGuides = 12;
constexpr UINT kGlLeft = 0x01, kGlRight = 0x02, kGlTop = 0x04, kGlBottom = 0x08;
constexpr WORD kGlColumnTop = 0x0200;      // column flags: draw the text rectangle's top edge
constexpr WORD kGlColumnBottom = 0x0400;   // ... and its bottom edge

bool GlOff()
{
    const VIEWSTATE* v = g_dsp.pView;
    return v == nullptr || g_dsp.printPreview != 0 || v->wKind == kGlKindReduced;
}

bool GlPageView()
{
    return (DspCurrentViewMode() & 0x03) == kVwViewPage;
}

bool GlWithin(LONG a, LONG lo, LONG hi)
{
    return a >= lo && a <= hi;
}

// The page whose zones the guides follow: a single area's own page (devParam), else the page.
const DSPPAGE* GlOwningPage(const DRAWCTX& c)
{
    if ((c.mode & kDrawSingleArea) != 0 && c.devParam != nullptr)
        return static_cast<const DSPPAGE*>(c.devParam);
    return c.pageRec;
}

bool GlHasArea(const DSPPAGE& p, UINT i0, UINT i1)
{
    return (p.areaIds[i0] & kDpAreaNoneBit) == 0 || (p.areaIds[i1] & kDpAreaNoneBit) == 0;
}

void GlDraw(UINT sides, LONG x, LONG y, LONG w, LONG h)
{
    if (sides != 0)
        g_dsp.pView->ops->DrawGuideLine(sides, x, y, w, h, 0);
}

// A margin guide on the pixel of a cell's edge is left out unless the row or cell is skewed or
// turned towards that side.
bool GlOnCellEdge(LONG m, LONG edge)
{
    const VIEWSTATE* v = g_dsp.pView;
    const LONG px = std::max<LONG>(1, EngMulDocUnit(v, 1));
    return m / px == edge / px;
}

// The horizontal extent of a header or footer zone's part: that of the zone's highest area
// record when it has a width of its own, else the page body's.
void GlZoneExtent(const DRAWCTX& c, const DSPPAGE& p, UINT i0, LONG* pLeft, LONG* pRight)
{
    *pLeft = p.bodyLeft;
    *pRight = p.bodyRight;
    if (c.lists == nullptr)
        return;
    bool bFound = false;
    DSPAREAREC highest{};
    for (UINT i = i0; i < i0 + 2; ++i) {
        DSPAREAREC a{};
        if ((p.areaIds[i] & kDpAreaNoneBit) != 0 || DAMcopy(&c.lists->list[kDspListAreas], p.areaIds[i], &a) == 0)
            continue;
        if (!bFound || a.top < highest.top)
            highest = a;
        bFound = true;
    }
    if (!bFound || highest.width == 0)
        return;
    *pLeft = highest.left;
    *pRight = LONG(highest.left) + highest.width;
}

}  // namespace

WORD DspRepeatedHeaderHeight(DRAWCTX* pCtx, const DSPPAGE* pPage)
{
    DRAWCTX& c = *pCtx;
    if (pPage == nullptr || (pPage->pageFlags2 & kDp2RepeatHeader) == 0 || c.lists == nullptr)
        return 0;
    const auto* pTable = static_cast<const DSPTABLE*>(
        DspSlotRecord(&c.slots[kSlotTable], &c.lists->list[kDspListTables], pPage->contTable));
    if (pTable == nullptr)
        return 0;
    const DWORD iFirst = pTable->firstRow;
    const WORD cRows = pTable->headerCount;
    const bool bPageView = GlPageView();
    DWORD h = 0;
    for (WORD i = 0; i < cRows; ++i) {
        const auto* pRow = static_cast<const DSPROW*>(
            DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], iFirst + i));
        if (pRow == nullptr)
            break;
        h += bPageView ? pRow->heightPage : pRow->heightNormal;
    }
    return WORD(h);
}

void DspDrawHeaderFooterGuides(DRAWCTX* pCtx, WORD* py, WORD* ph)
{
    DRAWCTX& c = *pCtx;
    if (GlOff() || (g_appDisplaySettings.dwGuidelineFlags & kAppGuideHeaderFooter) == 0 || c.pageRec == nullptr)
        return;
    const DSPPAGE& p = *c.pageRec;
    const LONG o = c.pageOriginY;
    const LONG y = *py, h = *ph;
    const LONG b = o + p.bodyOffset - DspRepeatedHeaderHeight(pCtx, &p);
    const LONG headerTop = o + p.topAreaHeight;
    const LONG footerTop = o + p.bottomAreaTop;
    const LONG footerEnd = o + LONG(DspPageHeight(p)) - p.bottomAreaHeight;
    LONG part = 0;
    UINT sides = kGlLeft | kGlRight;
    UINT iZone = kDpAreaHeaderA;
    if (y >= headerTop && y < b && GlHasArea(p, kDpAreaHeaderA, kDpAreaHeaderB)) {
        part = std::min(h, b - y);
        if (y + h >= b)
            sides |= kGlBottom;
    } else if (y >= footerTop && y < footerEnd && GlHasArea(p, kDpAreaFooterA, kDpAreaFooterB)) {
        part = h;
        iZone = kDpAreaFooterA;
        if (y == footerTop)
            sides |= kGlTop;
    }
    if (part <= 0)
        return;
    LONG left = 0, right = 0;
    GlZoneExtent(c, p, iZone, &left, &right);
    GlDraw(sides, left, y, right - left, part);
    *py = WORD(y + part);
    *ph = WORD(h - part);
}

void DspDrawGuidelines(DRAWCTX* pCtx, const DSPLINE* pLine, WORD x, WORD y, WORD width, WORD height,
                       WORD wColumnFlags, WORD wColumnCall)
{
    DRAWCTX& c = *pCtx;
    const DWORD dwGuides = g_appDisplaySettings.dwGuidelineFlags;
    const WORD wViewMode = DspCurrentViewMode();
    if (GlOff() || width == 0 || height == 0 || wViewMode == kVwViewWeb || wViewMode == kGlViewPrinting)
        return;
    if ((dwGuides & (kAppGuideMargin | kAppGuideColumn | kAppGuideHeaderFooter)) == 0 ||
        c.areaKind == kGlAreaNoGuides || c.lists == nullptr)
        return;
    const DSPPAGE* pOwner = GlOwningPage(c);
    if (pOwner == nullptr)
        return;

    // The band between the header zone and the footer zone, and the edges an area leaves out.
    bool bTopEdge = true, bBottomEdge = true, bHeaderFooterArea = false;
    const LONG o = c.pageOriginY;
    LONG t = o + pOwner->topAreaHeight;
    LONG f = o + LONG(DspPageHeight(*pOwner)) - pOwner->bottomAreaHeight;
    if ((c.mode & kDrawSingleArea) != 0) {
        const BYTE k = c.areaKind;
        if (k == 0 && (c.mode & kDrawRequestedOnly) == 0)
            return;
        if (k != 0 && k != 1 && !(k >= 3 && k <= 6) && k != kDrawAreaNotes)
            return;
        bTopEdge = !(k == 1 || k == 5 || k == 6);
        bBottomEdge = !(k == 3 || k == 4 || k == kDrawAreaNotes);
        bHeaderFooterArea = k >= 3 && k <= 6;
    }

    LONG yTop = y, h = height;
    if (pLine == nullptr) {
        WORD wy = y, wh = height;
        DspDrawHeaderFooterGuides(pCtx, &wy, &wh);
        yTop = wy;
        h = wh;
    }

    // The margins: the line's, or those of the page's first line (last line above the body).
    LONG m1 = 0, m2 = 0;
    const DSPLINE* pMargins = pLine;
    if (pMargins == nullptr && c.pageRec != nullptr && c.pageRec->lineCount != 0) {
        const DWORD iLine = y >= c.bodyTop ? c.pageRec->firstLine : c.pageRec->firstLine + c.pageRec->lineCount - 1;
        pMargins = static_cast<const DSPLINE*>(DAMlock(&c.lists->list[kDspListLines], iLine));
    }
    if (pMargins != nullptr) {
        m1 = pMargins->marginLeft;
        m2 = pMargins->marginRight;
    }

    // A table line: a margin guide on the pixel of a cell's edge is left out.
    bool bLeftOk = true, bRightOk = true;
    const bool bTableLine = pLine != nullptr && (pLine->kindFlags & kDlTableLine) != 0;
    const DSPROW* pRow = nullptr;
    // The band edges run across the rectangle, no further than the cell or the set's last column.
    LONG edgeLeft = x, edgeRight = LONG(x) + width;
    if (pLine != nullptr && !bTableLine && (pLine->kindFlags & kDlColSetLast) != 0) {
        const auto* pSet = static_cast<const DSPCOLSET*>(
            DspSlotRecord(&c.slots[kSlotColSet], &c.lists->list[kDspListColSets], c.state.word[kLsColSet]));
        const DSPCOLUMN* pLast = pSet == nullptr || pSet->columnCount == 0 ? nullptr :
            static_cast<const DSPCOLUMN*>(DspSlotRecord(&c.slots[kSlotColumn], &c.lists->list[kDspListColumns],
                                                        pSet->firstColumn + pSet->columnCount - 1));
        if (pLast != nullptr) {
            edgeLeft = std::max<LONG>(edgeLeft, pLast->left);
            edgeRight = std::min<LONG>(edgeRight, LONG(pLast->left) + pLast->width);
        }
    }
    if (bTableLine) {
        const auto* pCell = static_cast<const DSPCELL*>(
            DspSlotRecord(&c.slots[kSlotCell], &c.lists->list[kDspListCells], c.state.word[kLsCell]));
        pRow = static_cast<const DSPROW*>(
            DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], c.state.word[kLsRow]));
        if (pCell != nullptr) {
            const bool bRowSkew = pRow != nullptr && (pRow->rowSkewFlags & 0x1C) != 0;
            const bool bTurned = (pCell->skewFlags & kDceSkewRow) != 0 ||
                                 ((pCell->skewFlags & kDceRotated) != 0 && pCell->rotationAngle == 900);
            const LONG l = pCell->left, r = LONG(pCell->left) + pCell->width;
            edgeLeft = std::max(edgeLeft, l);
            edgeRight = std::min(edgeRight, r);
            if (!bRowSkew && !bTurned) {
                bLeftOk = !GlOnCellEdge(m1, l) && !GlOnCellEdge(m1, r);
                bRightOk = !GlOnCellEdge(m2, l) && !GlOnCellEdge(m2, r);
            }
            // The last line of a one-row cell reaches down to its row's bottom.
            if (pRow != nullptr && (pLine->kindFlags & kDlCellLast) != 0 && pCell->rowSpan <= 1 &&
                pCell->rowsAbove == 0) {
                const bool bPageView = GlPageView();
                const LONG rowBottom = LONG(bPageView ? pRow->topPage : pRow->topNormal) + o +
                                       (bPageView ? pRow->heightPage : pRow->heightNormal);
                h = std::max(h, rowBottom - yTop);
            }
        }
    }

    // Margins and band edges.
    bool bBandTopDrawn = false;
    const bool bMarginSetting = (dwGuides & kAppGuideMargin) != 0 ||
                                (bHeaderFooterArea && (dwGuides & kAppGuideHeaderFooter) != 0);
    const BYTE k = c.areaKind;
    const bool bAreaOk = (c.mode & kDrawSingleArea) == 0 || !(k == 10 || k == 11 || k == 13);
    if (bMarginSetting && bAreaOk && h > 0) {
        UINT edges = 0;
        if (GlPageView()) {
            const bool bRowTop = pRow == nullptr || (pRow->rowFlags & 0x05) != 0 || (pRow->rowSkewFlags & 0x1C) != 0;
            const bool bRowBottom = pRow == nullptr || (pRow->rowFlags & 0x0A) != 0 || (pRow->rowSkewFlags & 0x1C) != 0;
            if (bTopEdge && bRowTop && t >= yTop && t < yTop + h)
                edges |= kGlTop;
            if (bBottomEdge && bRowBottom && f >= yTop && f < yTop + h)
                edges |= kGlBottom;
        }
        if (!(bHeaderFooterArea && (dwGuides & kAppGuideHeaderFooter) != 0) && edgeRight <= edgeLeft)
            edges = 0;   // the cell or column lies outside the rectangle
        bBandTopDrawn = (edges & kGlTop) != 0;
        if (edges != 0) {
            if (bHeaderFooterArea && (dwGuides & kAppGuideHeaderFooter) != 0)
                GlDraw(edges, m1, t, m2 - m1, f - t);
            else
                GlDraw(edges, edgeLeft, t, edgeRight - edgeLeft, f - t);
        }
        // The margin guides run over the band only.
        const LONG bandTop = std::max(yTop, t), bandBottom = std::min(yTop + h, f);
        UINT sides = 0;
        if (bLeftOk && GlWithin(m1, x, LONG(x) + width))
            sides |= kGlLeft;
        if (bRightOk && GlWithin(m2, x, LONG(x) + width))
            sides |= kGlRight;
        if (bandBottom > bandTop)
            GlDraw(sides, m1, bandTop, m2 - m1, bandBottom - bandTop);
    }

    // The step between this line's margins and those of the line before it on the page.
    if (pLine != nullptr && wColumnCall == 0 && bMarginSetting && c.lineIndex > 0 && c.pageRec != nullptr &&
        c.lineIndex > c.pageRec->firstLine) {
        const auto* pPrev = static_cast<const DSPLINE*>(DAMlock(&c.lists->list[kDspListLines], c.lineIndex - 1));
        if (pPrev != nullptr && pPrev->page == pLine->page) {
            if (pPrev->marginLeft != pLine->marginLeft)
                GlDraw(kGlTop, std::min(pPrev->marginLeft, pLine->marginLeft), y,
                       std::abs(LONG(pPrev->marginLeft) - pLine->marginLeft), 0);
            if (pPrev->marginRight != pLine->marginRight)
                GlDraw(kGlTop, std::min(pPrev->marginRight, pLine->marginRight), y,
                       std::abs(LONG(pPrev->marginRight) - pLine->marginRight), 0);
        }
    }

    // Column guides along the text rectangle of the line's column.
    const bool bColumnLine = pLine != nullptr && (pLine->kindFlags & kDlColumnSegmentLast) != 0;
    if ((dwGuides & kAppGuideColumn) == 0 || !(bColumnLine || (c.mode & kDrawColumnNotes) != 0 || wColumnCall != 0))
        return;
    const auto* pCol = static_cast<const DSPCOLUMN*>(
        DspSlotRecord(&c.slots[kSlotColumn], &c.lists->list[kDspListColumns], c.state.word[kLsTextArea]));
    if (pCol == nullptr)
        return;
    const LONG left = LONG(pCol->left) + pCol->offLeft;
    const LONG right = LONG(pCol->left) + pCol->width - pCol->offRight;
    LONG top = y, bottom = LONG(y) + height;
    if (wColumnCall == 0)
        top = std::min<LONG>(top, c.boxTop);
    if (GlPageView())
        bottom = std::min(bottom, f);
    UINT sides = 0;
    if ((wColumnFlags & kGlColumnTop) != 0)
        sides |= kGlTop;
    if (wColumnCall != 0 && (wColumnFlags & kGlColumnBottom) != 0)
        sides |= kGlBottom;
    // Under the band's top edge the column's two gaps get ticks of their widths.
    if (bBandTopDrawn) {
        GlDraw(kGlTop, pCol->left, t, pCol->offLeft, 0);
        GlDraw(kGlTop, right, t, pCol->offRight, 0);
    }
    const bool bLeftIn = GlWithin(left, x, LONG(x) + width), bRightIn = GlWithin(right, x, LONG(x) + width);
    if (!bLeftIn && !bRightIn)
        return;
    if (bLeftIn)
        sides |= kGlLeft;
    if (bRightIn)
        sides |= kGlRight;
    if (bottom > top)
        GlDraw(sides, left, top, right - left, bottom - top);
}
