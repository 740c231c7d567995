// findseams.cpp: stand-in of the find engine's search for external function codes.
#include "tools/findseams.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/markgoto.h"

BOOL g_fFndSearchWrap = FALSE;

namespace {

constexpr WORD kFndCodeWordExternal = 0x0BE1;

// One pass from the cursor: forward leaves the cursor after the code found; backward is moved
// from before the code to after it.
bool FndSearchOnce(bool bForward)
{
    if (bForward)
        return EngFindCodeForward(kFndCodeWordExternal) == 0;
    if (EngFindCodeBack(kFndCodeWordExternal) != 0)
        return false;
    (void)FmtCodeAdvance();
    return true;
}

}  // namespace

// SEAM: see findseams.h.
int FndRunSearch(LPCWSTR16 pwzPattern, UINT uOptions)
{
    EngSeamRecord("FndRunSearch", LONG(uOptions));
    if (pwzPattern == nullptr || pwzPattern[0] != kFndExternalCode || g_eng.pText == nullptr)
        return 1;
    const bool bForward = uOptions != kFndBackward;
    const BYTE hStart = EngMarkSave();
    bool bFound = FndSearchOnce(bForward);
    if (!bFound && g_fFndSearchWrap) {
        if (bForward)
            (void)EngGotoTop();
        else
            FmtRunToEnd();
        bFound = FndSearchOnce(bForward);
    }
    if (!bFound)
        EngMarkGoto(hStart);
    EngMarkFree(hStart);
    return bFound ? 0 : 1;
}
