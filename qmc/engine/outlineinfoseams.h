// outlineinfoseams.h: the outline definition in effect at the cursor as the typed-list decision
// reads it, until the engine's outline state gives it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr int kEngOutlineInfoLevels = 9;
inline constexpr int kEngOutlineInfoChars = 21;   // 20 characters and the terminator

// The outline definition in effect at the cursor.
struct STYOUTLINEINFO {
    BYTE bFlags;                                   // the definition's flags byte
    BOOL fSingleLevel;                             // flag 0x08
    BOOL fBullets;                                 // kind bits 0x60
    WORD awNumbers[kEngOutlineInfoLevels];         // each level's current number
    BYTE abKinds[kEngOutlineInfoLevels];           // each level's numbering kind (0 arabic .. 6)
    WCHAR16 aszFormats[kEngOutlineInfoLevels][kEngOutlineInfoChars];
    WCHAR16 szName[kEngOutlineInfoChars];
};

// What the stand-in answers; tests set it.
struct ENGOUTLINEINFOSEAM {
    BOOL fPresent;             // an outline definition is in effect
    STYOUTLINEINFO info;
};
extern ENGOUTLINEINFOSEAM g_engOutlineInfo;

// SEAM: 1 with *pInfo filled while an outline definition is in effect at the cursor, else 0.
// The stand-in answers g_engOutlineInfo and records its call; the full routine reads the
// definition in effect, the formatter's level numbers and the kinds of the level formats.
int StyOutlineCurrentInfo(STYOUTLINEINFO* pInfo);
