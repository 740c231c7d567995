// charseams.cpp: the stand-in of the symbol-insertion dialog.
#include "objects/charseams.h"

#include "engine/seamlog.h"

OBJCHARSEAMS g_objCharSeams;

// SEAM: records the call and the starting set; see charseams.h.
int QMCharInvoke(HWND /*hDocWnd*/, HWND /*hFrame*/, WORD* pwCharSet)
{
    EngSeamRecord("QMCharInvoke", pwCharSet != nullptr ? LONG(*pwCharSet) : -1);
    if (pwCharSet != nullptr && g_objCharSeams.wChosenSet != 0)
        *pwCharSet = g_objCharSeams.wChosenSet;
    return g_objCharSeams.nAnswer;
}
