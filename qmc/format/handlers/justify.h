// justify.h: the paragraph codes justification 0xD3/0x05 and hyphenation 0xD3/0x06, and the end
// of a style-definition run's pop of the open-style stack.
#pragma once

#include "platform/win/wintypes.h"

// Justification kinds (g_fmt.justifyKind).
enum : BYTE {
    kFmtJustLeft = 0,
    kFmtJustFull = 1,
    kFmtJustCenter = 2,
    kFmtJustRight = 3,
    kFmtJustFullAll = 4,
    kFmtJustDecAlign = 5,
};

// The alignment state a justification kind gives: Center 0x40, Right 0x80, DecAlign 0xC0, the
// others 0.
[[nodiscard]] BYTE FmtAlignStateOf(BYTE bKind);

// The justification code after the cursor, both directions (a step back when step flag 0x01 is
// set). Forward outside replay: deleted (1) in protection modes 0x01 and 0x02; a value 5 is
// rewritten to the kind in force; a break may go in front first (5). Forward: a kind equal to the
// one in force is redundant (1, unless FmtKeepRedundantCodes); the kind in force goes into the
// code's second byte and the code's kind becomes current (Full and FullAll are Left in the web
// view), counted while counting is on. Backward: the count of the kind in force is lowered and
// the code's second byte becomes the kind. Both: alignState is derived and the line limits
// recomputed. A code without its two bytes moves on without effect.
int FmtJustificationCode(int replay, BYTE* pFlags, BYTE* pData);
// Makes bKind the justification in force, forward: Full and FullAll are Left in the web view, the
// kind is counted while counting is on, alignState is derived and the line limits recomputed.
void FmtSetJustificationKind(BYTE bKind);
// The hyphenation code after the cursor, both directions: no effect (3) while the language in
// force forbids hyphenation; backward the code's second byte becomes the value; forward an
// unchanged value is redundant (1, unless FmtKeepRedundantCodes), else the old value goes into
// the second byte and the code's value is taken.
int FmtHyphenationCode(int replay, BYTE* pFlags, BYTE* pData);
// Makes bValue the hyphenation in force, unless the language in force forbids hyphenation.
void FmtSetHyphenation(BYTE bValue);
// Clears bit 0x01 of the style-tracking byte and pops the open-style stack: 0 when it was empty
// or is empty now; else the new top's flag bit 0x01 goes into the tracking byte and its style id
// is the answer.
WORD FmtStylePop();
// 1 when an outline definition code (0xD3/0x0E) changes nothing: an outline definition is in
// force, its 20 bytes of packet ids (pIds, cbIds) equal the 20 at offset 38 of the saved area and
// its 20 data bytes from offset 2 the saved area's first 20; 0 otherwise, also when its nine level
// bytes at data offset 22 are all 0 while one of the nine at saved offset 20 is not, and when any
// of the parts lies outside what is given.
[[nodiscard]] int FmtOutlineDefSame(const BYTE* pIds, UINT cbIds, const BYTE* pData, UINT cbData, const BYTE* pSaved,
                                    UINT cbSaved);
