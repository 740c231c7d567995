// wordmove.h: the formatter's move to the place of a word the writing tools checked.
#pragma once

#include "tools/prfword.h"

// Moves the cursor, formatting, to the word's place.
void FmtMoveToWord(void* pContext, const PRFWORD* pWord);
