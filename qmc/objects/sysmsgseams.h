// sysmsgseams.h: what the main frame's system messages ask of the object layer (the clipboard it
// renders, the in-place objects that may refuse Windows' end), until that work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct OBJSYSMSGSEAMS {
    BOOL fInPlaceRefusesEnd;   // an object active in place refuses the end of the session
};
extern OBJSYSMSGSEAMS g_objSysMsgSeams;

// SEAM: the clipboard layer hears whether the program owns the clipboard (the clipboard data it
// put there is still the system's); the full layer keeps the flag its paste reads. Records the
// call with the flag.
void ObjClipboardOwnership(BOOL fOwned);
// SEAM: renders one delayed clipboard format (WM_RENDERFORMAT); records the call with the format.
void ObjRenderClipboardFormat(UINT uFormat);
// SEAM: renders every delayed format before the program lets the clipboard go
// (WM_RENDERALLFORMATS); records the call.
void ObjRenderAllClipboardFormats();
// SEAM: asks every site of an object active in place whether the session may end (the sites'
// enumerator); TRUE when one refuses. The stand-in answers g_objSysMsgSeams.fInPlaceRefusesEnd.
[[nodiscard]] BOOL ObjInPlaceRefusesEnd();
