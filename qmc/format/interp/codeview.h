// codeview.h: the code after the cursor as the interpreter's cases see it, read with its sizes
// checked (internal to format/interp).
#pragma once

#include "platform/win/wintypes.h"

struct FMTCODEVIEW {
    BYTE bCode;                // lead byte
    BYTE bSubgroup;            // subgroup (a fixed code's second byte; 0 for single bytes)
    DWORD cbSize;              // total size
    WORD wWord;                // code word: lead byte low, subgroup high (the byte alone for
                               // single-byte codes; 0xF2 and 0xF3 masked with 0x3FFF)
    bool fVar;                 // a variable-length code
    bool fWhole;               // a variable-length code whose layout parses whole
    BYTE* pCode;               // the code's first byte after the gap
    BYTE* pFlags;              // flags byte of a whole variable-length code; else null
    BYTE* pData;               // its data (the byte after the lead byte of a fixed code)
    UINT cbData;               // data size (fixed codes: the body between the lead bytes)
    UINT cbSaved;              // length of the saved area behind the data
};

// Decodes the code after the cursor. False at the end of the text.
bool FmtDecodeAfter(FMTCODEVIEW* pView);
// Whether the code has an ignored bit and it is set.
bool FmtCodeIgnored(const FMTCODEVIEW& v);
// Sets or clears the ignored bit in the text; false for a code that has none. A damaged
// variable-length code long enough to hold its flags byte has it too.
bool FmtSetCodeIgnored(const FMTCODEVIEW& v, bool fOn);
