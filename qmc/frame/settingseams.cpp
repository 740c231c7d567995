// settingseams.cpp: stand-ins for the frame's ruler, panes and status boxes as the preference
// commands use them.
#include "frame/settingseams.h"

#include "engine/seamlog.h"

FRMPREFSEAMS g_frmPrefSeams;

// SEAM: the frame will tell from its panes; this answers the test's value.
BOOL FrmDocWndSplit(const DOCWNDINFO* /*pInfo*/)
{
    return g_frmPrefSeams.fSplit;
}

// SEAM: the ruler will redraw itself; this records the call.
void FrmRulerRedraw()
{
    EngSeamRecord("FrmRulerRedraw");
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

