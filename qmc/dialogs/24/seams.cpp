// seams.cpp: stand-ins for the reference and document dialogs' state whose own work is not
// built yet. SEAM: the answers come from g_dlgRefSeams; the full dialogs keep the undelete
// ring and set the variables-editor flag while that dialog is open.
#include "dialogs/24/seams.h"

DLGREFSEAMS g_dlgRefSeams{};

BOOL DlgUndeleteAvailable() { return g_dlgRefSeams.fUndelete; }
BOOL DlgVariablesEditorOpen() { return g_dlgRefSeams.fVariablesEditor; }
BOOL DlgStylesEditorActive() { return g_dlgRefSeams.fStylesEditor; }
