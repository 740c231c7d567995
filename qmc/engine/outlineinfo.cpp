// outlineinfo.cpp: the outline definition in effect at the cursor (see outlineinfo.h).
#include "engine/outlineinfo.h"

#include "codes/outlinerecord.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "engine/outlinepackets.h"
#include "engine/reformat.h"
#include "format/handlers/structstate.h"

#include <algorithm>
#include <iterator>

namespace outline_info {

// FMTSTRUCTSTATE::bOutlineByte: a definition code has put its definition in force.
constexpr BYTE kDefinitionInForce = 0x40;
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
    // The formatter's state is the one at the cursor once the line is formatted up to it.
    EngReformatLine();
    const FMTSTRUCTSTATE& s = g_fmtStruct;
    if (g_fmt.cOutlineDefs == 0 || (s.bOutlineByte & kDefinitionInForce) == 0)
        return 0;
    const WORD wDefinition = s.awDefinition[0];
    STYOUTLINEREC rec{};
    if (wDefinition == 0 || PfxLoadDefinitionPacket(wDefinition, &rec) != 0)
        return 0;
    STYOUTLINEINFO& info = *pInfo;
    info.wId = wDefinition;
    info.bFlags = rec.bFlags;
    info.fSingleLevel = (rec.bFlags & kFlagSingleLevel) != 0 ? TRUE : FALSE;
    info.fBullets = (rec.bFlags & kKindBits) == kKindBullets ? TRUE : FALSE;
    CopyName(rec.szName, kStyOutlineName, info.szName);
    for (int i = 0; i < kEngOutlineInfoLevels; ++i) {
        const WCHAR16* pwzFormat = i < kStyOutlineLevels ? rec.aszLevelNames[i] : rec.szName9;
        CopyName(pwzFormat, kStyOutlineName, info.aszFormats[i]);
        info.abKinds[i] = BYTE(StyListKindOfFormat(info.aszFormats[i]));
    }
    const WORD* pwNumbers = FmtOutlineNumbers();
    std::copy_n(pwNumbers, std::min<int>(kEngOutlineInfoLevels, int(kFmtOutlineLevels)), info.awNumbers);
    return 1;
}
