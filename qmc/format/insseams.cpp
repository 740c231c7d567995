// insseams.cpp: the formatter's services that code insertion calls (stand-ins).
#include "format/insseams.h"

#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"

// SEAM: see insseams.h.
WORD FmtDerivedValue(WORD wCode, const BYTE* /*pData*/)
{
    EngSeamRecord("FmtDerivedValue", wCode);
    return g_fmt.wDerivedValue;
}

// SEAM: see insseams.h.
void FmtTakeCodeState(WORD wCode)
{
    EngSeamRecord("FmtTakeCodeState", wCode);
}

// SEAM: see insseams.h.
void FmtReinsertCollected(BYTE hMark)
{
    EngSeamRecord("FmtReinsertCollected", hMark);
}

// SEAM: see insseams.h.
int FmtColumnStartTest()
{
    return g_fmt.bColumnStart;
}

// SEAM: see insseams.h.
int FmtFilterTest(WORD wCode)
{
    EngSeamRecord("FmtFilterTest", wCode);
    return g_fmt.bFilterTest;
}

// SEAM: see insseams.h.
void FmtTakeCursorState()
{
    EngSeamRecord("FmtTakeCursorState", EngTextCursorOffset());
}
