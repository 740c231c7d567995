// styledlg.cpp: routines the style dialogs share (see styledlg.h).
#include "codes/styledlg.h"

#include "engine/namedpackets.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"

#include <algorithm>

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

int StyListBoxAdd(HWND hList, const std::u16string& text, DWORD dwData)
{
    const std::string utf8 = PlatUtf16ToUtf8(text.data(), text.size());
    const LRESULT i = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
    if (i >= 0)
        (void)SendMessageA(hList, LB_SETITEMDATA, WPARAM(i), LPARAM(dwData));
    return int(i);
}

std::u16string StyListBoxText(HWND hList, int i)
{
    const LRESULT cb = SendMessageA(hList, LB_GETTEXTLEN, WPARAM(i), 0);
    if (cb <= 0)
        return {};
    std::string utf8(size_t(cb) + 1, '\0');
    (void)SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(utf8.data()));
    utf8.resize(std::char_traits<char>::length(utf8.c_str()));
    const int cch = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::u16string s(size_t(std::max(cch, 0)), u'\0');
    if (cch > 0)
        (void)MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), s.data(), cch);
    return s;
}

std::u16string StyText(const WCHAR16* pwz, size_t cchMax)
{
    std::u16string s;
    for (size_t i = 0; pwz != nullptr && i < cchMax && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}
