// retrieveseams.cpp: stand-in for the retrieval of a style from its template file.
#include "codes/retrieveseams.h"

#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

STYRETRIEVESEAMS g_styRetrieveSeams{};

// SEAM: see retrieveseams.h.
WORD StyRetrieveFromFile(WORD wId)
{
    g_styRetrieveSeams.ids.push_back(wId);
    g_styRetrieveSeams.typesSeen.push_back(PfxBoundArea() != nullptr ? getPrefixType(PfxBoundArea(), wId) : -1);
    return g_styRetrieveSeams.wAnswer;
}
