// textfollow.h: the text blocks after the current text's window, in order, for callers that
// read the whole text without moving the cursor (the signature's digest stream).
#pragma once

#include "platform/win/wintypes.h"

// The iBlock-th whole block after the window of the current text (0: the one right after it),
// also stored in *ppBlock; blocks not loaded yet are read from the document file. Null (and
// *ppBlock null) when there is no such block or it cannot be read. Each block holds the text's
// block size in bytes (EngTextBlockBytes); the pointer holds until the text changes.
BYTE* EngGetFollowingTextBlock(DWORD iBlock, BYTE** ppBlock);
// How many whole blocks follow the window of the current text (loaded or still in the file).
[[nodiscard]] DWORD EngFollowingTextBlockCount();
// The bytes of one text block of the current text; 0 without a current text.
[[nodiscard]] DWORD EngTextBlockBytes();
