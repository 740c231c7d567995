// sgmlactive.cpp: the SGML-active test of code writing and deletion.
#include "engine/sgmlactive.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"

int EngSgmlActive()
{
    // The tests stop at the first failure, so the pending word is read only for an SGML document.
    if (!EngCallHook(g_engHooks.pfnSgmlDocument, FALSE))
        return 0;
    if (EngCallHook(g_engHooks.pfnSgmlPendingWord, WORD(0)) != 0)
        return 0;
    // One bit of the mask is enough: 0x0080 alone answers 0.
    if ((g_eng.dwStateFlags & kEngStateNoSgml) != 0)
        return 0;
    if ((EngViewFlags() & kVwFlagsNoSgml) != 0)
        return 0;
    if ((g_eng.bEditState & kEngEditStateNoSgml) != 0)
        return 0;
    return 1;
}
