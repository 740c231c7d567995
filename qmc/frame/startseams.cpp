// startseams.cpp: the stand-in for the frame piece that the end of start-up calls.
#include "frame/startseams.h"

// SEAM: the frame work will look the bar up in the window's feature-bar stack; without that
// stack no feature bar is open.
BOOL FrmFindFeatureBar(HWND /*hWnd*/, int /*nBarId*/)
{
    return FALSE;
}
