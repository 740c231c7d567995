// nameseams.h: what the key index's named entries ask of the table engine, until the table
// names are built: duplicate names, the serial of a new entry, resolving name lists against the
// document's tables, and dropping or refreshing a table's names.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// One name-list packet (type 96 or 97) handed to TblResolveNameLists: the engine fills the
// list's id and type; resolution names the table or formula packet it belongs to and whether
// that table was found among the document's tables (its names are then in place).
struct TBLNAMELIST {
    WORD wListId;              // the name-list packet
    BYTE bListType;            // 96 a floating cell's names, 97 a table's
    WORD wTableId;             // the table (102) or formula (103) packet; 0 when unknown
    BYTE fFound;               // 1 when the table was found in the document
};

// What the stand-ins answer from; tests set it.
struct TBLNAMESEAMS {
    std::vector<TBLNAMELIST> resolution;   // the answers of TblResolveNameLists, by list id
    WORD wCursorTable;                     // the table packet at the cursor; 0 outside a table
};
extern TBLNAMESEAMS g_tblNameSeams;

// Told of a second entry of one name among the document's table names (code 42).
void TblReportDuplicateName(int nCode);

// A serial not yet used by a named entry under {kind | 0x100, owner, hash}: the lowest free
// one. -1 when all 65,536 are taken.
[[nodiscard]] int TblNewSerial(WORD wKind, WORD wOwner, WORD wHash);

// Resolves name lists against the document's tables: fills each record's table packet and
// found flag; answers the number of lists whose table was found.
[[nodiscard]] int TblResolveNameLists(TBLNAMELIST* pLists, int cLists);

// Drops the names of a table packet from the tables' own records.
void TblDropNames(WORD wTableId);
// The table packet of the table at the cursor, 0 outside a table.
[[nodiscard]] WORD TblCursorTablePacket();
// Refreshes the name shown for the table at the cursor.
void TblRefreshNameAtCursor(WORD wTableId);
