// barseams.h: services of the toolbars and menus that the core calls, until that work lands.
#pragma once

#include "platform/win/wintypes.h"

// Puts the bars back in order after an error that left them inconsistent.
void BarRecoverFromError();

struct QMIDMENU;
// The application's menu-library menu; null until the bars load it.
[[nodiscard]] QMIDMENU* BarAppMenu();
// What BarAppMenu answers; tests set it.
extern QMIDMENU* g_pBarSeamAppMenu;

class CDocument;
// The document of the active document window; null when there is none.
[[nodiscard]] CDocument* FrmActiveDocument();
// What FrmActiveDocument answers; tests set it.
extern CDocument* g_pBarSeamActiveDocument;
