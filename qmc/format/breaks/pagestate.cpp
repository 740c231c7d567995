// pagestate.cpp: the formatter's page and column state.
#include "format/breaks/pagestate.h"

#include "platform/win/heap.h"

FMTPAGESTATE g_fmtPg;
FMTNOTECONTEXT g_fmtNoteContext;

// The delayed-code table lives on the process heap, which outlives every engine heap.
void FmtPageStateReset()
{
    if (g_fmtPg.delayedCodes != nullptr)
        HeapFree(GetProcessHeap(), 0, g_fmtPg.delayedCodes);
    g_fmtPg = FMTPAGESTATE{};
    g_fmtNoteContext = FMTNOTECONTEXT{};
}
