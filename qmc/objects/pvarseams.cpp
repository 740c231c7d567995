// pvarseams.cpp: stand-ins of the macro layer's persistent variables and play flags.
#include "objects/pvarseams.h"

#include "objects/seams.h"

#include <algorithm>

MACPVARSEAMS g_macPVarSeams;

void MacSetState(WORD wState)
{
    g_objSeams.wMacState = wState;
}

// SEAM: see pvarseams.h.
BOOL MacPlayBusyFlag() { return g_macPVarSeams.fPlayBusy; }
BOOL MacPlayOriginFlag() { return g_macPVarSeams.fPlayOrigin; }
void MacSetPlayOriginFlag(BOOL f) { g_macPVarSeams.fPlayOrigin = f; }
BOOL MacMenuListFlag() { return g_macPVarSeams.fMenuList; }
void MacSetMenuListFlag(BOOL f) { g_macPVarSeams.fMenuList = f; }

int MacPVarGet(const WCHAR16* pwzName, WCHAR16* pwzOut, int cchMax)
{
    if (pwzName == nullptr || pwzOut == nullptr || cchMax <= 0)
        return -1;
    const auto it = g_macPVarSeams.vars.find(reinterpret_cast<const char16_t*>(pwzName));
    if (it == g_macPVarSeams.vars.end())
        return -1;
    // cchMax leaves out the terminator, so pwzOut needs cchMax + 1 characters: a 5-character value
    // with cchMax 3 puts the zero at index 3 and answers 3.
    const int cch = std::min(int(it->second.size()), cchMax);
    std::copy_n(it->second.begin(), cch, pwzOut);
    pwzOut[cch] = 0;
    return cch;
}

BOOL MacPVarSet(const WCHAR16* pwzName, const WCHAR16* pwzValue, int cchValue)
{
    // Refused before the map is touched, so a zero length leaves an existing value as it was.
    if (pwzName == nullptr || pwzValue == nullptr || cchValue <= 0)
        return FALSE;
    // Copies exactly cchValue characters without looking for a terminator, replacing an earlier
    // value.
    g_macPVarSeams.vars[reinterpret_cast<const char16_t*>(pwzName)] =
        std::u16string(reinterpret_cast<const char16_t*>(pwzValue), size_t(cchValue));
    return TRUE;
}
