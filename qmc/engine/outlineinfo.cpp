// outlineinfo.cpp: the outline definition in effect at the cursor (see outlineinfo.h).
#include "engine/outlineinfo.h"

#include "codes/outlinerecord.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "engine/outlinenumbers.h"
#include "engine/outlinepackets.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/handlers/structstate.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <iterator>

namespace outline_info {

// The kind of an outline definition code that ends its outline (0 starts one, others continue).
constexpr BYTE kDefinitionEndKind = 6;
constexpr BYTE kFlagSingleLevel = 0x08;
constexpr BYTE kKindBits = 0xE0;
constexpr BYTE kKindBullets = 0x60;

void CopyName(const WCHAR16* pwzFrom, size_t cchFrom, WCHAR16* pwzTo)
{
    size_t i = 0;
    for (; i + 1 < size_t(kEngOutlineInfoChars) && i < cchFrom && pwzFrom[i] != 0; ++i)
        pwzTo[i] = pwzFrom[i];
    pwzTo[i] = 0;
}

// The packet of the nearest outline definition code before the cursor; 0 when there is none or
// it ends its outline. The text is read, not the formatter's state: the formatter passes a
// definition just put in only when its line is laid out again, and a list chosen again at once
// must find it. The cursor comes back.
WORD DefinitionInEffect()
{
    const DWORD dwHere = EngTextCursorOffset();
    WORD wId = 0;
    while (EngTextCursorOffset() != 0) {
        if (EngTextStepBackRaw() == 0)
            break;
        if (EngCodePeek() != kEngOutlineDefCode)
            continue;
        VARCODEVIEW v{};
        if (EngVarCodeAtCursor(&v) && (v.bFlags & kVarFlagKindMask) != kDefinitionEndKind && v.nIds != 0)
            wId = WdsGetU16(v.pIds);
        break;
    }
    EngTextMoveRawTo(dwHere);
    return wId;
}

}  // namespace outline_info

int StyListKindOfFormat(LPCWSTR16 pwzFormat)
{
    for (size_t i = 0; pwzFormat != nullptr && pwzFormat[i] != 0; ++i) {
        const auto* p = std::find(std::begin(kEngListPlaceholders), std::end(kEngListPlaceholders), pwzFormat[i]);
        if (p != std::end(kEngListPlaceholders))
            return int(p - std::begin(kEngListPlaceholders));
    }
    return kEngListKindBullet;
}

int StyOutlineCurrentInfo(STYOUTLINEINFO* pInfo)
{
    using namespace outline_info;
    if (pInfo == nullptr)
        return 0;
    *pInfo = STYOUTLINEINFO{};
    if (g_eng.pText == nullptr)
        return 0;
    const WORD wDefinition = DefinitionInEffect();
    if (wDefinition == 0)
        return 0;
    STYOUTLINEINFO& info = *pInfo;
    info.wId = wDefinition;
    STYOUTLINEREC rec{};
    if (PfxLoadDefinitionPacket(wDefinition, &rec) != 0)
        return 1;   // in effect, nothing known of it
    info.bFlags = rec.bFlags;
    info.fSingleLevel = (rec.bFlags & kFlagSingleLevel) != 0 ? TRUE : FALSE;
    info.fBullets = (rec.bFlags & kKindBits) == kKindBullets ? TRUE : FALSE;
    CopyName(rec.szName, kStyOutlineName, info.szName);
    for (int i = 0; i < kEngOutlineInfoLevels; ++i) {
        const WCHAR16* pwzFormat = i < kStyOutlineLevels ? rec.aszLevelNames[i] : rec.szName9;
        CopyName(pwzFormat, kStyOutlineName, info.aszFormats[i]);
        info.abKinds[i] = BYTE(StyListKindOfFormat(info.aszFormats[i]));
    }
    // The numbers reached are the formatter's once the line is laid out up to the cursor, while it
    // stands in this same definition; another definition's numbers are not its own.
    EngReformatLine();
    if (g_fmtStruct.awDefinition[0] == wDefinition) {
        const WORD* pwNumbers = FmtOutlineNumbers();
        std::copy_n(pwNumbers, std::min<int>(kEngOutlineInfoLevels, int(kFmtOutlineLevels)), info.awNumbers);
    }
    return 1;
}
