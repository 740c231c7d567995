// lastlistseams.h: the record of the last list style used and the document's last bullet-list
// and numbered-list slots, until the bullets and numbering sheet's work builds them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// The parameters of OutlineApply in waiting.
struct LASTLISTSTYLE {
    DWORD dwStyleId;           // SystemStyleId: the system definition number, 0 for a user style
    std::u16string name;       // OutlineName
    DWORD dwSysOrUser;         // 1 a system definition, 0 a user style
    BYTE bApplyMode;           // CreateOrResume: 0 resume, 1 create, 2 embed, 3 the property bar
    DWORD dwBullets;           // 1 when the definition is of the bullet kind
};
extern LASTLISTSTYLE g_styLastListStyle;
// The document's last bullet list and last numbered list.
extern LASTLISTSTYLE g_styLastBulletList;
extern LASTLISTSTYLE g_styLastNumberedList;

// SEAM: records the list style as the last one used and copies it into the last bullet-list
// slot when its bullets flag is set, else the last numbered-list slot. The stand-in records its
// call; the full routine also applies the style (OutlineApply with the refresh held) when fApply.
void StyRecordLastListStyle(const LASTLISTSTYLE& style, BOOL fApply);
