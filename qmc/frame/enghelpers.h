// enghelpers.h: small engine helpers the frame code keeps for the other subsystems: the numeric
// range test of a token cell, the proofing tools' key test, a pair of 16-bit values, the format byte of an open file, the
// assignment and comparison of bit arrays, the code flags and the tab leader code, the room of
// the shared buffer (engine/sharedbuf.h) and the load of the formatter's code tables.
#pragma once

#include "platform/win/wintypes.h"

struct SYSBITSET;
struct TOKENPARAM;
struct WFILE;

// TRUE when the cell holds a number (type letter 'B' to 'G', 'I', 'K' to 'M', 'S' to 'U', 'W' or
// 'X') whose value lies in [lLow, lHigh]; the floating measures ('D', 'K', 'L', 'M') compare
// their value as it stands.
[[nodiscard]] BOOL FrmParamInRange(const TOKENPARAM& cell, LONG lLow, LONG lHigh);

// Whether the proofing tools' command-key list holds the key (PrfKeyListed): the list is loaded
// first when it is missing, and FALSE when that load fails.
[[nodiscard]] BOOL FrmCommandKeyListed(WORD wKey);

// Two 16-bit values side by side.
struct FRMPAIR {
    WORD wFirst;
    WORD wSecond;
};
// Stores the two values; answers the record.
FRMPAIR* FrmSetPair(FRMPAIR* pPair, WORD wFirst, WORD wSecond);

// Reads the byte at offset 10 of the open file into *pbValue and returns to the former position
// in every case. TRUE when the byte was read; FALSE (and *pbValue 0) when the position cannot be
// had or moved, or the file ends before it, which its reader treats as the read error it is.
[[nodiscard]] BOOL FrmReadFileByte10(WFILE* pFile, BYTE* pbValue);

// The set becomes a copy of the other: its old words are freed and the other's copied. FALSE
// (the set then empty) when the words cannot be allocated.
BOOL FrmBitArrayAssign(SYSBITSET* pSet, const SYSBITSET& other);
// TRUE when both sets have the same bit count and every bit agrees.
[[nodiscard]] BOOL FrmBitArrayEquals(const SYSBITSET& a, const SYSBITSET& b);

// Marks a code being written: the engine's code flags get bit 0 set and bits 4 and 5 cleared;
// the code's last byte (its length is the 16-bit value stored just before pCode) adds bit 1 when
// its bit 0 is set and bit 3 when its bit 2 is set. A length of 0 marks no byte.
void FrmSetCodeFlags(BYTE* pCode);
// While bit 0 of the engine's tab setting is set, writes the tab leader code (19) at pOut and
// answers the place after it; otherwise answers pOut, nothing written.
BYTE* FrmPutTabLeaderCode(BYTE* pOut);

// Opens the gap size of room before the shared buffer's content: the content moves up by the
// gap size (the block grown first when no more than that is left after it), the buffer's update
// runs and the fill end follows. 1 while the buffer is not active or when it cannot grow
// (nothing moved), else 0.
[[nodiscard]] BOOL FrmBufferMakeRoom();
// Trims the shared buffer back to *ppEnd when its fill end lies beyond it, then makes room
// (FrmBufferMakeRoom); *ppEnd becomes the new fill end and *pcb the content's length (16 bits).
// 1 while the buffer is not active or when no room could be made (*ppEnd and *pcb unchanged),
// else 0.
[[nodiscard]] BOOL FrmBufferEnsureRoom(BYTE** ppEnd, WORD* pcb);

// Loads the formatter's code tables (format/codetables.h): the first value and five more from
// pValues (kFmtCodeTableValues of them); from pBytes (kFmtCodeTableBytes) eight bytes widened
// into the first table, two single bytes, nine bytes into the second table, one byte, and nine
// little-endian 16-bit values into the third table.
void FrmLoadCodeTables(const WORD* pValues, const BYTE* pBytes);
