// seams.cpp: stand-ins for engine routines whose own work is not built yet.
#include "engine/seams.h"

ENGSEAMS g_engSeams{};

// SEAM: the full routine writes the previous document's blocks back to their homes and copies
// the new document's DOCSTATE and DOCPFXSTATE in, with the failure notices of a document whose
// state cannot be made current. Here the engine state holds one document's blocks already, so
// only the current handle changes.
DOCSTATE* EngSelectDocument(DOCSTATE* hDoc)
{
    if (hDoc == nullptr) {
        g_eng.hDocCurrent = nullptr;
        return nullptr;
    }
    if (g_eng.hDocCurrent != hDoc) {
        g_eng.hDocCurrent = hDoc;
        ++g_engSeams.cSelect;
    }
    return &g_eng.doc;
}

// SEAM: the full routine asks the prefix packet cache of the current document. Here the types
// present come from g_engSeams.
BOOL EngHasPacketOfType(BYTE bType)
{
    return (g_engSeams.dwPacketTypes[bType / 32] >> (bType % 32)) & 1;
}
