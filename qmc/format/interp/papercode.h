// papercode.h: the paper-size code 0x11D1 as the formatter reads it: its data, the paper
// descriptor resolved against the printer into the code's saved area, and the table of the
// descriptors' checksums that spares a code already resolved the printer's match.
#pragma once

#include "platform/win/wintypes.h"

// The code's own data (82 bytes).
inline constexpr UINT kFmtPaperIndex = 0;        // 8-bit: its entry in the checksum table
inline constexpr UINT kFmtPaperChecksum = 1;     // 16-bit: the checksum of its descriptor
inline constexpr UINT kFmtPaperLength = 3;       // 16-bit, 1/1200 inch
inline constexpr UINT kFmtPaperWidth = 5;        // 16-bit, 1/1200 inch
inline constexpr UINT kFmtPaperType = 7;         // the paper type (1 standard ... 5 envelope ...)
inline constexpr UINT kFmtPaperLandscape = 8;    // 1 landscape, any other value portrait
inline constexpr UINT kFmtPaperNameLength = 9;   // characters, 0 without a name
inline constexpr UINT kFmtPaperName = 10;        // 16-bit characters, zero-padded
inline constexpr UINT kFmtPaperNameChars = 36;
inline constexpr UINT kFmtPaperDataBytes = kFmtPaperName + 2 * kFmtPaperNameChars;   // 82

// The paper descriptor, 82 bytes into the code's saved area (81 bytes).
inline constexpr UINT kFmtPaperDescSaved = 82;
inline constexpr UINT kFmtPaperDescResult = 0;     // the matched paper's source (8-bit)
inline constexpr UINT kFmtPaperDescFlags = 1;      // 0 only for a landscape paper the printer matched
inline constexpr UINT kFmtPaperDescLength = 2;     // 16-bit
inline constexpr UINT kFmtPaperDescWidth = 4;      // 16-bit
inline constexpr UINT kFmtPaperDescType = 6;
inline constexpr UINT kFmtPaperDescLandscape = 7;  // 1 landscape, else 0
inline constexpr UINT kFmtPaperDescNameLength = 8;
inline constexpr UINT kFmtPaperDescName = 9;       // 16-bit characters, at most 36
inline constexpr UINT kFmtPaperDescBytes = kFmtPaperDescName + 2 * kFmtPaperNameChars;   // 81
// The saved area must reach past the descriptor for the code to be resolved.
inline constexpr UINT kFmtPaperSavedNeeded = kFmtPaperDescSaved + kFmtPaperDescBytes;

// The checksums of the paper descriptors resolved so far, for the whole run: never pruned.
inline constexpr UINT kFmtPaperTableEntries = 40;
struct FMTPAPERTABLE {
    WORD awSum[kFmtPaperTableEntries];
    BYTE cEntries;
};
extern FMTPAPERTABLE g_fmtPaperTable;

// The checksum of six descriptor bytes: each byte is added (16 bits) and the sum rotated right
// by one bit.
[[nodiscard]] WORD FmtPaperChecksum(const BYTE* pb);
// 1 when the code's index names an entry of the table that holds the code's checksum: its
// descriptor is current and the printer need not be asked again.
[[nodiscard]] int FmtPaperCodeCurrent(const BYTE* pData);
// The entry of a checksum in the table: the first that holds it, else a new last entry while the
// table has room, else 0 (nothing added).
[[nodiscard]] BYTE FmtPaperTableEnter(WORD wSum);
// Resolves the code's paper against the current printer: the request (its sizes as the sheet
// lies, its type, orientation and name) is matched; without a match the request itself is
// described. The descriptor goes 82 bytes into pSaved; its checksum and its entry in the table
// (appended while the table has room, else 0) go into the code's data. Answers 0.
int FmtResolvePaperCode(BYTE* pData, BYTE* pSaved);
