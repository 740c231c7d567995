// surround.cpp: the area around a page: in page view the paper outside the printable page, then
// the page frame and its shadow in every view.
#include "display/driver/areas.h"

#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewpos.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

constexpr WORD kSuViewPrinting = 6;
constexpr BYTE kSuBindLeft = 0, kSuBindRight = 1, kSuBindTop = 2, kSuBindBottom = 3;

struct SURROUND {
    const VIEWSTATE* view;
    const VIEWOPS* ops;
    const DSPPAGE& page;
};

// One view unit in document units: the view's divisor.
LONG SuUnit(const VIEWSTATE* v)
{
    return std::max<LONG>(1, v->wScaleDiv);
}

// A distance aligned to whole view units (rounded to the nearest).
LONG SuAlign(const VIEWSTATE* v, LONG d)
{
    return LONG(EngDivDocUnitRound(v, WORD(std::max<LONG>(0, d)))) * SuUnit(v);
}

// A position below the paper's top snapped to whole pixels.
LONG SuSnap(const VIEWSTATE* v, LONG y)
{
    return VwPixelsToDocY(v, LONG(VwDocToPixelsY(v, DWORD(std::max<LONG>(0, y)))));
}

void SuFill(const SURROUND& s, LONG left, LONG top, LONG right, LONG bottom)
{
    s.ops->FillRect(left, top, right, bottom, 0);
}

// The paper outside the printable page, in page view (positions from the paper's top-left).
void SuFillMargins(const SURROUND& s, LONG paperTop)
{
    const DSPPAGE& p = s.page;
    const VIEWSTATE* v = s.view;
    const BYTE bEdge = p.pageFlags3 & kDp3BindingMask;
    s.ops->SetPageOrigin(0, paperTop);
    LONG right = SuAlign(v, p.leftOffset) + SuAlign(v, p.pageWidth);

    LONG y = p.topOffset;
    if ((p.pageFlags & kDpEdgeTop) != 0 && p.topOffset != 0) {
        SuFill(s, p.leftOffset, 0, right, p.topOffset);
        y = 0;
    } else if (bEdge == kSuBindTop && p.bindingWidth != 0) {
        SuFill(s, p.leftOffset, LONG(p.topOffset) - p.bindingWidth, right, p.topOffset);
        y = LONG(p.topOffset) - p.bindingWidth;
    }
    y = SuSnap(v, y);
    const LONG h = SuSnap(v, LONG(p.topOffset) + p.pageHeightPage) - y;

    LONG x = p.leftOffset;
    if ((p.pageFlags & kDpEdgeLeft) != 0 && p.leftOffset != 0) {
        SuFill(s, 0, y, p.leftOffset, y + h);
        x = 0;
    } else {
        if (bEdge == kSuBindLeft && p.bindingWidth != 0) {
            SuFill(s, LONG(p.leftOffset) - p.bindingWidth, y, p.leftOffset, y + h);
            x = LONG(p.leftOffset) - p.bindingWidth;
        }
        x = SuAlign(v, x);
    }

    LONG e = right;
    if ((p.pageFlags & kDpEdgeRight) == 0) {
        e = SuAlign(v, LONG(p.pageWidth) + p.extraRight + (bEdge == kSuBindRight ? p.bindingWidth : 0) + p.leftOffset);
        if (e <= right)
            right = e - SuUnit(v);
    }
    if (right < p.paperWidth) {
        if ((p.pageFlags & kDpEdgeRight) != 0 || (p.pageFlags & kDpKindMask) == kDpKindLast) {
            SuFill(s, right, y, p.paperWidth, y + h);
            right = p.paperWidth;
        } else if (e > right) {
            SuFill(s, right, y, e, y + h);
            right = e;
        }
    }

    LONG b = y + h;
    e = b;
    if ((p.pageFlags & kDpEdgeBottom) == 0) {
        e = SuSnap(v, LONG(p.topOffset) + p.extraBottom + p.pageHeightPage +
                          (bEdge == kSuBindBottom ? p.bindingWidth : 0));
        if (e <= b)
            b = e - 1;
    }
    if (b >= p.paperHeight)
        return;
    if ((p.pageFlags & kDpEdgeBottom) == 0 && (p.pageFlags & kDpKindMask) != kDpKindLast) {
        if (e > b)
            SuFill(s, x, b, right, e);
        return;
    }
    if (bEdge == kSuBindBottom && p.bindingWidth != 0) {
        SuFill(s, x, b, right, b + p.bindingWidth);
        b += p.bindingWidth;
    }
    if (b < p.paperHeight)
        SuFill(s, 0, b, p.paperWidth, p.paperHeight);
}

