// cursorvalues.cpp: the colour and the named region in effect at the cursor, and the step to the
// next text.
#include "format/cursorvalues.h"

#include "engine/stepping.h"
#include "format/fmtstate.h"

void FmtCurrentColor(BYTE abRgb[3])
{
    for (int i = 0; i < 3; ++i)
        abRgb[i] = g_fmt.settings.abTextColor[i];
}

WORD FmtCurrentRegionId()
{
    // The region's begin code makes its packet the outline word; its end code restores it.
    return g_fmt.settings.wOutlineWord;
}

WORD FmtSkipCodesToText()
{
    // The skip codes are exactly the codes that carry no text and open no structure.
    return EngSkipForwardWhile();
}
