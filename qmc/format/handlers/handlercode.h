// handlercode.h: the code after the cursor as the code handlers of tab sets, justification,
// advances, fonts, spans and generated text read it, and the small steps they share.
#pragma once

#include "platform/win/wintypes.h"

// A whole variable-length code after the cursor: its flags byte, packet ids, data and the
// saved area behind the data, every size checked against the code.
struct FMTHCODE {
    WORD wCode;                // lead byte low, subgroup high
    BYTE* pFlags;
    UINT nIds;                 // packet ids in the code
    BYTE* pIds;                // n little-endian 16-bit ids; null without them
    BYTE* pData;
    UINT cbData;
    BYTE* pSaved;              // the saved area, right behind the data
    UINT cbSaved;
    UINT cbTotal;
};

// Reads the code after the cursor; false at the end of the text or for a code that is not a
// whole variable-length code.
[[nodiscard]] bool FmtHandlerCode(FMTHCODE* pCode);
// Gives the code after the cursor a saved area of cbSaved bytes (through FmtResizeSavedArea, with
// the room paired codes need) and reads it again; false when the area is still shorter.
[[nodiscard]] bool FmtHandlerSizeSaved(FMTHCODE* pCode, UINT cbSaved);
// Little-endian words of a code's data or saved area.
[[nodiscard]] inline WORD FmtGetWord(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}
inline void FmtPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}
// 1 while the step running is a step back (step flag 0x01).
[[nodiscard]] bool FmtSteppingBack();