// The page after the context's page in its list, or null when it is the last one.
const DSPPAGE* SuNextPage(const DRAWCTX& c)
{
    if (c.lists == nullptr || c.pageRec == nullptr)
        return nullptr;
    DAMLIST* pPages = &c.lists->list[kDspListPages];
    const DWORD i = DspContextPageIndex(c);
    return i + 1 < pPages->cRecords ? static_cast<const DSPPAGE*>(DAMlock(pPages, i + 1)) : nullptr;
}

// The depth of the page frame in page view, from the paper's top: the paper and its shadow,
// reaching down to the next page's top where the two pages' tops, each snapped to whole pixels
// on its own, leave a pixel row between the shadow and the next paper (nothing else paints that
// row, so what the window held there stayed: text scrolled past). Only that slack is taken:
// the shadow stays its size where the pages stand farther apart.
LONG SuFrameDepth(const DRAWCTX& c, const VIEWSTATE* v, const DSPPAGE& p, WORD wShadow)
{
    const LONG lDepth = SuSnap(v, LONG(p.paperHeight) + wShadow);
    const DSPPAGE* pNext = (p.pageFlags & kDpKindMask) == kDpKindLast ? nullptr : SuNextPage(c);
    if (pNext == nullptr)
        return lDepth;
    const LONG lTop = LONG(p.absTopPage) - p.topOffset;
    const LONG lNextTop = LONG(pNext->absTopPage) - pNext->topOffset;
    if (lTop < 0 || lNextTop <= lTop)
        return lDepth;
    const LONG lToNext = SuSnap(v, lNextTop) - SuSnap(v, lTop);
    return lToNext > lDepth && lToNext - lDepth <= VwPixelsToDocY(v, 1) ? lToNext : lDepth;
}

}  // namespace

void DspDrawPageSurround(DRAWCTX* pCtx, WORD wShadow)
{
    DRAWCTX& c = *pCtx;
    const WORD wViewMode = DspCurrentViewMode();
    const VIEWSTATE* v = g_dsp.pView;
    if ((c.mode & kDrawSingleArea) != 0 || wViewMode == kSuViewPrinting || v == nullptr || c.pageRec == nullptr)
        return;
    const DSPPAGE& p = *c.pageRec;
    const SURROUND s{v, v->ops, p};
    const UINT uKind = p.pageFlags & kDpKindMask;
    if (wViewMode == kVwViewPage) {
        const bool bPaperSized = p.topOffset == 0 && p.leftOffset == 0 && p.pageWidth == p.paperWidth &&
                                 p.pageHeightPage == p.paperHeight;
        if (!bPaperSized)
            SuFillMargins(s, LONG(p.absTopPage) - p.topOffset);
        const LONG snapped = SuSnap(v, p.paperHeight);
        const LONG height = SuFrameDepth(c, v, p, wShadow);
        s.ops->DrawPageFrame(p.paperWidth, height, height - snapped, uKind);
        return;
    }
    const WORD wDiv = c.unitDivisor != 0 ? c.unitDivisor : 1;
    const LONG pageHeight = DspPageHeight(p);
    // The page still being laid out (the one typed on) has no end yet: its text's depth stays 0
    // until its end is decided, and the height it holds meanwhile is where its last finished row
    // or line ended, so the strip below it would be filled over what is laid out after that. A
    // record past it (no lines, no height) has no page to frame: its strip would stand at the
    // window's top, over the text.
    if (pageHeight == 0 || (p.extentHeight == 0 && p.lineCount != 0))
        return;
    const LONG snapped = SuSnap(v, pageHeight);
    const LONG height = SuSnap(v, pageHeight + wShadow);
    s.ops->DrawPageFrame(p.pageWidth / wDiv, height, std::max<LONG>(0, height - snapped), uKind);
}
