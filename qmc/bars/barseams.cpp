// barseams.cpp: stand-in of the bars' recovery after an error.
#include "bars/barseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the bars will be rebuilt from the current state.
void BarRecoverFromError()
{
    EngSeamRecord("BarRecoverFromError");
}

QMIDMENU* g_pBarSeamAppMenu = nullptr;

// SEAM: the bars load the application's menu from the menu library at start-up.
QMIDMENU* BarAppMenu() { return g_pBarSeamAppMenu; }

CDocument* g_pBarSeamActiveDocument = nullptr;

// SEAM: the bars follow the active document window and answer its document.
CDocument* FrmActiveDocument() { return g_pBarSeamActiveDocument; }
