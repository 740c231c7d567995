// calcrec.h: the calculation record of a table cell or floating cell in the key index (a
// 12-byte head and typed sub-entries kept sorted by type), the long-text store for cell texts
// too long to keep in the record, and the dropping of a cell's record.
#pragma once

#include "core/keyblock.h"
#include "engine/keyindex.h"
#include "platform/win/wintypes.h"
#include "tables/calc/cellstream.h"

#include <array>
#include <memory>
#include <vector>

// The record is a key-index entry: key (document word, table, row, column), length, flags, then
// the sub-entries, each a type byte, a 16-bit length L and L bytes.
inline constexpr UINT kCalcRecHead = kKeyEntryMin;
inline constexpr UINT kCalcSubHead = 3;
// Records are changed in a work copy of this size; stored, they must fit one index block.
inline constexpr UINT kCalcWorkSize = 2048;
inline constexpr UINT kCalcRecMax = kKeyBlockRoom;
// The longest text kept inline, in bytes.
inline constexpr UINT kCalcInlineTextMax = 127;

// Sub-entry types.
inline constexpr BYTE kCalcSubText = 1;
inline constexpr BYTE kCalcSubError = 2;
inline constexpr BYTE kCalcSubValue = 3;
inline constexpr BYTE kCalcSubFormula = 4;
inline constexpr BYTE kCalcSubFormat = 5;

// Record flags.
inline constexpr WORD kCalcHasText = 0x0001;
inline constexpr WORD kCalcHasError = 0x0002;
inline constexpr WORD kCalcHasValue = 0x0004;
inline constexpr WORD kCalcHasFormula = 0x0008;
inline constexpr WORD kCalcHasFormat = 0x0010;
inline constexpr WORD kCalcLongText = 0x0080;
inline constexpr WORD kCalcTextChanged = 0x0100;
inline constexpr WORD kCalcResultChanged = 0x0200;
inline constexpr WORD kCalcFormulaChanged = 0x0400;
inline constexpr WORD kCalcValueFromText = 0x0800;
inline constexpr WORD kCalcWaiting = 0x1000;
inline constexpr WORD kCalcUnderWay = 0x2000;
inline constexpr WORD kCalcEmptyResult = 0x4000;

// The class bits of the document word: the table engine's entries (class 0x02).
inline constexpr WORD kCalcClassTables = 0x0200;
// Rows of class-0x02 keys (document word + 0x200, 0, row, packet).
inline constexpr WORD kCalcTableRow = 1;
inline constexpr WORD kCalcFloatRow = 2;
inline constexpr WORD kCalcTableExtraRow = 3;
inline constexpr WORD kCalcFunctionNamesRow = 5;
// The changed flag of a table's or floating cell's class-0x02 entry.
inline constexpr WORD kCalcTableChanged = 0x0001;
// The last row or column of a table's box of records.
inline constexpr WORD kCalcLast = 0xFFF0;

// Engine notice of a record that would not fit, or a store that cannot be had.
inline constexpr WORD kCalcNoticeNoRoom = 2;

[[nodiscard]] inline WORD CalcRecLength(const BYTE* pRec) { return KeyGetWord(pRec + kKeyEntryLengthAt); }
[[nodiscard]] inline WORD CalcRecFlags(const BYTE* pRec) { return KeyGetWord(pRec + kKeyEntryFlagsAt); }
inline void CalcRecSetFlags(BYTE* pRec, WORD w) { KeyPutWord(pRec + kKeyEntryFlagsAt, w); }

// An empty record of the key (or of no key, all 0) in the work copy: size 12, flags 0.
void CalcInitRecord(BYTE* pRec, const WORD* pawKey);
// Reads the record of the key into the work copy (kCalcWorkSize bytes): 1 when found; else the
// copy holds an empty record of the key and the answer is 0.
int CalcReadRecord(const WORD* pawKey, BYTE* pRec);
// Stores the record in the key index (replacing the one of its key): 0, or 1 when it does not
// fit or no index block can be had (notice 2; the stored record unchanged).
int CalcWriteRecord(const BYTE* pRec);

