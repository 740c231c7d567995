// outlinenumbers.cpp: paragraph numbers from the current outline definition, and outline
// definition codes refreshed from their definition.
#include "engine/outlinenumbers.h"

#include "codes/outlinerecord.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/numberdisplay.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

constexpr UINT kLevelAt = 2;
constexpr BYTE kFlagNoOwnCode = 0x08;
constexpr LONG kDefFlagsAt = 18;

// Level iLevel's format entry of a record (the ninth level's from the companion).
const WCHAR16* LevelFormat(const STYOUTLINEREC& rec, UINT iLevel)
{
    return iLevel < kStyOutlineLevels ? rec.aszLevelNames[iLevel] : rec.szName9;
}

}  // namespace

int EngRebuildParagraphNumber(const BYTE* pData, UINT cbData)
{
    UINT iLevel = cbData > kLevelAt ? pData[kLevelAt] : 0;
    if (iLevel >= kEngOutlineNumberLevels)
        iLevel = kEngOutlineNumberLevels - 1;
    if (EngCodePeek() == 0)
        return 1;
    const DWORD cbMoved = EngDeleteUntilPartner();

    WCHAR16 awzFormat[kStyOutlineName] = {};
    bool fFormat = false;
    if (g_eng.pOutlineRecord != nullptr && (g_eng.bOutlineNumbering & kEngOutlineRecordHeld) != 0) {
        std::memcpy(awzFormat, LevelFormat(*g_eng.pOutlineRecord, iLevel), sizeof awzFormat);
        fFormat = true;
    } else {
        STYOUTLINEREC rec{};
        if (PfxLoadDefinitionPacket(g_eng.wCurOutline, &rec) == 0) {
            fFormat = true;
            if ((g_eng.bOutlineNumbering & kEngOutlineSingleFormat) != 0 && (rec.bFlags & kEngOutlineOwnFormats) == 0)
                awzFormat[0] = kEngOutlineSingleChar;
            else
                std::memcpy(awzFormat, LevelFormat(rec, iLevel), sizeof awzFormat);
        }
    }
    awzFormat[kStyOutlineName - 1] = 0;
    if (fFormat)
        EngInsertNumberFormat(awzFormat, iLevel + 1);
    EngTextMoveBackLong(LONG(cbMoved));
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE* p1 = nullptr;
    BYTE* p2 = nullptr;
    (void)EngCodeDecode(&bCode, &bSub, &cb, &p1, &p2);
    return 0;
}

int EngRefreshOutlineCode(WORD wDefinition)
{
    STYOUTLINEREC rec{};
    if (PfxLoadDefinitionPacket(wDefinition, &rec) != 0)
        return 1;
    // The packet's own flags byte: the loaded record carries a load mark besides.
    BYTE bFlags = 0;
    if (readPrefixData(PfxBoundArea(), wDefinition, kDefFlagsAt, &bFlags, 1) != 1)
        return 1;
    BYTE bCode = 0, bSub = 0;
    DWORD cbCode = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cbCode, &pData, &pContent) != 0 || pData == nullptr)
        return 1;
    VARCODEVIEW view{};
    // The code's bytes start one group byte, a subgroup and a size word before its flags.
    const BYTE* pStart = pData - 4;
    if (!EngVarCodeParse(pStart, cbCode, &view) || view.nIds != kEngOutlineCodeIds ||
        view.cbData < kEngOutlineCodeContent)
        return 1;
    BYTE* pIds = const_cast<BYTE*>(view.pIds);
    BYTE* c = const_cast<BYTE*>(view.pData);
    c[0] = BYTE(rec.wHeader);
    c[1] = BYTE(rec.wHeader >> 8);
    std::memcpy(c + 2, rec.abCodes, kStyOutlineLevels);
    c[10] = bFlags;
    c[11] = (bFlags & kFlagNoOwnCode) == 0 ? 1 : 0;
    std::memcpy(c + 12, rec.abOptions, kStyOutlineLevels);
    c[20] = rec.bOption9;
    c[21] = rec.bCode9;

    // Every new child gains its use before any old one loses its own, so that a packet that only
    // moves from one child to another is never dropped on the way.
    PFXAREA* pArea = PfxBoundArea();
    WORD awOld[kEngOutlineCodeIds] = {};
    for (UINT i = 0; i < kEngOutlineCodeIds; ++i) {
        const WORD wNew = i < kStyOutlineLevels ? rec.awLevelIds[i] : rec.wCompanionWord;
        awOld[i] = WdsGetU16(pIds + 2 * i);
        if (wNew == awOld[i])
            continue;
        if (wNew != 0)
            (void)incrementPrefixCount(pArea, wNew);
        pIds[2 * i] = BYTE(wNew);
        pIds[2 * i + 1] = BYTE(wNew >> 8);
    }
    for (UINT i = 0; i < kEngOutlineCodeIds; ++i) {
        if (awOld[i] != 0 && awOld[i] != WdsGetU16(pIds + 2 * i))
            (void)deletePrefix(pArea, awOld[i]);
    }
    (void)EngCodeDecode(&bCode, &bSub, &cbCode, &pData, &pContent);
    g_eng.doc.bPfxChange |= kEngPfxOutlineCodeChanged;
    return 0;
}
