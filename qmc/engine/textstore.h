// textstore.h: TEXTBUF, the gap buffer that holds one text (a document's main text or a
// sub-document's), and the operations on the current one: block traffic between the window and
// the text outside it, cursor moves without formatting, peeks, byte primitives, insertions.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// One block of the text after the window, held on the engine heap.
struct TEXTPENDING {
    BYTE* pBlock;          // block-size bytes of text
    TEXTPENDING* pNext;    // the block that follows it in the text, or null
};

// A text cursor: one engine-heap allocation, this header directly followed by the buffer.
//
// Text order: the front list (block 0 first), the window [pBufStart, pGapStart) then
// [pGapEnd, pBufEnd), the pending chain from head to tail, then the unread blocks of pFile.
// Every block outside the window holds exactly cbBlock bytes; the buffer is at least four
// blocks long, so whenever the gap closes one side holds a whole block.
//
// The four buffer pointers point into the record's own buffer. A record that was copied to
// another address is made valid again by EngTextBufRebase (EngTextBufSetCurrent does it); a
// record is moved, never duplicated, since two copies would share one front list and chain.
struct TEXTBUF {
    TEXTBUF* pBase;            // the record's address when it was made or last rebased
    BYTE* pBufStart;           // first byte of the buffer, directly behind the header
    BYTE* pBufEnd;             // one past the last byte of the buffer
    BYTE* pGapStart;           // one past the last text byte before the cursor
    BYTE* pGapEnd;             // first text byte after the cursor
    BYTE bFlags;               // cleared at creation; not read by the text store
    DAMLIST front;             // the text before the window, whole blocks; cRecords is the block count
    TEXTPENDING* pPendHead;    // the block right after the window, or null
    TEXTPENDING* pPendTail;    // the last block of the chain, or null
    TEXTPENDING* pPendCached;  // node found by the last EngTextPendingBlock, or null
    DWORD iPendCached;         // its index (0 = the block after the window)
    DWORD cBlocksAfter;        // whole blocks after the window: the chain plus the file's unread blocks
    WFILE* pFile;              // the file whose tail still holds unread blocks, or null
    DWORD dwFileOffset;        // file position of the next unread block
    DWORD cbBlock;             // bytes per block
};

// Answers of EngLoadNextTextBlock.
inline constexpr int kEngLoadNoFile = 0x0F;     // no file attached: nothing to read
inline constexpr int kEngLoadConsumed = 0x24;   // this read took the file's last block

// Block sizes and buffer sizes that callers ask for.
inline constexpr DWORD kEngTextBlockDefault = 4096;   // for a block size of 0
inline constexpr DWORD kEngInsertPiece = 2048;        // EngInsertBytes inserts in pieces of this size

// ---- Creation, attachment, release, the current record ------------------------------------

// A new text cursor with an empty text, or null when the heap refuses (or the front list
// cannot be set up). A block size of 0 means 4096. The buffer is max(cbBuffer, 4 x block size)
// bytes, so (6144, 0) gives 16,384 and (32768, 8192) exactly 32,768.
TEXTBUF* EngAllocTextBlock(DWORD cbBuffer, DWORD cbBlock);
// Sets up the front list (records of one block) and clears the chain, its cache, the
// blocks-after count and the file. Answers 0, or 1 when the list cannot be set up.
int EngTextInitLists(TEXTBUF* pText);
// Frees the record with its front list and pending chain; clears the current record when it
// was current. Null is allowed. An attached file stays open: the caller owns it.
void EngTextBufFree(TEXTBUF* pText);
// The last n x block size bytes of the file become the unread tail of the current text.
void EngTextAttachFile(WFILE* pFile, DWORD cBlocks);
// Drops the text after the window: the pending chain and the file's unread blocks.
void EngTextDiscardTail();
// Frees every pending node of pText with its block and clears head, tail, cache, blocks-after
// count and file.
void EngTextFreePending(TEXTBUF* pText);
// After pText was copied to its present address: points the buffer back behind the header and
// moves the gap and end pointers by the same distance.
void EngTextBufRebase(TEXTBUF* pText);
// Rebases pText and makes it the current text (null: none).
void EngTextBufSetCurrent(TEXTBUF* pText);

// ---- Positions of the current text ----------------------------------------------------------

