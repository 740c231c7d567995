// accel.cpp: the accelerator step of the message pre-translation.
#include "frame/accel.h"

#include "bars/keyboards.h"
#include "core/app.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "reference/reviewseams.h"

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
