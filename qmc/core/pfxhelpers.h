// pfxhelpers.h: prefix-packet helpers of the application core: the first child of a packet by
// type, the purge of file-name links that no longer match their packets, and the refresh of
// watched packets.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// The packet type of file-name links, and the one kind of link that is checked.
inline constexpr BYTE kPfxTypeNameLink = 63;
inline constexpr WORD kPfxNameLinkFile = 1;
// The longest link name, in bytes.
inline constexpr DWORD kPfxNameLinkMaxName = 256;
// Error of class 4 when a packet's child list cannot be read.
inline constexpr int kIdsErrChildList = 4164;

// The first child of the packet (its list: a 16-bit count, then 16-bit child ids) whose type is
// bType; 0 for packet 0, a packet without a child list (flag 0x01) or no match. A count or child
// id that cannot be read records error 4164 (class 4) and answers 0.
DWORD FrmSetChildFlags(PFXAREA* pArea, DWORD dwPrefix, BYTE bType);
// Deletes every file-name link packet (type 63, kind 1) whose linked packet has another type
// than the link expects, or whose linked packet's file name differs from the link's (case
// ignored). The kind follows the packet's reference list when flag 0x01 is set (a 16-bit count,
// four bytes an entry). A link whose kind, record or name cannot be read whole within its packet
// is left alone.
void EngPurgeStaleNameLinks(PFXAREA* pArea);
// The named-packet types the watched refresh visits.
inline constexpr char kPfxWatchedTypes[] = "01ADBiC";
// The cache entry's flag bits that the refresh reads: 0x04 the packet is watched (imported from
// a file), 0x02 a font packet that is refreshed rather than touched.
inline constexpr BYTE kPfxWatched = 0x04;
inline constexpr BYTE kPfxRefreshFont = 0x02;
// Re-derives the watched packets of the area bound in the current prefix context after their
// files changed: font packets ("0", "1") refreshed (0x02) or touched; "B", "C", "D" and "i" with
// fewer than one named value get their built-in definition again; the others are touched.
void FilRefreshWatchedPackets();
