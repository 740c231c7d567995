// cellindexseams.h: what the table cell index passes ask of the table engine and the formula
// store until they land: moving to the next table or floating cell, the table
// engine's current cell values and flagging key index entries.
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

// What the stand-ins answer from and record; tests set and read it.
struct TBLCELLINDEXSEAMS {
    std::vector<TBLTEXTOBJECT> objects;        // the current text's objects, in text order
    std::map<WORD, WORD> nameLists;            // table or floating cell -> its name-list packet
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

// SEAM: whether the cursor stands on an object of kind bKind (kEngTableIn or
// kEngTableFloatingCell); the stand-in sets the table byte and current number for it. The full
// table engine reads its table state at the cursor.
[[nodiscard]] BOOL TblObjectAtCursor(BYTE bKind);
// SEAM: moves forward to the next object of kind bKind after the cursor, going round to the top
// of the text when none follows; 1 when found (cursor at its start, table byte and current number
// set), 0 when the text has none (nothing moves).
[[nodiscard]] int TblFindNextObject(BYTE bKind);
// SEAM: the name-list packet of a table or floating cell (0 none); from
// g_tblCellIndexSeams.nameLists. The full engine reads it from the object's packet.
[[nodiscard]] WORD TblNameListPacket(WORD wObject);

// SEAM: decodes a table packet's bytes into the 61-byte decoded form. The stand-in copies the
// first bytes (at most 61) and zero-fills the rest.
void TblDecodePacketBuffer(const BYTE* pPacket, DWORD cbPacket, BYTE* pDecoded);
