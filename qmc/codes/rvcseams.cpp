// rvcseams.cpp: stand-in for the reveal-codes description of a code.
#include "codes/rvcseams.h"

#include "engine/seamlog.h"

#include <cstdio>

// SEAM: see rvcseams.h.
std::string RvcFormatCodeText(WORD wCode)
{
    EngSeamRecord("RvcFormatCodeText", wCode);
    char sz[16];
    (void)std::snprintf(sz, sizeof sz, "[%04X]", unsigned(wCode));
    return sz;
}
