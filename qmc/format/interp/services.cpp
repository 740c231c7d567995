// services.cpp: the status notifications and the small routines the code handlers share.
#include "format/interp/services.h"

#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/state/cursor.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/textdelete.h"

#include <vector>

namespace {
constexpr WORD kFmtModePageEventDone = 0x0400;   // a page event applied its margins
const ENGSTATUSOPS* s_pEngStatusOps = nullptr;
}

void EngSetStatusObject(const ENGSTATUSOPS* pOps)
{
    s_pEngStatusOps = pOps;
}

int EngStatusNotifyA(WORD wFlags)
{
    if (s_pEngStatusOps == nullptr || s_pEngStatusOps->pfnNotifyA == nullptr)
        return 1;
    return s_pEngStatusOps->pfnNotifyA(wFlags);
}

int EngStatusNotifyB(WORD wFlags)
{
    if (s_pEngStatusOps == nullptr || s_pEngStatusOps->pfnNotifyB == nullptr)
        return 1;
    return s_pEngStatusOps->pfnNotifyB(wFlags);
}

char FmtLevelLetter(BYTE bKind)
{
    switch (bKind) {
    case 52: case 59: return 'o';
    case 60: case 67: return 'p';
    case 82: case 89: return 'r';
    case 90: case 97: return 's';
    case 118: case 125: return '~';
    default: return 'q';
    }
}

DWORD FmtKeyLookup(const FMTKEYENTRY* pTable, UINT cEntries, WORD wKey)
{
    for (UINT i = 0; pTable != nullptr && i < cEntries; ++i) {
        if (pTable[i].wKey == wKey)
            return pTable[i].dwValue;
    }
    return 0xFFFFFFFF;
}

void FmtCollapseSoftBreaks(BYTE bKind, BYTE bFlags)
{
    if ((bFlags & 0x0F) == 0 || g_fmt.lineTextChars <= 1)
        return;
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v))
        return;
    EngTextMoveForward(v.cbSize == 0 ? 1 : v.cbSize);
    while (FmtDecodeAfter(&v) && EngBreakIndex(v.wWord) != kEngNoBreak && EngIsNotSoftBreak(v.wWord) == 0)
        EngDeleteBytes(v.cbSize == 0 ? 1 : v.cbSize);
    EngInsertByteKeepMark((bKind & 0x01) != 0 ? 0xB9 : 0xBC);
}

void FmtWriteSgmlMarker()
{
    // E2 09 0A 00 | flags 00 | data size 00 00 | size 0A 00 | E2
    const std::vector<BYTE> marker = EngVarCodeMake(VARCODEDEF{kGroupSkip, 0x09, 0});
    EngInsertBytes(marker.data(), DWORD(marker.size()), 0);
    g_fmt.fmtMode &= WORD(~kFmtModeSgmlPending);
}

int FmtApplyPageEvent(int replay, const BYTE* pData, UINT cbData)
{
    if (replay == 0)
        return 1;
    FMTSTATE& f = g_fmt;
    const BYTE b = cbData >= 1 ? pData[0] : 0;
    if ((b & 0x01) != 0) {
        f.bPageEvent |= 0x01;
        f.bLineFlags |= 0x02;
        f.fmtMode |= kFmtModeSeekEnd;
        const bool bDropCap = (f.fmtMode & kFmtModeDropCap) != 0 && (f.bTextState & 0x04) == 0;
        if ((f.bTextState & 0x02) != 0 || bDropCap)
            f.bStepByte2 |= 0x08;
    }
    if ((b & 0x02) != 0) {
        f.bTextState |= 0x08;
        f.bPageEvent |= 0x80;
    }
    if ((b & 0x04) != 0) {
        f.bTextState |= 0x80;
        if (cbData >= 5)
            f.wPageWord = WORD(pData[3] | (pData[4] << 8));
    }
    // The margin words follow the flag byte: page left and right, line left and right.
    if (cbData >= 9) {
        WORD aw[4];
        for (int i = 0; i < 4; ++i)
            aw[i] = WORD(pData[1 + 2 * i] | (pData[2 + 2 * i] << 8));
        FmtSetMargins(aw);
    }
    f.fmtMode |= kFmtModePageEventDone;
    return 0;
}

void FmtAttributeBlocks(BYTE bCode, BYTE bFlags, BYTE bKind, BYTE* pbOut)
{
    if (bCode == kCodeAttrOn)
        return;
    bool bBlocks = bCode == 0xFB;
    if (EngCodeClass(bCode) == kCodeClassVar)
        bBlocks = bKind == 6 || (bKind == 1 && (bFlags & 0x01) == 0) || (bKind == 2 && (bFlags & 0x02) == 0);
    if (bBlocks)
        *pbOut |= 0x02;
}
