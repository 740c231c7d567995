// barseams.cpp: stand-ins of the bars' notifications, the application's menu and the active document.
#include "bars/barseams.h"

#include "engine/seamlog.h"
#include "frame/barpopups.h"
#include "platform/maker/qmid/menugroups.h"

QMIDMENU* BarAppMenu() { return g_hQmidAppMenu; }


// SEAM: the toolbars run the button's command, its tip or its drop-down; the stand-in records
// the record's slot with the toolbar flag and answers 0, except for the one notice it passes on
// already: a drop-down's close ends a font list's preview.
LRESULT BarToolbarNotify(const NMHDR* pHeader, BARINFO* /*pBar*/, int fToolbar)
{
    EngSeamRecord("BarToolbarNotify", fToolbar);
    if (pHeader != nullptr && pHeader->code == kFrmBarNotifyDropDownClosed)
        return FrmEndComboPreview(BarNotifyItemCommand(pHeader));
    return 0;
}

WORD g_wBarSeamNotifyCommand = 0;

// SEAM: the bar component's notification record carries the item's command; the stand-in
// answers g_wBarSeamNotifyCommand.
WORD BarNotifyItemCommand(const NMHDR* /*pHeader*/)
{
    return g_wBarSeamNotifyCommand;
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

// SEAM: the bars will track the menu bar's context menu (the toolbars listed with their shown
// marks, the customisation entries) at the point; the stand-in records the call.
void BarMenuBarContextMenu(HWND /*hWndFrame*/, POINT /*ptScreen*/)
{
    EngSeamRecord("BarMenuBarContextMenu");
}
