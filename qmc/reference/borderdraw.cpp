// borderdraw.cpp: a border reference drawn around a rectangle: its line styles loaded, its
// border and fill made into a drawing area, and the area drawn in the current view.
#include "reference/borderdraw.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/draw/areabuild.h"
#include "boxes/draw/borderdraw.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/records.h"
#include "display/lines/dspborder.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// The area of one border reference: its style's border and its fill when the fill has a pattern.
class REFAREA : public BOXAREABUILD {
public:
    REFAREA(const DSPBORDERREF& ref, UINT uSides)
        : BOXAREABUILD(ref.style != nullptr ? ref.style->edit.pData : nullptr,
                       ref.fill != nullptr && ref.fill->wPattern != 0 ? ref.fill->pStyle : nullptr)
    {
        if (Area().pBorder == nullptr)
            return;
        // A side left out continues past the rectangle: open, so the shadow has no bar there.
        if ((uSides & kRefSideTop) == 0)
            Border().bFlags |= kBdaOpenTop;
        if ((uSides & kRefSideBottom) == 0)
            Border().bFlags |= kBdaOpenBottom;
    }
};

// Draws the area of ref with the sides in uSides inside the rectangle [tl, br] (last units
// included); with bFillOnly only its fill, with bNoFill everything but its fill.
void RefDrawArea(const DSPBORDERREF& ref, UINT uSides, POINT tl, POINT br, bool bFillOnly, bool bNoFill)
{
    VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr || BoxDrawDevice() == nullptr)
        return;
    REFAREA built(ref, uSides);
    BOXDRAWAREA& area = built.Area();
    const UINT uMask = uSides & kBdaAllSides;
    // The fill alone reaches the lines' outer edge, as the fill under the innermost ring does.
    if ((uMask & kRefSideLeft) != 0)
        tl.x += built.Inset(kBdLeft, bFillOnly);
    if ((uMask & kRefSideTop) != 0)
        tl.y += built.Inset(kBdTop, bFillOnly);
    if ((uMask & kRefSideRight) != 0)
        br.x -= built.Inset(kBdRight, bFillOnly);
    if ((uMask & kRefSideBottom) != 0)
        br.y -= built.Inset(kBdBottom, bFillOnly);
    if (bNoFill) {
        area.pFill = nullptr;
        area.bFillKind = kBdaFillNone;
    }
    if (bFillOnly) {
        std::fill(std::begin(area.apSides), std::end(area.apSides), nullptr);
        area.pBorder = nullptr;
    }
    const VIEWOPS* ops = v->ops;
    const bool fPrinting = v->wViewMode == kBdaPrintView;
    if (ops == nullptr || fPrinting) {
        BoxDrawBorderArea(uMask, &area, tl, br);
        return;
    }
    // The page transform in force places the context's coordinates, which the grid snaps.
    ops->PushTransform(std::min(tl.x, br.x), std::min(tl.y, br.y), std::abs(br.x - tl.x), std::abs(br.y - tl.y), 0, 0,
                       0, 0);
    BoxDrawBorderArea(uMask, &area, tl, br);
    ops->PopTransform();
}

}  // namespace

std::vector<REFBORDERBOXCALL>& RefBorderBoxCalls()
{
    static std::vector<REFBORDERBOXCALL> s_calls;
    return s_calls;
}

void RefDrawBorderBox(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, const POINT* pPageTopLeft,
                      const POINT* pPageBottomRight, const DSPBORDERREF* pRef, DRAWCTX* /*pCtx*/)
{
    RefBorderBoxCalls().push_back({uSides, *pTopLeft, *pBottomRight, *pPageTopLeft, *pPageBottomRight, pRef});
    if (pRef == nullptr)
        return;
    RefDrawArea(*pRef, uSides, *pTopLeft, *pBottomRight, false, false);
}

std::vector<REFBORDERFRAMECALL>& RefBorderFrameCalls()
{
    static std::vector<REFBORDERFRAMECALL> s_calls;
    return s_calls;
}

void RefDrawBorderFrame(UINT uMode1, UINT uMode2, UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight,
                        const DSPBORDERREF* pRef, DRAWCTX* /*pCtx*/, const POINT* pFillTopLeft,
                        const POINT* pFillBottomRight)
{
    REFBORDERFRAMECALL call{uMode1, uMode2, uSides, *pTopLeft, *pBottomRight, pFillTopLeft != nullptr, {}, {}, pRef};
    const bool fFillRect = pFillTopLeft != nullptr && pFillBottomRight != nullptr;
    if (fFillRect) {
        call.fillTopLeft = *pFillTopLeft;
        call.fillBottomRight = *pFillBottomRight;
    }
    RefBorderFrameCalls().push_back(call);
    if (pRef == nullptr)
        return;
    if (!fFillRect) {
        RefDrawArea(*pRef, uSides, *pTopLeft, *pBottomRight, false, false);
        return;
    }
    // The fill spans its own rectangle (a text border's whole bordered stretch), under the frame.
    RefDrawArea(*pRef, kBdaAllSides, *pFillTopLeft, *pFillBottomRight, true, false);
    RefDrawArea(*pRef, uSides, *pTopLeft, *pBottomRight, false, true);
}
