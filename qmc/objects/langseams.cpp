// langseams.cpp: stand-in for the language module's character class query.
#include "objects/langseams.h"

#include "engine/seamlog.h"

DWORD g_dwLngCharClass = 0;

DWORD LngCharClass(WCHAR16 ch)
{
    EngSeamRecord("LngCharClass", ch);
    return g_dwLngCharClass;
}
