// startseams.cpp: recording stand-ins for the document window's start-up pieces.
#include "docwnd/startseams.h"

#include "engine/seamlog.h"

// SEAM: records its making; the view will connect to the input method of the keyboard.
CIME32::CIME32()
{
    EngSeamRecord("CIME32");
}

CIME32::~CIME32() = default;

// SEAM: records the call; the view will title its document with the text.
void VwSetDocumentTitle(LPCSTR /*pszTitle*/)
{
    EngSeamRecord("VwSetDocumentTitle");
}
