// caretrelease.cpp: giving back one caret hold of the current view.
#include "docwnd/caretrelease.h"

#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "platform/win/caret.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

// Counterpart of VwHideCaret for the view in g_dsp.pView, without that method's frozen-caret test.
int EngCaretHoldRelease()
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || pView->wCaretHide == 0)
        return 0;
    if (--pView->wCaretHide != 0)
        return pView->wCaretHide;
    if (pView->hWnd != nullptr && IsWindow(pView->hWnd)) {
        // SetFocus runs the window's focus handling before it returns, so fCaretExists is read
        // only afterwards.
        SetFocus(pView->hWnd);
        if (g_vwWnd.fCaretExists)
            ShowCaret(pView->hWnd);
    }
    return 0;
}
