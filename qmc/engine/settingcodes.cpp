// settingcodes.cpp: the run of setting codes that opens a paragraph.
#include "engine/settingcodes.h"

#include "engine/brackets.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/predicates.h"
#include "engine/textstore.h"

#include <algorithm>

DWORD EngSettingCodesEnd(BYTE bFirst, BYTE bLast, DWORD dwLimit)
{
    const DWORD dwStart = EngTextCursorOffset();
    DWORD dwAfter = dwStart;
    int cDeleted = 0;            // deletion brackets open around the cursor
    bool fAfterSetting = false;  // the last code passed was a setting (or its step's closing mark)
    while (EngTextCursorOffset() < dwLimit && !EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        const bool fSetting = BYTE(w) >= bFirst && BYTE(w) <= bLast;
        if (cDeleted == 0 && !fSetting && EngIsSkipCode(w) == 0)
            break;
        if (EngTextSkipCode() == 0 || EngTextCursorOffset() > dwLimit)
            break;
        const BYTE bKind = BYTE(w >> 8);
        const bool fBracket = BYTE(w) == kCodeBracket;
        // A deletion kept for undo is passed whole; a setting inside it does not count.
        if (fBracket && (bKind & kEngBrMarkBit) == 0) {
            cDeleted = (bKind & kEngBrCloseBit) != 0 ? std::max(cDeleted - 1, 0) : cDeleted + 1;
            fAfterSetting = false;
            continue;
        }
        if (cDeleted != 0)
            continue;
        const bool fCloseMark = fBracket && (bKind & kEngBrCloseBit) != 0;
        if (fSetting || (fAfterSetting && fCloseMark)) {
            dwAfter = EngTextCursorOffset();
            fAfterSetting = true;
            continue;
        }
        fAfterSetting = false;
    }
    EngTextMoveRawTo(dwStart);
    return dwAfter;
}

DWORD EngParagraphSettingsEnd(DWORD dwLimit)
{
    return EngSettingCodesEnd(kEngSettingGroupFirst, kEngSettingGroupLast, dwLimit);
}
