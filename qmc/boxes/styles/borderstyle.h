// borderstyle.h: border style packets ('D'): the writer beside the reader of attrs/borderdata.h,
// the numbered predefined styles and creating a style from its name.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

#include <vector>

struct BORDERDATA;

// A counted name of -127: no border style.
inline constexpr SHORT kBorderStyleNone = -127;
// The numbered predefined styles run from 0 to kBorderStyleNumberedLast (counted length 0 to -14).
inline constexpr SHORT kBorderStyleNumberedLast = 14;
inline constexpr BYTE kBorderStylePacketFlags = 9;
// Style flag bit 0: the style is a web three-dimensional border.
inline constexpr BYTE kBorderStyleWeb = 0x01;
// A packet's size without its ids and name characters.
inline constexpr LONG kBorderStylePacketBase = 45;
// Packets up to this size are assembled on the stack, larger ones on the heap.
inline constexpr LONG kBorderStyleStackBytes = 128;

// The packet bytes of the record: N, the ids of the sides in its mask (left, right, top, bottom,
// separator), rest size, name size, reserved and style flags, the counted name (no characters for
// a number), the fixed block of 33. Size 45 + 2N + L.
[[nodiscard]] std::vector<BYTE> BoxBuildBorderStylePacket(const BORDERDATA& d);
// Writes the record into packet wId of the bound area: the line count and mask are rebuilt from
// the five ids, one use is taken on each line style the record names and then one dropped on each
// the old packet named, and the packet is written and sized exactly. 0, or 1 (nothing written)
// when there is no area or packet, or no memory for a large packet.
int BoxWriteBorderStyle(WORD wId, BORDERDATA* pData);
// Gives the record the lines and spacings of numbered predefined style n (0 to 14); a record
// given the defaults first (BoxBorderDataDefaults) is then that style. Other numbers: unchanged.
void BoxApplyNumberedBorderStyle(BORDERDATA* pData, LONG n);
// Creating a style from its counted name (the name is copied): -127 creates nothing (0). A 'D'
// packet of that name in the bound area is loaded into a new kind-5 edit; otherwise a kind-5 edit
// gets a new packet (flags 9) with the defaults, the name and, for a number, its predefined
// style, written at once. Answers the packet id; 0 when no edit or packet could be had (no edit
// is left open then).
WORD BoxCreateBorderStyle(const ENGCOUNTEDTEXT& name);
// The web three-dimensional border style for a border width a and a depth b: the 'D' packet
// named "web3dbord" a "_" b of the bound area, made when the area has none: the defaults, style
// flag bit 0, the top and left lines the light web line style (a, b), the bottom and right lines
// the dark one, written at once. 0 when it cannot be made (a packet made is deleted again).
[[nodiscard]] WORD BoxWebBorderStyle(int a, int b);
// Query 0x4099: the names of the document's border styles, one cell per 'D' packet that has a use
// that is not hidden, in packet order: a string for a user's name, the number for a predefined
// one. A file name given answers no cells (a file's own prefix area is not read).
TOKENPARAM* BoxBorderStyleNamesQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
