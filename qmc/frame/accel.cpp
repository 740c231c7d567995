// accel.cpp: the accelerator step of the message pre-translation, and a list of bits set.
#include "frame/accel.h"

#include "bars/keyboards.h"
#include "core/app.h"
#include "docwnd/mouse.h"
#include "engine/bitsets.h"
#include "engine/engstate.h"
#include "reference/reviewseams.h"

#include <cstdarg>

namespace {

// True for the arrow keys, Home, End, Page Up and Page Down.
bool IsMovementKey(WPARAM wKey)
{
    switch (wKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

}  // namespace

BOOL FrmTranslateAccelerator(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    if ((g_eng.bMouseInput & kVwMouseModeBits) != 0 && pMsg->message == WM_KEYDOWN)
        VwCancelMouseMode(0);
    if (g_eng.hDocCurrent != nullptr && RefReviewBarHasFocus())
        return FALSE;
    // A movement key pressed without Shift ends a selection made with Shift or the mouse: the
    // tracking word tells the movement commands so for as long as the key's command runs. Select
    // mode keeps its selection growing, and a Shift movement key extends (its command moves on
    // with the word clear).
    const bool fTracked = pMsg->message == WM_KEYDOWN && IsMovementKey(pMsg->wParam) &&
                          g_eng.pDocCur != nullptr && g_eng.doc.wSelection != 0 && g_eng.fSelectMode == 0 &&
                          GetKeyState(VK_SHIFT) >= 0;
    if (fTracked)
        g_eng.doc.wTrackWord = kEngTrackMovementKey;
    const BOOL fResult = QmidTranslateAccelerator(g_hWndMain, BarCurrentKeyboard(), pMsg);
    if (fTracked)
        g_eng.doc.wTrackWord = 0;
    return fResult;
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
