// commentseams.cpp: the stand-in of a comment's style packet.
#include "codes/commentseams.h"

#include "engine/seamlog.h"

CODCOMMENTSEAMS g_codCommentSeams;

// SEAM: see commentseams.h.
WORD CodCommentStylePacket(LPCWSTR16 /*pwzStyle*/)
{
    EngSeamRecord("CodCommentStylePacket", g_codCommentSeams.wStylePacket);
    return g_codCommentSeams.wStylePacket;
}
