// guid.h: GUIDs as registry text ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}") and back.
#pragma once

#include "platform/com/comtypes.h"

#include <string>

// The braced upper-case form the registry keys use.
std::string ComGuidToString(REFGUID guid);
// Reads the braced form (either case); false for anything else, *pGuid untouched then.
bool ComGuidFromString(const char* psz, GUID* pGuid);
