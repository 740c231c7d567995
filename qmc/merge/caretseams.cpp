// caretseams.cpp: stand-in for MrgAdjustCaret.
#include "merge/caretseams.h"

#include "engine/seamlog.h"

// SEAM: see caretseams.h.
void MrgAdjustCaret(LONG* px, LONG* py)
{
    (void)py;
    EngSeamRecord("MrgAdjustCaret", *px);
}
