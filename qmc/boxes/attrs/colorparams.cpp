// colorparams.cpp: reading and checking a colour given as five command parameters.
#include "boxes/attrs/colorparams.h"

#include "core/token.h"
#include "engine/enghooks.h"

namespace {

// The named colour of a string parameter: true with its red, green and blue in abRgb.
bool NamedColour(const CQMToken& tok, UINT i, BYTE abRgb[3])
{
    if (!tok.HasParam(i) || !tok.ParamIsString(i) || g_engHooks.pfnColorByName == nullptr)
        return false;
    const auto* pwzName = static_cast<LPCWSTR16>(tok.ParamPointer(i));
    // The lookup writes a colour of its own for a name it does not know; it is read only on a match.
    BYTE abFound[3] = {};
    if (pwzName == nullptr || g_engHooks.pfnColorByName(pwzName, abFound) == 0)
        return false;
    abRgb[0] = abFound[0];
    abRgb[1] = abFound[1];
    abRgb[2] = abFound[2];
    return true;
}

}  // namespace

UINT BoxReadColorParams(const CQMToken& tok, UINT i, BYTE abColour[4])
{
    if (!NamedColour(tok, i, abColour)) {
        for (UINT k = 0; k < 3; ++k) {
            if (tok.HasParam(i + 1 + k))
                abColour[k] = BYTE(tok.ParamValue(i + 1 + k));
        }
    }
    if (tok.HasParam(i + 4))
        abColour[3] = BYTE(tok.ParamValue(i + 4));
    return i + 5;
}

int BoxValidColorParams(const CQMToken& tok, UINT i)
{
    if (tok.HasParam(i) && !tok.ParamIsString(i))
        return 1;
    for (UINT k = i + 1; k <= i + 4; ++k) {
        if (tok.HasParam(k) && !tok.IsParamIntType(k))
            return 1;
    }
    return 0;
}
