// tooltip.cpp: the page display's tool tip over a window.
#include "display/screen/tooltip.h"

#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"

// Builds a tool tip control that watches one existing window. DspTipWindow refuses empty input,
// copies the text and passes the document window as both owner and tool id.
HWND DspCreateToolTip(UINT_PTR uId, HWND hWnd, std::unique_ptr<std::string> pText)
{
    InitCommonControls();
    HWND hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, hWnd, nullptr, nullptr, nullptr);
    if (hTip == nullptr)
        return nullptr;
    TOOLINFOA ti{};
    ti.cbSize = sizeof(TOOLINFOA);
    // TTF_SUBCLASS lets the control pick up the window's mouse messages itself, so no message loop
    // has to relay them.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hWnd;
    ti.uId = uId;
    ti.hinst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE));
    // The control copies the string during TTM_ADDTOOLA, so pText need only live until this
    // function returns.
    ti.lpszText = pText != nullptr ? pText->data() : nullptr;
    if (SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) == 0) {
        // The caller gets only null, so the handle would be lost here.
        DestroyWindow(hTip);
        return nullptr;
    }
    SendMessageA(hTip, TTM_ACTIVATE, TRUE, 0);
    return hTip;
}

HWND DspTipWindow(HWND hDocWnd, HWND /*hFrame*/, LPCSTR pszText)
{
    if (hDocWnd == nullptr || pszText == nullptr || pszText[0] == '\0')
        return nullptr;
    return DspCreateToolTip(reinterpret_cast<UINT_PTR>(hDocWnd), hDocWnd, std::make_unique<std::string>(pszText));
}
