// exitstepseams.h: what the main window's teardown reads of the frame and the docked tools until
// the frame's, the docking tools' and the assistant panel's own work keeps it: the frame's flags
// (the browser panel in the utility drawer, the clipboard-viewer chain, the size-grip window) and
// the two exit steps of the docked tools.
#pragma once

#include "platform/win/wintypes.h"

struct IDispatch;

// SEAM: the frame's state that its teardown reads; the frame sets none of it yet (the browser
// panel, the clipboard-viewer chain and the size grip come with the frame's own creation work,
// which keeps these fields as its members). Tests set them.
struct FRMEXITSTATE {
    BOOL fBrowserPanelAdded;     // the browser panel was added to the utility drawer
    IDispatch* pDrawer;          // the utility drawer's dispatch driver (not owned); null none
    BOOL fInClipboardChain;      // the frame joined the clipboard-viewer chain
    HWND hWndSizeGrip;           // the frame's size-grip window; null none
};
extern FRMEXITSTATE g_frmExitState;

// The name under which the browser panel was added to the utility drawer.
inline constexpr char kFrmBrowserPanelName[] = "Quillmark Browser";

// SEAM: leaves the clipboard-viewer chain the frame joined (ChangeClipboardChain with the next
// viewer); the frame's issue joins the chain and keeps the next viewer. Records its call and
// clears the flag.
void FrmLeaveClipboardChain(HWND hWnd);
// SEAM: the assistant panel's exit step: the panel's component saves its state and lets go of
// the application's interface. Records its call.
void FrmOmniguideAtExit();
