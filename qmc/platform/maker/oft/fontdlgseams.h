// fontdlgseams.h: the font library's font dialog for a screen device, until the font library
// shows one.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// What the stand-in answers; tests set it.
struct OFTFONTDLGSEAMS {
    BOOL fOk = FALSE;          // the user chose a font
    std::string strFace;       // the face chosen
    int nPoints = 0;           // its size in points
};
extern OFTFONTDLGSEAMS g_oftFontDlgSeams;

// SEAM: the font library's font dialog for the screen: the face list and a fixed list of sizes,
// a sample showing pszSample, opening on *pstrFace at *pnPoints points. TRUE on OK with the face
// and size chosen in *pstrFace and *pnPoints; FALSE leaves both. The stand-in answers
// g_oftFontDlgSeams and records the size it opened at.
BOOL oftFontDialog(HWND hOwner, const char* pszSample, std::string* pstrFace, int* pnPoints);
