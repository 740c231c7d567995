// pfxhelpers.h: prefix-packet helpers of the application core: the first child of a packet by
// type, and the purge of file-name links that no longer match their packets.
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
