// tblnames.h: the names of tables and floating cells and the names defined inside tables: the
// name packets (types 97 and 96), name keys and their validation, the name request that defines
// names (one, automatic, or a series from cell texts), the name list records handed to the
// queries and dialogs, and the name commands.
#pragma once

#include "tables/tblnamelist.h"

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <array>
#include <string>
#include <vector>

class CQMToken;
struct PFXAREA;
struct TOKENPARAM;

// Reference kinds of a name.
inline constexpr BYTE kTblRefBlock = 1;
inline constexpr BYTE kTblRefRow = 2;
inline constexpr BYTE kTblRefColumn = 3;
inline constexpr BYTE kTblRefCell = 4;
inline constexpr BYTE kTblRefTable = 5;
inline constexpr BYTE kTblRefFloat = 6;
inline constexpr BYTE kTblRefCellDown = 7;
inline constexpr BYTE kTblRefCellRight = 8;

// The packet types of name packets.
inline constexpr BYTE kTblNamesFloat = 96;
inline constexpr BYTE kTblNamesTable = 97;

// The longest name, in characters.
inline constexpr UINT kTblNameMaxChars = 40;
// The notice of an invalid name, an empty cell text or a name that does not resolve.
inline constexpr WORD kTblNoticeBadName = 0x5070;
// Resource strings of the automatic names' base texts.
inline constexpr UINT kTblAutoNameTable = 3316;
inline constexpr UINT kTblAutoNameFloat = 3317;

// One entry of a name packet: the name (as its key: trimmed, upper case), the kind, and the
// reference words (block: first row, first column, last row, last column; row; column; cell:
// row, column; table or floating cell: the packet).
struct TBLNAMEENTRY {
    std::u16string name;
    BYTE bKind = 0;
    std::array<WORD, 4> ref{};
    bool operator==(const TBLNAMEENTRY&) const = default;
};
// A name packet: the name of the table or floating cell and the entries in name order.
struct TBLNAMEPACKET {
    std::u16string tableName;
    std::vector<TBLNAMEENTRY> entries;
};

