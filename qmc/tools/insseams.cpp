// insseams.cpp: the style commands' part in code insertion (stand-ins).
#include "tools/insseams.h"

#include "engine/seamlog.h"

// SEAM: see insseams.h.
int PrfInsertIntoStyle(WORD wStyle, BYTE /*bGroup*/, BYTE /*bSubgroup*/, UINT /*wSizeArg*/, BYTE* /*pData*/,
                       void (*/*pfnHook*/)(void*), void* /*pArg*/)
{
    EngSeamRecord("PrfInsertIntoStyle", wStyle);
    return 0;
}

// SEAM: see insseams.h.
void PrfNoteToolsPair(BYTE bKind, BYTE bState)
{
    EngSeamRecord("PrfNoteToolsPair", DWORD(bKind) << 8 | bState);
}
