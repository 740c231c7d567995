// wiofind.h: what the file layer finds out about a file by its name without opening it.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// The attribute bits of a find: what is looked for, and what was found.
inline constexpr DWORD kWioFindReadOnly = 0x01;
inline constexpr DWORD kWioFindFolder = 0x10;
inline constexpr DWORD kWioFindArchive = 0x20;

// The find record, byte for byte as its readers take it: the file's time and date as 16-bit
// DOS-packed words at bytes 22 and 24, its size at 26 and its name at 30.
#pragma pack(push, 1)
struct WIOFINDDATA {
    BYTE abReserved[21];       // the search's own bytes (0: nothing stays open)
    BYTE bAttributes;          // kWioFindFolder for a folder, kWioFindReadOnly without write access
    WORD wTime;                // local time of the last change: hour << 11 | minute << 5 | seconds / 2
    WORD wDate;                // local date: (year - 1980) << 9 | month << 5 | day
    DWORD dwSize;              // bytes; 0xFFFFFFFF for a file of 4 GB and more
    char szName[MAX_PATH];     // the name without its folder, cut to fit
};
#pragma pack(pop)
static_assert(offsetof(WIOFINDDATA, wTime) == 22 && offsetof(WIOFINDDATA, wDate) == 24);
static_assert(offsetof(WIOFINDDATA, dwSize) == 26 && offsetof(WIOFINDDATA, szName) == 30);

// The modification time of the file pName names, into *pftModified. 0 when found; -1 (the
// time untouched) for a name without a path, a name too long for a path, or a missing file.
int WioFindFirst(const QMFNAME* pName, FILETIME* pftModified);
// The find record of the file pName names into *pFind. A folder is found only when
// dwAttributes holds kWioFindFolder; other bits ask for nothing more. The search holds nothing
// open afterwards. 0 when found; -1 (the record zeroed) otherwise, as above.
int WioFindFirst(const QMFNAME* pName, DWORD dwAttributes, WIOFINDDATA* pFind);

// Ends a search that WioFindFirst began, given the find record it filled (null allowed). The
// layer's searches hold nothing open between calls, so nothing is released; answers 0.
int WioFindClose(WIOFINDDATA* pFind);
