// insseams.cpp: the editing layer's steps that code insertion calls (stand-ins).
#include "commands/insseams.h"

#include "engine/lineseek.h"
#include "engine/linestate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/codestep.h"

// SEAM: see insseams.h.
void EdtResetPagePosition()
{
    EngSeamRecord("EdtResetPagePosition");
}

// SEAM: see insseams.h.
void EdtPrepareRectangle()
{
    EngSeamRecord("EdtPrepareRectangle");
}

// SEAM: see insseams.h.
void EdtMoveAlongLine(LONG x)
{
    (void)EngGotoLineX(x);
}

// SEAM: see insseams.h.
int EdtNextLineAtX(LONG x)
{
    for (;;) {
        const WORD wCode = FmtCodeAdvance();
        if (wCode == 0)
            return 1;
        const BYTE bLead = BYTE(wCode);
        if (bLead >= 0xAE && bLead <= 0xD0)
            break;
    }
    if (EngCodePeek() == 0)
        return 1;
    FmtResetLineState();
    (void)EngGotoLineX(x);
    return 0;
}

// SEAM: see insseams.h.
void EdtSnapshotCursorState()
{
    EngSeamRecord("EdtSnapshotCursorState");
}

// SEAM: see insseams.h.
void EdtMarkSelectionRedraw()
{
    EngSeamRecord("EdtMarkSelectionRedraw");
}
