// commentseams.cpp: the stand-in of the comment layer's check.
#include "reference/commentseams.h"

#include "engine/seamlog.h"

WORD g_wRefRefusedComment = 0;

// SEAM: see commentseams.h.
int RefCommentRefuses(WORD wText)
{
    EngSeamRecord("RefCommentRefuses", wText);
    return wText != 0 && wText == g_wRefRefusedComment ? 1 : 0;
}
