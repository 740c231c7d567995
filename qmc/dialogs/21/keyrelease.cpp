// keyrelease.cpp: releasing the references to a deleted code's packet (stand-in).
#include "dialogs/21/keyrelease.h"

#include "engine/seamlog.h"

// SEAM: see keyrelease.h.
void EngReleaseKeyReferences(WORD wKey)
{
    EngSeamRecord("EngReleaseKeyReferences", wKey);
}
