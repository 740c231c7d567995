// outlineinfo.h: the outline definition in effect at the cursor, as the typed lists, the bullet
// sheet and the outline palettes read it: its flags, its levels' formats and numbering kinds,
// and the numbers its levels have reached before the cursor.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr int kEngOutlineInfoLevels = 9;
inline constexpr int kEngOutlineInfoChars = 21;   // 20 characters and the terminator

// The placeholder a level format holds for each numbering kind, in kind order: arabic, lower
// and upper letters, lower and upper roman, bullet, a further kind.
inline constexpr WCHAR16 kEngListPlaceholders[7] = {u'1', u'a', u'A', u'i', u'I', u'O', u'F'};
inline constexpr int kEngListKindBullet = 5;

// The outline definition in effect at the cursor.
struct STYOUTLINEINFO {
    BYTE bFlags;                                   // the definition's flags byte
    BOOL fSingleLevel;                             // flag 0x08
    BOOL fBullets;                                 // kind bits 0x60
    WORD awNumbers[kEngOutlineInfoLevels];         // each level's current number
    BYTE abKinds[kEngOutlineInfoLevels];           // each level's numbering kind (0 arabic .. 6)
    WCHAR16 aszFormats[kEngOutlineInfoLevels][kEngOutlineInfoChars];
    WCHAR16 szName[kEngOutlineInfoChars];
    WORD wId;                                      // the definition's packet
};

// The numbering kind a level format's placeholder stands for (its first placeholder character);
// kEngListKindBullet when it holds none.
[[nodiscard]] int StyListKindOfFormat(LPCWSTR16 pwzFormat);

// 1 with *pInfo filled while an outline definition is in effect at the cursor, else 0 (*pInfo
// cleared): the nearest definition code before the cursor, unless that code ends its outline.
// Its packet gives the name, flags and level formats (a packet that cannot be read: in effect,
// nothing known but its id); the numbers reached are the formatter's, with the line laid out up
// to the cursor, while it stands in that definition (else 0). The cursor stays.
int StyOutlineCurrentInfo(STYOUTLINEINFO* pInfo);
