// appbar.cpp: the application bar window, its module state and the preparation of its contexts.
#include "frame/appbar/appbar.h"

#include "engine/seamlog.h"
#include "platform/win/wingdi.h"

FRMAPPBAR g_frmAppBar{};

HFONT FrmStatusFont()
{
    if (g_frmAppBar.hFont != nullptr)
        return g_frmAppBar.hFont;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void FrmShowStatusMessage(UINT uString)
{
    EngSeamRecord("FrmShowStatusMessage", static_cast<LONG>(uString));
}