// Bytes before the cursor, counted from the top.
[[nodiscard]] DWORD EngTextCursorOffset();
// Bytes after the cursor, counted to the end: the distance that markers keep.
[[nodiscard]] DWORD EngTextCursorDistance();
// Bytes of the whole text.
[[nodiscard]] DWORD EngTextLength();
// True when the cursor stands at the end of the current text.
[[nodiscard]] inline bool EngTextCursorAtEnd() { return EngTextCursorOffset() >= EngTextLength(); }

// ---- Block traffic (each moves one block) ---------------------------------------------------

// Moves the first block of the buffer to the end of the front list. 1 when less than a block
// lies before the gap or block memory refuses.
int EngTextFlushFront();
// Moves the last block of the buffer to the head of the pending chain. 1 when less than a block
// lies after the gap or the heap refuses.
int EngTextFlushBack();
// Copies the buffer's last block into a new node at the head of the pending chain (the window
// does not change). 1 when the heap refuses.
int EngTextPushPending();
// The larger side of the window gives up a block (the before-gap side on a tie); its result.
int EngTextOpenGap();
// Brings the block after the window into it. 1 when no block follows. Throws
// CQuillmarkException(1), with the text as it was, when room cannot be made or the block
// cannot be read.
int EngTextRefill();
// Brings the last front-list block into the window. 1 when the front list is empty; throws as
// EngTextRefill when room cannot be made or the block cannot be copied.
int EngTextRefillBack();
// Loads the next block after the window into the buffer's last block. 1 when none follows or
// the file read fails (chain and offsets as they were).
int EngTextLoadNext();
// Copies the last front-list block into the buffer's first block and drops it from the list.
// 1 when the list is empty or its block cannot be read.
int EngTextRestoreFrontBlock();
// Reads the next unread file block into a new node at the tail of the pending chain; the
// window and the blocks-after count do not change. 0x0F without a file; 1 when the heap refuses,
// the seek misses or the read is short (nothing changes); 0x24 when this read took the file's
// last block (the file is then forgotten); else 0.
int EngLoadNextTextBlock();
// The data of pending block iBlock (0: the block after the window) in *ppData, reading unread
// file blocks into the chain as needed; null (and *ppData null) when that fails or the text has
// no such block. The pointer holds until the chain changes at its head.
BYTE* EngTextPendingBlock(DWORD iBlock, BYTE** ppData);

// ---- Moves without formatting ------------------------------------------------------------------

// Carry n bytes (16-bit) across the gap, refilling between pieces. 1 when the text ran out
// first (the bytes up to there have moved), else 0. Set the at-end flag.
int EngTextMoveForward(DWORD n);
int EngTextMoveBack(DWORD n);
// The same for signed 32-bit counts, in steps of at most 65,535; nothing for n <= 0. The
// backward form has no result; the forward one answers its last step's.
void EngTextMoveBackLong(LONG n);
int EngTextMoveForwardLong(LONG n);
// Carries the gap raw to text offset dwOffset (back or forward), formatting nothing: the walks
// that read ahead or behind and come back use it.
void EngTextMoveRawTo(DWORD dwOffset);
// Makes at least n (16-bit) bytes present after the gap. 1 when the text ends first.
int EngTextEnsure(DWORD n);
// Carries the code before the cursor across the gap; its size, 0 at the top.
int EngTextStepBackRaw();
// The size of the code that ends right before p, as EngTextStepBackRaw steps over it: cbHeld
// bytes of the text lie in memory before p (at most three are read), cbBefore bytes of text
// stand before it in all (at least one). A damaged code counts one byte.
[[nodiscard]] DWORD EngCodeSizeBefore(const BYTE* p, DWORD cbHeld, DWORD cbBefore);
// Moves the cursor to the top of the text without formatting and resets the running state.
void EngTextCommitAll();

// The bytes of a character code 0x01-0x7F: the current character map's width (1, or 2 for the
// double-byte kinds; 1 without a map).
[[nodiscard]] DWORD EngCharSize();

// ---- Peeks (set the at-end flag, change nothing) ---------------------------------------------

