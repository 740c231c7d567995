// cellindexseams.h: what the table cell index passes ask of the table engine and the formula
// store until they land: moving to a table or to the next table or floating cell, the hidden
// tables of a document, the table engine's current cell values, building and flagging key index
// entries, and the formula store's copy of a key range.
#pragma once

#include "engine/keyindex.h"
#include "platform/win/wintypes.h"

#include <map>
#include <set>
#include <vector>

// A table or floating cell of the current text as the stand-ins find it.
struct TBLTEXTOBJECT {
    DWORD dwOffset;            // text offset of the object's start
    BYTE bKind;                // kEngTableIn (a table) or kEngTableFloatingCell
    WORD wNumber;              // its packet id (type 102 or 103)
};

// One record of the list the document re-key pass hands to TblMarkHiddenTables (11 bytes in the
// table engine's own form, fields here in that order).
struct TBLOBJREC {
    WORD wId;                  // the packet id (type 102 or 103)
    WORD wTextPacket;          // the packet whose text holds the object's code, 0 for the main text
    WORD wFirstNamed;          // the first packet id that code names
    DWORD dwOffset;            // the code's text offset
    BYTE fHidden;              // its code lies only in text the document does not show
};

// What the stand-ins answer from and record; tests set and read it.
struct TBLCELLINDEXSEAMS {
    std::vector<TBLTEXTOBJECT> objects;        // the current text's objects, in text order
    std::set<WORD> hidden;                     // packets TblMarkHiddenTables reports hidden
    std::map<WORD, WORD> nameLists;            // table or floating cell -> its name-list packet
    std::vector<std::vector<WORD>> calcDrops;  // CalcDropKeyRange: low key then high key
    std::vector<WORD> cellKeysUpdated;         // TblUpdateCellKey: the floating cells' numbers
};
extern TBLCELLINDEXSEAMS g_tblCellIndexSeams;

// SEAM: the table engine's current cell values (its number format: attribute word and byte, and
// the cell flags byte), which the cell pass uses as its working values. The table engine will
// keep them with its cell state.
struct TBLCELLVALUES {
    WORD wAttr;
    BYTE bAttr;
    BYTE bFlags;
};
extern TBLCELLVALUES g_tblCellValues;

// SEAM: moves the cursor to table wTable. The full routine finds the table's code through its
// packet and positions the engine's table state there. The stand-in moves the cursor to the
// listed table of that number and sets the document's table byte (kEngTableIn) and the current
// table number; when none is listed the table byte loses kEngTableIn and the cursor stays.
void TblGotoTable(WORD wTable);
// SEAM: the text offset a table is read from after TblGotoTable (in the full engine, the second
// word of the record its position list stands on); the stand-in answers the cursor's offset.
[[nodiscard]] DWORD TblTableTextOffset();
// SEAM: whether the cursor stands on an object of kind bKind (kEngTableIn or
// kEngTableFloatingCell); the stand-in sets the table byte and current number for it. The full
// table engine reads its table state at the cursor.
[[nodiscard]] BOOL TblObjectAtCursor(BYTE bKind);
// SEAM: moves forward to the next object of kind bKind after the cursor, going round to the top
// of the text when none follows; 1 when found (cursor at its start, table byte and current number
// set), 0 when the text has none (nothing moves).
[[nodiscard]] int TblFindNextObject(BYTE bKind);
// SEAM: fills the list's text fields for the codes the table engine finds and sets fHidden for
// the packets whose codes lie only in text the document does not show. The stand-in sets
// fHidden from g_tblCellIndexSeams.hidden and the offsets from the listed objects.
void TblMarkHiddenTables(TBLOBJREC* pList, UINT cRecords);
// SEAM: the name-list packet of a table or floating cell (0 none); from
// g_tblCellIndexSeams.nameLists. The full engine reads it from the object's packet.
[[nodiscard]] WORD TblNameListPacket(WORD wObject);

// SEAM: sets up an empty key index entry at pEntry for the key: length 12, flags 0.
void TblInitKeyEntry(BYTE* pEntry, const WORD* pawKey);
// SEAM: adds a tagged record (kind byte, 16-bit data length, data) to the entry at pEntry in
// ascending kind order and sets the entry's flag bits for the kind: 3 sets 0x0204 and clears
// 0x4000, 4 sets 0x0408, 5 sets 0x0010. wMode is the formula store's copy mode (0x220 formula
// data, 0x20 values). 0 when added; 1 when the entry would pass cbRoom bytes (nothing changes).
// The full routine copies through the box engine's copy-source record.
[[nodiscard]] int TblPutEntryRecord(BYTE* pEntry, UINT cbRoom, BYTE bKind, const BYTE* pData, WORD cbData, WORD wMode);
// SEAM: refreshes a floating cell's own cell entry {document, 0, 0, number}; records the number.
void TblUpdateCellKey(const WORD* pawKey);
// SEAM: decodes a table packet's bytes into the 61-byte decoded form. The stand-in copies the
// first bytes (at most 61) and zero-fills the rest.
void TblDecodePacketBuffer(const BYTE* pPacket, DWORD cbPacket, BYTE* pDecoded);
// SEAM: deletes the key range [pawLow, pawHigh] from the formula engine's open calculation store
// (nothing when none is open); records both keys.
void CalcDropKeyRange(const WORD* pawLow, const WORD* pawHigh);
