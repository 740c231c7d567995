// startseams.cpp: recording stand-ins for the document window's start-up pieces.
#include "docwnd/startseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the view will title its document with the text.
void VwSetDocumentTitle(LPCSTR /*pszTitle*/)
{
    EngSeamRecord("VwSetDocumentTitle");
}
