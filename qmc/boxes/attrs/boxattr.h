// boxattr.h: the packed attribute records of boxes, as box packets keep them.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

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

// The fill and pattern data of an attribute record: a 16-bit flag word, then 4 bytes of fill
// and, when the flag word is negative, 4 bytes of pattern.
inline constexpr UINT kBoxFillBytes = 4;
inline constexpr UINT kBoxFillPatternBytes = 8;
// Copies the fill (and with a negative flag word the pattern: 8 bytes in all) of the record's
// data into the box record with the flag word; a pattern the record does not carry is cleared.
// 0, or 1 with the box unchanged when the data is shorter than its flag word says.
[[nodiscard]] int BoxCopyAttrData(BOXRECORD* pBox, const BOXATTRREC& rec);

// The engine exceptions of a refused box command.
inline constexpr int kBoxErrPacketBusy = 20525;   // 0x502D: the box's packet is being worked on
inline constexpr int kBoxErrLocked = 20526;       // the box cannot be changed
// The same numbers where the box edit cycle and the box style routines raise them, and the
// other refusals of those routines.
inline constexpr int kBoxErrNoBox = 20523;            // no box to work on
inline constexpr int kBoxErrStyleExists = 20524;      // a new style's name exists
inline constexpr int kBoxErrStyleLocked = 20525;      // the style's packet is locked by the document model
inline constexpr int kBoxErrStyleInUse = 20526;       // style begin: a box of the document uses the style
inline constexpr int kBoxErrOpenedFromText = 20526;   // edit begin: the box is opened from the text
inline constexpr int kBoxErrNoFile = 20527;           // a linked box without a file name
inline constexpr int kBoxErrEditBlocked = 20629;      // box editing is blocked
// Runs a box command on the box: throws CQuillmarkException(kBoxErrPacketBusy) when the cache
// entry of the box's packet has working flag kPfxWorkBusy, kBoxErrLocked when the box has
// kBoxWorkLocked, and otherwise answers the command's answer, setting kPfxWorkBusy on the
// packet's entry afterwards so that the packet is not worked on again before its flags clear.
using PFNBOXCOMMAND = int (*)(BOXRECORD* pBox, void* pArg);
int BoxRunCommand(BOXRECORD* pBox, PFNBOXCOMMAND pfnCommand, void* pArg);
