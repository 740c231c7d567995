// docchange.cpp: the document-changed notification (stand-in).
#include "docwnd/docchange.h"

#include "engine/seamlog.h"

VWCHANGESEAMS g_vwChangeSeams{};

// SEAM: see docchange.h.
int VwFlushDocumentChanged()
{
    EngSeamRecord("VwFlushDocumentChanged");
    return g_vwChangeSeams.iFlushAnswer;
}
