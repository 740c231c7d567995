// borderdrawseams.cpp: stand-in of the reference tools' border drawing.
#include "reference/borderdrawseams.h"

#include "engine/seamlog.h"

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
    RefBorderBoxCalls().push_back({uSides, *pTopLeft, *pBottomRight, *pPageTopLeft, *pPageBottomRight, pRef});
}
