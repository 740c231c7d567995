// codeover.h: the engine's services for the formatter's interpreter: moving over one code,
// the soft-break test, the saved-area length of a code kind and the 0xF1 marker's handler.
#pragma once

#include "platform/win/wintypes.h"

// Moves the cursor over the code after the cursor by its class (a damaged variable-length code
// by its stated size, at least one byte); a variable-length code of a non-plain kind is passed
// to the pairing hooks. Answers the code word; 0 at the end of the text.
WORD EngStepOverCode();
// 0 for a break code whose break kind has bit 0x02 (a break the formatter inserted), else 1.
[[nodiscard]] int EngIsNotSoftBreak(WORD wCode);
// The saved-area length of the code word's kind in the formatter's code table; 0 when the
// kind has no entry.
[[nodiscard]] UINT EngSavedAreaSize(WORD wCode);
// The handler of the bracket code 0xF1 after the cursor: an opening bracket of deleted text
// (kind 0) enters a kept run, a closing one (kind 1) leaves it (EngKeptDepthStep); the
// code itself takes no width. Action 0 (move over it).
[[nodiscard]] int EngApplyF1Code();
// Keeps the formatter's kept-run depth over a bracket of kind bKind crossed forward or back:
// kinds with bit 0x02 change nothing; an even kind opens, an odd one closes; never below 0.
void EngKeptDepthStep(BYTE bKind, bool bForward);
// The number of kept runs (deleted text held for undo) open at the formatter's cursor, as the
// steps keep it; inside one, characters and spaces take no width.
[[nodiscard]] WORD EngKeptDepth();
// At the top of the text, and with the formatter's state, no kept run is open.
void EngKeptDepthReset();
// Checks the variable-length code wCode after the cursor against its partner. Only the closing
// copies (kind 7) of the comment 0x1DD4, the page text 0x15D1, the mark 0x07D4 and the
// writing-tools state 0x5FD4 are checked: their opening copy is an earlier code of the same
// word, searched back through the loaded text (FmtPairedCodeReach). 1 (delete the code) only
// when the text back to the top of the document is known and holds no copy; 0 otherwise, also
// when the text behind is not all loaded or is damaged. *ppFlags and *ppData (may be null)
// receive the code's pointers, decoded again.
int EngCheckPairedCode(WORD wCode, BYTE** ppFlags, BYTE** ppData);
// Gives the variable-length code after the cursor the pairing kind bKind (its low three flag
// bits) and decodes it again into *ppFlags and *ppData (may be null). 0, or 1 with nothing
// changed when no whole variable-length code follows the cursor.
int EngCodeDecodeSetKind(BYTE bKind, BYTE** ppFlags, BYTE** ppData);
