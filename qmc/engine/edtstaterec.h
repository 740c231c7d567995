// edtstaterec.h: the editing layer's state that the engine's character steps and deletions read
// and change (EDTSTATE g_edt): a plain record, on the engine's floor; the editing layer's routines
// around it are in format/editnotes.h.
#pragma once

#include "platform/win/wintypes.h"

// The editing layer's state that the engine's deletions read and change.
struct EDTSTATE {
    int cAdjust = 1;    // the adjustment counter (the selection's set-up depth), 1 at start, 0 while a
                        // selection is built or extended: while positive, the character steps leave
                        // paired regions at 0xD5 codes and the 0x0EDA-0x11DA codes
    BYTE fMoved;        // the insertion point was moved by EdtReturnToMark
};
extern EDTSTATE g_edt;
