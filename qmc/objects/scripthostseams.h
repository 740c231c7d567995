// scripthostseams.h: the macro server that runs the macro bound to an embedded control's event.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// SEAM: hands an event (its two names and at most ten argument values) to the macro server; the
// full routine creates the server's dispatch driver once per run and calls its event method. No
// server here: records the call (the argument count as its value) and answers 0.
int ObjScriptHostRunEvent(const char* pszName1, const char* pszName2, const std::vector<LONG>& args);
