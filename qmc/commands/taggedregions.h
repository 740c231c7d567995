// taggedregions.h: tagged text regions: text that an outside program inserts under a 32-bit id
// between a start code (0xD4/0x5A) and an end code (0xD4/0x5B), and later finds, selects, checks
// by hash and deletes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

class CQMToken;
struct TOKENPARAM;

inline constexpr WORD kEdtRegionStart = 0x5AD4;   // as EngCodePeek answers it
inline constexpr WORD kEdtRegionEnd = 0x5BD4;
// The start code's data: 16-bit owner value, 32-bit region id, character count, 32-bit hash.
inline constexpr UINT kEdtRegionStartData = 11;
inline constexpr UINT kEdtRegionEndData = 2;

// Regions are inserted only while enabled, under the owner value that the formatter keeps
// (g_fmt.grp.wCommentId): it deletes every region code of another owner it passes.
struct EDTREGIONSTATE {
    BYTE fEnabled;
};
extern EDTREGIONSTATE g_edtRegions;

// Feeds one byte to the region hash: CRC-32 over the polynomial 0x04C11DB7, most significant bit
// first, from 0, with no final inversion.
[[nodiscard]] DWORD EdtRegionHashByte(DWORD dwHash, BYTE b);
// Feeds one character: 0x80 for a character at or below 0x20 or one that is not a word
// character; a character above 0xFF its low byte, then its high byte; else the character.
[[nodiscard]] DWORD EdtRegionHashChar(DWORD dwHash, WCHAR16 ch);
// The hash of a text of cch characters.
[[nodiscard]] DWORD EdtRegionHash(const WCHAR16* pwz, size_t cch);

// Moves the insertion point to just before the start code of region dwId: searched backward
// from the insertion point, then forward from it. false (the insertion point where it was) when
// there is none.
bool EdtFindRegion(DWORD dwId);

// Commands: 0x03D7 (the enable byte), 0x03D8 (the owner value), 0x03DA (id, text: inserts the
// region; nothing while regions are disabled), 0x03DB (id: deletes the region from its start
// code to after its end code, marking the document modified 0x01 and 0x04), 0x03DC (id: selects
// the region's text; nothing when it is empty or has no end code). Each answers 0.
int EdtRegionsEnable(CQMToken* pToken);
int EdtRegionsOwner(CQMToken* pToken);
int EdtRegionInsert(CQMToken* pToken);
int EdtRegionDelete(CQMToken* pToken);
int EdtRegionSelect(CQMToken* pToken);
// 0x03D9: clears the owner value and walks every code of the document from its top, entering
// each substructure it passes (headers, footers, watermarks, notes, comments, boxes, 0x07D4) and
// leaving it at its end; when the formatter stops on a code (answers 0xFFFF) the document is
// marked modified 0x01 and 0x04. The insertion point is put back. 0.
int EdtRegionsRewalk(CQMToken* pToken);
// State functions: 0x03DA needs regions enabled, exactly two parameters, an 'F' id and a
// non-empty text; 0x03DB regions enabled and exactly one 'F' id. 0 when allowed, else 1.
int EdtRegionInsertState(CQMToken* pToken);
int EdtRegionIdState(CQMToken* pToken);
// Query 0x4205: the intact region around the insertion point (or the selection's start), then
// with a selection every region starting before the selection's end: one pointer cell owning a
// zero-ended array of ids; no cell when there is none. A region is intact when its text hashes
// to the value its start code stored.
TOKENPARAM* EdtRegionsAtQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Query 0x4206 (id): one 16-bit cell, 1 when the region exists (the insertion point moves to
// it), else 0.
TOKENPARAM* EdtRegionFindQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
