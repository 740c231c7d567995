// tabrecord.h: the definitions of the tab stops in force: each stop's definition byte (its kind
// byte in the tab set) and, for definitions from 64 up, the 20-byte tab record kept in the tab
// set's prefix packet, read into the formatter's tab record (g_fmt.tabRecord).
#pragma once

#include "platform/win/wintypes.h"

// Stops from 1 to this number have a definition that can be read.
inline constexpr UINT kFmtTabDefStops = 24;
// Definition bytes from this one up carry a 20-byte record in the tab set's packet.
inline constexpr BYTE kFmtTabDefWithRecord = 64;
inline constexpr UINT kFmtTabRecordBytes = 20;

// Reads record number bRecord (20 bytes at 20 x bRecord) of the tab set's packet
// (g_fmt.tabPacket) into g_fmt.tabRecord: 0 read; 1 with the record cleared when the document
// has no such packet, or the packet does not hold the whole record.
int FmtReadTabPacket(BYTE bRecord);

// Reads the definition byte of stop number iIndex (1 to kFmtTabDefStops) of the set in force
// into *pbKind and, for a definition from 64 up, its tab record (FmtReadTabPacket with the
// definition byte; cleared when there is none) into g_fmt.tabRecord and the 20 bytes at pRecord
// (none when null). 0 read; 1, nothing read or changed, for an index outside 1 to
// kFmtTabDefStops or a free stop.
int FmtTabRecord(UINT iIndex, BYTE* pbKind, BYTE* pRecord);

// Finds the first stop after sStart: *piIndex becomes its number (the stops at or before sStart
// counted, plus 1). For a number from 1 to kFmtTabDefStops that names a stop, its definition
// byte d is read: below 64 *pbKind is its high nibble (d >> 4) and *pbExtra 0; from 64 up
// *pbKind is its low two bits and *pbExtra 1, with the stop's record in g_fmt.tabRecord. 0 read;
// 1 when nothing was read (no stop after sStart, or a number above kFmtTabDefStops): *pbKind and
// *pbExtra are not touched then.
int FmtTabIndexAt(SHORT sStart, UINT* piIndex, BYTE* pbKind, BYTE* pbExtra);
