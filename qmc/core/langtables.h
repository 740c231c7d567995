// langtables.h: resource data handed out or copied, and the language tables that start-up loads
// once from the language resource library (the number types, the currencies, the date formats).
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kAppNumTypesResource = 8;
inline constexpr UINT kIdsFirstCurrency = 6792;
inline constexpr UINT kIdsDefaultDateFormat = 6842;

// Resource uId of type pszType. Without fCopy, *ppData and *pcb take its address and size.
// With fCopy, it is copied into *ppData, a block of *pcb bytes (never more is written), or, when
// *ppData is null, into a new private-heap block of *pcb bytes (the resource's size when *pcb is
// 0) that *ppData takes (fatal 5 and 0 when it cannot be had); *pcb then holds the bytes copied.
// A missing resource records fatal 0 and answers 0; else 1.
int AppLoadResourceData(HMODULE hModule, UINT uId, LPCSTR pszType, void** ppData, DWORD* pcb, BOOL fCopy);

// Loads the number-type, currency and date-format tables once per run; FALSE when the date rows
// cannot be had (fatal 3). The number-type resource comes from a language pack, so its records
// are read only as far as its size: one that runs past it ends the table, and the types it did not
// fill keep zero defaults.
BOOL AppLoadLanguageTables();
// Forgets the tables, so that the next call loads them again (tests).
void AppFreeLanguageTables();
