// dispatchstate.cpp: the command state's save and restore.
#include "core/dispatchstate.h"

#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"

// Copies the window lock's count and value into the caller's record, which must be filled before a
// restore.
void AppSaveCommandState(APPCMDSTATE* pState)
{
    // Only the low 16 bits survive: 65537 would be saved as 1.
    pState->wLockCount = static_cast<WORD>(g_vwWnd.cWindowLock);
    pState->wLockWord = static_cast<WORD>(g_vwWnd.nLockValue);
}

void AppRestoreCommandState(const APPCMDSTATE* pState)
{
    VwRestoreLockLevel(pState->wLockCount, pState->wLockWord);
}
