// libseams.h: the style library's selection, which the line-style commands and the named styles
// of the files use until it is built.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// What the stand-ins answer from; tests set it.
struct STYLIBSEAMS {
    int nSelectLibrary;        // CmdSelectStyleLibrary's answer: 0 made current
};
extern STYLIBSEAMS g_styLibSeams;

// SEAM: makes the style library document current (the caller makes the previous document current
// again when done): 0 when it is. The stand-in records its call, leaves the current document and
// answers nSelectLibrary.
[[nodiscard]] int CmdSelectStyleLibrary(int nMode, CQMToken* pToken);
