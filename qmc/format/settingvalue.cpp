// settingvalue.cpp: the value in force of a setting (see settingvalue.h).
#include "format/settingvalue.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/fonts/fontcmds.h"
#include "format/interp/groups.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kValueJustify = 0x05D3;
constexpr WORD kValueHyphenation = 0x06D3;
constexpr WORD kValueMarginLeft = 0x00D2;
constexpr WORD kValueMarginRight = 0x01D2;
constexpr WORD kValueLineSpacing = 0x01D3;
constexpr BYTE kValueMarginGroup = 0xD2;
constexpr BYTE kValueParagraphGroup = 0xD3;
constexpr BYTE kValueFontGroup = 0xD4;

// The face or size in force of the main or the second font, as a font code that would set it
// writes its data after the flags byte: the listed face packet (none for a size: the face in
// force stays) and the size. 0 for another word.
UINT FontValue(WORD wCode, BYTE* pOut, UINT cbOut)
{
    const BYTE bSub = BYTE(wCode >> 8);
    if (BYTE(wCode) != kValueFontGroup || cbOut + 1 < kFntFaceCodeBytes)
        return 0;
    BYTE ab[kFntFaceCodeBytes] = {};
    switch (bSub) {
    case kFntSubFace:
    case kFntSubFace2:
        if (const WORD wPacket = FntChannelPacket(bSub == kFntSubFace2); wPacket != 0)
            FntFaceCodeData(wPacket, ab);
        else
            return 0;
        break;
    case kFntSubSize:
    case kFntSubSize2:
        FntSizeCodeData(bSub == kFntSubSize2 ? g_eng.curFont2.wSize : g_eng.curFont.wSize, ab);
        break;
    default:
        return 0;
    }
    std::memcpy(pOut, ab + 1, kFntFaceCodeBytes - 1);
    return kFntFaceCodeBytes - 1;
}

// A setting row of the margin and paragraph groups: its settings fields laid out at their data
// offsets, as the row reads them from a code (0 for any other row).
UINT RowValue(WORD wCode, BYTE* pOut, UINT cbOut)
{
    const BYTE bGroup = BYTE(wCode);
    if (bGroup != kValueMarginGroup && bGroup != kValueParagraphGroup)
        return 0;
    const GROUPROW* pRow = FmtGroupRow(bGroup, BYTE(wCode >> 8));
    if (pRow == nullptr || pRow->kind != kGrSetting || pRow->nFields == 0)
        return 0;
    UINT cb = 0;
    for (UINT i = 0; i < pRow->nFields; ++i)
        cb = std::max<UINT>(cb, UINT(pRow->aFields[i].bData) + pRow->aFields[i].cb);
    if (cb > cbOut)
        return 0;
    std::fill(pOut, pOut + cb, BYTE(0));
    const BYTE* pSettings = reinterpret_cast<const BYTE*>(&g_fmt.settings);
    for (UINT i = 0; i < pRow->nFields; ++i) {
        const GROUPFIELD& fld = pRow->aFields[i];
        std::memcpy(pOut + fld.bData, pSettings + fld.wTarget, fld.cb);
    }
    return cb;
}

}  // namespace

UINT FmtValueInForce(WORD wCode, BYTE* pOut, UINT cbOut)
{
    const FMTSTATE& f = g_fmt;
    switch (wCode) {
    case kValueJustify:
    case kValueHyphenation:
        if (cbOut < 1)
            return 0;
        pOut[0] = wCode == kValueJustify ? f.justifyKind : f.hyphenation;
        return 1;
    case kValueMarginLeft:
    case kValueMarginRight:
        if (cbOut < 2)
            return 0;
        WdsPutU16(pOut, wCode == kValueMarginLeft ? f.settings.wMarginLeft : f.settings.wMarginRight);
        return 2;
    case kValueLineSpacing:
        if (cbOut < 4)
            return 0;
        WdsPutU32(pOut, f.settings.dwLineSpacing);
        return 4;
    default:
        if (const UINT cb = FontValue(wCode, pOut, cbOut); cb != 0)
            return cb;
        return RowValue(wCode, pOut, cbOut);
    }
}

bool FmtRestoresByValue(WORD wCode)
{
    BYTE ab[16] = {};
    return FmtValueInForce(wCode, ab, sizeof ab) != 0;
}
