// tablestyle.h: taking a table style's defaults into the open cell, each only where neither the
// cell nor an earlier style entry set it.
#pragma once

#include "platform/win/wintypes.h"

struct DSPTABLE;

// A style entry: a flag word, then the values at fixed offsets (margins 1 to 4 at 6, 2, 8 and 4
// under flag bits 0x04, 0x01, 0x08, 0x02; the cell word at 2 under 0x01, the vertical word at 6
// under 0x02, the vertical byte at 8 under 0x04, the justification at 9 under 0x08).
inline constexpr UINT kFmtStyleEntrySize = 10;

// For each margin the entry holds whose value is 0 and whose set bit is clear: takes the
// entry's value and sets its changed bit, and its set bit when the value taken is 0. Nothing in
// row-layout mode, or for an entry shorter than kFmtStyleEntrySize (cbEntry bytes at pEntry).
void FmtStyleMargins(const BYTE* pEntry, UINT cbEntry);
// The cell word and the justification, where the entry holds them, the running value is 0 and
// its set bit is clear: taken, with their set and changed bits. While the vertical byte is 0: the
// vertical word and byte the entry holds, their changed bits, and the vertical setting marked.
// Nothing for an entry shorter than kFmtStyleEntrySize.
void FmtStyleCellSettings(const BYTE* pEntry, UINT cbEntry);

// The table style data as the formatter reads it (DSPTABLE::styleData, styleSize bytes; all
// words low byte first), built by the table engine from the table's style:
//   0  WORD flags:  kTsHeader*, kTsFirst*, kTsLast* below
//   2  BYTE flags2: kTs2* below
//   3  BYTE flags3: kTs3* below
//   4  BYTE the header row's number (kTsNoHeaderRow: none)
//   5  BYTE the first row with a row entry, 6 BYTE how many rows have one, 7 BYTE flags7: kTs7*
//   8  four position parts of kFmtStylePartSize bytes: the header row (or, with kTs7LastRowPart,
//      the table's last row), the first column, the last column and the whole table; each a
//      margin entry (a line set: the flags give the sides, the values their line ids), a cell
//      entry (kFmtStyleEntrySize each), then three groups of 4 bytes (red, green, blue, shade)
//      the cell takes as its first fill colour, its line colour and its second fill colour
//      (CELLBORDERS::groups 0, 2 and 1; the flags below name them border, fill and third group),
//      then the fill id (WORD; 0 the fill explicitly none) under kTs7*Fill or kTsRowFillId
//   144 the row entries, one per row from the first in order, kFmtStyleRowSize bytes each: WORD
//      flags (kTsRow*), WORD second flags (kTsRowHeader), then a part as above
inline constexpr UINT kFmtStyleHeaderSize = 8;
inline constexpr UINT kFmtStylePartSize = 2 * kFmtStyleEntrySize + 3 * 4 + 2;
inline constexpr UINT kFmtStyleParts = 4;
inline constexpr UINT kFmtStyleRowsOffset = kFmtStyleHeaderSize + kFmtStyleParts * kFmtStylePartSize;
inline constexpr UINT kFmtStyleRowSize = 4 + kFmtStylePartSize;
enum : WORD {
    kTsHeaderCell = 0x0010,      // the header part's cell entry applies
    kTsHeaderFill = 0x0020,      // its fill group
    kTsFirstBorder = 0x0040,     // the first column's border and fill groups
    kTsFirstFill = 0x0080,
    kTsLastBorder = 0x0100,      // the last column's
    kTsLastFill = 0x0200,
    kTsHeaderBorder = 0x0800,    // the header part's border group
    kTsFirstCell = 0x1000,       // the first and last columns' cell entries
    kTsLastCell = 0x2000,
};
enum : BYTE {
    kTs2TableMargins = 0x20,     // the whole table's margin entry
    kTs2HeaderMargins = 0x40,    // the header part's margin entry
    kTs2HeaderThird = 0x80,      // its third group
    kTs3FirstMargins = 0x01,     // the first column's margin entry and third group
    kTs3FirstThird = 0x02,
    kTs3LastMargins = 0x04,      // the last column's
    kTs3LastThird = 0x08,
};
enum : WORD {
    kTsRowMargins = 0x01,        // what a row entry holds
    kTsRowThird = 0x02,
    kTsRowBorder = 0x04,
    kTsRowFill = 0x08,
    kTsRowCell = 0x10,
    kTsRowHeader = 0x10,         // second flags: the row is a header row
    kTsRowJoined = 0x20,         // second flags: the entry joins its row (no other line set applies)
    kTsRowFillId = 0x40,         // second flags: the entry's fill id
};
enum : BYTE {
    kTsNoHeaderRow = 0xFF,       // byte 4: no header row
    kTs7LastRowPart = 0x01,      // part 0 is the last row's: it applies on the table's last row
    kTs7TableCell = 0x02,        // the whole table's cell entry, after every other source's
    kTs7TableLineColor = 0x04,   // the whole table's line colour group
    kTs7Part0Fill = 0x08,        // the fill ids of part 0, the first and the last column
    kTs7FirstFill = 0x10,
    kTs7LastFill = 0x20,
};

// Applies the current table's style to the next cell, row iRow and cell iCell: the row's entry
// first, then the header part (for the header row, or a row its entry marks as one) or, with
// kTs7LastRowPart, the last row's part on the table's last row (its row total, DSPTABLE::rowNumber,
// known from the table's end once it was laid out), then the first or last column's part, then
// the whole table's margins, cell entry and line colour (no line set but the entry's on a row its
// entry joins, kTsRowJoined); a justification taken becomes the one the cell's lines run with; the
// first fill id found goes into a cell without a fill id of its own that is not explicitly without
// a fill (an id 0 makes it so); a setting an earlier source gave
// is never replaced, and none replaces what the cell set itself (FmtStyleMargins,
// FmtStyleCellSettings; a group only while the cell's own is unset, its last byte 0xFF). In
// row-layout mode (the web layout) the header's margin entry, cell entry and groups are not
// taken, no part gives a line colour or a second fill colour, and an attribute word taken loses
// the bits 0x0080, 0x0800 and 0x8000. Nothing without
// a table record or style data; a part that lies past styleSize is left out.
void FmtApplyTableStyle(int iRow, int iCell);
// Whether the table's style has a part that goes by the table's row total: a last row's part
// with anything in it (kTs7LastRowPart). A change of the total then moves that part to another
// row. False without style data or for data too short for its header and parts.
[[nodiscard]] bool FmtStyleGoesByLastRow(const DSPTABLE& table);
