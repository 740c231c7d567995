// modelessseams.h: the open modeless dialog that the dialog framework keeps, and the control in
// it that gets the focus back when a document view is activated, until the framework lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGMODELESSSEAMS {
    HWND hDlg;                 // the open modeless dialog, or null
    HWND ahControls[2];        // the two controls the framework remembers
    int iFocus;                // which of them is to get the focus
    UINT uTemplate;            // the open dialog's template number
    HWND hOwnerDoc;            // the document window the open dialog works on
};
extern DLGMODELESSSEAMS g_dlgModelessSeams;

// The open modeless dialog (null when none) and, in *phControl, its control to focus.
[[nodiscard]] HWND DlgModelessDialog(HWND* phControl);

// The open modeless dialog of that template (null when it is not open) and, in *phOwnerDoc,
// the document window it works on.
[[nodiscard]] HWND DlgModelessFind(UINT uTemplate, HWND* phOwnerDoc);

// The template of the modeless Go To dialog, its id in the registry.
inline constexpr UINT kDlgGotoTemplate = 81;
// SEAM: the modeless Go To dialog; the full dialog picks a page, bookmark or other target and
// sends its go-to command. Create makes the dialog's window under the parent and registers it
// under template 81 in the modeless registry (g_dlgModelessSeams) for the current document
// window; the stand-in's window is an empty popup. Records "CGotoDlg".
class CGotoDlg {
public:
    BOOL Create(HWND hParent, HWND hOwnerDoc);
};
