// asyougo.cpp: stand-in for the as-you-go proofing state.
#include "tools/asyougo.h"

#include "engine/seamlog.h"

PRFASYOUGO g_prfAsYouGo{};

// SEAM: the formatter moves to the word's place with formatting; recorded until it lands.
void FmtMoveToWord(void* /*pContext*/, const PRFWORD* pWord)
{
    EngSeamRecord("FmtMoveToWord", LONG(pWord->dwPlace));
}

// SEAM: the proofing tools also take the marks of every kind out of the open documents; until
// they land the mode byte is cleared and the call recorded.
void PrfAsYouGoOffAll()
{
    EngSeamRecord("PrfAsYouGoOffAll");
    g_prfAsYouGo.bMode = 0;
}
