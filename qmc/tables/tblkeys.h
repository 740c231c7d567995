// tblkeys.h: keeping the table engine's key-index entries in step with tables and documents:
// deleting a document's or a table's entries, dropping the records of a box, renumbering the
// cell records when rows or columns come or go, moving them when tables split or join; and the
// scan that finds which table or floating-cell code carries a name packet.
#pragma once

#include "engine/keyindex.h"
#include "platform/win/wintypes.h"

#include <vector>

// Bits of TblDeleteTableKeys' what.
inline constexpr UINT kTblKeysRecords = 0x01;   // the calculation records and their long texts
inline constexpr UINT kTblKeysEntries = 0x08;   // the table's class-0x02 entries (rows 1 and 3)

// Deletes every entry of a document (its number in the low byte of the word): its calculation
// records and long texts, its class 0x01, 0x03, 0x04 and 0xFF entries, its class-0x02 rows 1
// to 3; the function-name record stays. The long-text store goes with it.
void EngKeyIndexDeleteDocument(WORD wDocWord);
// Drops through TblDropCellReference every entry of the box whose flag word has all the bits of
// the range's mask (mask 0: every entry).
void TblDropRangeReferences(KEYRANGE* pRange);
// With kTblKeysRecords the table's records and their long texts; with kTblKeysEntries its
// class-0x02 entries (document + 0x200, 0, 1 or 3, table).
void TblDeleteTableKeys(WORD wDocWord, WORD wTable, UINT uWhat);

// After rows or columns were inserted or deleted: the cell key names the document word, the
// table and the row (third word) or column (fourth word) where the change applies; with fAfter
// the insertion goes after it. Records (and long texts) of the rows or columns that go are
// deleted, those behind the change move by the count.
void TblRenumberRowsInsert(const WORD* pawCellKey, WORD cCount, BOOL fAfter);
void TblRenumberRowsDelete(const WORD* pawCellKey, WORD cCount);
void TblRenumberColumnsInsert(const WORD* pawCellKey, WORD cCount, BOOL fAfter);
void TblRenumberColumnsDelete(const WORD* pawCellKey, WORD cCount);
// Column wColumn of table wTable went because no cell started in it any more (the joins over it
// narrowed): the records of the later columns move one column left and the formulas that name
// them follow. The column itself held no record of its own. Nothing for table 0.
void TblRekeyDroppedColumn(WORD wTable, WORD wColumn);
// A table split at row wSplitRow: the records of rows wSplitRow on move to the new table from
// its row 0.
void TblSplitCellData(WORD wDocWord, WORD wFirst, WORD wNew, WORD wSplitRow);
// Table wSecond joined below wFirst of cRows rows: its records move to wFirst from row cRows,
// then its remaining entries go.
void TblJoinCellData(WORD wDocWord, WORD wFirst, WORD wSecond, WORD cRows);

// Moves every record (and long text) of the box [low, high] to table wTable (the second word),
// its row and column moved by the deltas. A record that would land past row or column 0xFFF0 is
// dropped. Every record is taken up before any is written, so a box may overlap its target.
void TblMoveCellRecords(const WORD* pawLow, const WORD* pawHigh, WORD wTable, int nRows, int nColumns);

// A table or floating-cell code (0x2AD4, 0x44D4) that names the packet goes from the text: the
// packet's calculation records and long texts, its class-0x02 entries and its named entries go.
void TblReleaseTable(WORD wPacket);
// A table definition code (0x2AD4) goes from the text: the name list in its fourth id slot (the
// word at data offset 12) takes its names out of the key index: the document-level entry of the
// list's own name and every name of the table or floating cell that entry stands for. A list
// that has no name, or whose name stands for nothing of the kinds 5 and 6, changes nothing.
void TblReleaseCellReference(WORD wNameList);

// ---- Where name packets are named ----

// One name packet looked for: input the name packet (or any id the wanted code lists); output
// the packet whose text holds the code (0 the main text), the first id of the code's list (the
// table or floating-cell packet), the code's offset in that text, and 1 in fHidden when the name
// was met in a hidden place. The caller zeroes the outputs.
struct NAMELOCATION {
    WORD wId;
    WORD wTextPacket;
    WORD wFirstNamed;
    DWORD dwOffset;
    BYTE fHidden;
};
// Packet flag: the packet's data is a text with codes.
inline constexpr BYTE kTblPfxFlagText = 0x02;

// Fills the hidden flags of the items from every text of the document except the main text: a
// packet used only hidden (hidden uses and no plain use) is scanned in hidden mode.
void TblLocateNameCodes(NAMELOCATION* pItems, UINT cItems);
// Scans one text (packet 0: the main text of the current document) and the texts of the packets
// its codes name; the visited array (one byte per packet id) stops loops. In hidden mode a match
// sets the item's hidden flag, else it fills the item's place. Codes inside an 0x8D to 0x8E
// region or a 0xF1 region are not seen.
void TblScanStreamForNames(NAMELOCATION* pItems, std::vector<BYTE>* pVisited, WORD wPacket, UINT cItems, BOOL fHidden);
