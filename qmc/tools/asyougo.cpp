// asyougo.cpp: stand-in for the as-you-go proofing state.
#include "tools/asyougo.h"

#include "engine/seamlog.h"

PRFASYOUGO g_prfAsYouGo{};

// SEAM: the proofing tools also take the marks of every kind out of the open documents; until
// they land the mode byte is cleared and the call recorded.
void PrfAsYouGoOffAll()
{
    EngSeamRecord("PrfAsYouGoOffAll");
    g_prfAsYouGo.bMode = 0;
}
