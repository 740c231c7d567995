// paragraphs.h: the walk back to a paragraph start, and the pending-code test that a selection
// request runs first.
#pragma once

#include "platform/win/wintypes.h"

// 1 for a code that ends a paragraph: the hard return 0x2AD4 and every hard break (hard
// returns, hard page and table breaks); else 0.
[[nodiscard]] int EngIsParagraphEnd(WORD wCode);
// Walks back over the codes before the cursor (formatting as it steps) to the start of a
// paragraph: count 1 stops at the start of the paragraph that holds the cursor; count 2, when
// the cursor already stands at a start, goes on to the start of the one before. fStepFirst steps
// back over one code before the walk. Stops at the top of the text.
void EngParagraphBack(int fStepFirst, int nCount);
// The paragraph code search: finds a variable-length code of word wCode (group low, subgroup
// high) in the cursor's paragraph that is not disabled (flag 0x40), moving raw: nDir -1 looks
// back from the cursor to the paragraph's start, 1 forward from the cursor (a code right after
// it included) to the paragraph's end, 0 forward from the paragraph's start. Found: the cursor
// stands before the code and the answer is 1. Not found: the cursor is back where it was, 0.
int EngFindParagraphCode(WORD wCode, int nDir);
// The pending-code loop a selection request runs first: 1 when the text holds nothing but codes
// that count for nothing (no character, no hard break), so that nothing can be selected; else
// 0. The cursor stays.
[[nodiscard]] int EngProcessPendingCodes();
