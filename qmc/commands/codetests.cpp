// codetests.cpp: the tab, back-tab and typeover replaceability tests of codes.
#include "commands/codetests.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"

namespace {

constexpr BYTE kCtTabKinds = 0x30;        // subgroup bits of a tab: 0x10 or 0x20
constexpr BYTE kCtIndentFirst = 0x30;
constexpr BYTE kCtIndentLast = 0x3F;
constexpr BYTE kCtTabAlwaysReplaced = 0x0C;
constexpr WORD kCtCodeWordBackTab = 0x00E0;

BYTE CtLeadOf(WORD wCode)
{
    return BYTE(wCode & 0xFF);
}

BYTE CtSubgroupOf(WORD wCode)
{
    return BYTE(wCode >> 8);
}

// The text codes a typed character takes the place of.
bool CtIsReplaceableTextCode(BYTE b)
{
    switch (b) {
    case 0x80: case 0x81: case 0x83: case 0x84: case 0x85: case kCodeExtChar:
        return true;
    default:
        return false;
    }
}

// The tab after the cursor is replaced when the position it aligns to (the word behind its
// non-deletable area, whose length is the word before it) lies before the running position plus
// a space and the character: the character would reach past the stop anyway.
bool CtTabStopPassed(WCHAR16 ch)
{
    EDTVARVIEW v{};
    if (!EdtVarCodeAfter(&v) || v.pData + v.cbData + 2 > v.pEnd)
        return false;   // no measure behind the area: a fresh code is never passed
    const WORD wStop = WORD(v.pData[v.cbData] | (v.pData[v.cbData + 1] << 8));
    const DWORD dwReach = DWORD(g_fmt.lineWidth) + g_fmt.spaceWidth + FmtCharWidth(BYTE(ch & 0xFF));
    return DWORD(wStop) < dwReach;
}

}  // namespace

BOOL EdtVarCodeAfter(EDTVARVIEW* pView)
{
    *pView = EDTVARVIEW{};
    BYTE bCode = 0;
    BYTE bSub = 0;
    DWORD cb = 0;
    BYTE* pFlags = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0 || EngCodeClass(bCode) != kCodeClassVar ||
        pFlags == nullptr || pContent == nullptr)
        return FALSE;
    const BYTE* pEnd = pFlags - kVarOffFlags + cb - 3;   // the trailing size and group byte start here
    const UINT cbData = UINT(pContent[-2] | (pContent[-1] << 8));
    if (pContent > pEnd || cbData > UINT(pEnd - pContent))
        return FALSE;
    *pView = EDTVARVIEW{EngMakeCodeWord(bCode, bSub), pContent, cbData, pEnd};
    return TRUE;
}

BOOL EdtIsTabCode(WORD wCode, BOOL fTabsOnly)
{
    if (CtLeadOf(wCode) != kGroupTab)
        return FALSE;
    const BYTE bSub = CtSubgroupOf(wCode);
    if ((bSub & kCtTabKinds) == 0)
        return FALSE;
    if (fTabsOnly && bSub >= kCtIndentFirst && bSub <= kCtIndentLast)
        return FALSE;
    return TRUE;
}

BOOL EdtIsBackTabCode(WORD wCode)
{
    return wCode == kCtCodeWordBackTab;
}

BOOL EdtCodeReplaceable(WORD wCode, WCHAR16 ch)
{
    if (g_eng.wPairDepth != 0)
        return FALSE;
    const BYTE bLead = CtLeadOf(wCode);
    if (bLead < kCodeSingleFirst)
        return TRUE;
    if (EdtIsTabCode(wCode, TRUE)) {
        if ((CtSubgroupOf(wCode) & kCtTabAlwaysReplaced) != 0)
            return TRUE;
        return CtTabStopPassed(ch);
    }
    if (bLead >= kCodeBreakFirst && bLead <= kGroupBreak)
        return EngIsNotHardBreak(wCode) != 0;
    return CtIsReplaceableTextCode(bLead);
}
