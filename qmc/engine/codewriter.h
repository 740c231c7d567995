// codewriter.h: the raw writers that lay a code's bytes into the gap after the cursor, the
// template writers of the 0xDD pairs, and the code image writer that keeps packet use counts
// and writes a paired code's closing partner. Every writer leaves the cursor in front of what it
// wrote and moves the markers after the cursor (by their gravity) before writing.
#pragma once

#include "platform/win/wintypes.h"

// ---- Raw writers (no permission checks; the current line is flagged for reformatting) ----------

// Writes one variable-length code after the cursor: total S = n + 10, group and subgroup from
// wCode (group low byte). With bFlags & 0x80 the first 2k + 1 source bytes are the count k and
// the k ids and the data size is n - (2k + 1); otherwise the data is the n source bytes. Changes
// no use count. Answers the address of the trailing size word in the text, or null (nothing
// written) when the code cannot be built (n too large, a list longer than n, a group outside
// 0xD0-0xEF). Throws CQuillmarkException(1), nothing written, when no room can be made.
BYTE* EngPutVarCode(WORD wCode, BYTE bFlags, const BYTE* pSource, UINT n);
// EngPutVarCode with flags 3 (a closing member) and flags 0.
BYTE* EngPutVarCodeClosing(WORD wCode, UINT n, const BYTE* pSource);
BYTE* EngPutVarCodePlain(WORD wCode, UINT n, const BYTE* pSource);

// The writing-tools state code 0x5FD4 (flags 0, 16 bytes): data {kind, u16 serial, u16 serial,
// value}, both serials the current writing-tools serial. Answers 1.
int EngPutCode5FD4(BYTE bKind, BYTE bValue);
// The record EngPutCode5FD4From writes from.
struct TOOLSSTATECODE {
    BYTE bKind;
    BYTE bValue;
    WORD wFirstSerial;
    WORD wSecondSerial;
};
int EngPutCode5FD4From(const TOOLSSTATECODE& rec);

// Records that packet wSecond replaced packet wFirst: gives wFirst one more use, steps forward
// while the formatter's code-state byte has any of bits 0x95, runs the after-edit update and
// writes before the cursor the 15-byte skip code 0x54D4 (flags 0x80, list {wFirst, wSecond},
// no data). wSecond keeps the uses it has.
void EngPutCode54D4(WORD wFirst, WORD wSecond);

// Opens room for n bytes, copies them after the cursor and sets reformat flag 0x08; answers the
// address just past the copy.
BYTE* EngInsertRawBytes(const BYTE* pSource, DWORD n);
// The one-byte code (0x01 to 0x7F) the document's character map holds for a 16-bit character;
// 0 when it holds none (without a map, the characters 0x01 to 0x7F are their own codes).
[[nodiscard]] WORD EngDocCharCode(WORD wChar);
// Writes one 16-bit character as text: 0x20 as 0x80, a character the document's map holds as
// one byte as that byte, any other as F0, character (low byte first), F0.
void EngInsertCharCode(WORD wChar);
// The same bytes without raising the reformat request: typing formats over them itself.
void EngInsertCharBytes(WORD wChar);

// ---- Template writers of the 0xDD pairs -----------------------------------------------------------

// {0xDD, subgroup, size 10, flags 3, data size 0, size 10, 0xDD}.
void EngInsertCodeDDClose(BYTE bSubgroup);
// 0x0ADD (16 bytes, flags 0x83, one listed id whose low byte is bValue, data 00 00 FF) then 0x0BDD.
void EngInsertCodePairDD0A(BYTE bValue);
// 0x06DD (15 bytes, flags 0x82, one empty id, data 00 00) then 0x07DD.
void EngInsertCodePairDD06();
// Passes the hard breaks, 0xB9 codes and 0x2AD4 codes (non-cell) after the cursor and leaves
// 0x08DD, 0x8C, the codes passed, 0x8C, 0x09DD; the cursor ends in front of 0x08DD.
void EngInsertCodePairDD08();

// Inserts the text of the current text's packet (the document's text id) after the cursor,
// first lowering by the text length every positive position of the key-index entries under the
// document's key. Answers 1; 0 when the packet's text could not be read (nothing inserted).
int EngInsertTextFromPacket();

// ---- Code image writer -------------------------------------------------------------------------------

// Writes one code of any class after the cursor. bGroup is a character, single-byte code,
// fixed-length lead byte or variable-length group; wSizeArg is a variable-length code's total
// less 2 (unused otherwise); pData begins with the flags byte (then the list, then the data) for
// a variable-length code, is a fixed-length code's payload, and is unused for one byte. Each
// non-zero listed id gets one use (with fFlaggedOnly only ids whose packet has flag 0x08). A code
// of kind 2 or 3 gets its closing partner first (group 0xD7 none). hMark (255 none) lying at the
// cursor is moved to the cursor after the after-edit update. Answers 0; 1 for a code that cannot
// be built (a size argument that does not hold its list), with nothing written.
int EngWriteCodeImage(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData, BOOL fFlaggedOnly, BYTE hMark);
int EngWriteCodeImageFlagged(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData);
int EngWriteCodeImageAll(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData);
int EngWriteCodeImageAtMark(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, const BYTE* pData, BYTE hMark);
// Writes the closing partner (subgroup + 1, no data) of a variable-length code whose flags byte
// (pData[0]) has kind 2 or 3: flags 2 for 0x34D4 and 0x36D4 of kind 2, flags 3 otherwise.
// Nothing for any other code.
void EngWritePairPartner(const BYTE* pData, WORD wCode);
