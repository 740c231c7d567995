// tablectxseams.cpp: stand-in for the engine's editing-context values.
#include "engine/tablectxseams.h"

ENGTABLECONTEXT g_engTableContextSeam{};

// SEAM: see tablectxseams.h.
void EngTableContextForStatus(ENGTABLECONTEXT* pCtx)
{
    *pCtx = g_engTableContextSeam;
}
