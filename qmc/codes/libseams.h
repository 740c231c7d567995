// libseams.h: the style library's selection and its packet copy, which the line-style commands
// and the named styles of the files use until the styles work lands.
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
// SEAM: copies packet wPacket of style library nLibrary (1 the default template, 2 the
// additional-objects template: the area of their slot) into the current area, for a lookup that
// started at nStartLibrary. The full copy brings the packet's children along and makes the
// library's document current meanwhile; the stand-in records its call and copies the packet's
// type, flags and data under a new id with its child list left empty.
void StyCopyLibraryPacket(WORD wPacket, int nLibrary, int nStartLibrary);
