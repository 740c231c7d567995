// langseams.cpp: stand-ins for the language module's class queries and typing check.
#include "objects/langseams.h"

#include "engine/seamlog.h"

DWORD g_dwLngCharClass = 0;
LNGSEAMS g_lngSeams{};

// SEAM: see langseams.h.
DWORD LngCharClass(WCHAR16 ch)
{
    EngSeamRecord("LngCharClass", ch);
    return g_dwLngCharClass;
}

// SEAM: see langseams.h.
DWORD LngBoundaryClass(const WCHAR16 ach[7])
{
    return g_lngSeams.pfnBoundaryClass != nullptr ? g_lngSeams.pfnBoundaryClass(ach) : 0;
}

// SEAM: see langseams.h.
BOOL LngSpaceRule()
{
    return g_lngSeams.fSpaceRule;
}

// SEAM: see langseams.h.
int LngTypingCheck(const WCHAR16 ach[7])
{
    EngSeamRecord("LngTypingCheck", ach[4]);
    for (int i = 0; i < 7; ++i)
        g_lngSeams.achTyped[i] = ach[i];
    return 0;
}

// SEAM: see langseams.h.
DWORD EngLanguageCharPairQuery(const WCHAR16* pch, int cch)
{
    if (g_lngSeams.pfnCharPair != nullptr)
        return g_lngSeams.pfnCharPair(pch, cch);
    if (cch <= 0)
        return 0;
    const WCHAR16 ch = pch[cch < 5 ? cch - 1 : 4];
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
        return kLngPairWord;
    if (ch == '.' || ch == '!' || ch == '?')
        return kLngPairSentenceEnd;
    return 0;
}