// The code after the cursor: a byte below 0xD0 (and 0xFF) as it is, else lead byte low and
// subgroup high. 0 at the end.
WORD EngCodePeek();
// The code word of the code whose two first bytes are at p, in the form of EngCodePeek.
[[nodiscard]] WORD EngCodeWordAt(const BYTE* p);
// The 16-bit word after the cursor, 0 when fewer than two bytes follow.
WORD EngCodePeekWord();
// The byte before the cursor, 0 at the top.
BYTE EngTextPeekByteBack();
// The code before the cursor in the form of EngCodePeek; 0 at the top.
WORD EngCodePeekBack();
// Decodes the code after the cursor, loading blocks until it lies whole after the gap: lead
// byte, subgroup, size, the data pointer (the flags byte of a variable-length code) and the
// content pointer (behind the flags, the packet list and the data-size word). 0, or 1 at the
// end (outputs 0 and null). The pointers hold until the next move or load.
int EngCodeDecode(BYTE* pCode, BYTE* pSubgroup, DWORD* pcbSize, BYTE** ppData, BYTE** ppContent);

// 1 when the code after the cursor is a 0xD0 code one of whose sub-codes is 0x8D, else 0
// (also at the end, for any other code and for a damaged one).
[[nodiscard]] int EngVarCodeHasSubcode8D();

// ---- Byte primitives at the gap (markers stay where they are) --------------------------------
// The puts throw CQuillmarkException(1), writing nothing, when the gap cannot be reopened.

BYTE EngTextGetByte();
WORD EngTextGetWord();
BYTE EngTextGetByteBack();
WORD EngTextGetWordBack();
WORD EngTextPeekWordBack();
void EngTextPutByte(BYTE b);
void EngTextPutWord(WORD w);
void EngTextPutByteAfter(BYTE b);
void EngTextPutWordAfter(WORD w);
// The byte after the cursor, deleted with EngDeleteBytes(1); 0 at the end.
BYTE EngDeleteByte();

// ---- Insertion with marker adjustment ----------------------------------------------------------

// Makes the n bytes directly after the cursor text (the caller has written them there or
// writes them now), after moving the markers; the cursor stays before them. The gap is reopened
// until it holds n bytes; 1 when it cannot, with nothing changed; else 0.
[[nodiscard]] int EngMarksShiftForInsert(DWORD n);
// The same for the n bytes directly before the cursor: the cursor ends after them.
[[nodiscard]] int EngReserveBytes(DWORD n);
// Insert one byte or word after the cursor (EngInsertWord answers where it went), or before it
// (the puts). Throw CQuillmarkException(1), with nothing changed, when no room can be made.
void EngInsertByte(BYTE b);
BYTE* EngInsertWord(WORD w);
void EngPutCodeByte(BYTE b);
void EngPutCodeWord(WORD w);
// Inserts n bytes (16-bit) of pSource from iStart at the cursor, which ends before them.
// Throws CQuillmarkException(1) with the text and markers as they were when room runs out.
void EngInsertBytes(const BYTE* pSource, DWORD n, DWORD iStart);
// Inserts n bytes (32-bit: past 64 KB) of pSource at the cursor, which ends before them; they
// go in after the cursor from the last piece back, with no move over them. Throws
// CQuillmarkException(1) with the text and markers as they were when room runs out.
void EngInsertBytesLong(const BYTE* pSource, DWORD n);
// Inserts the text of a text packet after the cursor and sets reformat flag 0x08. 1 when the
// whole text went in; 0, with text and markers as they were, for a missing packet, a header
// whose offset or length lies outside the packet, a failed or short read, or no room.
[[nodiscard]] int EngInsertPacketText(PFXAREA* pArea, DWORD dwId);
// Inserts the last n bytes of a file after the cursor. 0, or the file layer's error code with
// every byte already inserted taken out again.
[[nodiscard]] int EngInsertFileTail(WFILE* pFile, DWORD n);
// Removes n bytes before the cursor; markers inside them come back to the cursor, markers
// further back keep their place, suspended markers stay. Answers n.
DWORD EngRemoveBytesBefore(DWORD n);

// ---- Copying text before the cursor ------------------------------------------------------------

// Copies up to *pcCount front-list bytes from text offset dwOffset to *ppDest, block by block,
// advancing *ppDest; lowers *pcCount by the bytes copied and answers their number. cFrontBlocks
// is the number of front blocks to read from (the list's count).
DWORD EngTextCopyFrontBlocks(BYTE** ppDest, DWORD dwOffset, DWORD* pcCount, DWORD cFrontBlocks);
// Copies up to *pcCount bytes from text offset dwOffset (front list, then the before-gap part)
// to pDest; *pcCount ends as the number of bytes copied.
void EngTextCopyBefore(BYTE* pDest, DWORD dwOffset, DWORD* pcCount);
