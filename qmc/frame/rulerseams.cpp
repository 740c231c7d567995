// rulerseams.cpp: stand-in for FrmRulerCaretNote.
#include "frame/rulerseams.h"

#include "engine/seamlog.h"

// SEAM: see rulerseams.h.
void FrmRulerCaretNote(LONG x)
{
    EngSeamRecord("FrmRulerCaretNote", x);
}
