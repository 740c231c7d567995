// handlercode.h: the code after the cursor as the code handlers of tab sets, justification,
// advances, fonts, spans and generated text read it, and the small steps they share.
#pragma once

#include "format/interp/codeview.h"
#include "platform/win/wintypes.h"

#include <vector>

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
// The packet ids of code c, in order.
[[nodiscard]] std::vector<WORD> FmtHandlerCodeIds(const FMTHCODE& c);
// A new image of code c (group and subgroup kept) with flags byte bFlags, these ids and data and
// c's own saved area behind them: empty when the code cannot be made.
[[nodiscard]] std::vector<BYTE> FmtHandlerCodeRemake(const FMTHCODE& c, BYTE bFlags, const std::vector<WORD>& ids,
                                                     const std::vector<BYTE>& data);
// Puts the image code (from FmtHandlerCodeRemake) in place of code c after the cursor, both size
// words corrected; false when the text refuses the change.
[[nodiscard]] bool FmtHandlerCodeReplace(const FMTHCODE& c, const std::vector<BYTE>& code);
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
// The code after the cursor as a checked code view, whole (false when it is damaged or gone).
// With cbSaved nonzero and replay 0 its saved area is first given exactly cbSaved bytes.
bool FmtHandlerCode(FMTCODEVIEW* pView, UINT cbSaved = 0, int replay = 1);
// 1 while the step running is a step back (step flag 0x01).
[[nodiscard]] bool FmtSteppingBack();
