// proofseams.cpp: stand-in for the object layer's unload of the writing tools' module.
#include "objects/proofseams.h"

#include "engine/seamlog.h"

// SEAM: the object layer first closes the module's sessions (its own request), then frees it;
// until it lands the module is freed at once and the call recorded.
void ObjUnloadProofwell(HMODULE hModule)
{
    EngSeamRecord("ObjUnloadProofwell");
    if (hModule != nullptr)
        FreeLibrary(hModule);
}
