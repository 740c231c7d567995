// cancelseams.cpp: stand-ins for the macro layer's cancel and the automation status callback.
#include "objects/cancelseams.h"

#include "engine/seamlog.h"

OBJCANCELSEAMS g_objCancelSeams{};

// SEAM: see cancelseams.h.
BOOL MacTakesCancel()
{
    EngSeamRecord("MacTakesCancel");
    return g_objCancelSeams.fMacroTakesCancel;
}
// SEAM: see cancelseams.h.
BOOL ObjStatusCallback(DWORD dwFlags, ULONG_PTR /*uText*/, DWORD /*dwValue*/, int* pnAnswer)
{
    if (!g_objCancelSeams.fStatusCallback)
        return FALSE;
    EngSeamRecord("ObjStatusCallback", static_cast<LONG>(dwFlags));
    *pnAnswer = g_objCancelSeams.nStatusCallbackAnswer;
    return TRUE;
}
