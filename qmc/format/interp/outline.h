// outline.h: paragraph numbering: the outline level numbers that style and paragraph-number
// codes advance, the number-set codes of group 0xD8, and the small readers they share.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

inline constexpr UINT kFmtOutlineSavedBytes = 18;   // the nine level numbers before a code acted
inline constexpr BYTE kFmtOutlineMaxLevel = 8;
inline constexpr BYTE kFmtNoOutlineLevel = 16;      // a style's level byte from 16 on: no level
inline constexpr BYTE kFmtNumberDisplayGroup = 0xDA;

// Advances outline level bLevel (at most 8): the nine current numbers go into pSaved (18 bytes;
// null: not kept), the level's number rises by one, deeper levels become 0 and shallower levels
// that are 0 become 1. With no block open the outline state takes the level in its low four bits
// and bit 0x10.
void FmtAdvanceOutlineLevel(BYTE* pSaved, BYTE bLevel);
// The step back over a code that advanced a level: the nine level numbers it saved (18 bytes at
// pSaved) are current again.
void FmtRetreatOutlineLevel(const BYTE* pSaved);
// The paragraph-number code 0xD4/0x32 after the cursor stepped back over: a code that started a
// level kept the numbers before it in an 18-byte area and gives them back; a code with a shorter
// area (it started none) changes nothing.
void FmtParagraphNumberBack();
// Entry i of a counted list of 16-bit values (the first word the count), or 0xFFFF past it.
[[nodiscard]] WORD FmtNumberAt(UINT i, const WORD* pwList);
// The words of a number record that a code keeps: its count and values.
[[nodiscard]] UINT FmtNumberRecordBytes(const WORD* pwRecord);
// Gives the numbering code after the cursor a saved area of the record's size and copies the
// record's count and values into it; false when the area cannot be had.
bool FmtSaveNumberSet(const WORD* pwRecord);
// The number record of the numbering packet wPacket (kinds 0 and 1 of the numbering codes): the
// packet must be there, not of type 0x2E and carry packet flag 8; the record is the engine's
// entry of the counter in g_eng.counters (its count and values), built from the counter
// definition when the engine holds none (EngNumberDefRefresh). 0 with *ppwRecord, else 3 (also
// for a packet that is no counter definition).
[[nodiscard]] int FmtNumberDefLoad(WORD wPacket, WORD** ppwRecord);
// Handler of the number-set codes (group 0xD8; the subgroup is read from the code).
int FmtApplyNumberSetCode(int replay, BYTE* pFlags, BYTE* pData);
// Handlers of the number steps 0xDB (increment) and 0xDC (decrement): the subgroup is the
// numbering kind, data byte 0 the level. The record is read as for the number-set codes (kinds 2 to
// 5 tell the page settings first) and saved into the code; 0xDB sets the level to its value + 1
// when the value is known; 0xDC deletes itself when the value is 0 or not known, else sets it
// to the value - 1.
int FmtNumberIncCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtNumberDecCode(int replay, BYTE* pFlags, BYTE* pData);
// 0 with the numbering font in *pwFont when one is cached, else 1.
[[nodiscard]] int FmtLookupNumberFont(WORD* pwFont);
// Handler of the paragraph-number code 0xD4/0x32: data word 0 (cleared when the number is to be
// rebuilt), the level at byte 2, flags at byte 3 (0x01 the level is fixed, 0x02 the code starts a
// level). A code that starts a level gets an 18-byte saved area and advances the level; inside
// the reformat range an unprotected code outside an outline style rewrites the pair at the line
// start (ActInterpretNext), and the level follows the cursor's indent unless it is fixed.
int FmtApplyParagraphNumberCode(int replay, BYTE* pFlags, BYTE* pData);
// Handler of the number displays 0xDA: the current page's four numbers and styles become the
// display slots the engine's refresh reads (EngApplyNumberDisplay, which writes the number's
// text between the pair), and a page, secondary page, chapter, volume or total-pages display
// marks the line as holding numbers that depend on its page (kDxPageNumbers), so a header drawn
// for a page shows that page's number.
int FmtNumberDisplayCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward step over a number display 0xDA (the subgroup its numbering kind, data byte 0 its
// level): the level's number text from the current record goes into the generated-text buffer
// and the number-display count goes down.
void FmtNumberDisplayBack();

// Handler of the numbering methods 0xD9: the subgroup is the numbering kind, data byte 0 the
// level and byte 1 its method. The kind's record is read as for the number steps; a level past
// its count changes nothing. Outside replay a method already in force deletes the code (unless
// FmtKeepRedundantCodes), else the level's method word goes into a 2-byte saved area; the
// level takes the method. Kind 9 (line numbers) sets bit 0x80 of the page-number byte.
int FmtNumberMethodCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward over a number set (0xD8), method (0xD9) or step (0xDB, 0xDC): the values (or the
// method word) the code's saved area kept come back into the kind's record; the page-level
// kinds and the line numbering ask for the line to be established again.
void FmtNumberCodeBack();
// The page, secondary page, chapter and volume numbers (kinds 2 to 5) belong to the page they
// stand on: in the main text the current page record takes the kind's level-0 value and method
// (numbers and numberStyles, slots 0 to 3; the page's odd bit follows its number). Other kinds,
// and sub-documents, change nothing.
void FmtPageNumberFromCounter(BYTE bKind);
// At a page start in the main text the records of kinds 2 to 5 take the page's numbers and
// styles at level 0, so that every code on the page counts from the page's own numbers.
void FmtCountersFromPage(const DSPPAGE& page);
