// symbolseams.h: the SGML layer's symbol dialog, until the SGML dialogs are built.
#pragma once

#include "platform/win/wintypes.h"

// SGCSYMBOLSEAMS::nAnswer is what the stand-in answers; tests set it.
struct SGCSYMBOLSEAMS {
    int nAnswer = 0;
};
extern SGCSYMBOLSEAMS g_sgcSymbolSeams;

// SEAM: opens the SGML layer's symbol dialog for document window hDocWnd of a document in
// SGML/XML mode, where characters go in as the element content allows. The stand-in records
// the call and answers g_sgcSymbolSeams.nAnswer; the SGML dialogs will run it.
int SgcSymbolDialog(HWND hDocWnd);
