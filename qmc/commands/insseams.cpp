// insseams.cpp: the editing layer's steps that code insertion calls (stand-ins).
#include "commands/insseams.h"

#include "engine/breaks.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/codestep.h"

// SEAM: see insseams.h.
void EdtResetPagePosition()
{
    EngSeamRecord("EdtResetPagePosition");
}

// SEAM: see insseams.h.
int EdtLineStepBack()
{
    EngSeamRecord("EdtLineStepBack");
    if (EngCodePeekBack() == 0)
        return 1;
    do {
        (void)FmtCodeRetreat();
    } while (EngCodePeekBack() != 0 && EngIsNotHardBreak(EngCodePeekBack()) != 0);
    return 0;
}
