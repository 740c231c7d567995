// outlinerecord.h: the outline definition record that the outline editors work on; the engine
// lays it out as a type-'1' packet and reads it back.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr int kStyOutlineLevels = 8;     // levels held in the definition's packet
inline constexpr size_t kStyOutlineName = 21;   // 20 characters and the terminator

struct STYOUTLINEREC {
    WORD awLevelIds[kStyOutlineLevels];    // the style of each level; 0 none
    BYTE abCodes[kStyOutlineLevels];       // one code byte per level
    BYTE bFlags;                           // 0xE0: no name
    WORD wHeader;
    WCHAR16 szName[kStyOutlineName];
    WCHAR16 szSecond[kStyOutlineName];
    WCHAR16 aszLevelNames[kStyOutlineLevels][kStyOutlineName];
    BYTE abOptions[kStyOutlineLevels];     // 0 to 3
    // The ninth level, kept in the companion packet.
    BYTE bCode9;
    BYTE bOption9;
    WCHAR16 szName9[kStyOutlineName];
    WORD wCompanionWord;                   // the companion's word at 4
};
