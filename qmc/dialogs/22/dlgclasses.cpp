// dlgclasses.cpp: stand-in of the dialog window class registration.
#include "dialogs/22/dlgclasses.h"

#include "engine/seamlog.h"

BOOL g_fDlgSeamClassesRegister = TRUE;

// SEAM: records the call and answers the test's value; the box dialogs will register their
// window classes here.
BOOL DlgRegisterDialogClasses()
{
    EngSeamRecord("DlgRegisterDialogClasses");
    return g_fDlgSeamClassesRegister;
}