// The sub-entry of the type, or null; the walk stops at the first greater type.
[[nodiscard]] BYTE* CalcFindSubEntry(BYTE* pRec, BYTE bType);
// Inserts or replaces the sub-entry of the type with cUnits units copied from the stream (16-bit
// characters for a text, bytes otherwise), keeping the types in ascending order, and sets the
// type's flags. A text over 127 bytes goes to the long-text store (flags 0x81); a short text
// that replaces a long one deletes it. 0, or 1 when the record would pass kCalcRecMax (notice
// 2, the record unchanged) or the long text cannot be stored.
int CalcPutSubEntry(BYTE* pRec, BYTE bType, DWORD cUnits, CELLSTREAM* pSource);
// Removes the sub-entry of the type (when present) and updates the flags.
void CalcDeleteSubEntry(BYTE* pRec, BYTE bType);
// Deletes by a mask of the flags 0x1 text (with its long text), 0x2 error, 0x4 value, 0x8
// formula, 0x10 number format, in the order formula, value, error, number format, text.
void CalcDeleteSubEntries(BYTE* pRec, WORD wMask);
// Opens a stream over a sub-entry's data (16-bit for a text): 1. A text without an inline
// sub-entry is read from the long-text store (1) or, when the text is the document's, through
// the cell callback (3). 0 with a stream of kind 3 when there is nothing to read.
int CalcOpenSubEntry(BYTE* pRec, BYTE bType, CELLSTREAM* pOut);
// Reads the key's record (or starts an empty one), puts the sub-entry and writes it back: 0, or 1
// when refused.
int CalcWriteSubEntryAt(const WORD* pawKey, BYTE bType, DWORD cUnits, CELLSTREAM* pSource);

// The formula engine's cell callback: (cell key, unused, request bits, out). Request 0x01 fills
// 4 bytes of number-format data, 0x02 opens a text stream over the cell's text (out is a
// CELLSTREAM), 0x04 builds or refreshes the cell's record. Registered by the table engine.
using CALCCELLCALLBACK = int (*)(const WORD* pawKey, DWORD dwUnused, UINT uRequest, void* pOut);
inline constexpr UINT kCalcAskFormat = 0x01;
inline constexpr UINT kCalcAskText = 0x02;
inline constexpr UINT kCalcAskRecord = 0x04;
void CalcRegisterCellCallback(CALCCELLCALLBACK pfn);
[[nodiscard]] CALCCELLCALLBACK CalcCellCallback();

// ---- The long-text store ----

// One per document: entries in ascending key order, each 61, 1, T (16 bits), 0, the key, the
// type 1, the text length L (16 bits), the text, T again and 61, where T = L + 19. The cursor
// stands at an entry's first byte or at the end.
struct LONGTEXTSTORE {
    std::vector<BYTE> bytes;
    DWORD dwCursor;
    BYTE cLocks;
};
inline constexpr BYTE kLtMark = 61;
inline constexpr UINT kLtFixed = 19;
inline constexpr UINT kLtKeyAt = 5;
inline constexpr UINT kLtTextLenAt = 14;
inline constexpr UINT kLtTextAt = 16;

// The store of a document number; created when fCreate (null otherwise when it has none).
[[nodiscard]] LONGTEXTSTORE* CalcLongTextStore(BYTE bDoc, BOOL fCreate);
// Releases a document's store (CalcFreeTextList of its lock handle): its texts go.
void CalcFreeTextList(BYTE bDoc);
// Releases the store of every document number (CalcFreeTextList of each).
void CalcFreeAllTextLists();
void CalcLongTextLock(LONGTEXTSTORE* pStore);
void CalcLongTextUnlock(LONGTEXTSTORE* pStore);
// Moves the cursor backward or forward over whole entries to the entry of the key (1) or to the
// place where such an entry belongs (0).
int CalcLongTextSeek(LONGTEXTSTORE* pStore, const WORD* pawKey);
// Writes the text of a key (replacing one of the same key): 0, or 1 when the store cannot be had.
int CalcLongTextWrite(const WORD* pawKey, const BYTE* pText, WORD cbText);
// Deletes the text of a key; nothing when there is none.
void CalcLongTextDelete(const WORD* pawKey);
// The text of a key: its offset in the store and its length; 0 when none.
int CalcLongTextFind(const WORD* pawKey, DWORD* pdwText, WORD* pcbText);
// Gives the text of one key to another key (replacing the other's); 1 when there was one.
int CalcLongTextMove(const WORD* pawFrom, const WORD* pawTo);
// Copies the text of one key to another key; 1 when there was one.
int CalcLongTextCopy(const WORD* pawFrom, const WORD* pawTo);
// The keys of the texts inside a key box, in key order.
[[nodiscard]] std::vector<std::array<WORD, kKeyWords>> CalcLongTextKeys(const KEYRANGE& range);
// Deletes every long text of the box; nothing when the document has no store.
void CalcDeleteLongTexts(const KEYRANGE& range);

