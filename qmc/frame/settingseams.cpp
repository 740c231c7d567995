// settingseams.cpp: stand-ins for the frame's ruler, panes and status boxes as the preference
// commands use them.
#include "frame/settingseams.h"

#include "engine/seamlog.h"
#include "frame/docwndinfo.h"

// A window is divided into panes while it shows facing pages.
BOOL FrmDocWndSplit(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr && pInfo->facingPages != nullptr;
}

// SEAM: the frame will bring its units and boxes in line; this records the unit.
void FrmStatusUnitsChanged(WORD wUnits)
{
    EngSeamRecord("FrmStatusUnitsChanged", wUnits);
}

// SEAM: the frame will repaint its panes and the box views; this records the call.
void FrmRepaintDocPanes()
{
    EngSeamRecord("FrmRepaintDocPanes");
}

// SEAM: the status bar will repaint its boxes; this records the kind.
void FrmRepaintStatusBox(int nKind)
{
    EngSeamRecord("FrmRepaintStatusBox", nKind);
}
