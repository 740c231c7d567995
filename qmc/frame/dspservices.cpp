// dspservices.cpp: the timed pause, the beep, the default dialog unit and the window's embedded
// part.
#include "frame/dspservices.h"

#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/exec.h"
#include "core/predispatch.h"
#include "core/token.h"
#include "display/vwmodule.h"
#include "frame/docwndinfo.h"
#include "frame/modalloop.h"
#include "merge/importseams.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/waitable.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// Lets merge and dialog code wait for a key or a span of time while messages keep flowing, with a
// few small display helpers beside it. The key wait has two halves: DspWaitForKey registers
// KeyWaitFilter and enters the modal loop, and the filter leaves the key in g_wWaitKey and ends
// that loop. The pause pumps messages itself against a budget of ticks.
BYTE g_bDspAppFlags = 0;
WORD g_wDspDialogUnit = 0;

namespace {

constexpr WORD kWaitCmdTypeKey = 0x0001;
constexpr WORD kWaitCmdRetiredBreak = 0x8272;
constexpr int kWaitGoOn = -93;
constexpr int kWaitRefusedText = -95;

WORD g_wWaitKey = 0;

void EndKeyWait(WORD wKey)
{
    // The key is stored before the loop is told to end, because DspWaitForKey reads it once the
    // loop has returned 0.
    g_wWaitKey = wKey;
    FrmEndModalLoop(0);
}

// Sees every command token while DspWaitForKey waits.
int KeyWaitFilter(CQMToken* pToken)
{
    if (EngQueryEnvValue(kCmdEnvMergeDone, 0) == 0)
        return kWaitGoOn;
    switch (pToken->m_wNumber) {
    case kWaitCmdTypeKey:
    case kCmdKeyType:
        if (pToken->ParamIsString(0))
            return kWaitRefusedText;
        // A token without parameters still ends the wait, with key 0.
        EndKeyWait(pToken->m_cParams > 0 ? WORD(pToken->ParamValue(0)) : 0);
        return 0;
    case kCmdHardReturn:
        EndKeyWait(kDspHardReturnKey);
        return 0;
    case kCmdSetCancel:
    case kCmdCtrlBreak:
    case kWaitCmdRetiredBreak:
        return kWaitGoOn;
    default:
        return 0;
    }
}

}  // namespace

int DspWaitForKey(WORD* pwKey)
{
    g_wWaitKey = 0;
    TASKCALLBACK* pTask = AppRegisterTaskCallback(KeyWaitFilter, 0, nullptr);
    // Without the filter nothing here could end the loop, so it is not entered and -1 takes the
    // failure path.
    const int nLoop = pTask != nullptr ? FrmRunModalLoop() : -1;
    if (pTask != nullptr)
        AppUnregisterTaskCallback(pTask);
    *pwKey = nLoop == 0 ? g_wWaitKey : 0;
    return nLoop == 0 ? 0 : 1;
}

void DspPause(UINT uTenMs)
{
    if (uTenMs == 0)
        return;
    g_bDspAppFlags |= kDspPausing;
    FrmEnableInput(FALSE);
    DWORD dwLeft = uTenMs * 10;
    DWORD dwLast = GetTickCount();
    while (dwLeft > 0) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, dwLeft, QS_ALLINPUT) != WAIT_OBJECT_0)
            break;   // the time ran out with no input
        (void)EngPumpMessages(0, 0);
        const DWORD dwNow = GetTickCount();
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // gives 32.
        const DWORD dwPassed = dwNow - dwLast;
        dwLast = dwNow;
        // Tested before the subtraction, since dwLeft is unsigned and would wrap to a huge wait.
        if (dwPassed >= dwLeft)
            break;
        dwLeft -= dwPassed;
    }
    FrmEnableInput(TRUE);
    g_bDspAppFlags &= BYTE(~kDspPausing);
}

void DspBeep()
{
    (void)MessageBeep(UINT(-1));
}

void DspSetDefaultDialogUnit()
{
    g_wDspDialogUnit = kDspDefaultDialogUnit;
}

void* DspSwapDocWndPart(DOCWNDINFO* pInfo, void* pPart)
{
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return nullptr;
    // The old pointer goes back to the caller; nothing is released here.
    void* pOld = pInfo->binding->inPlaceContainer;
    pInfo->binding->inPlaceContainer = pPart;
    return pOld;
}

void DspAlignBrush(HDC hdc, HBRUSH hBrush)
{
    (void)UnrealizeObject(hBrush);
    (void)SetBrushOrgEx(hdc, g_vw.ptDevOriginScreen.x, g_vw.ptDevOriginScreen.y, nullptr);
}

int DspRunImportCommand()
{
    CQMToken token(0);
    if (token.SetParamCount(1) == 0 || token.SetParamInteger(0, 1) == 0)
        return 0;
    return MrgRunImportCommand(&token);
}
