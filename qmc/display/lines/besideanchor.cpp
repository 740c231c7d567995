// besideanchor.cpp: redrawing the gaps above and below the lines of a band that share one
// vertical position, so that the band reads as one strip of page.
#include "display/lines/linedraw.h"

#include "display/driver/drawctx.h"
#include "display/driver/linesetup.h"
#include "display/driver/linebackground.h"
#include "display/lines/dspline.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "engine/reclists.h"

namespace {

// Starting from the context's line, the code walks back to the first line of its band and takes
// the strip from that line's top to the starting line's bottom. It then goes forward through the
// band and redraws what lies above and below each line's own box. DspBeginLine sets the context's
// box for a line, so it runs before a box is measured. Line records are altered in place to steer
// the drawing and restored before the next line.
constexpr WORD kBandKindBits = kDlColumnFirst | kDlCellFirst;          // 0x0104
constexpr WORD kBandBorderBelow = kDxBorderFirst | kDxInsideBorder;    // 0x0240
constexpr WORD kBandBorderAbove = kDxBorderLast | kDxBorderBroken;     // 0x0180

DSPLINE* BaBandLine(DRAWCTX& c, DWORD i)
{
    DAMLIST* pList = &c.lists->list[kDspListLines];
    return i < pList->cRecords ? static_cast<DSPLINE*>(DAMlock(pList, i)) : nullptr;
}

// One part of the band beside a line: its area redrawn as the page around the line's text.
void BaRedrawPart(DRAWCTX& c, const DSPLINE& line, WORD wTop, WORD wHeight)
{
    c.boxTop = wTop;
    c.boxHeight = wHeight;
    DspEraseLineArea(&c);
    (void)DspRepaintLineDecor(&c);
    DspDrawGuidelines(&c, &line, c.boxLeft, c.boxTop, c.boxWidth, c.boxHeight, 0, 0);
    if (const VIEWOPS* ops = DspDrawOps(); ops != nullptr && (c.mode & kDrawNoFurniture) == 0)
        ops->EndDisplayLine(&c);
    if (EngRectListAdd(&c.rects, c.boxLeft, wTop, WORD(c.boxLeft + c.boxWidth), WORD(wTop + wHeight)) != 0)
        c.flags |= kDcRectsCollected;
}

}  // namespace

void DspRedrawBesideAnchor(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    if (c.lists == nullptr)
        return;
    const DWORD iCall = c.lineIndex;
    DSPLINE* pCall = BaBandLine(c, iCall);
    if (pCall == nullptr)
        return;
    DWORD iFirst = iCall;
    while (iFirst > 0) {
        const DSPLINE* p = BaBandLine(c, iFirst);
        if (p == nullptr || (p->extraFlags & kDxSharesBand) == 0)
            break;
        --iFirst;
    }
    // These are copies because the loop edits records in place and would otherwise read altered
    // flags when it works on one of these two lines.
    const DSPLINE first = *BaBandLine(c, iFirst);
    const DSPLINE call = *pCall;
    DspBeginLine(pCtx, BaBandLine(c, iFirst), c.pageRec);
    const WORD wBandTop = c.boxTop;
    DspBeginLine(pCtx, pCall, c.pageRec);
    const WORD wBandBottom = WORD(c.boxTop + c.boxHeight);

    for (DWORD i = iFirst;; ++i) {
        DSPLINE* p = BaBandLine(c, i);
        if (p == nullptr)
            break;
        const DSPLINE saved = *p;
        p->extraFlags2 &= WORD(~kDx2TopToRow);
        p->underhang = 0;
        DspBeginLine(pCtx, p, c.pageRec);
        const WORD wTop = c.boxTop;
        const WORD wBottom = WORD(c.boxTop + c.boxHeight);
        // With a band from 100 to 400 and a line box from 160 to 300, this part has top 100 and
        // height 60, and the one below has top 300 and height 100.
        if (wTop > wBandTop) {
            p->kindFlags = WORD((p->kindFlags & ~kBandKindBits) | (first.kindFlags & kBandKindBits));
            p->extraFlags = WORD((p->extraFlags & ~kBandBorderAbove) | (first.extraFlags & kBandBorderBelow));
            BaRedrawPart(c, *p, wBandTop, WORD(wTop - wBandTop));
        }
        if (wBandBottom > wBottom) {
            // The flags start again from the saved record, so those borrowed from the first line
            // do not reach the lower part.
            p->kindFlags = WORD(saved.kindFlags & ~kBandKindBits);
            p->extraFlags = WORD((saved.extraFlags & ~kBandBorderBelow) | (call.extraFlags & kBandBorderAbove));
            BaRedrawPart(c, *p, wBottom, WORD(wBandBottom - wBottom));
        }
        *p = saved;
        c.line = p;
        if ((saved.extraFlags2 & kDx2BandGoesOn) == 0)
            break;
    }
}
