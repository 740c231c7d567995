// step.h: the formatter's two moves over one code with the running measures, and their helpers.
#pragma once

#include "platform/win/wintypes.h"

// FmtCodeAdvance / FmtCodeRetreat are declared in format/codestep.h, which their callers include.

// Ends a backward step over a function code: lowers interpDepth; with interpFlags 0x04 inserts
// the plain code 0x02E2 and marks 10 bytes dirty, else covers the cursor with the reformat range.
void FmtRetreatDone();
// Steps forward while fmtMode 0x200 stays set; 1 when the end of the text was reached.
int FmtAdvanceWhileSgmlPending();
// The ignore mask of a code byte: 0x80 for 0xF2 and 0xF3, 0x40 for 0xD0-0xEF (answer 0); else
// mask 0 and answer 1.
int FmtCodeIgnoreMask(BYTE bCode, BYTE* pMask);
// 1 when a page code must be forced before the code after the cursor: 0 for a table cell break
// on the first line of a page, for 0x00E2, 0x08D4, 0x0ADD, 0x1DD4, 0x26D4 and 0x27D4, and at the end of
// the text; else 1 when the table layer's row test holds or the engine's pairing test refuses it.
int FmtNeedsPageCode();
// Adds widths to the two line widths, as a character does and every code that measures onto
// the line: a primary sum that wraps 16 bits has the line wrapped once the step is over
// (FmtRequestWrap).
void FmtAddLineWidths(WORD w, WORD w2);
// Deletes the byte before the cursor and answers it; at the top sets the at-end flag to 1 and
// answers 0.
BYTE EngDeleteByteBefore();
