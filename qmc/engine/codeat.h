// codeat.h: the code after the cursor, decoded in one call for the deletion routines.
#pragma once

#include "engine/codes.h"
#include "platform/win/wintypes.h"

// The code after the cursor as EngCodeDecode gives it.
struct ENGCODEAT {
    BYTE bLead = 0;
    BYTE bSubgroup = 0;      // the subgroup, or a fixed-length code's second byte
    DWORD cbSize = 0;
    BYTE* pFlags = nullptr;  // a variable-length code's flags byte; null for other codes
    BYTE* pContent = nullptr;
};
// Decodes the code after the cursor (EngCodeDecode, which loads it whole after the gap); false
// at the end. The pointers hold until the next move or load.
bool EngCodeAtCursor(ENGCODEAT* pCode);
// Reads the variable-length code after the cursor through the checked reader (EngVarCodeParse);
// false at the end, for any other code and for a damaged code.
bool EngVarCodeAtCursor(VARCODEVIEW* pView);
// The first packet id the variable-length code after the cursor lists; 0 when it lists none (or
// no such code is there).
[[nodiscard]] WORD EngListedIdAfterCursor();
// The size of the code after the cursor: 0 in the engine's text-only mode and at the end of the
// text; a character byte (0x01-0x7F) the current character map's width; else the size the
// string library measures (ufsize) once four bytes are readable, or the bytes that remain when
// fewer follow.
[[nodiscard]] WORD VwGetCurrentCodeSize();
