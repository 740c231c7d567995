// revmarks.h: the revision-mark codes (group 0xD4, subgroups 0x56 to 0x59) that stand around
// another author's changes, and their writers.
#pragma once

#include "engine/codes.h"
#include "platform/win/wintypes.h"

// The four marks: start and end of a revision, start and end of a revision's deletion.
inline constexpr WORD kCodeWordRevStart = EngMakeCodeWord(kGroupFormat, 0x56);
inline constexpr WORD kCodeWordRevEnd = EngMakeCodeWord(kGroupFormat, 0x57);
inline constexpr WORD kCodeWordRevDelStart = EngMakeCodeWord(kGroupFormat, 0x58);
inline constexpr WORD kCodeWordRevDelEnd = EngMakeCodeWord(kGroupFormat, 0x59);
// The largest mark (0x59D4): a stored size above it names no revision mark.
inline constexpr UINT kEngRevisionMarkMaxSize = 18;
// The author id the end mark leaves as the revision author: no pair is open.
inline constexpr WORD kEngNoRevisionAuthor = 0xFFFF;
// The record kinds of the delete marks (ENGSTATE::bRevisionRecord).
inline constexpr BYTE kEngRevRecordDelStart = 'X';
inline constexpr BYTE kEngRevRecordDelEnd = 'Y';

// 1 for the words 0x56D4 to 0x59D4.
[[nodiscard]] int EngIsRevisionMark(WORD wCode);
// The total size of a mark, 0 for any other word: 12, 16, 12 and 18 bytes. Each holds the
// author id as its 2-byte data; 0x57D4 has four zero extra bytes, 0x59D4 the revision author
// that was current when it was written and four zero bytes.
[[nodiscard]] UINT EngRevisionMarkSize(WORD wCode);

// Each writes its mark for author wAuthor before the cursor (EngReserveBytes, markers pushed as
// for an insertion), sets kEngEditFlagRevision and records the revision author: wAuthor, or
// kEngNoRevisionAuthor after the end mark. The delete-start mark also sets the revision-pending
// flag and the record kind 'X'; the delete-end mark clears the flag and records 'Y'. Each throws
// CQuillmarkException(1), writing nothing, when no room can be made.
void EngWriteRevisionStart(WORD wAuthor);
void EngWriteRevisionEnd(WORD wAuthor);
void EngWriteRevisionDeleteStart(WORD wAuthor);
void EngWriteRevisionDeleteEnd(WORD wAuthor);
