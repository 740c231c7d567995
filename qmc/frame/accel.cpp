// accel.cpp: the accelerator step of the message pre-translation, and a list of bits set.
#include "frame/accel.h"

#include "bars/keyboards.h"
#include "core/app.h"
#include "docwnd/mouse.h"
#include "engine/bitsets.h"
#include "engine/engstate.h"
#include "reference/reviewseams.h"

#include <cstdarg>

BOOL FrmTranslateAccelerator(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    if ((g_eng.bMouseInput & kVwMouseModeBits) != 0 && pMsg->message == WM_KEYDOWN)
        VwCancelMouseMode(0);
    if (g_eng.hDocCurrent != nullptr && RefReviewBarHasFocus())
        return FALSE;
    return QmidTranslateAccelerator(g_hWndMain, BarCurrentKeyboard(), pMsg);
}

int SysBitSetAssignList(SYSBITSET* pSet, ...)
{
    va_list args;
    va_start(args, pSet);
    for (int iBit = va_arg(args, int); iBit != -1; iBit = va_arg(args, int))
        SysBitSetAssignRange(pSet, iBit, 1, 1);
    va_end(args);
    return -1;
}
