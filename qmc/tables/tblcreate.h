// tblcreate.h: creating a table at the insertion point, and writing and rewriting a table's
// definition code 0x2AD4 from a table definition record.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <vector>

class CQMToken;

// The definition code's packet-id slots (slot 1 the table packet ... slot 13), kept 0-based here:
// slots[0] is slot 1.
inline constexpr UINT kTblDefSlots = 13;
inline constexpr UINT kTblDefSettings = 8;     // settings bytes at the head of the data
inline constexpr UINT kTblDefTrailer = 13;     // the fill and skew block after the format block
inline constexpr WORD kTblDefinitionCode = 0x2AD4;
inline constexpr WORD kTblColumnCode = 0x2CD4;
inline constexpr WORD kTblColumnsEndCode = 0x2BD4;
inline constexpr BYTE kTblRowStart = 0xC5;
inline constexpr BYTE kTblCellStart = 0xC6;
inline constexpr BYTE kTblTableEnd = 0xBF;
inline constexpr UINT kTblMaxTableColumns = 64;
// The counts a new table may have: 1 to 64 columns, at least one row.
[[nodiscard]] inline bool TblNewTableSizeAllowed(UINT cColumns, UINT cRows)
{
    return cColumns >= 1 && cColumns <= kTblMaxTableColumns && cRows >= 1;
}
// The notice of a table asked for inside a table or a floating cell.
inline constexpr WORD kTblNoticeTableInTable = 0x5069;

// A table definition record: the 13 packet-id slots, the 8 settings bytes (options, position,
// absolute position, default line colour), the format block and the 13-byte fill and skew block.
struct TBLDEFRECORD {
    std::array<WORD, kTblDefSlots> slots{};
    std::array<BYTE, kTblDefSettings> settings{};
    std::vector<BYTE> formatBlock;
    std::array<BYTE, kTblDefTrailer> trailer{};
};

// The data of the definition code a record gives: settings, the 16-bit length of the format
// block, the block and the trailer (block length + 23 bytes).
[[nodiscard]] std::vector<BYTE> TblDefinitionData(const TBLDEFRECORD& rec);
// The format block of the current table's layout (TblWriteFormatBlock) into the record, with its
// slots from 6 on: the line styles the border part names, the second fill's style, the table
// style's slot (0), the table's style packet wStylePacket and its type-106 packet wWebPacket.
// The slots' use counts are the caller's to take.
void TblWriteFormatPart(TBLDEFRECORD* pRec, WORD wStylePacket, WORD wWebPacket);
// Writes the definition code of the record directly after the insertion point. With n the highest
// non-zero slot, the code carries the ids of slots 1 to n (zero slots below n included) and flags
// 0x83; with slot 1 at 0 and n at most 1 it carries no list and flags 0x03. Of the slots from n
// down to 6, the first packet of type 106 with more than one use gives one up.
void TblWriteTableCode(const TBLDEFRECORD& rec);
// Raises the use count of every non-zero id among the first cSlots slots.
void TblAddPacketRefs(const TBLDEFRECORD& rec, UINT cSlots);
// Stores the table's entry in the key index: key (document number | 0x200, 0, wValue, wTable),
// 14 bytes, flags 0, data the table packet id. Answers the table packet id.
WORD TblAddTableKey(BYTE bDocNumber, WORD wTable, WORD wValue);
// Fills a record for a new table: slots 2, 3 and 5 from the table state (the default border and
// line packets when those are 0), the style packet in slot 8, settings 0 but the default line
// colour's shade 100 (position 3 in edit state 11), an empty format block, a zero trailer; the
// packets named get a use each; then the table packet (type 102) is made, its key-index entry
// stored, and it goes to slot 1.
void TblBuildNewTableRecord(TBLDEFRECORD* pRec, WORD wStylePacket);
// Inserts the table end 0xBF directly after the insertion point.
void TblInsertTableEnd();
// Rebuilds the definition record of the current table from the table state and replaces the
// table's definition code with it, every packet keeping its use count. 0 (nothing changes when no
// definition code is found before the insertion point).
int TblRewriteTableCode();
// Walks back raw (formatting nothing) until the cursor stands before the nearest code wCode
// before it, passing codes kept hidden for undo: true; false at the top or where the text cannot
// be stepped.
[[nodiscard]] bool TblStepBackRawTo(WORD wCode);
// Walks forward raw over what the undo keeps after the cursor: the step brackets and the runs of
// kept (deleted) codes between them, so that the table's codes in force follow. True when the
// cursor moved.
bool TblPassKeptCodes();
// The settings for new tables that the create-table dialog remembers: the horizontal position
// kind (0 left, 1 right, 2 centre, 3 full, 4 absolute) and the absolute offset for kind 4.
struct TBLNEWTABLESETTINGS {
    WORD wPosition = 0;
    WORD wAbsOffset = 0;
};
extern TBLNEWTABLESETTINGS g_tblNewTableSettings;
// Applies the remembered settings to the table just created at the insertion point by sending
// table commands: the table style chosen for new tables (g_tblStyleChoice, a predefined or a named
// style, through TblApplyChosenStyle with the choice's reset and show flags), TablePosition with
// the kind (and the offset for kind 4) unless the edit state is 11, then TableFormat, which writes
// the pending table change.
void TblApplyNewTableDefaults();
// The command: a table of Columns (1 to 64) by Rows (at least 1) at the insertion point, which
// ends in its first cell. Its named style is parameter 2 (a name) or, without one, the assistant
// panel's name for a table definition (EdtNewStructureStyle); the style-name packet goes to
// slot 8. Inside a table or a floating cell notice 0x5069 is queued and nothing changes; counts
// out of range are refused before anything is inserted.
int TableCreate(CQMToken* pToken);
// Writes directly after the insertion point cColumns column definition codes of equal width (the
// page text width's share each, at least 1; margins 100, justification 0x20) and the end of the
// column list 0x2BD4 after them.
void TblWriteEqualColumns(UINT cColumns);
// The same with one column definition code of each width given (at least 1 each).
void TblWriteMeasuredColumns(const std::vector<WORD>& widths);
// Builds the table codes alone (no notice check): cColumns column codes of the page text width's
// share each, cRows rows, the definition from the record TblBuildNewTableRecord makes. 0, or 1
// when the counts are out of range.
int TblCreateTable(UINT cColumns, UINT cRows, WORD wStylePacket);
