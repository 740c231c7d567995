// indexedit.h: keeping the key index in step with the document after an edit: the named
// entries of a table's name list registered again, and the upkeep that runs after an edit.
#pragma once

#include "platform/maker/wds/wds.h"
#include "platform/win/wintypes.h"

// Prefix packet types that the upkeep reads.
inline constexpr BYTE kEngPfxFloatNames = 96;   // '`': the names of a floating cell
inline constexpr BYTE kEngPfxTableNames = 97;   // 'a': the names of a table
inline constexpr BYTE kEngPfxTable = 102;       // 'f': a table
inline constexpr BYTE kEngPfxFormula = 103;     // 'g': a floating cell's formula
inline constexpr BYTE kEngPfxCellRefs = 104;    // 'h': rebuilt by the formatter after each edit

// The kind byte of the named entry of a table's own name (the 2 bytes after it: the packet).
inline constexpr BYTE kEngNameRefTable = 5;
inline constexpr BYTE kEngNameRefFloat = 6;

// Index entries that belong to type-104 packets: key {512 + document number, 0, 3, k3}.
inline constexpr WORD kEngCellRefKind = 0x200;
inline constexpr WORD kEngCellRefK2 = 3;
inline constexpr WORD kEngCellRefK3Last = 0xFFF0;
inline constexpr WORD kEngCellRefRebuild = 0x0100;   // an entry whose references must be made again

// A name list's layout (little-endian): the data's total size (16 bits), the number of further
// names (16 bits), the table's own name (16-bit characters with a 0), then each further name:
// its entry's size (16 bits, itself included), the name with its 0, a kind byte and 8, 4 or 2
// reference bytes by kind (as the named entries hold them).
inline constexpr UINT kEngNameListHeader = 4;
// The longest name taken from a list, in characters (the longest valid table name); a longer
// one is cut there.
inline constexpr UINT kEngNameListNameMax = 40;

// Results of EngRebuildTableNameEntries.
inline constexpr int kEngNamesRebuilt = 0;
inline constexpr int kEngNamesDamaged = 1;   // the list is damaged or an entry could not be added;
                                             // the names before it are registered

// Registers again the names of name-list packet wList for table packet wTable under a kind
// (the document's number). First deletes the kind's entries that stand for wTable or that it
// owns (EngKeyIndexDeleteEntries). When the types pair (102 with 97, 103 with 96) the list's own
// name goes in under owner 0 with kind byte 5 (table) or 6 (floating cell) and wTable, and each
// further name under owner wTable with its kind byte and reference. Otherwise the tables drop
// wTable's names (TblDropNames) and, when wTable is the table at the cursor, refresh the name
// shown for it. The list is read within its packet's size and its own total, and the read
// stops at a name without its 0 or an entry that runs past the data (kEngNamesDamaged). Table
// packet 0 (a list whose table is unknown) changes nothing. The packets are those of the area
// bound in the current prefix context (PfxBoundArea).
[[nodiscard]] int EngRebuildTableNameEntries(WORD wKind, WORD wTable, WORD wList);

// The upkeep after an edit, for the current document (its number in the engine state) and the
// area bound in the current prefix context (PfxBoundArea; nothing is done without one): every type-104 packet is deleted (its flags cleared first when its first data
// word is its own id), and its index entries with it (the box {512 + number, 0, 3, 0} to
// {512 + number, 0, 3, 0xFFF0}); then the name lists (types 96 and 97) are resolved by the
// tables (TblResolveNameLists), and each list whose table was not found is registered again
// (EngRebuildTableNameEntries with the table packet the resolution named; a list it names no
// table packet for is left). Answers the number of lists registered again.
int EngIndexAfterEdit();
// Resets the current document's cell-reference entries: every type-104 packet of the area bound
// in the current prefix context is deleted (as EngIndexAfterEdit deletes them) and the entries
// of the box {512 + number, 0, 3, 0} to {.., 0xFFF0} lose flag kEngCellRefRebuild; the entries
// stay.
void EngResetKind3Entries();
