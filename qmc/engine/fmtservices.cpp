// fmtservices.cpp: the display filter of codes, the first-line indent, the scan record.
#include "engine/fmtservices.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the display filter: the codes of lead byte bCode with a subgroup from bFirst to
// bLast, hidden while the option bit is set.
struct FILTERROW {
    BYTE bCode;
    BYTE bFirst;
    BYTE bLast;
    DWORD dwOption;
};
// Tabs are every code of the tab group; centring ends at its single-byte code. The indents have
// no code of their own yet: the display settings add their row with its option bit.
constexpr FILTERROW kFilterRows[] = {
    {kGroupTab, 0x00, 0xFF, kFmtHideTabs},
    {kCodeEndCenter, 0x00, 0x00, kFmtHideCentring},
};

constexpr BYTE kScanNoting = 0x01;
constexpr BYTE kScanMet = 0x30;
constexpr DWORD kCodeDataSkip = 4;
constexpr DWORD kCodeFrame = 7;      // a variable-length code's bytes around its data buffer   // lead byte, subgroup and size word before a code's data

}  // namespace

int FmtCodeFilter(BYTE bCode, BYTE bSubgroup)
{
    const auto* pRow = std::find_if(std::begin(kFilterRows), std::end(kFilterRows), [&](const FILTERROW& r) {
        return r.bCode == bCode && bSubgroup >= r.bFirst && bSubgroup <= r.bLast;
    });
    return pRow != std::end(kFilterRows) && (g_fmt.dwDisplayOptions & pRow->dwOption) != 0 ? 1 : 0;
}

void FmtIndentAdjust(LONG* plPos, LONG lLimit)
{
    if (g_fmt.bIndentApplies == 0 || g_fmt.fIndentSuppressed != 0)
        return;
    *plPos = std::min(*plPos + g_fmt.settings.sFirstIndent, lLimit);
}

void EngInitScanRecord(ENGSCANREC* pRec)
{
    *pRec = ENGSCANREC{};
    pRec->lPosition = -1;
    pRec->bKind = 3;
}

void EngNoteCodeDataOffset()
{
    g_eng.bScanState |= kScanNoting;
    g_eng.dwCodeDataOffset = EngTextCursorOffset() + kCodeDataSkip;
    g_eng.bScanState &= BYTE(~(kScanNoting | kScanMet));
}

WORD EngCodeAtMarkerRefs(BYTE hMark)
{
    if (EngMarkSlot(hMark) == nullptr)
        return 0;
    const BYTE hHere = EngMarkSave();
    EngMarkSeek(hMark);
    BYTE bCode = 0;
    BYTE bSubgroup = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    WORD wId = 0;
    if (EngCodeDecode(&bCode, &bSubgroup, &cb, &pData, &pContent) == 0 && EngCodeClass(bCode) == kCodeClassVar &&
        cb > kCodeFrame)
        wId = EngFirstListedId(pData, UINT(cb - kCodeFrame));
    if (wId != 0)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
    EngMarkSeekFree(hHere);
    return wId;
}
