// editseams.cpp: stand-ins for engine routines of later engine work.
#include "engine/editseams.h"

#include "engine/seamlog.h"

ENGEDITSEAMS g_engEditSeams{};

// SEAM: the line styles write their built-in definition; recorded until they land.
void EngLineStyleMakeBuiltIn(DWORD dwId)
{
    EngSeamRecord("EngLineStyleMakeBuiltIn", LONG(dwId));
}

// SEAM: the range deletion removes the characters with undo and notices; recorded until it lands.
int EngDeleteChars(int cChars)
{
    EngSeamRecord("EngDeleteChars", cChars);
    return g_engEditSeams.nDeleteError;
}

// SEAM: the code writer inserts the characters with undo and notices; recorded until it lands.
int EngInsertCountedText(const BYTE* pCounted)
{
    EngSeamRecord("EngInsertCountedText", pCounted != nullptr ? pCounted[0] | (pCounted[1] << 8) : 0);
    return g_engEditSeams.nInsertError;
}
