// outlineselseams.h: the engine's services that OutlineStyleSelect calls, until the engine's
// styles land: a style name from a parameter, a style fetched from the style library, and the
// insertion of an outline definition code built from its packet.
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
// SEAM: builds the outline definition code of outline style wPacket and inserts it at the cursor
// (bFlag 1: as a definition that starts numbering). Records the packet.
void EngInsertOutlineDefinition(WORD wPacket, BYTE bFlag);
