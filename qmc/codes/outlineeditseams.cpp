// outlineeditseams.cpp: stand-in for StyOutlineEditorRun.
#include "codes/outlineeditseams.h"

#include "engine/seamlog.h"

// SEAM: see outlineeditseams.h.
void StyOutlineEditorRun(LPCWSTR16 /*pwzName*/)
{
    EngSeamRecord("StyOutlineEditorRun");
}

// SEAM: see outlineeditseams.h.
void StyReopenStyle(WORD wPacket)
{
    EngSeamRecord("StyReopenStyle", wPacket);
}
