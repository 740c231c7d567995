// counters.h: the values of the document's counters (CTRVALUES) and the steps and settings the
// formatter makes to them as it passes counter codes.
#pragma once

#include "platform/win/wintypes.h"

// A document counter's record: its definition packet and its level array of the levels' count
// and values (17 words in all). The methods of a document counter's levels are not kept here:
// a display copies the values into a full level array (EngCounterDisplayArray).
inline constexpr UINT kEngDocCounterLevels = 15;
struct CTRRECORD {
    WORD wPacket;                              // the counter's definition packet
    WORD awLevels[1 + kEngDocCounterLevels];   // the count, then the values of levels 1 to count
};
static_assert(sizeof(CTRRECORD) == 17 * sizeof(WORD), "a counter record is 17 words");

// The table of document counter values: records on the engine heap, made as counters are met.
struct CTRVALUES {
    WORD cRecords;
    WORD cRoom;
    CTRRECORD* pRecords;       // engine heap; null while empty
};

// The counter definition packet: at least 198 bytes are read; the byte at 32 is the counter's
// current level, counted from 1.
inline constexpr LONG kEngCounterDefBytes = 198;
inline constexpr UINT kEngCounterDefLevelAt = 32;

// The record of a counter packet, or null (a linear search of the table's count of records).
[[nodiscard]] CTRRECORD* EngFindCounterValues(CTRVALUES* pTable, WORD wPacket);
// The record of a counter packet, made with every level at 1 when the table has none; null
// when the table cannot grow.
[[nodiscard]] CTRRECORD* EngCounterValuesGet(CTRVALUES* pTable, WORD wPacket);
// Empties the table and frees its records.
void EngCounterValuesFree(CTRVALUES* pTable);

// Brings the entry of numbering packet wPacket (a counter definition, type 17) in the counter
// table up to date from its 198 bytes: the level count and the five levels' methods come from
// the definition. With bFlag 1 the values start again at 1 and the widths at 0 (a reload); with
// bFlag 0 an entry the table holds keeps its values and widths. A packet without an entry gets
// one (values 1). 0; 1 when the packet cannot be read as a definition or the table cannot grow.
int EngNumberDefRefresh(WORD wPacket, BYTE bFlag);

// Steps the counter of definition packet wPacket at its current level: adds 1 (subtracts 1 with
// fDecrement) and resets every deeper level to 1. 0; 1 when the definition cannot be read, its
// level lies outside the counter's levels, or the counter has no array.
int EngCounterStep(WORD wPacket, BOOL fDecrement);
// Sets a counter's values from a counter code's data [pData, pData + cbData): the 16-bit word
// just before uDataPos gives the offset of a count byte n, and the n values that follow it (16-bit)
// replace the array's values from level 1 on. Kinds 0 and 1 name the document counter wRef
// (FmtCounterArrayByRef); kinds 2 to 10 the built-in arrays (kinds 2 to 5 bring the built-in
// counters up to date first). 0; the kind's error when its array cannot be had (2 for a document
// counter, 3 for another kind); 1 for data that does not hold what it says (nothing changes).
int EngCounterSetFromCode(UINT uKind, WORD wRef, const BYTE* pData, UINT cbData, UINT uDataPos);

struct BOXRECORD;
// Moves the position reference list's entry of the stamp to a text position; its index, or -1
// when the list has none.
int EngPositionListMove(WORD wStamp, DWORD dwPosition);
// The formatter passes a box's code going forward (EngBoxCounterForward) or moves back over it
// (EngBoxCounterBack): the box's counter steps up (down), the box keeps the cursor's text
// position, its position reference moves there, its non-zero counter references are registered
// with that position in the formatter's reference table, and its entry of the formatter's box
// list becomes current. In an SGML document whose element tree is shown, the tree leaves its
// sub-document mode going forward and enters it going back.
void EngBoxCounterForward(BOXRECORD* pBox);
void EngBoxCounterBack(BOXRECORD* pBox);
