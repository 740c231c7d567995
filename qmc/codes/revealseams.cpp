// revealseams.cpp: stand-in for the reveal-codes pane's refresh.
#include "codes/revealseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the reveal-codes pane will redraw the codes around the cursor.
void StyRevealCodesRefresh()
{
    EngSeamRecord("StyRevealCodesRefresh");
}

// SEAM: the reveal-codes work hides its pane and lays the document pane out over its room; the
// stand-in records the call.
void RvcHideRevealCodes(HWND /*hWnd*/)
{
    EngSeamRecord("RvcHideRevealCodes");
}
