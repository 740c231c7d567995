// breakutil.cpp: small routines of the break handling.
#include "format/breaks/breakutil.h"

#include "engine/adoption.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/brackets.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/internal.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/tabset.h"
#include "format/interp/extremes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr BYTE kE0CodeGroup = 0xE0;
constexpr BYTE kDdCodeGroup = 0xDD;
// The tab codes (group 0xE0) a tab stop asks for: the plain tab, its dot-leader form, and the
// stop kind's dot-leader bit.
constexpr BYTE kTabPlain = 0x11;
constexpr BYTE kTabLeader = 0x13;
constexpr BYTE kTabKindLeader = 0x10;
// The code 0x8C ends a nested run.
constexpr WORD kCodeRunEnd = 0x8C;
// The column-state code that a formatter-made break may still stand before in columns.
constexpr WORD kCodeColumnState = 0x0ED3;
// Display-attribute bit: every break may stand before anything.
constexpr BYTE kDisplayAttrNoSettingTest = 0x10;
// The count code's data: the count byte and the 16-bit value.
constexpr UINT kE0CountBytes = 3;
constexpr UINT kE0CountMax = 0xFF;
// The style code after which the count starts again.
constexpr WORD kCodeStyle06 = 0x06DD;
// Style kinds above this one (and 0xFF, an outline) are no styles a heading can be.
constexpr BYTE kDdLastStyleKind = 15;
// The heading styles 1 to 5, and the go-to target kind their codes make.
constexpr BYTE kHeadingStyleFirst = 0x44;
constexpr BYTE kHeadingStyleLast = 0x48;
constexpr int kChangeKindHeading = 4;

// The setting codes by group: bit n of the mask is subgroup n.
struct SETTINGGROUP {
    BYTE bGroup;
    DWORD dwSubgroups;
};
constexpr DWORD Bits(std::initializer_list<int> subgroups)
{
    DWORD dw = 0;
    for (int i : subgroups)
        dw |= DWORD{1} << i;
    return dw;
}
constexpr SETTINGGROUP kSettingGroups[] = {
    {0xD1, Bits({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0E, 0x0F, 0x11, 0x12, 0x14, 0x1A, 0x1B})},
    {0xD2, Bits({0x00, 0x01, 0x02, 0x03})},
    {0xD3, Bits({0x05, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x13, 0x14})},
};
constexpr WORD kSettingWords[] = {0x10D4, 0x2AD4, 0x87};

// The size of the code after the cursor; 0 at the end.
DWORD NestedCodeSize()
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0)
        return 0;
    return cb;
}

// An opening undo-group marker after the cursor: its id in *pwId.
bool OpeningMarkerAfter(WORD* pwId)
{
    BYTE bKind = 0;
    return EngBracketAfter(&bKind, pwId) != FALSE && bKind != kEngBrDead &&
           (bKind & (kEngBrMarkBit | kEngBrCloseBit)) == 0;
}

// The closing undo-group marker of id wId after the cursor.
bool ClosingMarkerAfter(WORD wId)
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    return EngBracketAfter(&bKind, &wSerial) != FALSE && bKind != kEngBrDead &&
           (bKind & kEngBrMarkBit) == 0 && (bKind & kEngBrCloseBit) != 0 && wSerial == wId;
}

// Moves over the code after the cursor, adding its size; false at the end.
bool StepOne(DWORD* pdwLength)
{
    const DWORD cb = NestedCodeSize();
    if (cb == 0)
        return false;
    EngTextMoveForward(cb);
    *pdwLength += cb;
    return true;
}

}  // namespace

bool FmtIsSettingCode(WORD wCode)
{
    for (WORD w : kSettingWords)
        if (w == wCode)
            return true;
    const BYTE bGroup = BYTE(wCode), bSub = BYTE(wCode >> 8);
    for (const SETTINGGROUP& g : kSettingGroups)
        if (g.bGroup == bGroup && bSub < 32 && (g.dwSubgroups & (DWORD{1} << bSub)) != 0)
            return true;
    return false;
}

