// barsheetseams.cpp: stand-ins of the toolbar dialogs.
#include "dialogs/25/barsheetseams.h"

#include "engine/seamlog.h"

DLGBARSHEETSEAMS g_dlgBarSheetSeams{1, 0, FALSE, -1};

// SEAM: see barsheetseams.h.
int DlgRunToolbarOptions(BARINFO* /*pBar*/)
{
    EngSeamRecord("DlgRunToolbarOptions");
    return g_dlgBarSheetSeams.nOptionsResult;
}
// SEAM: see barsheetseams.h.
int DlgRunCustomizeSheet(int iFirstPage)
{
    EngSeamRecord("DlgRunCustomizeSheet", iFirstPage);
    g_dlgBarSheetSeams.iSheetFirstPage = iFirstPage;
    return g_dlgBarSheetSeams.nSheetResult;
}
// SEAM: see barsheetseams.h.
BOOL DlgRunBarEditor(BARINFO* /*pBar*/, int nMode)
{
    EngSeamRecord("DlgRunBarEditor", nMode);
    return g_dlgBarSheetSeams.fEditorFails ? FALSE : TRUE;
}