// The reference bytes of a kind: 8 for a block, 4 for a cell, else 2.
[[nodiscard]] UINT TblNameRefBytes(BYTE bKind);
// Reads a name packet of the area: false when it is missing, of another type or damaged.
bool TblReadNamePacket(PFXAREA* pArea, DWORD dwId, TBLNAMEPACKET* pOut);
// Writes a new name packet of the type: its id, 0 when it cannot be made.
[[nodiscard]] DWORD TblWriteNamePacket(PFXAREA* pArea, BYTE bType, const TBLNAMEPACKET& packet);
// Replaces, inserts or removes one entry of the name packet of a table or floating cell (the
// type of the table packet chooses 97 or 96): the entry named pOld goes (when given), pNew comes
// in name order (replacing an entry of its name; kinds 5 and 6 set the packet's own name). A new
// packet is written; its id is the answer (0 when it cannot be made, the old packet unchanged).
[[nodiscard]] WORD EngReplaceNameEntry(WORD wTable, WORD wNamePacket, const std::u16string* pOld, const TBLNAMEENTRY* pNew);
// The name packet of the table at the insertion point (0 when none), and its replacement by a
// new packet: the definition code rewritten and the names registered again.
[[nodiscard]] WORD TblCurrentNamePacket();
void TblTakeNamePacket(WORD wNew);
// The name of the table (or floating cell) at the insertion point, from its name packet; empty
// outside or without one.
[[nodiscard]] std::u16string TblCurrentTableName();
// Query 0x4188: the name of the table or floating cell at the insertion point (one 'Q' cell);
// elsewhere the name of the engine's current packet (EngQueryPacketName).
TOKENPARAM* TblQueryTableName(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The name packet of the table or floating cell of packet wObject that the insertion point is in
// (a table's from its definition, a floating cell's from its begin code); 0 when the insertion
// point is in no object of that packet or the object has no name packet.
[[nodiscard]] WORD TblNameListPacket(WORD wObject);
// Registers the names of a table's or floating cell's name packet with the key index again.
void EngRegisterTableNames(WORD wDocument, WORD wTable, WORD wNamePacket);

// ---- Keys and validation ----

// Builds the name key of an 'N' (bytes) or 'Q' (16-bit) string: leading and trailing spaces
// removed, upper case, a 0 behind. Answers its length in bytes (0 for an empty or blank name).
UINT TblNameKey(char chKind, const void* pString, std::u16string* pKey);
// 1 when the key is a valid name, else 0.
[[nodiscard]] int TblIsValidName(const std::u16string& key);
[[nodiscard]] int TblIsNameLetter(WCHAR16 ch);
[[nodiscard]] int TblIsNameLetterOrDigit(WCHAR16 ch);
// A range table entry: character set, first and last low byte; the table ends with set 0xFFFF.
struct TBLCHARRANGE {
    WORD wSet;
    BYTE bFirst;
    BYTE bLast;
};
[[nodiscard]] int TblInCharRanges(WCHAR16 ch, const TBLCHARRANGE* pRanges);
[[nodiscard]] BYTE TblNameKind(BYTE b);

// ---- The name request ----

// Request modes: 2 one name (from the name given), 1 a series of names from cell texts.
inline constexpr int kTblNameOne = 2;
inline constexpr int kTblNameSeries = 1;
// The cells of a name request as the table engine sees them: the selected range, the current
// cell and its spans, and the texts of cells (mode 1).
struct TBLNAMECELLS {
    WORD wFirstRow, wFirstColumn, wLastRow, wLastColumn;
    WORD wRow, wColumn;
    BYTE bRowSpan, bColumnSpan;
};
// The reference of a name of kind 1 to 4, 7 or 8 for the cells, in the series at (row, column):
// the kind stored (7 and 8 become cells) and its words.
[[nodiscard]] TBLNAMEENTRY TblNameReference(BYTE bKind, const TBLNAMECELLS& cells, WORD wRow, WORD wColumn);
// Defines names: bKindParam's low byte is the kind; pwzName the name (null or empty for an
// automatic table or floating-cell name). wPacket is the table or floating cell, *pwNamePacket
// its name packet, which receives the new packet. Answers the last status (0 when nothing was
// done, 1 when a name was defined). Invalid names and empty cell texts queue 0x5070.
WORD TblNameRequest(WORD wKindParam, LPCWSTR16 pwzName, int nMode, WORD wPacket, WORD* pwNamePacket);
// Defines the name of a table or floating cell itself (kind 5 or 6): the name given, or an
// automatic one when it is null or blank. 1 when defined (*pwNamePacket the new packet), 0 when
// the name is invalid (notice 0x5070) or the packet cannot be written.
WORD TblDefineOwnName(BYTE bKind, LPCWSTR16 pwzName, WORD wPacket, WORD* pwNamePacket);
// A name packet (type 97 or 96) that a clip just brought into the document's area as wId: when
// its own name is that of a table or floating cell whose code stands in the text (a whole table
// pasted beside itself), it is written anew under the next automatic name and wId released.
// Answers the packet the pasted code is to name.
[[nodiscard]] WORD TblAdoptNamePacket(PFXAREA* pDoc, WORD wId);
// The automatic name for a new table (or floating cell): the base text and the first counter in
// column letters whose name the document's tables and floating cells do not use.
[[nodiscard]] std::u16string TblAutomaticName(BOOL fFloating);

// ---- Name lists ----

// A name list record: the name (up to 40 characters) with its terminator, the kind and the
// reference words. Read by the name queries, GetData and the table dialogs.
struct TBLNAMEREC {
    WCHAR16 wzName[kTblNameMaxChars + 1];
    BYTE bKind;
    WORD awRef[4];
};
// With a name packet: its entries; with 0: one record for each name packet of the document's
// tables and floating cells (kind 5 or 6, the reference its packet id), sorted by name, a name
// twice only once; names of tables whose only code is hidden are left out.
[[nodiscard]] std::vector<TBLNAMEREC> TblListNames(WORD wNamePacket);

// ---- Commands and queries ----

int TableNameAdd(CQMToken* pToken);
int TableNameDelete(CQMToken* pToken);
int TableNameChange(CQMToken* pToken);

// Looks a name up among the entries of the current table's name packet (case ignored): 1 with
// the entry and its first cell (a block its first cell, a row (row, 0), a column (0, column), a
// cell its cell, other kinds (0, 0)); 0 when not found.
int TblLookupCellName(const std::u16string& name, WORD* pwRow, WORD* pwColumn, TBLNAMEENTRY* pEntry);
// Parses a reference text: a cell ("B3": kind 4), a range ("A1:C4": kind 1), a whole row ("5":
// kind 2) or a whole column ("C": kind 3); false when it is none of them.
bool TblParseNameReference(const std::u16string& text, TBLNAMEENTRY* pEntry);

// The queries' value functions: 0x4186 the document's table and floating-cell names, 0x4187 the
// names of a table (argument: its name). Each answers two cells: the record count and the
// records (TBLNAMEREC, owned by the cell).
TOKENPARAM* TblListNamesQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* TblListEntriesQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// ---- Names when tables are split and joined, and after a recalculation ----

// The division of a table's names at split row wSplitRow (packet transforms, nothing written): a
// row or cell before the split stays in *pFirst; one at or after it goes to *pSecond with its row
// less wSplitRow; a block across the split is cut in two (its rows before the split stay, the
// rest, counted from 0, go); a column name goes to both. The second's entries come in name order
// among those it has (an entry of a name it holds already is not added).
void TblSplitNamePacket(const TBLNAMEPACKET& source, WORD wSplitRow, TBLNAMEPACKET* pFirst, TBLNAMEPACKET* pSecond);
// The merge of a second table's names into the first's when the second is joined below it with
// its rows moved by wRowOffset (the first's row count), in name order. Of two entries of one name
// the first table's is kept, except that two blocks over the same columns of which the second's
// first row directly follows the first's last row become one block.
[[nodiscard]] TBLNAMEPACKET TblJoinNamePackets(const TBLNAMEPACKET& first, const TBLNAMEPACKET& second, WORD wRowOffset);
// A table (packet wFirstTable, names wFirstNames) is split at row wSplitRow, the rows from it on
// forming table wSecondTable (names wSecondNames, 0 for none): both get new name packets, written
// and registered in the key index. Answers the first table's new name packet and puts the
// second's into *pwSecondNames; 0 (nothing changed) when the first's packet cannot be read or a
// packet cannot be written. The caller puts the packets into the tables' definition codes.
[[nodiscard]] WORD TblSplitNames(WORD wFirstTable, WORD wFirstNames, WORD wSecondTable, WORD wSecondNames,
                                 WORD wSplitRow, WORD* pwSecondNames);
// Table wSecondTable (names wSecondNames) is joined below table wFirstTable (names wFirstNames),
// its rows moved by wRowOffset: the second's entries leave the key index and the merged packet is
// written and registered for the first. Answers the first table's new name packet (0 when it
// cannot be written: the key index keeps the second's entries then).
[[nodiscard]] WORD TblJoinNames(WORD wFirstTable, WORD wFirstNames, WORD wSecondTable, WORD wSecondNames,
                                WORD wRowOffset);
// After a recalculation that moved names: when wTable is the table at the insertion point, its
// name packet is rewritten from the key index's entries of the table (its own name kept) and its
// definition code takes the new packet. Answers the new packet, 0 when none was written (another
// table, no entries and no name, or the write failed). wFlags is the recalculation's mode.
WORD TblRefreshNamesFromIndex(WORD wTable, WORD wFlags);

// ---- What the key index's named entries ask of the tables ----

// A second entry of one name among the document's table names: queued as an engine notice.
void TblReportDuplicateName(int nCode);
// The code of the last such report (0 when none); a lookup clears it first to learn whether its
// name was found twice.
extern int g_nTblDuplicateName;
// A serial not yet used by a named entry under {kind | 0x100, owner, hash}: the lowest free
// one; -1 when all 65,536 are taken.
[[nodiscard]] int TblNewSerial(WORD wKind, WORD wOwner, WORD wHash);
// Resolves name lists against the codes of the document's texts (the main text and every text
// packet); answers the number of lists whose table's names are registered.
[[nodiscard]] int TblResolveNameLists(TBLNAMELIST* pLists, int cLists);
// Drops the named entries of a table packet (a list whose types do not pair with it).
void TblDropNames(WORD wTableId);
// The table packet of the table at the cursor, 0 outside a table.
[[nodiscard]] WORD TblCursorTablePacket();
// The names of the table at the cursor changed: its name packet's names are registered again.
void TblRefreshNameAtCursor(WORD wTableId);
