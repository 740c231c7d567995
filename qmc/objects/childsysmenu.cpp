// childsysmenu.cpp: the active document window's system menu items enabled and greyed by the
// window's state.
#include "objects/childsysmenu.h"

#include "platform/win/codepage.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace {

// The MDI client among the frame's children, or null.
HWND ObjFrameMdiClient(HWND hWndFrame)
{
    for (HWND h = GetWindow(hWndFrame, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        // A class name longer than 15 characters is cut to fit the buffer, and the comparison
        // ignores case, as Windows does for class names.
        char szClass[16] = {};
        if (GetClassNameA(h, szClass, sizeof szClass) > 0 && lstrcmpiA(szClass, kMdiClientClass) == 0)
            return h;
    }
    return nullptr;
}

// EnableMenuItem's result is dropped on purpose: it is -1 when the menu lacks the command, so an
// absent item is simply passed over.
void ObjSetItem(HMENU hMenu, UINT uCommand, bool fEnabled)
{
    (void)EnableMenuItem(hMenu, uCommand, MF_BYCOMMAND | (fEnabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

BOOL ObjUpdateChildSystemMenu(HWND hWndFrame, BOOL fPermit)
{
    if (hWndFrame == nullptr || !IsWindow(hWndFrame))
        return FALSE;
    // The frame stays the target when it has no MDI client or when WM_MDIGETACTIVE answers null
    // because no child is open.
    HWND hWnd = hWndFrame;
    if (const HWND hClient = ObjFrameMdiClient(hWndFrame); hClient != nullptr) {
        if (const auto hChild = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0)); hChild != nullptr)
            hWnd = hChild;
    }
    // FALSE gets the window's own modifiable copy of the menu; TRUE would reset it to the default
    // and return null.
    const HMENU hMenu = GetSystemMenu(hWnd, FALSE);
    if (hMenu == nullptr)
        return FALSE;
    if (!fPermit) {
        for (const UINT uCommand : {SC_MAXIMIZE, SC_MINIMIZE, SC_MOVE, SC_NEXTWINDOW, SC_RESTORE, SC_SIZE})
            ObjSetItem(hMenu, uCommand, false);
        return TRUE;
    }
    const bool fMaximised = IsZoomed(hWnd) != FALSE;
    const bool fMinimised = IsIconic(hWnd) != FALSE;
    // A minimised window, for example, gets maximise, move, next window and restore enabled, with
    // minimise and size greyed.
    const bool fNormal = !fMaximised && !fMinimised;
    ObjSetItem(hMenu, SC_MAXIMIZE, !fMaximised);
    ObjSetItem(hMenu, SC_MINIMIZE, !fMinimised);
    ObjSetItem(hMenu, SC_MOVE, !fMaximised);
    ObjSetItem(hMenu, SC_NEXTWINDOW, true);
    ObjSetItem(hMenu, SC_SIZE, fNormal);
    ObjSetItem(hMenu, SC_RESTORE, !fNormal);
    return TRUE;
}
