// asyougo.cpp: stand-in for the as-you-go proofing state.
#include "tools/asyougo.h"

#include "core/appheap.h"
#include "engine/seamlog.h"
#include "platform/win/heap.h"

PRFASYOUGO g_prfAsYouGo{};

// SEAM: the proofing tools also take the marks of every kind out of the open documents; until
// they land the mode byte is cleared and the call recorded.
void PrfAsYouGoOffAll()
{
    EngSeamRecord("PrfAsYouGoOffAll");
    g_prfAsYouGo.bMode = 0;
}

int AppProofNeedWordHook(BYTE bBits)
{
    g_prfAsYouGo.bWordEnd = BYTE(g_prfAsYouGo.bWordEnd | bBits);
    if (g_prfAsYouGo.bWordEnd != 0 && g_prfAsYouGo.pWordBuffer == nullptr)
        g_prfAsYouGo.pWordBuffer = static_cast<BYTE*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, kPrfWordBufferSize));
    return 1;
}
