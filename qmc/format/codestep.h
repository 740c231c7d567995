// codestep.h: the formatter's single-code steps over the text and the reset of its running state
// at the top of a document (the backward counterpart of EngTextEnsure, FmtEnsureBytesAhead, is the
// engine's: engine/textahead.h).
#pragma once

#include "engine/textahead.h"
#include "platform/win/wintypes.h"

// Carries the code after the cursor across the gap with its measures: a character answers its
// byte, a 16-bit character 0xF0 low and its low byte high, a function code the interpreter's
// answer (its code word); 0xFFFF in raw mode or when the interpreter stopped (at-end flag 0x20);
// 0 at the end (at-end flag 1).
WORD FmtCodeAdvance();
// Carries the code before the cursor back, taking off what the forward step added: answers the
// character byte, 0xF0, 0x80 for a soft space, the code word now after the cursor, 0xFFFF for a
// raw step or a recovery, 5 for a repeat; 0 at the top (document flag 0x40 set).
WORD FmtCodeRetreat();
// Resets the running state for the top of the text: the line and page lists at their first
// records (the page list as FmtResetPageList leaves it), the running line measures and the
// document's character count.
void FmtResetTopState();
