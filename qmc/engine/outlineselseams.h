// outlineselseams.h: the engine's services that OutlineStyleSelect calls, until the engine's
// styles land: a style name from a parameter and a style fetched from the style library.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// What the stand-ins answer; tests set it.
struct ENGOUTLINESELSEAMS {
    int iLibrary;              // PfxStyleFromLibrary: 0 fetched, else its error
};
extern ENGOUTLINESELSEAMS g_engOutlineSel;

// SEAM: parameter i of the token as a style name into pwzOut (cchOut characters with the
// terminator): a text parameter as it stands; the full routine also names a system style given
// by number. A number gives an empty name here. Records its call.
void EngParamName(const CQMToken& token, UINT i, WCHAR16* pwzOut, UINT cchOut);
// SEAM: fetches the style pwzName from the style library into the document; 0 when fetched.
// Answers g_engOutlineSel.iLibrary and records its call.
[[nodiscard]] int PfxStyleFromLibrary(LPCWSTR16 pwzName);
