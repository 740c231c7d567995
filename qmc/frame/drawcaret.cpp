// drawcaret.cpp: the pending caret of a view's drawing.
#include "frame/drawcaret.h"

#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/wndstate.h"
#include "platform/win/caret.h"

// Clears the pending state before testing it, so a repeated call does nothing, and restores the
// caret only while a drawn view with a window exists.
void FrmShowPendingCaret()
{
    const BYTE b = g_vwWnd.bDrawCaret;
    g_vwWnd.bDrawCaret = 0;
    if ((b & (kVwDrawCaretHidden | kVwDrawCaretOverlap)) == 0 || (b & kVwDrawCaretBlinkOn) != 0)
        return;
    const VIEWSTATE* pView = g_vw.pDrawView;
    if (pView != nullptr && pView->hWnd != nullptr)
        ShowCaret(pView->hWnd);
}
