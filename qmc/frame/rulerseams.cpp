// rulerseams.cpp: stand-in for FrmRulerCaretNote.
#include "frame/rulerseams.h"

#include "engine/seamlog.h"

// SEAM: see rulerseams.h.
void FrmRulerCaretNote(LONG x)
{
    EngSeamRecord("FrmRulerCaretNote", x);
}

FRMRULERSEAMS g_frmRulerSeams;

// SEAM: see rulerseams.h.
void FrmRulerSetupParts(int nTextHeight)
{
    EngSeamRecord("FrmRulerSetupParts", nTextHeight);
}

// SEAM: see rulerseams.h.
int FrmRulerMeasure()
{
    return g_frmRulerSeams.nMeasure;
}

// SEAM: see rulerseams.h.
void FrmRulerSetRowHeight(int nHeight)
{
    EngSeamRecord("FrmRulerSetRowHeight", nHeight);
    g_frmRulerSeams.nTextRowHeight = nHeight;
}

// SEAM: see rulerseams.h.
void FrmRemoveRuler()
{
    EngSeamRecord("FrmRemoveRuler");
    g_frmRulerSeams.fRemoved = true;
}
