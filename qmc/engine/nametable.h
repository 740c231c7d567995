// nametable.h: the engine's name table: a short and a long name for each system number
// (styles the program defines), read from the language resource library.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr UINT kEngNameSlots = 238;
inline constexpr UINT kEngShortNameBytes = 20;   // a short name is cut to this many bytes
inline constexpr UINT kEngLongNameBytes = 55;    // a long name is cut to this many bytes
// The answer of EngFindNamedEntry for a name the table does not hold.
inline constexpr BYTE kEngNoNamedEntry = 0xFF;

// Resource texts of the names: slots 16 to 126 take the pairs (short, long) from 2059 on, slots
// 236 and 237 the pairs from 2281 on.
inline constexpr UINT kEngNamesFirstText = 2059;
inline constexpr UINT kEngNamesLateText = 2281;

// Builds the table once, on first use; non-zero when it exists. When its block cannot be
// allocated the table stays absent and every lookup answers null.
BOOL EngLoadNameTable();
// The short name (8-bit text) of a slot: index 0 the table's default (empty) name; 16 to 237 the
// slot's name, or null when it is empty; null for any other index and when the table is absent.
LPCSTR EngGetCachedString(UINT uIndex);
// The long name of a slot, with the same answers.
LPCSTR EngGetCachedLongString(UINT uIndex);
// uValue when it is a named system number (16 to 126 or 236 to 237), else 0.
UINT EngCharIndexIfNamed(UINT uValue);
// The slot (16 to 237) whose short name is pwzName, whatever the case of its letters, or
// kEngNoNamedEntry for an unknown name and when the table cannot be loaded.
BYTE EngFindNamedEntry(LPCWSTR16 pwzName);

// Drops the table, so the next use reads the resource library again.
void EngNameTableReset();
