// findseams.cpp: stand-in of the find engine's search for external function codes.
#include "tools/findseams.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "platform/maker/qstr/wstr.h"
#include "tools/capsseams.h"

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

// The search through the capitalisation exception document: the pattern as a whole word of its
// text, letters compared in lower case. 0 found, 1 not.
int FndSearchExceptionText(LPCWSTR16 pwzPattern)
{
    const WCHAR16* p = g_prfCapsSeams.pwzText;
    if (p == nullptr || pwzPattern == nullptr || pwzPattern[0] == 0)
        return 1;
    const auto IsLetter = [](WCHAR16 c) { return wtolower(c) != wtoupper(c) || (c >= '0' && c <= '9'); };
    while (*p != 0) {
        while (*p != 0 && !IsLetter(*p))
            ++p;
        const WCHAR16* pWord = p;
        while (*p != 0 && IsLetter(*p))
            ++p;
        size_t i = 0;
        while (pwzPattern[i] != 0 && pWord + i < p && wtolower(pWord[i]) == wtolower(pwzPattern[i]))
            ++i;
        if (pwzPattern[i] == 0 && pWord + i == p && p != pWord)
            return 0;
    }
    return 1;
}

}  // namespace

// SEAM: see findseams.h.
int FndRunSearch(LPCWSTR16 pwzPattern, UINT uOptions)
{
    EngSeamRecord("FndRunSearch", LONG(uOptions));
    if (uOptions == kFndExceptionSearch)
        return FndSearchExceptionText(pwzPattern);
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
