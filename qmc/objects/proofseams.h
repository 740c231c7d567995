// proofseams.h: the object layer's unload of the writing tools' module, until the object
// layer lands.
#pragma once

#include "platform/win/library.h"

// Lets the writing tools' module go.
void ObjUnloadProofwell(HMODULE hModule);
