// assocseams.cpp: stand-in of the bars' association look-up.
#include "bars/assocseams.h"

#include "engine/seamlog.h"

#include <algorithm>

// Answers look-ups from a map keyed by feature and kind, recording even those refused for a null
// buffer.
BARASSOCSEAMS g_barAssocSeams;

// SEAM: see assocseams.h.
BOOL BarQueryAssociatedResource(WCHAR16* pwzName, WORD wFeature, int nKind)
{
    EngSeamRecord("BarQueryAssociatedResource", wFeature);
    if (pwzName == nullptr)
        return FALSE;
    // A look-up that finds nothing thus leaves an empty name.
    pwzName[0] = 0;
    const auto it = g_barAssocSeams.names.find(BarAssocSeamKey(wFeature, nKind));
    if (it == g_barAssocSeams.names.end())
        return FALSE;
    // A 300-character name is cut to 255, and its terminator lands at index 255.
    const size_t n = std::min<size_t>(it->second.size(), kBarAssocNameMax);
    std::copy_n(it->second.data(), n, pwzName);
    pwzName[n] = 0;
    return TRUE;
}
