// catalogue.h: the automation names of commands, queries, settings variables and menus, looked
// up both ways. A name names the same number everywhere: in recorded macros, in the type
// library and in the program's own texts. Names are case-sensitive.
#pragma once

#include "platform/win/wintypes.h"

// One named number.
struct CATENTRY {
    WORD wNumber;
    BYTE bType;                 // its dispatch type
    const char* pszName;
};

// The lists of the catalogue, one per range of the command space.
enum CATLIST : int {
    kCatProduct,                // product commands 0x0000-0x047D
    kCatQuery,                  // system-variable queries 0x4000-0x4257
    kCatDialog,                 // extended table 0, dialog commands
    kCatTable1,
    kCatTable2,
    kCatOleVerb,                // 0x8240-0x8271
    kCatTable4,
    kCatRange,                  // 0x8333-0x8491, one handler for the range
    kCatTable9,
    kCatTable10,
    kCatTable11,
    kCatAppSetting,             // application settings variables 0xC000-0xC06C
    kCatMenu,                   // menu names 0xA601-0xA64B: never sent
    kCatListCount,
    kCatNone = -1,
};

// The named numbers in ascending order of number, made by the build from the command data.
extern const CATENTRY g_catEntries[];
extern const int g_cCatEntries;
// Indexes into g_catEntries in ascending byte order of name.
extern const WORD g_catByName[];

// The number of a name, exactly as written. FALSE when no command has that name (or the
// name is null); *pwNumber is then left alone.
[[nodiscard]] BOOL TokNameToNumber(LPCSTR pszName, WORD* pwNumber);
// The name of a number, or null when the number has none. A number of a table's range without
// a name still has its record and can be sent by number.
[[nodiscard]] LPCSTR TokNumberToName(WORD wNumber);
// The catalogue list that a number's range belongs to, or kCatNone.
[[nodiscard]] CATLIST TokCatalogueListOf(WORD wNumber);
// How many names a list holds.
[[nodiscard]] int TokCatalogueListCount(CATLIST list);
