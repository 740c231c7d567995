// pfxlayout.h: where the header fields of styles, outline definitions and box and table styles
// lie in their packets, shared by the packet cache and the readers and writers of named packets.
#pragma once

#include "platform/win/wintypes.h"

// A style packet: a child list of one id (count at 0, the id at 2), the section count at 4, the
// 32-bit text offset at 6 (the name lies between 32 and it), the four 32-bit section sizes, kind,
// flag byte, checksum, the second name's offset less 32, then names and text from 32.
enum : LONG {
    kStyleChildAt = 2,
    kStyleTextAt = 6,
    kStyleSection1At = 10,
    kStyleSection2At = 14,
    kStyleSection3At = 18,
    kStyleSection4At = 22,
    kStyleKindAt = 26,
    kStyleFlagsAt = 27,
    kStyleHeaderAt = 28,
    kStyleSecondNameAt = 30,
    kStyleNameAt = 32,
};
// An outline definition: its flag byte, header word and name.
enum : LONG {
    kOutlineFlagsAt = 18,
    kOutlineHeaderAt = 19,
    kOutlineNameAt = 47,
};
// Style kinds that carry no name.
inline constexpr BYTE kStyleKindNameless1 = 4;
inline constexpr BYTE kStyleKindNameless2 = 5;
// The flag byte of a box or table style follows its child list (2 + 2n bytes) at 2n + 7; its
// signed name length at 2n + 8 and the name from 2n + 10.
inline constexpr LONG kBoxFlagsBase = 7;
inline constexpr LONG kBoxNameLengthBase = 8;
inline constexpr LONG kBoxNameBase = 10;

// Types 'A' to 'D' (box attribute and line styles) and 'i' (table styles): the named packets
// whose flag byte and name follow a child list.
inline bool PfxIsBoxType(int nType)
{
    return (nType >= 'A' && nType <= 'D') || nType == 'i';
}
