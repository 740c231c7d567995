// commentseams.cpp: the stand-ins of a comment's style packet and of a box style's text copy.
#include "codes/commentseams.h"

#include "engine/seamlog.h"

CODCOMMENTSEAMS g_codCommentSeams;

// SEAM: see commentseams.h.
WORD CodCommentStylePacket(LPCWSTR16 /*pwzStyle*/)
{
    EngSeamRecord("CodCommentStylePacket", g_codCommentSeams.wStylePacket);
    return g_codCommentSeams.wStylePacket;
}

// SEAM: see commentseams.h.
WORD CodCopyStyleText(WORD wStyleText)
{
    EngSeamRecord("CodCopyStyleText", wStyleText);
    return g_codCommentSeams.wStyleTextCopy;
}