int FmtSkipNested(DWORD* pdwLength)
{
    WORD wId = 0;
    const bool fOpens = OpeningMarkerAfter(&wId);
    if (!StepOne(pdwLength))
        return 1;
    if (!fOpens)
        return 0;
    // Inside the run, markers of other ids nest in their turn; the run ends after its own
    // closing marker, or at the end of the text.
    while (!EngTextCursorAtEnd()) {
        if (ClosingMarkerAfter(wId)) {
            StepOne(pdwLength);
            break;
        }
        if (FmtSkipNested(pdwLength) != 0)
            break;
    }
    return 0;
}

void FmtSkipNestedRun(DWORD* pdwLength)
{
    EngNestCounter(0);
    for (WORD w = EngCodePeek(); w != 0 && w != kCodeRunEnd && EngCodePermissionClass(w) != 1; w = EngCodePeek())
        if (FmtSkipNested(pdwLength) != 0)
            break;
    EngNestCounter(1);
}

int FmtNextIsNotSetting(BYTE* pbKind)
{
    if ((g_fmt.bDisplayAttr & kDisplayAttrNoSettingTest) != 0)
        return 1;
    DWORD dwMoved = 0;
    WORD w = EngCodePeek();
    while (w != 0 && EngIsSkipCode(w) != 0) {
        if (FmtSkipNested(&dwMoved) != 0)
            break;
        w = EngCodePeek();
    }
    EngTextMoveBack(dwMoved);
    if (w == 0)
        return 0;
    const bool fColumnCode = w == kCodeColumnState && g_fmt.iColumn != 0 && (*pbKind & kFmtKindInserted) != 0;
    if (FmtIsSettingCode(w) && !fColumnCode)
        return 0;
    *pbKind &= BYTE(~kFmtKindInserted);
    FmtUpdateLineExtremes();
    return 1;
}

void FmtMarkIfEmptyData(BYTE* pbKind)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0 || bCode != kEngBreakGroup)
        return;
    VARCODEVIEW v{};
    if (!EngVarCodeParse(EngCurText().pGapEnd, cb, &v) || v.cbData < 3)
        return;
    const UINT n = UINT(v.pData[0] | v.pData[1] << 8);
    if (n != 0 && v.pData[2] == 0)
        *pbKind |= kFmtKindMarked;
}

WORD FmtCodeBeforeSkips()
{
    DWORD cbBack = 0;
    WORD w = 0;
    while ((w = EngCodePeekBack()) != 0 && EngIsSkipCode(w) != 0 && EngBreakIndex(w) == kEngNoBreak) {
        const int cb = EngTextStepBackRaw();
        if (cb <= 0)
            break;
        cbBack += DWORD(cb);
    }
    if (cbBack != 0)
        EngTextMoveForward(cbBack);
    return w;
}

BYTE FmtTabKindAt(BYTE* pbKind, WORD* pwCode)
{
    *pbKind = 0;
    BYTE bSubgroup = kTabPlain;
    UINT iCursor = 0;
    SHORT sStop = 0;
    BYTE bStopKind = 0;
    while (FmtTabSetNextStop(&iCursor, &sStop, &bStopKind) == 0) {
        if (sStop <= SHORT(g_fmt.lineWidth))
            continue;
        *pbKind = bStopKind;
        bSubgroup = BYTE(bStopKind << 6 | ((bStopKind & kTabKindLeader) != 0 ? kTabLeader : kTabPlain));
        break;
    }
    *pwCode = EngMakeCodeWord(kE0CodeGroup, bSubgroup);
    return bSubgroup;
}

