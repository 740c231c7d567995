// commentseams.cpp: the stand-in of a box style's text copy.
#include "codes/commentseams.h"

#include "engine/seamlog.h"

CODCOMMENTSEAMS g_codCommentSeams;

// SEAM: see commentseams.h.
WORD CodCopyStyleText(WORD wStyleText)
{
    EngSeamRecord("CodCopyStyleText", wStyleText);
    return g_codCommentSeams.wStyleTextCopy;
}
