// lastlist.h: the record of the last list style chosen (the parameters of OutlineApply in
// waiting) and the last bullet list and last numbered list.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// The apply modes (CreateOrResume of OutlineApply).
inline constexpr BYTE kStyApplyResume = 0;
inline constexpr BYTE kStyApplyCreate = 1;
inline constexpr BYTE kStyApplyEmbed = 2;
inline constexpr BYTE kStyApplyPropertyBar = 3;

// The parameters of OutlineApply in waiting.
struct LASTLISTSTYLE {
    DWORD dwStyleId;           // SystemStyleId: the system definition number, 0 for a user style
    std::u16string name;       // OutlineName
    DWORD dwSysOrUser;         // 1 a system definition, 0 a user style
    BYTE bApplyMode;           // CreateOrResume: kStyApply*
    DWORD dwBullets;           // 1 when the definition is of the bullet kind
};
extern LASTLISTSTYLE g_styLastListStyle;
// The last bullet list and the last numbered list applied.
extern LASTLISTSTYLE g_styLastBulletList;
extern LASTLISTSTYLE g_styLastNumberedList;

// Records the list style as the last one chosen and copies it into the last bullet-list slot
// when its bullets flag is set, else the last numbered-list slot.
void StyRecordLastListStyle(const LASTLISTSTYLE& style);
