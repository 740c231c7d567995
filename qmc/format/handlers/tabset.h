// tabset.h: the tab-set code 0xD3/0x04 and the compact encoding of a tab set: the formatter's
// 40 stops (g_fmt.tabStops, tabKinds) with their origin and base.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kFmtTabStops = 40;
// The longest encoding: the header and one entry per stop.
inline constexpr UINT kFmtTabSetMaxBytes = 4 + 3 * kFmtTabStops;
// An entry with this bit is a run: (k & 0x7F) further stops of the kind before it, each v on.
inline constexpr BYTE kFmtTabRun = 0x80;

// Encodes the tab set in force into pBuffer (room for kFmtTabSetMaxBytes): tabOrigin, tabBase,
// the entry count, then the entries {k, v}: a stop plainly, or after a stop a run of the
// following stops of its kind at one distance; a run of a single stop is written as a plain
// stop. Answers the size, 3 x entries + 4 (4 when the set has no stop).
UINT FmtTabSetEncode(BYTE* pBuffer);
// The next stop of the set in force after *piCursor (start it at 0): 0 with the stop's position
// and kind and the cursor moved on; 1 past the 40th stop or at a free stop.
int FmtTabSetNextStop(UINT* piCursor, SHORT* psPosition, BYTE* pbKind);
// Decodes a tab set of cbData bytes at pData into the set in force: the origin and base, the
// entries as long as they are whole and inside cbData, at most 40 stops, the rest free (position
// -1, kind 0). Raises layoutChangeCount, or lowers it during a step back. Answers the address
// after the last entry read.
const BYTE* FmtTabSetDecode(const BYTE* pData, UINT cbData);

// The set in force where no tab-set code stands before the text: a left stop every half inch
// (600 units) from the paper's left edge, 40 stops, positions absolute; no tab-record packet.
inline constexpr SHORT kFmtDefaultTabStep = 600;
void FmtDefaultTabSet();

// The tab-set code after the cursor, forward: outside replay a set equal to the one in force,
// with the same tab-record packet, is redundant (1, unless FmtKeepRedundantCodes); else the set
// in force goes into the code's saved area, followed by the packet in force (g_fmt.tabPacket,
// 16-bit) when there is one; in both modes the code's set becomes the set in force and the
// code's first listed packet (0 when it lists none) the tab-record packet (0). A code too short
// for its header moves on without effect.
int FmtTabSetCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the set the code's saved area holds becomes the set in force again, and the packet
// kept behind it the tab-record packet (0 when the area keeps none).
int FmtTabSetBack(BYTE* pData);
