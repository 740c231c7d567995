// sharedbuf.h: the shared growable buffer. Its content runs from the start to the fill end, with
// room up to the capacity end; while it is active, making room moves the whole content up by the
// gap size, which opens that many bytes before it (frame/enghelpers.h: FrmBufferMakeRoom). The
// record sits here, below the frame, because the engine grows it and the formatter trims it.
#pragma once

#include "platform/win/wintypes.h"

struct ENGSHAREDBUFFER {
    BYTE* pStart;         // the block (engine heap); null until the buffer is first grown
    BYTE* pFillEnd;       // one past the last byte of content
    BYTE* pCapacityEnd;   // one past the last byte of the block
    DWORD cbGap;          // the room one move opens before the content
    BYTE fActive;         // the buffer is in use; its routines answer 1 and do nothing otherwise
};

// The program's one shared buffer.
extern ENGSHAREDBUFFER g_engSharedBuffer;

// Grows the block so that more than the gap size is left after the fill end (at least doubling
// it), keeping the content and moving the fill end with it. 0 on success; 1, the buffer as it
// was, when the engine heap cannot give the block.
[[nodiscard]] BOOL EngSharedBufferGrow(ENGSHAREDBUFFER* pBuf);
// The update after the content was moved up by the gap size: the opened room before it, which
// still holds the first bytes of the content as they were, is cleared so that no reader takes
// them for content.
void EngSharedBufferUpdate(ENGSHAREDBUFFER* pBuf);
// Frees the block and clears the record (the buffer is then inactive).
void EngSharedBufferFree(ENGSHAREDBUFFER* pBuf);
