// cellranges.h: copying, moving and filling ranges of the formula engine's cell records, the
// table keys the editing commands write to the formula engine's key index, and the split of
// table packets that several table codes share.
#pragma once

#include "tables/calc/calcrec.h"
#include "tables/calcseams.h"
#include "platform/win/wintypes.h"

// The most cells one copy or fill walks; a range past it is refused whole.
inline constexpr DWORD kEdtCellRangeMax = 0x10000;

// Copies (or, without fKeepSource, moves) the cell records of the range from..to (both ends
// included, component by component) to the range of the same size at dest. Records whose flag
// 0x80 is set get their cell text copied too when fWithText is set. The source records are read
// before anything is written, so overlapping ranges copy what the source held; every record
// already in the destination goes first; the column keys of the destination's columns (and
// without fKeepSource of the source's) are marked; without fKeepSource the source records the
// destination does not cover are dropped at the end. FALSE (nothing changed) for an empty
// address, an end before its start, or a range of more than kEdtCellRangeMax cells.
BOOL EdtCopyCellRange(const CELLADDR& from, const CELLADDR& to, const CELLADDR& dest, BOOL fKeepSource, BOOL fWithText);

// Fills the range dest..destEnd by repeating the range from..to in all four components: the
// destination cell at offset o from dest takes the source cell at offset o modulo the source's
// size from from. An empty destEnd gives a destination of the source's size. A destination
// whose source record is empty is dropped (TblDropCellReference); otherwise the source record
// is written with flags 0x100, 0x200 and 0x400 set (text, result and formula changed). Without fKeepSource the source records outside the
// destination are dropped once the fill is done (so a source repeated several times is read
// whole each time). FALSE (nothing changed) as for EdtCopyCellRange.
BOOL EdtFillCellRange(const CELLADDR& from, const CELLADDR& to, const CELLADDR& dest, const CELLADDR& destEnd,
                      BOOL fKeepSource);

// The table keys {current table number + 512, 0, kind, id}.
// Letters 'f', 'g', 'h' write the key of kind 1, 2, 3 for the table's value of the id; any other
// letter writes nothing.
void EdtRegisterTableKey(char chLetter, WORD wId);
// Kind 1 for flags with 0x01, else kind 2 for flags with 0x40, else nothing: refreshes the
// table's entry for the id when its key is present, and writes the key back.
void EdtRefreshTableKey(WORD wId, BYTE bFlags);
// When the id's key of kind 1 is present: refreshes it by the current table's flag byte, and
// when the key's record asks for a recalculation (0x100) clears that and recalculates the entry.
void EdtCheckTableKey(WORD wId);

// Table codes (0xD4/0x2A, packets in id slots 1 and 4) and floating-cell codes (0xD4/0x44, slots
// 1 and 2) whose packet (slot 1) an earlier code of the main text already names get private
// copies of their two packets, so that every table keeps a number of its own. Nothing unless the
// document has a packet of type 102 or 103. The walk leaves the sub-documents for the main text
// (the innermost is made current again at the end), starts at its top and comes back to the
// insertion point. Each copied code gives up its uses of the shared packets; the copy's key (kind
// 1 for a table, by table flag 0x01; kind 2 for a floating cell, 0x40) takes the flag word of the
// shared packet's key, and every key so registered is refreshed once the walk is done
// (EdtRefreshTableKey). A code whose packets cannot be copied keeps sharing them. The number of
// codes given private packets.
int EdtSplitSharedTablePackets();
