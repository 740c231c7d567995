// borderdrawseams.cpp: stand-in of the reference tools' border drawing.
#include "reference/borderdrawseams.h"

#include "engine/seamlog.h"

// Records border drawing requests without drawing anything: each drawing routine logs its name and
// side bits through EngSeamRecord, then appends its arguments to its own list. The lists last
// until the program ends and are handed out by reference, so a caller can read or empty them.
std::vector<REFBORDERBOXCALL>& RefBorderBoxCalls()
{
    static std::vector<REFBORDERBOXCALL> s_calls;
    return s_calls;
}

// SEAM: see borderdrawseams.h.
void RefDrawBorderBox(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, const POINT* pPageTopLeft,
                      const POINT* pPageBottomRight, const DSPBORDERREF* pRef, DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("RefDrawBorderBox", LONG(uSides));
    // The four points are copied and must not be null; pRef is kept as a bare pointer, null
    // included.
    RefBorderBoxCalls().push_back({uSides, *pTopLeft, *pBottomRight, *pPageTopLeft, *pPageBottomRight, pRef});
}

std::vector<REFBORDERFRAMECALL>& RefBorderFrameCalls()
{
    static std::vector<REFBORDERFRAMECALL> s_calls;
    return s_calls;
}

// SEAM: see borderdrawseams.h.
void RefDrawBorderFrame(UINT uMode1, UINT uMode2, UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight,
                        const DSPBORDERREF* pRef, DRAWCTX* /*pCtx*/, const POINT* pFillTopLeft,
                        const POINT* pFillBottomRight)
{
    EngSeamRecord("RefDrawBorderFrame", LONG(uSides));
    REFBORDERFRAMECALL call{uMode1, uMode2, uSides, *pTopLeft, *pBottomRight, pFillTopLeft != nullptr, {}, {}, pRef};
    // The fill corners stay zero unless both pointers are given.
    if (pFillTopLeft != nullptr && pFillBottomRight != nullptr) {
        call.fillTopLeft = *pFillTopLeft;
        call.fillBottomRight = *pFillBottomRight;
    }
    RefBorderFrameCalls().push_back(call);
}
