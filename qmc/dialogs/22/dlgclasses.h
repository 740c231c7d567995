// dlgclasses.h: registration of the dialog window classes.
#pragma once

#include "platform/win/wintypes.h"

// Registers the window classes of the program's dialogs; FALSE when one cannot be registered.
BOOL DlgRegisterDialogClasses();
// Test control of the stand-in: what it answers.
extern BOOL g_fDlgSeamClassesRegister;
