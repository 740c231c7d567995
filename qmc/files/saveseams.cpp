// saveseams.cpp: the stand-in of the document save routine (see saveseams.h).
#include "files/saveseams.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

FILSAVESEAMS g_filSaveSeams{};

// SEAM: see saveseams.h.
int FilSaveDocument(CQMToken* pToken)
{
    EngSeamRecord("FilSaveDocument", pToken != nullptr ? LONG(pToken->m_wNumber) : -1);
    g_filSaveSeams.hSaved = g_eng.hDocCurrent;
    return g_filSaveSeams.nAnswer;
}
