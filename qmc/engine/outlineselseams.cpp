// outlineselseams.cpp: stand-ins for the services OutlineStyleSelect calls (see
// outlineselseams.h).
#include "engine/outlineselseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

ENGOUTLINESELSEAMS g_engOutlineSel{};

// SEAM: see outlineselseams.h.
void EngParamName(const CQMToken& token, UINT i, WCHAR16* pwzOut, UINT cchOut)
{
    EngSeamRecord("EngParamName");
    if (cchOut == 0)
        return;
    pwzOut[0] = 0;
    if (token.HasParam(i) == FALSE || token.ParamIsString(i) == FALSE)
        return;
    const auto* pwz = static_cast<const WCHAR16*>(token.ParamPointer(i));
    UINT n = 0;
    while (pwz != nullptr && pwz[n] != 0 && n + 1 < cchOut) {
        pwzOut[n] = pwz[n];
        ++n;
    }
    pwzOut[n] = 0;
}

// SEAM: see outlineselseams.h.
int PfxStyleFromLibrary(LPCWSTR16 /*pwzName*/)
{
    EngSeamRecord("PfxStyleFromLibrary");
    return g_engOutlineSel.iLibrary;
}