// Deletes the key's long text, then the key's record from the key index.
void TblDropCellReference(WORD w0, WORD w1, WORD w2, WORD w3);

// ---- Cell records as the editing layer's cell-range copy and fill move them ----

// A cell address: the four words of the record's key (document word, table, row, column; a
// floating cell: document word, 0, 0, its packet). A word 0xFFFF stands for "all" (the range
// copy keeps it as it is); an address whose four words are all 0xFFFF is the empty address.
struct CELLADDR {
    WORD awPart[4];
    auto operator<=>(const CELLADDR&) const = default;
};
inline constexpr WORD kCellAddrAll = 0xFFFF;
[[nodiscard]] inline bool CellAddrIsEmpty(const CELLADDR& a)
{
    return a.awPart[0] == kCellAddrAll && a.awPart[1] == kCellAddrAll && a.awPart[2] == kCellAddrAll &&
           a.awPart[3] == kCellAddrAll;
}

// A cell's record as the copy carries it: the flag word (kCalcCellHasText: its text is in the
// long-text store) and the sub-entries after the record's head.
inline constexpr size_t kCalcCellRecordMax = kCalcRecMax - kCalcRecHead;
inline constexpr WORD kCalcCellHasText = kCalcLongText;
struct CALCCELL {
    WORD wFlags;
    std::vector<BYTE> data;
    bool operator==(const CALCCELL&) const = default;
};

// The record at the address: false when there is none.
bool CalcReadCell(const CELLADDR& addr, CALCCELL* pCell);
// Stores the record under the address (a record past kCalcCellRecordMax is refused, notice 2).
void CalcWriteCell(const CELLADDR& addr, const CALCCELL& cell);
// Drops the record and its long text (TblDropCellReference).
void CalcDropCell(const CELLADDR& addr);
// The long text of a cell (false when it has none), and a long text written for a cell, so that
// a move whose destination overlaps its source can take the texts up before anything goes.
bool CalcReadCellText(const CELLADDR& addr, std::vector<BYTE>* pText);
void CalcWriteCellText(const CELLADDR& addr, const std::vector<BYTE>& text);
// Marks changed the table of a document word and table (the class-0x02 entry (document + 0x200,
// 0, 1, table), made when missing); a floating cell's table word 0 marks nothing.
void CalcMarkColumnKey(WORD wDocWord, WORD wTable);

// A key of the table engine's class-0x02 entries {document word + 0x200, 0, row, packet} and the
// flag bit that asks for the entry's recalculation.
using CALCKEY = std::array<WORD, 4>;
inline constexpr WORD kCalcKeyWriteMode = 256;
inline constexpr DWORD kCalcKeyRecalc = 0x100;
// The key's flag word: false when the key is missing.
bool CalcSeekKey(const CALCKEY& key, DWORD* pdwFlags);
// Sets the key's flag word, making a 12-byte entry when it is missing (wMode is not consulted:
// every write replaces the flag word).
void CalcWriteKey(const CALCKEY& key, DWORD dwFlags, WORD wMode);

// The cell index passes' record building: an empty entry of the key (TblInitKeyEntry), and a
// sub-entry put from memory (TblPutEntryRecord) into an entry with cbRoom bytes of room: 0 when
// added, 1 when it would not fit (nothing changes). wMode is not consulted.
void TblInitKeyEntry(BYTE* pEntry, const WORD* pawKey);
[[nodiscard]] int TblPutEntryRecord(BYTE* pEntry, UINT cbRoom, BYTE bKind, const BYTE* pData, WORD cbData, WORD wMode);
