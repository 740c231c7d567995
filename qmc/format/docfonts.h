// docfonts.h: the formatter's font state as the stand-ins of the font commands keep it; the
// selection of a document's fonts is print/fontdoc.h's, their orientation format/fonts/fontdoc.h's.
#pragma once

#include "format/fonts/fontdoc.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct VIEWSTATE;

// One call of FntMakeFontPacket as the stand-in kept it.
struct FNTPACKETCALL {
    int nParams;                 // the parameter count the caller named
    UINT cTokenParams;           // the cells the token carried
    std::u16string strFace;      // parameter 0, when it is a text
    std::vector<LONG> values;    // the values of parameters 1 to nParams - 1 (0 for unfilled)
    int nSize;                   // 1/3600 inch
    BYTE bAttr;
    int nAngle;
    BOOL fAlternate;             // the alternate-face flag at the call
    WORD wId;                    // the packet made
};

// The formatter's font state as the stand-ins keep it and what they answer; tests set and
// read it.
struct FNTSEAMS {
    BOOL fAlternateFace;         // the last face code handled was an alternate face code
    BOOL fMakeFails;             // FntMakeFontPacket makes no packet (answers 0)
    std::vector<FNTPACKETCALL> calls;
};
extern FNTSEAMS g_fntSeams;

