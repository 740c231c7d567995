// elemlistseams.cpp: stand-ins for the SGML element list of the context menu.
#include "sgml/elemlistseams.h"

#include "engine/seamlog.h"

SGCELEMLISTSEAMS g_sgcElemListSeams{};

// SEAM: see elemlistseams.h.
BOOL SgcHasElementList(DOCSTATE* hDoc)
{
    return hDoc != nullptr && g_sgcElemListSeams.fElementList;
}

// SEAM: see elemlistseams.h.
LPCWSTR16 SgcElementName(DOCSTATE*, WORD wIndex)
{
    const auto& doc = g_sgcElemListSeams.docNames;
    const auto& shared = g_sgcElemListSeams.sharedNames;
    if (wIndex < doc.size())
        return doc[wIndex];
    if (wIndex - doc.size() < shared.size())
        return shared[wIndex - doc.size()];
    return nullptr;
}

// SEAM: see elemlistseams.h.
void SgcFillElementPopup(HMENU) { EngSeamRecord("SgcFillElementPopup"); }
