// buttonlist.cpp: the application bar's button frames and their hover.
#include "bars/buttonlist.h"

#include "frame/draw3d.h"
#include "platform/win/win32.h"

// Records the new index before drawing, then repaints just the two buttons involved directly on
// the window's DC. A repeated index returns early, so moves within one button draw nothing;
// without a window the index still changes.
void BarButtonListHover(BARBUTTONLIST& list, int iButton)
{
    const int cButtons = static_cast<int>(list.buttons.size());
    if (iButton < 0 || iButton >= cButtons)
        iButton = -1;
    if (iButton == list.iHover)
        return;
    const int iPrevious = list.iHover;
    list.iHover = iButton;
    if (HDC hdc = list.hBar != nullptr ? GetDC(list.hBar) : nullptr; hdc != nullptr) {
        // The list may have shrunk since iHover was stored: with 3 buttons left, an old index of 5
        // is skipped.
        if (iPrevious >= 0 && iPrevious < cButtons) {
            const BARBUTTON& b = list.buttons[size_t(iPrevious)];
            FrmDrawFrame3D(hdc, WORD(b.wFlags | kFrm3DUnhover), b.rc.left, b.rc.top,
                               b.rc.right - b.rc.left, b.rc.bottom - b.rc.top);
        }
        if (iButton >= 0) {
            const BARBUTTON& b = list.buttons[size_t(iButton)];
            FrmDrawFrame3D(hdc, WORD(b.wFlags | kFrm3DHover), b.rc.left, b.rc.top,
                               b.rc.right - b.rc.left, b.rc.bottom - b.rc.top);
        }
        ReleaseDC(list.hBar, hdc);
    }
    // The timer notices a pointer that left the bar without a move over it.
    if (iButton >= 0 && !list.fTimer && list.hBar != nullptr)
        list.fTimer = SetTimer(list.hBar, kBarHoverTimer, kBarHoverMs, nullptr) != 0;
    // fTimer is true only after SetTimer succeeded, so a timer that never started is not killed.
    if (iButton < 0 && list.fTimer) {
        KillTimer(list.hBar, kBarHoverTimer);
        list.fTimer = FALSE;
    }
}
