// commentseams.cpp: stand-ins for the editing layer's services to the comment commands.
#include "commands/commentseams.h"

#include "engine/seamlog.h"

EDTCOMMENTSEAMS g_edtCommentSeams;

// SEAM: see commentseams.h.
int EdtTextLayerAvailable()
{
    return g_edtCommentSeams.fTextLayer;
}

// SEAM: see commentseams.h.
int EdtFileNamePending()
{
    return g_edtCommentSeams.fFileNamePending;
}



// SEAM: see commentseams.h.
void EdtSetWindowChange(int nState)
{
    g_edtCommentSeams.nWindowChange = nState;
    EngSeamRecord("EdtSetWindowChange", nState);
}

