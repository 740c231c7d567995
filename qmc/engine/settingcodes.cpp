// settingcodes.cpp: the run of setting codes that opens a paragraph.
#include "engine/settingcodes.h"

#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/inshandlers.h"
#include "engine/markers.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/predicates.h"
#include "engine/textstore.h"

#include <algorithm>
#include <vector>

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

namespace {

constexpr BYTE kRestoreKind = 6;      // the kind of a restore copy
constexpr UINT kRestoreValueMax = 16; // the longest value the formatter hands back
constexpr BYTE kRestoreLevelCursor = 1;

// The kind of the first code of wCode in the run of settings after the cursor, -1 when there is
// none (read raw: the cursor stays).
int SettingsRunKind(WORD wCode)
{
    const DWORD dwStart = EngTextCursorOffset();
    const DWORD dwEnd = EngParagraphSettingsEnd(EngTextLength());
    int iKind = -1;
    while (iKind < 0 && EngTextCursorOffset() < dwEnd && !EngTextCursorAtEnd()) {
        if (EngCodePeek() == wCode)
            iKind = EngCodeFlagsAfter() & kVarFlagKindMask;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwStart);
    return iKind;
}

// The code before the cursor with the skip codes, the settings and the runs kept for undo in front
// of it passed (read raw: the cursor stays); 0 at the top of the text. Settings pass: a range end
// after the settings that open a paragraph leaves that paragraph's text out of the selection.
WORD CodeBeforeSkips()
{
    const DWORD dwStart = EngTextCursorOffset();
    int nKept = 0;   // runs kept for undo the scan is inside of
    WORD wFound = 0;
    while (EngTextCursorOffset() > 0) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketBefore(&bKind, &wSerial)) {
            if (bKind == kEngBrClose)
                ++nKept;
            else if (bKind == kEngBrOpen && nKept > 0)
                --nKept;
        } else {
            const WORD w = EngCodePeekBack();
            const bool fSetting = BYTE(w) >= kEngSettingGroupFirst && BYTE(w) <= kEngSettingGroupLast;
            if (nKept == 0 && !fSetting && EngIsSkipCode(w) == 0) {
                wFound = w;
                break;
            }
        }
        if (EngTextStepBackRaw() <= 0)
            break;
    }
    EngTextMoveRawTo(dwStart);
    return wFound;
}

// From the cursor to the start of the paragraph after the one holding the range end, with
// formatting; false when the text ends first, or a table cell does: the cells after it take their
// own settings.
bool ToParagraphAfter(BYTE hRangeEnd)
{
    EngCallHook(g_engHooks.pfnMarkGoto, hRangeEnd);
    for (;;) {
        const WORD wBefore = CodeBeforeSkips();
        if (wBefore != 0 && EngIsNotTableBreak(wBefore) == 0)
            return false;
        if (wBefore == 0 || EngIsNotHardBreak(wBefore) == 0)
            return true;
        if (EngTextCursorAtEnd() || EngCodeAdvance() == 0)
            return false;
    }
}

}  // namespace

int EngWriteSettingRestore(WORD wCode, BYTE bLevel, BYTE bCodeFlags, const BYTE* pNew, UINT cbNew, BYTE hRangeEnd)
{
    if (g_engSettingHooks.pfnValueInForce == nullptr || EngMarkSlot(hRangeEnd) == nullptr)
        return 0;
    const BYTE hHere = EngMarkSave();
    if (hHere == kEngMarkNone)
        return 0;
    int iWritten = 0;
    bool fPlace = true;
    if (bLevel > kRestoreLevelCursor)
        fPlace = ToParagraphAfter(hRangeEnd);
    else
        EngCallHook(g_engHooks.pfnMarkGoto, hRangeEnd);
    if (fPlace)
        EngSeekCodePlace(wCode, kRestoreKind, kEngMarkNone, FALSE);
    // At the text's end nothing follows the selection: its last (empty) paragraph is the
    // selection's own, as after selecting the whole text.
    if (fPlace && !EngTextCursorAtEnd()) {
        // The paragraph's own settings: a restore standing there already gives the value back
        // (the setting given again over the same lines), a code of its own gives its own.
        const int iOwn = bLevel > kRestoreLevelCursor ? SettingsRunKind(wCode) : -1;
        if (iOwn == kRestoreKind)
            iWritten = 1;
        BYTE abValue[kRestoreValueMax] = {};
        const UINT cb = iOwn >= 0 ? 0 : g_engSettingHooks.pfnValueInForce(wCode, abValue, kRestoreValueMax);
        // The value's bytes are the code's first data bytes; what follows them is not compared.
        const bool fSame = cb <= cbNew && pNew != nullptr && std::equal(abValue, abValue + cb, pNew);
        if (cb != 0 && cb <= kRestoreValueMax && !fSame) {
            // The range end stays in front of the copy: the walk back from it must not meet it.
            const bool fEndHere = EngMarkCompare(hRangeEnd) == 2;
            // A code that lists packets (a font's face) keeps its list: the value begins with it.
            std::vector<BYTE> image(1, BYTE(kRestoreKind | (bCodeFlags & kVarFlagHasIds)));
            image.insert(image.end(), abValue, abValue + cb);
            EngAfterEditUpdate();
            (void)EngWriteCodeImage(BYTE(wCode), BYTE(wCode >> 8), UINT(image.size()) + kVarCodeMinSize - 3,
                                    image.data(), FALSE, kEngMarkNone);
            if (fEndHere)
                EngMarkUpdate(hRangeEnd);
            iWritten = 1;
        }
    }
    EngCallHook(g_engHooks.pfnMarkGoto, hHere);
    EngMarkFree(hHere);
    return iWritten;
}
