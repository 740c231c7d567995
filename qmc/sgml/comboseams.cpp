// comboseams.cpp: stand-in for the SGML element box of the property bar.
#include "sgml/comboseams.h"

#include "engine/seamlog.h"

// SEAM: see comboseams.h.
void SgcElementBoxNotify(HWND /*hCombo*/, UINT nCode)
{
    EngSeamRecord("SgcElementBoxNotify", LONG(nCode));
}
