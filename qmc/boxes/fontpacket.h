// fontpacket.h: the font packet that the parameters of a Font command describe, found among the
// document's font packets or written as a new one.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct FONTENTRY;

// The font packet (type 85) of the current document for the first nParams parameters of a
// Font-shaped token: parameter 0 the face name (16-bit text, interned in the string pool with an
// empty style and the two empty texts after it), parameter 1 the Family word (read only when it
// is an integer or enumeration cell), parameters 2 to 7 Attributes, Weight, Width, Source, Type
// and CharacterSet, each read only as far as nParams and the token go (bytes, missing ones 0).
// An equal packet already listed (EngFontPacketGetOrAdd's rule) is answered with its use count
// raised; a new packet has its descriptor completed from the library font opened at wSize
// (1/3600 inch), bValue and nAngle (tenths of a degree), the given values put back over it, and
// is rewritten with the completed header. Either way the caller owns one use of the answer.
// When the font list cannot be read or grow, or the packet cannot be written, the packet of the
// font in effect on the font commands' channel is answered without a use of the caller's (0 when there is
// none); *pfOwnUse (when given) tells which of the two happened.
[[nodiscard]] WORD BoxFontPacketFromParams(const CQMToken* pToken, int nParams, WORD wSize, BYTE bValue, int nAngle,
                                           BOOL* pfOwnUse = nullptr);

// Fills a font-list entry from a Font-shaped token as BoxFontPacketFromParams reads it: names
// interned, header values set, no packet. 1, or 0 when the token has no face name or the pool
// cannot take it.
[[nodiscard]] int BoxFontEntryFromParams(const CQMToken* pToken, int nParams, FONTENTRY* pEntry);
