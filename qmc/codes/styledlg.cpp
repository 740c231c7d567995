// styledlg.cpp: routines the style dialogs share (see styledlg.h).
#include "codes/styledlg.h"

#include "engine/namedpackets.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/winuser.h"

namespace {

// The system styles whose names the dialogs show as names (below 98 a system style's name is its
// packed number).
constexpr UINT kNamedFirst = 98;
constexpr UINT kNamedLast = 126;
constexpr UINT kNamedExtra[] = {236, 237};

bool HasName(UINT uNumber, LPCWSTR16 pwzName)
{
    WCHAR16 wz[kPfxNameBuffer] = {};
    PfxSystemNameText(uNumber, wz);
    return wz[0] != 0 && wwstricmp(wz, pwzName) == 0;
}

}  // namespace

BYTE StySystemStyleNumber(LPCWSTR16 pwzName)
{
    if (pwzName == nullptr || pwzName[0] == 0)
        return kStyNoSystemStyle;
    for (UINT u = kNamedFirst; u <= kNamedLast; ++u) {
        if (HasName(u, pwzName))
            return BYTE(u);
    }
    for (const UINT u : kNamedExtra) {
        if (HasName(u, pwzName))
            return BYTE(u);
    }
    return kStyNoSystemStyle;
}

BOOL StyWaitForEditorClose(HWND hWnd)
{
    MSG msg{};
    while (IsWindow(hWnd)) {
        const BOOL fGot = GetMessageA(&msg, nullptr, 0, 0);
        if (fGot == 0) {
            PostQuitMessage(int(msg.wParam));
            return FALSE;
        }
        if (fGot == -1)
            return FALSE;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}
