// docroutines.h: small engine routines on documents and codes: group lookups, the character-set
// switch, the mouse capture flag, bracket predicates at the cursor, heap variables and records.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct PFXAREA;

// Words per group of EngFindInGroups.
inline constexpr UINT kEngGroupWords = 8;
// The character-set switch byte and the set that needs no switch.
inline constexpr BYTE kEngCharSetSwitch = 0x1C;
inline constexpr BYTE kEngCharSetPlain = 1;
// The lead byte of a bracket code and the code word whose bracket kind EngCodeBracketKind reads.
inline constexpr BYTE kEngBracketLead = 0xF1;
inline constexpr WORD kEngCodeBracketWord = 0x20E1;

// The position (0 to 7) of wKey within the group of eight words of pValues that holds the
// first occurrence of it among the cValues words; -1 when no word equals it.
[[nodiscard]] int EngFindInGroups(const WORD* pValues, UINT cValues, WORD wKey);
// Writes 0x1C, the formatter's current character set and 0x1C at pOut, unless that set is 1;
// answers the position after what was written.
BYTE* EngWriteCharsetSwitch(BYTE* pOut, UINT uFlags);
// Opens one level of update deferral (g_eng.cUpdateDefer); FrmEndDeferredUpdate closes it.
void EngBumpCounter();
// For the code word 0x20E1: 1 when the code after the cursor carries bracket kind 0 or 3 in
// the low bits of its flags byte, else 0. Any other word answers 0.
[[nodiscard]] int EngCodeBracketKind(WORD wCode);
// 0 when the code before the cursor is a bracket (0xF1) code of kind bKind, else 1.
[[nodiscard]] int EngPrevIsHideCode(BYTE bKind);
// Frees the engine-heap block whose address *ppBlock holds and clears the variable; answers 1,
// or 0 when the variable held no block (nothing changes then).
int EngHeapFreeVar(void** ppBlock);

// A record with two 32-bit positions, as EngOffsetPair moves it.
struct ENGPOSPAIR {
    LONG lX;
    LONG lY;
};
// Adds the deltas to the record's two positions; answers the record.
ENGPOSPAIR* EngOffsetPair(ENGPOSPAIR* pRecord, LONG dx, LONG dy);

// Product command 0x033B: deletes code by code between the selection anchor marker and the
// insertion marker (EngDeleteToMark) and leaves the selection state as it is. Answers 0.
int EngDeleteAnchorToInsertion(CQMToken* pToken);

// Moves raw over the code after the cursor, adding its size to *pwLength. When that code is a
// bracket (0xF1) whose kind lacks bit 0x02, goes on code by code, kind 1 closing and the other
// such kinds opening, until the count is back at 0, adding each size. Stops at the end of the
// text.
void EngSkipCodeOrRun16(WORD* pwLength);
// 1 when a closing 0xDD code stands before the cursor (skip codes aside) and, after stepping back
// over it and leaving any paired region, the code reached after the skip codes is a mark code;
// else 0. The cursor returns to where it was in every case.
[[nodiscard]] int EngIsAfterClosingDDMark();

// Reads the first packet of type bType in the area and gives its 16-bit words at offsets 2 and 4.
// Answers 0, or 1 (outputs 0) when there is no such packet or it holds fewer than 6 bytes.
int PfxReadPair(PFXAREA* pArea, BYTE bType, WORD* pwFirst, WORD* pwSecond);

struct WFILE;
// Reads the text held in the last cb bytes of the file into the current text, after the cursor:
// once a pending reformat is settled (EngReformatLine), the first cb mod block-size bytes go
// into the buffer behind the cursor, and the whole blocks after them are read into the pending
// chain through the block loader (EngTextAttachFile, EngLoadNextTextBlock). Answers 0, or 1 when
// the file holds fewer than cb bytes, the buffer has no room for the piece, or a read comes
// short (what was read stays).
[[nodiscard]] int EngReadFileTail(WFILE* pFile, DWORD cb);
