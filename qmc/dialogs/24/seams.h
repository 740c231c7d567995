// seams.h: stand-ins for the reference and document dialogs' state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct DLGREFSEAMS {
    BOOL fUndelete;            // a deletion can be undone
    BOOL fVariablesEditor;     // the variables editor dialog is open
    BOOL fStylesEditor;        // the styles editor keeps the focus to itself
};
extern DLGREFSEAMS g_dlgRefSeams;

[[nodiscard]] BOOL DlgUndeleteAvailable();
[[nodiscard]] BOOL DlgVariablesEditorOpen();
[[nodiscard]] BOOL DlgStylesEditorActive();
