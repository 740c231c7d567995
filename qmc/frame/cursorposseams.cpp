// cursorposseams.cpp: stand-in for the frame's position of the insertion point.
#include "frame/cursorposseams.h"

#include "engine/seamlog.h"
#include "format/cursorxseams.h"

// SEAM: see cursorposseams.h.
LONG FrmCursorPosition()
{
    const LONG x = FmtCursorX();
    EngSeamRecord("FrmCursorPosition", x);
    return x;
}
