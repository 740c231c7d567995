// editsupport.h: what the formatter offers the engine's deletions: the kind of the code after
// the cursor, whether a code takes part in revision marking, the paired-region direction reset,
// the deletion back to the previous break, the end of a formatter request, and the page and
// flagged-line counts that the deletions compare.
#pragma once

#include "engine/codes.h"
#include "engine/fmtstaterec.h"
#include "platform/win/wintypes.h"

// Reads the code after the cursor (EngCodeDecode) into its lead byte and second byte (0 and 0 at
// the end). The kind is the low three bits of a variable-length code's flags byte; 0xFB counts as
// kind 7, 0xFC as kind 6, 0xF2 and 0xF3 as kind 0, any other code 0. The member byte is cleared
// and gets kEngMemberSecond for kind 1 with an odd subgroup, kinds 2, 4 and 5 with subgroup bit
// 0x02, kind 6, 0xF3 and 0xFC. Answers 1 for a variable-length code of kind 1, 2, 4, 5, 6 or 7
// and for 0xF2, 0xF3, 0xFB and 0xFC (the paired codes); 0 for every other code and at the end.
int EngCodeKindAt(BYTE* pLead, BYTE* pSecond, BYTE* pKind, BYTE* pMember);
// 0 when the code is neutral (EngCodeAllowedAnyKind) or a break code 0xAE-0xD0 that ends a table
// cell or a column; 1 otherwise. Revision marking raises the review bit for a code that gives 1.
int EngCodeIsRevisable(WORD wCode);
// Clears the direction bit of the paired-region state and, while a paired region encloses the
// cursor, walks out of it forwards. The range deletion calls it after stepping over a protected
// code.
void FmtResetPairDirection();
// Clears the direction bit of the paired-region state and finishes the edit (EngFinishEdit).
void FmtFinishEditReset();
// Unless the code after the cursor is a skip code or a break whose break kind has bit 0x02,
// steps back over the codes before the cursor up to the previous break (or the top), deleting
// each (EngDeleteCodeCheckedNested). Formatting flag 0x01 ends as it was on entry.
void FmtDeleteBackToBreak();
// Ends a formatter request: with request bit 0x04 the formatter completes it, otherwise the
// reformat range is extended over the cursor (EngDirtyCoverCursor); then the engine's request
// nesting count is lowered by one (never below 0).
void FmtRequestFinish();
// The formatter's running page count.
[[nodiscard]] WORD FmtPageCounter();
// The count of lines formatted while the formatter's flag word is set; the range deletion joins
// paragraphs only while its low 16 bits are non-zero.
[[nodiscard]] DWORD FmtFlaggedLineCount();
