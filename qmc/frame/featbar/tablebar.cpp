// tablebar.cpp: the table tools' bar and the refresh of its controls.
#include "frame/featbar/tablebar.h"

#include "dialogs/21/modelessseams.h"

HWND FrmTableToolsDialog()
{
    HWND hOwner = nullptr;
    return DlgModelessFind(kFrmTableToolsDialog, &hOwner);
}

BOOL FrmTableToolsDialogOpen()
{
    return FrmTableToolsDialog() != nullptr ? TRUE : FALSE;
}
