// breakdata.cpp: building, storing and walking the break data of a break code.
#include "format/breaks/breakdata.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "format/fmtstate.h"
#include "format/breaks/pagetrans.h"
#include "format/lineendseams.h"
#include "format/stepseams.h"
#include "format/textdelete.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {

// Sub-code types written at a line end.
enum : BYTE {
    kSubVPos = 0x01,
    kSubIndent = 0x02,
    kSubParaLimits = 0x16,
    kSubSkewRow = 0x1F,
};

void PutWord(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

// Appends a sub-code whose payload is a run of 16-bit words.
bool AppendWords(std::vector<BYTE>& data, BYTE bType, std::initializer_list<WORD> words)
{
    std::vector<BYTE> payload;
    for (WORD w : words)
        PutWord(payload, w);
    return FmtSubcodeAppend(data, bType, payload.data(), UINT(payload.size()));
}

// The sub-code 0x02 forward routine: the line record's end of the temporary indent.
void SubEndIndent(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtEndIndentAtBreak(pPayload, bKind, bFlags, wMode);
}

// The terminator's forward routine begins the next line, as after a break without data.
void SubBeginLine(BYTE* /*pPayload*/, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtBeginLine(0, bKind, bFlags, wMode);
}

template <BYTE kType>
void SubTable(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode)
{
    FmtTableSubcodeForward(kType, pPayload, bKind, bFlags, wMode);
}

// The group after the cursor, loaded whole: its bytes and parse; false for any other code or a
// damaged group.
bool GroupAtCursor(BYTE** ppCode, VARCODEVIEW* pView)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0 || bCode != kEngBreakGroup)
        return false;
    *ppCode = EngCurText().pGapEnd;
    return EngVarCodeParse(*ppCode, cb, pView) != FALSE;
}

// The counted break data of a parsed group: false when the data has no length word or the length
// runs past the data.
bool BreakDataOf(const VARCODEVIEW& v, BYTE** ppBreak, UINT* pn)
{
    if (v.cbData < 2)
        return false;
    const UINT n = WdsGetU16(v.pData);
    if (2 + n > v.cbData)
        return false;
    *ppBreak = const_cast<BYTE*>(v.pData) + 2;
    *pn = n;
    return true;
}

// Replaces the cbOld bytes of the code after the cursor by the new code; the cursor stays before
// it. A code of the same size is overwritten in place.
void ReplaceCodeAfterCursor(DWORD cbOld, const std::vector<BYTE>& code)
{
    if (code.size() == cbOld) {
        std::memcpy(EngCurText().pGapEnd, code.data(), code.size());
        return;
    }
    EngDeleteBytes(cbOld);
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
}

}  // namespace

const UBVFPENTRY<FMTSUBCODEFN> kFmtSubcodeForward[] = {
    {kSubIndent, SubEndIndent},
    {kSubSkewRow, FmtSkewRowOffset},
    {kFmtSubEnd, SubBeginLine},
    {0x80, SubTable<0x80>},
    {0x81, SubTable<0x81>},
    {0x82, SubTable<0x82>},
    {0x83, SubTable<0x83>},
    {0x84, SubTable<0x84>},
    {0x85, SubTable<0x85>},
    {0x86, SubTable<0x86>},
    {0x87, SubTable<0x87>},
    {0x88, SubTable<0x88>},
    {0x89, SubTable<0x89>},
    {0x8B, SubTable<0x8B>},
    {0x8C, SubTable<0x8C>},
    {kByteTableEnd, nullptr},
};

UINT FmtBreakDataMax()
{
    // The group's fixed part: header up to the data, the length word, the trailer.
    return kVarCodeMaxSize - EngVarDataOffset(0, 0) - 2 - kVarTrailerSize;
}

bool FmtSubcodeAppend(std::vector<BYTE>& data, BYTE bType, const BYTE* pPayload, UINT cbPayload)
{
    const UINT cbSize = FmtSubcodeSize(bType);
    const bool fStored = cbSize == kFmtSubSizeStored;
    const size_t cb = fStored ? size_t{cbPayload} + 6 : size_t{cbPayload} + 2;
    if (cbSize == 0 || (!fStored && cb != cbSize && !(cbSize == 1 && cbPayload == 0)))
        return false;
    // The terminator is always still to come (or is this sub-code).
    const size_t cbAfter = data.size() + (cbSize == 1 ? 1 : cb) + (bType == kFmtSubEnd ? 0 : 1);
    if (cb > 0xFFFF || cbAfter > FmtBreakDataMax())
        return false;
    data.push_back(bType);
    if (cbSize == 1)
        return true;
    if (fStored)
        PutWord(data, WORD(cb));
    data.insert(data.end(), pPayload, pPayload + cbPayload);
    if (fStored)
        PutWord(data, WORD(cb));
    data.push_back(bType);
    return true;
}

bool FmtSubcodeAppendBlock(std::vector<BYTE>& data, const BYTE* pBlock, UINT cbBlock)
{
    if (cbBlock > 0xFFFF)
        return false;
    std::vector<BYTE> payload;
    payload.reserve(size_t{cbBlock} + 2);
    PutWord(payload, WORD(cbBlock));
    payload.insert(payload.end(), pBlock, pBlock + cbBlock);
    return FmtSubcodeAppend(data, kFmtSubColumnBlock, payload.data(), UINT(payload.size()));
}