void FmtInsertE0Code(BYTE bSubgroup)
{
    const std::vector<BYTE> code = EngVarCodeMake(VARCODEDEF{kE0CodeGroup, bSubgroup, 0});
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

FMTDDDATA FmtBuildDdData(WORD wNumber, WORD wArg, BYTE bType, WORD wValue)
{
    FMTDDDATA dd{};
    dd.bFlags = BYTE(kVarFlagHasIds | (bType == 1 ? kVarKindPairClose : kVarKindPairOpen));
    dd.wId = wNumber;
    dd.abData[2] = BYTE(wValue);
    dd.abData[3] = BYTE(wValue >> 8);
    if (bType == 1)
        dd.bSubgroup = 10;
    else if (bType == 3)
        dd.bSubgroup = 4;
    else if (wArg != 0)
        dd.bSubgroup = 2;
    return dd;
}

std::vector<BYTE> FmtDdCodeMake(const FMTDDDATA& dd)
{
    VARCODEDEF def{kDdCodeGroup, dd.bSubgroup, dd.bFlags};
    def.pIds = &dd.wId;
    def.nIds = 1;
    def.pData = dd.abData;
    def.cbData = sizeof dd.abData;
    return EngVarCodeMake(def);
}

int FmtSetE0Count(BYTE bCount, WORD wValue)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || BYTE(c.wCode) != kE0CodeGroup)
        return 1;
    std::vector<BYTE> data(c.pData, c.pData + c.cbData);
    if (data.size() < kE0CountBytes)
        data.resize(kE0CountBytes, 0);
    data[0] = bCount;
    data[1] = BYTE(wValue);
    data[2] = BYTE(wValue >> 8);
    const std::vector<BYTE> code = FmtHandlerCodeRemake(c, c.pFlags[0], FmtHandlerCodeIds(c), data);
    if (code.empty())
        return 1;
    if (!FmtHandlerCodeReplace(c, code))
        return 1;
    if ((wValue & kFmtE0CountNoCodes) == 0 && bCount != 0) {
        EngTextMoveForward(DWORD(code.size()));
        for (UINT i = 0; i < bCount; ++i)
            FmtInsertE0Code(kFmtE0CountCodeSubgroup);
        EngTextMoveBack(DWORD(code.size()));
    }
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 0;
}

int FmtCountE0Run()
{
    EngCallHook(g_engHooks.pfnClearRunTable);
    DWORD dwMoved = 0;
    UINT cCodes = 0;
    WORD w = EngCodePeek();
    while (w != 0 && BYTE(w) != kE0CodeGroup) {
        cCodes = w == kCodeStyle06 ? 0 : cCodes + 1;
        if (FmtSkipNested(&dwMoved) != 0)
            break;
        w = EngCodePeek();
    }
    const int r = BYTE(w) == kE0CodeGroup ? FmtSetE0Count(BYTE(std::min(cCodes, kE0CountMax)), 0) : 1;
    EngTextMoveBack(dwMoved);
    return r;
}

int FmtInsertDdCode(WORD wNumber, WORD wArg, BYTE bType, WORD wValue)
{
    if (wNumber == 0 && bType == kFmtDdTypeNone && (g_fmt.bFmtOptions & kFmtOptStyleE0) != 0)
        return FmtSetE0Count(0, 0);
    const PFXCACHEENTRY* pEntry = wNumber != 0 ? PfxCacheGet(wNumber) : nullptr;
    if (pEntry != nullptr && pEntry->bKind <= kDdLastStyleKind) {
        const BYTE bSystem = EngStyleSystemNumber(wNumber);
        if (bSystem >= kHeadingStyleFirst && bSystem <= kHeadingStyleLast)
            EngCallHook(g_engHooks.pfnNoteChange, int(kChangeKindHeading));
    }
    const FMTDDDATA dd = FmtBuildDdData(wNumber, wArg, bType, wValue);
    const size_t cbCode = FmtDdCodeMake(dd).size();
    if (cbCode < kVarCodeMinSize)
        return 1;
    // The image writer takes the flags byte, the id list (its count, then the ids) and the data,
    // with the code's total size less 2; it lays the code out itself.
    const BYTE abImage[] = {dd.bFlags, /*nIds=*/1, BYTE(dd.wId), BYTE(dd.wId >> 8),
                            dd.abData[0], dd.abData[1], dd.abData[2], dd.abData[3]};
    return EngWriteCodeImageAll(kDdCodeGroup, dd.bSubgroup, UINT(cbCode - 2), abImage);
}

void FmtRestartAfterSetting()
{
    EngSubDocLeave();
    if (EngCurrentView() != nullptr)
        DspRequestWholeRedraw(&g_eng.redraw.flags);
    EngCallHook(g_engHooks.pfnClearRunTable);
    g_fmt.fmtMode |= kFmtModeSeekEnd;
    FmtSetLineLimits();
    (void)EngBackToLineStart();
    if (EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) && EngCallHook(g_engHooks.pfnSgmlTreeShown, FALSE) &&
        EngCallHook(g_engHooks.pfnIsDrawing, 0) == 0 && !EngCallHook(g_engHooks.pfnSgmlViewLocked, FALSE))
        EngCallHook(g_engHooks.pfnSgmlTreeUpdate);
}
