// barseams.cpp: stand-ins of the bars' services to the core.
#include "bars/barseams.h"

#include "engine/seamlog.h"

// SEAM: the bars place the window beside their area; the stand-in records the call.
void BarPlaceLinkedWindow(HWND /*hWnd*/)
{
    EngSeamRecord("BarPlaceLinkedWindow");
}
