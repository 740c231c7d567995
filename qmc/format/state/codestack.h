// codestack.h: the formatter's stack of open paired codes (the open highlight and its kin):
// the newest entries, each a code word and the text offset of the code (the record in
// engine/codestackrec.h, held in the formatter's state).
#pragma once

#include "engine/codestackrec.h"
#include "platform/win/wintypes.h"

// Pushes wCode at dwOffset: 0. A full window first gives its oldest entry to the document's
// stack of open codes (EngCodeStackOverflow); -1 with nothing changed when that stack cannot
// grow.
int FmtCodeStackPush(WORD wCode, DWORD dwOffset);
// Removes the newest entry of wCode, closing the gap; an entry the window gave up is removed
// from the document's stack (EngCodeStackDrop). 0, or -1 when none is held.
int FmtCodeStackRemove(WORD wCode);

// The paired codes whose openings the stack keeps for their callers: the style runs 221 and 733
// (0xDD/0x00, 0xDD/0x02) and any code of pairing kind 2 (a code whose table flags have 0x100 or
// 0x200). A closing form's word is its opening's plus 256.
inline constexpr WORD kFmtCodeStyleRun = 221;
inline constexpr WORD kFmtCodeStyleRun2 = 733;
inline constexpr BYTE kFmtPairKindStacked = 2;
inline constexpr WORD kFmtClosingStep = 256;
// Pushes the opening wCode of bKind at dwOffset (FmtCodeStackPush) when the stack keeps it:
// its answer, or 1 with nothing pushed for any other code.
int FmtCodeStackRecord(WORD wCode, BYTE bKind, DWORD dwOffset);
// Removes the opening of the closing code wCode (its word less 256) of bKind when the stack keeps
// it (FmtCodeStackRemove): its answer, or 1 with nothing removed for any other code.
int FmtCodeStackTake(WORD wCode, BYTE bKind);
