// pfximport.h: the prefix import routines that replace an existing packet of the current area
// by a packet of a file, the search of a file's name records, and the last step of an import.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct PFXIDMAP;
struct WFILE;

inline constexpr BYTE kPfxTypeNameRecord = 63;   // '?': a name record of another packet
inline constexpr WORD kPfxNameRecordOne = 1;     // its kind word: one packet named
inline constexpr DWORD kPfxNameRecordMaxName = 256;   // the longest name, bytes
inline constexpr BYTE kPfxTypeLink = 73;         // 'I'
inline constexpr BYTE kPfxLinkFlags = 9;
inline constexpr BYTE kPfxTypeBoxAttr = 'A';
// Bit of an import's options: copied data stays in the file until first used (byte 2, 0x20).
inline constexpr DWORD kPfxImportOnDemand = 0x00200000;

// The id of the file's first type-63 packet, from dwFrom onwards and then again from the start,
// that names one packet (kind word 1, after its reference list when flag 0x01 is set) of type
// bType under a 16-bit name equal to pwzName without regard to ASCII case. The record's name
// length is read within the packet and must be even and at most 256 bytes; the stored name
// ends at its length or its first zero. 0 when none matches, the file's prefix cannot be read or
// pwzName is null.
[[nodiscard]] WORD PfxFindFileNamedPacket(WFILE* pFile, BYTE bType, DWORD dwFrom, LPCWSTR16 pwzName);

// Replaces packet wExisting of the current area by packet wFileId of the file. Without an
// existing id the file packet is imported as new (PfxImportFilePacket). Otherwise the existing
// packet's children are released (deleteChildren), the file packet's data is loaded into it (on
// demand with kPfxImportOnDemand) and its flag byte taken, it is hidden when fHide is set, and
// the file id's mapping to it is recorded in *ppMap with its flag byte; when the file id was not
// mapped before, its contents are imported too. Answers the id that stands for the file packet,
// 0 on failure (no area or packet, a load that fails, a map that cannot grow).
[[nodiscard]] WORD PfxImportReplace(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD dwOptions,
                                    BOOL fHide, WORD wExisting);
// As PfxImportReplace; the packet then becomes type 73 ('I') with flags 9.
[[nodiscard]] WORD PfxImportReplaceLink(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap,
                                        DWORD dwOptions, BOOL fHide, WORD wExisting);

// After an import: registers every mapped box attribute packet (type 'A') of the current area
// with the box engine, then frees the map.
void EngAfterImportFixUses(PFXIDMAP** ppMap);
