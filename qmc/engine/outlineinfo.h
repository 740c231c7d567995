// outlineinfo.h: the outline definition in effect at the cursor, as the typed-list decision, the
// list palettes, the bullets and numbering sheet and the list edit read it.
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

// The layer that reads the text's outline codes, the level formats and the formatter's level
// numbers answers for the engine (codes/outline.h: StyOutlineInfoAtCursor); it sets this at
// start-up (core/connect.h). Null: no definition is ever in effect.
using ENGOUTLINEINFOPROC = int (*)(STYOUTLINEINFO* pInfo);
extern ENGOUTLINEINFOPROC g_pfnEngOutlineInfo;

// 1 with *pInfo filled while an outline definition is in effect at the cursor (the nearest
// definition code before it starts or continues an outline, not an end), else 0.
int StyOutlineCurrentInfo(STYOUTLINEINFO* pInfo);
