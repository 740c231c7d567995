// bordertip.cpp: DspTableBorderTip, the hover tip shown while the pointer rests on a table
// border.
#include "display/bordertip.h"

#include "display/screen/tooltip.h"
#include "platform/win/winuser.h"

namespace {

constexpr char kBorderTipText[] = "Drag to move the border";
// The tip sits this far right of and below the pointer, clear of the cursor's shape (pixels).
constexpr int kTipOffset = 16;

}  // namespace

void DspTableBorderTip(HWND hDocWnd, HWND* phTip, POINT ptWindow, BOOL fShow)
{
    if (phTip == nullptr)
        return;
    if (!fShow) {
        if (*phTip != nullptr && IsWindow(*phTip))
            DestroyWindow(*phTip);
        *phTip = nullptr;
        return;
    }
    if (*phTip != nullptr && !IsWindow(*phTip))
        *phTip = nullptr;
    if (*phTip == nullptr)
        *phTip = DspTipWindow(hDocWnd, GetParent(GetParent(hDocWnd)), kBorderTipText);
    if (*phTip == nullptr)
        return;
    POINT pt = ptWindow;
    ClientToScreen(hDocWnd, &pt);
    SetWindowPos(*phTip, nullptr, pt.x + kTipOffset, pt.y + kTipOffset, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
