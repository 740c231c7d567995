// commentseams.cpp: stand-ins for the formatter's services to the comment editing.
#include "format/commentseams.h"

#include "engine/seamlog.h"

FMTCOMMENTSEAMS g_fmtCommentSeams;

// SEAM: see commentseams.h.
void FmtLinePass()
{
    EngSeamRecord("FmtLinePass");
}

// SEAM: see commentseams.h.
void FmtStateRefresh()
{
    EngSeamRecord("FmtStateRefresh");
}

// SEAM: see commentseams.h.
int FmtFormattingModeOn()
{
    return g_fmtCommentSeams.fFormatMode;
}
