// settingvalue.cpp: the value in force of a setting (see settingvalue.h).
#include "format/settingvalue.h"

#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr WORD kValueJustify = 0x05D3;
constexpr WORD kValueMarginLeft = 0x00D2;
constexpr WORD kValueMarginRight = 0x01D2;
constexpr WORD kValueLineSpacing = 0x01D3;

}  // namespace

UINT FmtValueInForce(WORD wCode, BYTE* pOut, UINT cbOut)
{
    const FMTSTATE& f = g_fmt;
    switch (wCode) {
    case kValueJustify:
        if (cbOut < 1)
            return 0;
        pOut[0] = f.justifyKind;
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
        return 0;
    }
}

bool FmtRestoresByValue(WORD wCode)
{
    BYTE ab[4] = {};
    return FmtValueInForce(wCode, ab, sizeof ab) != 0;
}
