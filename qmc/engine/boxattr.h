// boxattr.h: the packed attribute records of boxes, as box packets keep them.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// A packed attribute record: {u16 size of the whole record, u8 flags, with flag 0x01 a list
// (u8 count, count u16 ids), then the attribute data up to the record's size}.
inline constexpr BYTE kBoxAttrHasIds = 0x01;
inline constexpr UINT kBoxAttrHeader = 3;

// A record read in place: pointers into the caller's bytes.
struct BOXATTRREC {
    UINT cbRecord;          // the record's size
    BYTE bFlags;
    UINT nIds;              // 0 without a list
    const BYTE* pIds;       // nIds little-endian u16 ids; null without a list
    const BYTE* pData;      // the attribute data
    UINT cbData;
};

// Reads the record at p, of which cbAvail bytes are present. 0 with *pRec filled; 1, *pRec
// untouched, for a damaged record whose sizes do not add up (a size below the header, past
// cbAvail, or a list that does not fit inside it), so that the box keeps its default
// attributes. Reads nothing outside [p, p + cbAvail).
[[nodiscard]] int BoxReadAttrRecord(const BYTE* p, size_t cbAvail, BOXATTRREC* pRec);
