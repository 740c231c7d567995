// docnameseams.cpp: the stand-in of the document's file name (see docnameseams.h).
#include "files/docnameseams.h"

#include "engine/seamlog.h"

FILDOCNAMESEAMS g_filDocNameSeams{};

// SEAM: see docnameseams.h.
bool FilDocumentName(bool fFull, std::u16string* pstr)
{
    EngSeamRecord("FilDocumentName", fFull ? 1 : 0);
    if (!g_filDocNameSeams.fHasRecord)
        return false;
    *pstr = fFull ? g_filDocNameSeams.strFull : g_filDocNameSeams.strPlain;
    return true;
}
