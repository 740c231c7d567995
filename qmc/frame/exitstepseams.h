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

// Leaves the clipboard-viewer chain the main frame hWnd joined when it made its bar
// (ChangeClipboardChain with the next viewer it kept) and clears the flags
// (mainsysmsgs.cpp, beside the chain's messages).
void FrmLeaveClipboardChain(HWND hWnd);
// The assistant panel's exit step (assistant/vantelmgr.cpp): the placement remembers whether the
// panel was open, the manager goes (each document's panel state saved) and then the placement,
// which saves itself.
void FrmOmniguideAtExit();

// The exit's release steps whose owners are not built yet (AppExitCleanup, exitcleanup.h, runs
// them in their places). SEAM: each records its call, so the exit's order can be checked; the
// owner's issue replaces it with its own release, which clears what it released.
void AppReleaseInterfaceObject();   // SEAM: the settings dialogs' object with two interface pointers
void ObjFreeBuffers();              // SEAM: the object layer's three buffers
void ObjAppObjectTeardown();        // SEAM: the automation object, its window class and GDI objects
void AppFreeWorkBlock();            // SEAM: the application's work block
void MrgLibraryExit();              // SEAM: the merge library's exit function and its two libraries
void ObjDdeTerminate();             // SEAM: the DDE conversation service: buffers freed, DDE ended
void DlgDeleteDrawObjects();        // SEAM: the dialog framework's three DCs and GDI objects
void DlgRefCloseStep(HINSTANCE hInstance);   // SEAM: the reference dialogs' closing step
void EngFreeDocStateArray();        // SEAM: the engine's per-document state array
void MacShutdownSystem();           // SEAM: the macro system's shutdown
void MrgFreeObjects();              // SEAM: the merge layer's objects
void DlgRefFreeTexts();             // SEAM: the reference dialogs' loaded texts
void DlgRefFreeBlock();             // SEAM: the reference dialogs' block
void GfxStopShapeService();         // SEAM: the shape service, stopped when it was started
void ObjReleaseRecordObjects();     // SEAM: the objects of the object layer's shared record
void ObjSendClosingNotice();        // SEAM: the object layer's callback hears the closing notice (3)
void AppFreeLanguageLibrary();      // SEAM: the language resource library, unless it is the program
void DlgSettingsFreeLibrary();      // SEAM: the settings dialogs' library and their 76-byte record
void AppReleaseProgramObject();     // SEAM: the further program object released at the end
