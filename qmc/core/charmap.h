// charmap.h: character maps: how a document's 7-bit codes (and the double-byte codes of the
// Asian character sets) correspond to the program's 16-bit characters, whose high byte is the
// character set and low byte the character within it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct WFILE;

inline constexpr int kCharMapCodes = 128;          // forward entries, one per code 0 to 127
inline constexpr BYTE kCharMapDoubleByte = 0x80;   // kind bit of the double-byte sets 128 to 131
// The four double-byte kinds and the character sets their codes map into.
inline constexpr BYTE kCharMapKindJapanese = 128;      // sets 0x24-0x52
inline constexpr BYTE kCharMapKindKorean = 129;        // sets 0x53-0x81
inline constexpr BYTE kCharMapKindSimpChinese = 130;   // sets 0x82-0xA4
inline constexpr BYTE kCharMapKindTradChinese = 131;   // sets 0xA5-0xDF
// What a code of an unknown double-byte kind reads as.
inline constexpr WCHAR16 kCharMapUnknownChar = 0x065D;

// The prefix packet type of a document's stored character map, and its layout: the kind at
// byte 2, at bytes 5-6 the u16 offset of the stored table (little-endian u16 characters for
// codes 1 to 128; the last one has no forward entry and is not read).
inline constexpr BYTE kCharMapPacketType = 6;
inline constexpr LONG kCharMapPacketKind = 2;
inline constexpr LONG kCharMapPacketOffset = 5;
inline constexpr LONG kCharMapPacketTable = 256;   // bytes of the stored table

// One entry of the reverse table.
struct CHARMAPPAIR {
    WCHAR16 wChar;       // program character
    WORD wCode;          // the document code that maps to it
};

// A character map. Kept in memory only (the stored form is packet 6), so it is copied and
// allocated by sizeof, never by the stored size.
struct CHARMAP {
    BYTE bKind;                            // character-set kind; bit 0x80 for double-byte 128-131
    WORD wWidth;                           // bytes per character code: 2 for double-byte, else 1
    WCHAR16 awForward[kCharMapCodes];      // character of each code 0-127; entry 0 is always 0
    CHARMAPPAIR aReverse[kCharMapCodes];   // the forward entries sorted by character; among equal
                                           // characters the lower code comes first
};

// The map used when a document has none: kind 0, codes 33 to 126 map to themselves.
void SysCharMapSetDefault(CHARMAP* pMap);

// A new map holding the default map, or null when memory is short. Free with SysCharMapFree.
CHARMAP* SysCharMapNewDefault();
// A new zero-filled map, stored through *ppMap and answered; null in both when memory is short.
CHARMAP* SysCharMapAlloc(CHARMAP** ppMap);
// Frees a map from SysCharMapNewDefault or SysCharMapAlloc; null does nothing.
void SysCharMapFree(CHARMAP* pMap);

// Builds a map from the cbPacket bytes of a stored character map (packet 6): entry 0 = 0,
// entries 1 to 127 from the stored table, the reverse table sorted by character, kind and
// width from the kind byte. TRUE when built; FALSE, with the default map in *pMap, when the
// packet is too short for its header or its table offset plus the table's 256 bytes runs past
// its end (a damaged file must not make the build read outside the packet).
BOOL SysCharMapBuild(CHARMAP* pMap, const BYTE* pPacket, LONG cbPacket);

// Fills *pMap from the character-map packet of a document file's prefix. Answers 0 when the
// map was built, or when the file has no such packet (the default map is then copied); 1 when
// the packet cannot be read whole, its buffer cannot be allocated or its contents are damaged,
// and *pMap then holds the default map, so a caller that does not check still has a valid map.
int SysCharMapRead(WFILE* pFile, CHARMAP* pMap);

// 1 when the kinds are equal and, for kinds 0 and 1, the forward tables are equal; other kinds
// compare by kind alone. 0 otherwise.
int SysCharMapEqual(const CHARMAP* pA, const CHARMAP* pB);

// The program character of a document code. Single-byte kinds: the forward entry of the low
// byte, 0 for a low byte above 0x7F. Double-byte kinds: by arithmetic on the code's two bytes
// (high byte 1: the low byte; 2: 0x0AFF + low byte; others by kind, kCharMapUnknownChar for a
// double-byte kind other than 128 to 131).
WCHAR16 SysCharMapToChar(const CHARMAP* pMap, WORD wCode);
// As SysCharMapToChar, but 0 when the code's low byte is 0 or above 0x7F, or when the kind is
// double-byte and the code is below 256.
WCHAR16 SysCharMapToCharChecked(const CHARMAP* pMap, WORD wCode);
// The document code of a program character, 0 when the map has none. Single-byte kinds search
// the reverse table (the lowest code when several map to the character); double-byte kinds
// compute it, inverse to SysCharMapToChar on the valid ranges.
WORD SysCharMapFromChar(const CHARMAP* pMap, WCHAR16 wChar);
