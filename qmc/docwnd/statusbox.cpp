// statusbox.cpp: the status box driver: the first call starts a window lock, later calls show
// the text and the progress, a poll answers the cancel, flags 0 finish.
#include "docwnd/statusbox.h"

#include "core/previewstate.h"
#include "docwnd/mouse.h"
#include "docwnd/uphooks.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

// Drives one shared status box through a single entry point, with its progress kept in the state
// record between calls. A call passes the checks that keep boxes off, starts the operation if none
// runs, and pumps messages. It then polls, finishes, or goes on to the status callback, which can
// answer in the box's place. Only after that is the box made and updated.
VWSTATUSBOX g_vwStatusBox{};

namespace {

// The mouse's button flags: the left button held without the icon strip keeps boxes off (a
// drag runs).
constexpr WORD kMouseStateMask = kVwBtnLeft | kVwBtnIconStrip;
constexpr WORD kMouseStateNoBox = kVwBtnLeft;
constexpr DWORD kProgressDivisor = 655;

// Answers 1 and clears the cancel flags when one is set.
int TakeCancel()
{
    // Both flags are cleared together, so one cancel is reported once.
    if (!g_vwWnd.fCancel && !g_vwWnd.fStatusCancel)
        return 0;
    g_vwWnd.fCancel = FALSE;
    g_vwWnd.fStatusCancel = FALSE;
    return 1;
}

void SendText(HWND hBox, DWORD dwFlags, ULONG_PTR uText)
{
    std::string str;
    // The flag decides whether uText is a string number or a pointer; the caller has already ruled
    // out 0.
    if ((dwFlags & kVwStatusResText) != 0)
        str = WresLoadText(kWresModuleLanguage, static_cast<UINT>(uText));
    else
        str = reinterpret_cast<LPCSTR>(uText);
    std::vector<WCHAR16> aw(str.size() + 1, 0);
    Q6azTowzN(aw.data(), str.c_str(), static_cast<UINT>(aw.size()));
    // Sent rather than posted, so the local buffer outlives its use by the box.
    SendDlgItemMessageA(hBox, kVwStatusTextCtl, kVwStatusSetText, 0, reinterpret_cast<LPARAM>(aw.data()));
}

}  // namespace

int CmdStatusDialogUpdate(DWORD dwFlags, ULONG_PTR uText, DWORD dwValue)
{
    VWSTATUSBOX& b = g_vwStatusBox;
    if (EngCallHook(g_wndUpHooks.pfnStatusBoxesOff, FALSE) || b.fAppCancelCheck || g_appPreview.fOn)
        return 0;
    if ((g_vwMouse.buttonFlags & kMouseStateMask) == kMouseStateNoBox && !b.fAssistantAllows)
        return 0;
    if (!b.fStarted) {
        // A cancel left from earlier must not stop the new operation.
        g_vwWnd.fCancel = FALSE;
        g_vwWnd.fStatusCancel = FALSE;
        CmdBeginWindowLock(1);
        b.fStarted = TRUE;
        b.fPendingCreate = TRUE;
    }
    (void)EngCallHook(g_wndUpHooks.pfnPumpMessages, 0, 0, 0);
    // Matches the poll flag alone; combined with others, as in 0x03, the call goes on to the box.
    if (dwFlags == kVwStatusPoll) {
        if (b.fPendingCreate) {
            ++g_vwWnd.cLockPendingEnd;
            b.fStarted = FALSE;
        }
        return TakeCancel();
    }
    if (dwFlags == 0) {
        CmdBeginWaitCursor();
        if (b.hBox != nullptr)
            EngCallHook(g_wndUpHooks.pfnCloseStatusBox, b.hBox);
        b.hBox = nullptr;
        b.fPendingCreate = FALSE;
        b.fStarted = FALSE;
        return 0;
    }
    if (int nAnswer = 0; EngCallHook(g_wndUpHooks.pfnStatusCallback, FALSE, dwFlags, uText, dwValue, &nAnswer))
        return nAnswer;
    if (b.fPendingCreate) {
        b.hBox = EngCallHook(g_wndUpHooks.pfnCreateStatusBox, nullptr);
        // Cleared even when no box came back, so creation is not retried on each update.
        b.fPendingCreate = FALSE;
    }
    if ((dwFlags & kVwStatusPoll) != 0 && TakeCancel() != 0)
        return 1;
    if (b.hBox != nullptr) {
        if (uText != 0)
            SendText(b.hBox, dwFlags, uText);
        // The number wins when both flags are set. Progress is scaled to 0 to 100: 32768 / 655
        // gives 50, and 65535 gives 100.
        if ((dwFlags & kVwStatusNumber) != 0)
            SetDlgItemTextA(b.hBox, kVwStatusNumberCtl, std::to_string(dwValue).c_str());
        else if ((dwFlags & kVwStatusProgress) != 0)
            SendDlgItemMessageA(b.hBox, kVwStatusProgressCtl, kVwStatusSetPos, (dwValue & 0xFFFF) / kProgressDivisor, 0);
    }
    (void)EngCallHook(g_wndUpHooks.pfnPumpMessages, 0, 0, 0);
    return 0;
}
