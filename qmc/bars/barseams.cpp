// barseams.cpp: stand-ins of the bars' notifications, the application's menu and the active document.
#include "bars/barseams.h"

#include "engine/seamlog.h"
#include "platform/maker/qmid/menugroups.h"

QMIDMENU* BarAppMenu() { return g_hQmidAppMenu; }

CDocument* g_pBarSeamActiveDocument = nullptr;

// SEAM: the bars follow the active document window and answer its document.
CDocument* FrmActiveDocument() { return g_pBarSeamActiveDocument; }

// SEAM: the toolbars run the button's command, its tip or its drop-down; the stand-in records
// the record's slot with the toolbar flag and answers 0.
LRESULT BarToolbarNotify(const NMHDR* /*pHeader*/, BARINFO* /*pBar*/, int fToolbar)
{
    EngSeamRecord("BarToolbarNotify", fToolbar);
    return 0;
}

// SEAM: the property bar's recent-values list and custom controls answer their own
// notifications; the stand-ins record the call and answer 0.
LRESULT BarRecentValuesNotify(const NMHDR* /*pHeader*/)
{
    EngSeamRecord("BarRecentValuesNotify");
    return 0;
}

LRESULT BarCustomControlNotify(const NMHDR* /*pHeader*/)
{
    EngSeamRecord("BarCustomControlNotify");
    return 0;
}

// SEAM: the bars place the window beside their area; the stand-in records the call.
void BarPlaceLinkedWindow(HWND /*hWnd*/)
{
    EngSeamRecord("BarPlaceLinkedWindow");
}
