// codefind.h: the code searches over the text: forward, leaving the cursor after the code
// found, and backward, leaving it before the code found. A list entry is a code word: lead byte
// low, subgroup high; subgroup 0xFF matches every subgroup, lead byte 0xFF every code, and a
// single-byte function code matches on its byte alone.
#pragma once

#include "platform/win/wintypes.h"

// Whether a step's answer matches an entry of the list (the first matching entry ends it).
[[nodiscard]] bool FmtCodeListMatch(WORD wResult, const WORD* pwCodes, UINT nCodes);
// Searches forward with the steps and the fast runs (the listed bytes taken out of the fast
// runs, or the fast runs off for more than four codes). 0 when found, the cursor just after the
// code; 1 at the end, or at once for an empty list.
int EngFindCodeInListForward(const WORD* pwCodes, UINT nCodes);
// The backward twin: 0 when found, the cursor just before the code; 1 at the top or for an
// empty list.
int EngFindCodesBack(const WORD* pwCodes, UINT nCodes);
// One code word forward or back; EngFindCodeForwardAny: a lead byte with any subgroup.
int EngFindCodeForward(WORD wCode);
int EngFindCodeForwardAny(BYTE bCode);
int EngFindCodeBack(WORD wCode);
// Kind 0 forward, 1 and 2 the engine's two further list searches, 3 backward; 1 otherwise.
int EngFindCodeByKind(const WORD* pwCodes, UINT nCodes, int iKind);
// One code through the kind-1 search.
int EngFindCodeNext(BYTE bCode, BYTE bSubgroup);
// SEAM: the engine's two further list searches; they record their call and answer 1 (not
// found) until they are specified.
int EngFindCodeListKind1(const WORD* pwCodes, UINT nCodes);
int EngFindCodeListKind2(const WORD* pwCodes, UINT nCodes);
// Formats the current text from the cursor to its end: fast character runs and single steps until
// the step answers 0.
void FmtRunToEnd();
