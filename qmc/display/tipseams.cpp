// tipseams.cpp: the stand-in tip window.
#include "display/tipseams.h"

#include "engine/seamlog.h"
#include "platform/win/win32.h"

namespace {
// Makes a pop-up window that is created without being shown and carries the tip text as its title.
constexpr char kDspTipSeamClass[] = "QMTipSeam";
}  // namespace

HWND DspTipWindow(HWND hDocWnd, HWND /*hFrame*/, LPCSTR pszText)
{
    // Recorded before the text is checked, so a call with an empty text leaves a record too.
    EngSeamRecord("DspTipWindow");
    if (pszText == nullptr || pszText[0] == '\0')
        return nullptr;
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, kDspTipSeamClass, &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDspTipSeamClass;
        RegisterClassA(&wc);
    }
    return CreateWindowExA(0, kDspTipSeamClass, pszText, WS_POPUP, 0, 0, 40, 16, hDocWnd, nullptr, nullptr, nullptr);
}