std::vector<BYTE> FmtBuildBreakData(BYTE bKind, BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    std::vector<BYTE> data;
    if (bFlags != 0)
        AppendWords(data, kSubVPos, {f.vPos, f.vPos2, f.vCount});
    if (f.indentKind != 0 && ((bKind & kEngBreakKindHard) != 0 || (bFlags & 0x01) != 0))
        AppendWords(data, kSubIndent, {f.wLimitLeft, f.wLimitRight, f.limitLeft2, f.limitRight2});
    if ((bFlags & 0x10) != 0)
        FmtCellEndBookkeeping();
    if ((bFlags & 0x0F) != 0)
        FmtCloseColumn(bKind, bFlags);
    if ((bFlags & 0x0C) != 0)
        FmtClosePage(bKind, bFlags);
    if ((bFlags & 0x1F) != 0 && (f.wParaLeft != f.wColLeft || f.wParaRight != f.wColRight))
        AppendWords(data, kSubParaLimits, {f.wParaLeft, f.wParaRight, f.wLimitLeft, f.wLimitRight});
    FmtSubcodeAppend(data, kFmtSubEnd, nullptr, 0);
    return data;
}

int FmtStoreBreakData(UINT iIndex, const BYTE* pData, UINT n)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (iIndex >= kEngBreakCount || n == 0 || EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0)
        return 1;
    const bool fOnlyEnd = n == 1;
    if (bCode != kEngBreakGroup) {
        if (EngBreakIndex(bCode) == kEngNoBreak)
            return 1;
        if (fOnlyEnd) {
            *EngCurText().pGapEnd = FmtBreakSingleByte(iIndex);
            return 0;
        }
        const std::vector<BYTE> group = FmtBreakGroupMake(iIndex, pData, n);
        if (group.empty())
            return 1;
        ReplaceCodeAfterCursor(1, group);
        return 0;
    }

    BYTE* pCode = nullptr;
    VARCODEVIEW v{};
    if (!GroupAtCursor(&pCode, &v) || v.bSubgroup >= kEngBreakCount)
        return 1;
    // The old break data; a length that runs past the data counts the whole data as break data.
    BYTE* pOld = nullptr;
    UINT nOld = 0;
    if (!BreakDataOf(v, &pOld, &nOld)) {
        pOld = const_cast<BYTE*>(v.pData) + std::min<UINT>(v.cbData, 2);
        nOld = v.cbData > 2 ? v.cbData - 2 : 0;
    }
    // A group that holds no more than its break data (the shortest group is 12 bytes around it)
    // goes back to the single byte when nothing but the terminator is left to store.
    const bool fKeep = v.cbTotal > nOld + 12;
    if (fOnlyEnd && !fKeep) {
        ReplaceCodeAfterCursor(cb, {FmtBreakSingleByte(iIndex)});
        return 0;
    }
    // Splice the new break data in place of the old, keeping the ids, what follows the break data
    // and the extra area; the size words follow.
    const size_t offBreak = size_t(pOld - pCode);
    const size_t offLen = offBreak - 2;
    const size_t cbNew = size_t{cb} - nOld + n;
    if (cbNew > kVarCodeMaxSize || v.cbData - nOld + n > 0xFFFF || offBreak < 2)
        return 1;
    std::vector<BYTE> code;
    code.reserve(cbNew);
    code.insert(code.end(), pCode, pCode + offBreak);
    code.insert(code.end(), pData, pData + n);
    code.insert(code.end(), pCode + offBreak + nOld, pCode + cb);
    code[1] = BYTE(iIndex);
    WdsPutU16(code.data() + kVarOffSize, WORD(cbNew));
    WdsPutU16(code.data() + cbNew - kVarTrailerSize, WORD(cbNew));
    WdsPutU16(code.data() + offLen - 2, WORD(v.cbData - nOld + n));
    WdsPutU16(code.data() + offLen, WORD(n));
    ReplaceCodeAfterCursor(cb, code);
    return 0;
}

void FmtStoreBreakCode(BYTE bKind, BYTE bFlags, UINT iIndex)
{
    FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeDropCap) != 0 &&
        !((f.bLineState & kFmtLineSoftStart) != 0 && (bKind & 0x02) != 0))
        FmtDropCapStep();
    FmtCloseLine(bKind, 0);
    FmtPageNumberStep(bKind);
    const std::vector<BYTE> data = FmtBuildBreakData(bKind, bFlags);
    FmtStoreBreakData(iIndex, data.data(), UINT(data.size()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

int FmtWalkBreakDataForward(BYTE bKind, BYTE bFlags, WORD wMode)
{
    UINT pos = 0;
    while (true) {
        // A routine may move text: the data is found again from the cursor before each step.
        BYTE* pCode = nullptr;
        VARCODEVIEW v{};
        BYTE* pBreak = nullptr;
        UINT n = 0;
        if (!GroupAtCursor(&pCode, &v) || !BreakDataOf(v, &pBreak, &n) || pos >= n)
            break;
        const BYTE bType = pBreak[pos];
        UINT cb = FmtSubcodeSize(bType);
        UINT offPayload = 1;
        if (cb == kFmtSubSizeStored) {
            if (pos + 3 > n)
                break;
            cb = WdsGetU16(pBreak + pos + 1);
            offPayload = 3;
            if (cb < 6)
                break;
        }
        if (cb == 0 || pos + cb > n || pBreak[pos + cb - 1] != bType)
            break;
        if (FMTSUBCODEFN pfn = ub_vfp_table(kFmtSubcodeForward, bType))
            pfn(pBreak + pos + offPayload, bKind, bFlags, wMode);
        if (bType == kFmtSubEnd)
            return 0;
        pos += cb;
    }
    // Damaged break data: the line begins as after a break without data.
    FmtBeginLine(0, bKind, bFlags, wMode);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 1;
}
