// genbits.h: the bits of the generation byte and of a bookmark record, which the formatter's
// bookmark and generation codes test and set, and the packet type of bookmarks, by which the
// formatter's packet counts tell a bookmark's last use.
#pragma once

#include "platform/win/wintypes.h"

// The packet type of bookmarks.
inline constexpr BYTE kRefPacketBookmark = 9;

// Bit of the generation byte: GenerateDoc runs.
inline constexpr BYTE kRefGenerating = 0x01;

// Flags of a bookmark record.
enum : BYTE {
    kRefBmMet = 0x01,          // its code was met in the main text
    kRefBmSelEnd = 0x02,       // its selection end was met
    kRefBmStale = 0x08,        // not yet met in this pass
    kRefBmInSubdoc = 0x20,     // met in a sub-document
};
