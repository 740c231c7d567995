// wordmove.cpp: the formatter's move to a word's place.
#include "format/wordmove.h"

#include "engine/seamlog.h"

// SEAM: the formatter moves to the word's place with formatting, through the session's context;
// recorded until the formatter's moves land.
void FmtMoveToWord(void* /*pContext*/, const PRFWORD* pWord)
{
    EngSeamRecord("FmtMoveToWord", LONG(pWord->dwPlace));
}
