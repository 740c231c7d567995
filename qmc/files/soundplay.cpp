// soundplay.cpp: playing sound clips through the multimedia devices. Every routine answers the
// device's error code and shows its text when there is one.
#include "files/soundclips.h"

#include "core/app.h"
#include "dialogs/21/dlgseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/mmsystem.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

constexpr UINT kSndErrorTextMax = 256;
constexpr DWORD kSndMillisecondsFlags = MCI_SET_TIME_FORMAT | MCI_WAIT;   // 0x402

// Device results pass through here, so an error is shown once and still reaches the caller.
DWORD SndShown(DWORD dwError)
{
    if (dwError != 0)
        FilSndShowError(dwError);
    return dwError;
}

// Flags 1 with a window notify it; anything else waits.
DWORD SndNotifyOrWait(DWORD dwFlags, HWND hwnd, MCI_GENERIC_PARMS* p)
{
    // The window is stored in either case, but the device uses it only with the notify flag. The
    // comparison is exact: notify combined with another flag waits.
    p->dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
    return dwFlags == MCI_NOTIFY && hwnd != nullptr ? MCI_NOTIFY : MCI_WAIT;
}

DWORD SndStatus(UINT uId, DWORD dwFlags, HWND hwnd, DWORD dwItem, DWORD* pdwOut)
{
    MCI_STATUS_PARMS st{};
    st.dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
    st.dwItem = dwItem;
    // The item flag is added here, so callers choose only how to wait. On an error the output
    // becomes 0 rather than keeping its old value.
    const DWORD dwError = mciSendCommandA(uId, MCI_STATUS, dwFlags | MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&st));
    if (pdwOut != nullptr)
        *pdwOut = dwError == 0 ? DWORD(st.dwReturn) : 0;
    return SndShown(dwError);
}

}  // namespace

DWORD FilSndOpen(WORD wKind, const char* pszFile, DWORD dwFlags, HWND hwndNotify, UINT* pId)
{
    MCI_OPEN_PARMSA op{};
    op.dwCallback = reinterpret_cast<DWORD_PTR>(hwndNotify);
    // These two names count only when the flags include type and element, as the default does; a
    // caller passing its own flags must include both.
    op.lpstrDeviceType = wKind == kFilSndDeviceWave ? "waveaudio" : "sequencer";
    op.lpstrElementName = pszFile;
    // No device exists yet, so the command goes to device 0 and the new id comes back in the
    // structure.
    const DWORD dwError = mciSendCommandA(0, MCI_OPEN, dwFlags != 0 ? dwFlags : kFilSndOpenDefault,
                                          reinterpret_cast<DWORD_PTR>(&op));
    if (pId != nullptr)
        *pId = dwError == 0 ? op.wDeviceID : 0;
    return SndShown(dwError);
}

DWORD FilSndPlay(UINT uId, DWORD dwFlags, void* pParams)
{
    const DWORD dwError = mciSendCommandA(uId, MCI_PLAY, dwFlags, reinterpret_cast<DWORD_PTR>(pParams));
    // The device is closed before the message appears, and the close's own result is dropped so
    // that the play error is the one reported. After a failure the caller's id is no longer valid.
    if (dwError != 0) {
        MCI_GENERIC_PARMS gp{};
        (void)mciSendCommandA(uId, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&gp));
    }
    return SndShown(dwError);
}

DWORD FilSndStop(UINT uId, DWORD dwFlags, HWND hwnd)
{
    DWORD dwMode = 0;
    // A failed query has already shown its error through SndStatus, so nothing is shown again and
    // 0 is answered.
    if (FilSndGetMode(uId, MCI_WAIT, nullptr, &dwMode) != 0)
        return 0;
    if (dwMode != MCI_MODE_PLAY && dwMode != MCI_MODE_RECORD)
        return 0;
    MCI_GENERIC_PARMS gp{};
    const DWORD dwSend = SndNotifyOrWait(dwFlags, hwnd, &gp);
    return SndShown(mciSendCommandA(uId, MCI_STOP, dwSend, reinterpret_cast<DWORD_PTR>(&gp)));
}

DWORD FilSndClose(UINT uId, DWORD dwFlags, HWND hwnd)
{
    // Id 0 is what FilSndOpen leaves after a failure, so closing after a failed open sends
    // nothing.
    if (uId == 0)
        return 0;
    MCI_GENERIC_PARMS gp{};
    const DWORD dwSend = SndNotifyOrWait(dwFlags, hwnd, &gp);
    return SndShown(mciSendCommandA(uId, MCI_CLOSE, dwSend, reinterpret_cast<DWORD_PTR>(&gp)));
}

DWORD FilSndSeek(UINT uId, DWORD dwFlags, HWND hwnd, DWORD dwTo)
{
    MCI_SEEK_PARMS sp{};
    sp.dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
    sp.dwTo = dwTo;
    return SndShown(mciSendCommandA(uId, MCI_SEEK, dwFlags, reinterpret_cast<DWORD_PTR>(&sp)));
}

DWORD FilSndGetLength(UINT uId, DWORD* pdwLength)
{
    return SndStatus(uId, MCI_WAIT, nullptr, MCI_STATUS_LENGTH, pdwLength);
}

DWORD FilSndGetPosition(UINT uId, DWORD dwFlags, HWND hwnd, DWORD* pdwPosition)
{
    return SndStatus(uId, dwFlags, hwnd, MCI_STATUS_POSITION, pdwPosition);
}

DWORD FilSndGetMode(UINT uId, DWORD dwFlags, HWND hwnd, DWORD* pdwMode)
{
    return SndStatus(uId, dwFlags, hwnd, MCI_STATUS_MODE, pdwMode);
}

// Call it before exchanging positions or lengths in milliseconds: the format applies to the
// device's later length, position, seek and play values.
DWORD FilSndUseMilliseconds(UINT uId)
{
    MCI_SET_PARMS sp{};
    sp.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    return SndShown(mciSendCommandA(uId, MCI_SET, kSndMillisecondsFlags, reinterpret_cast<DWORD_PTR>(&sp)));
}

void FilSndShowError(DWORD dwError)
{
    // The extra byte holds the terminator, so 256 characters of text fit.
    char szText[kSndErrorTextMax + 1] = {};
    // A code the system does not know, or one with an empty text, shows no box.
    if (!mciGetErrorStringA(dwError, szText, sizeof szText) || szText[0] == 0)
        return;
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kIdsDlgMsgBoxCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, szText, strCaption.c_str(), MB_OK | MB_ICONINFORMATION, g_hWndMain);
    (void)DlgMsgBoxShow(&box);
}
