// outlinenumbers.cpp: paragraph numbers from the current outline definition, and outline
// definition codes refreshed from their definition.
#include "engine/outlinenumbers.h"

#include "codes/outlinerecord.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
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

// The definition's content as the code carries it (kEngOutlineCodeContent bytes at pContent)
// and the nine level styles; false when the definition cannot be read.
bool DefinitionContent(WORD wDefinition, BYTE* pContent, WORD* pwLevels)
{
    STYOUTLINEREC rec{};
    if (PfxLoadDefinitionPacket(wDefinition, &rec) != 0)
        return false;
    // The packet's own flags byte: the loaded record carries a load mark besides.
    BYTE bFlags = 0;
    if (readPrefixData(PfxBoundArea(), wDefinition, kDefFlagsAt, &bFlags, 1) != 1)
        return false;
    pContent[0] = BYTE(rec.wHeader);
    pContent[1] = BYTE(rec.wHeader >> 8);
    std::memcpy(pContent + 2, rec.abCodes, kStyOutlineLevels);
    pContent[10] = bFlags;
    pContent[11] = (bFlags & kFlagNoOwnCode) == 0 ? 1 : 0;
    std::memcpy(pContent + 12, rec.abOptions, kStyOutlineLevels);
    pContent[20] = rec.bOption9;
    pContent[21] = rec.bCode9;
    for (UINT i = 0; i < kEngOutlineCodeIds; ++i)
        pwLevels[i] = i < kStyOutlineLevels ? rec.awLevelIds[i] : rec.wCompanionWord;
    return true;
}

}  // namespace

int EngInsertOutlineDefinition(WORD wDefinition, BYTE bStarts)
{
    BYTE abContent[kEngOutlineCodeContent] = {};
    WORD awLevels[kEngOutlineCodeIds] = {};
    if (wDefinition == 0 || !DefinitionContent(wDefinition, abContent, awLevels))
        return 1;
    // Flags, the id count, the ids, the data: what the code writer takes.
    constexpr UINT cbIds = 2 * kEngOutlineDefIds;
    BYTE abRecord[2 + cbIds + kEngOutlineDefData] = {};
    abRecord[0] = BYTE(kVarFlagHasIds | (bStarts != 0 ? kEngOutlineDefStarts : kEngOutlineDefContinues));
    abRecord[1] = BYTE(kEngOutlineDefIds);
    WdsPutU16(abRecord + 2, wDefinition);
    for (UINT i = 0; i < kEngOutlineCodeIds; ++i)
        WdsPutU16(abRecord + 4 + 2 * i, awLevels[i]);
    std::memcpy(abRecord + 2 + cbIds, abContent, kEngOutlineCodeContent);
    // The size argument is the code's whole size less 2: the record, the data-size word and the
    // frame (group, subgroup, size; size, group) less the record's flags byte, counted in it.
    const UINT wSizeArg = UINT(sizeof abRecord) + kVarCodeMinSize - 2 - 1;
    return EngInsertCode(BYTE(kEngOutlineDefCode), BYTE(kEngOutlineDefCode >> 8), wSizeArg, abRecord, nullptr, nullptr);
}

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
    BYTE abContent[kEngOutlineCodeContent] = {};
    WORD awLevels[kEngOutlineCodeIds] = {};
    if (!DefinitionContent(wDefinition, abContent, awLevels))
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
    if (!EngVarCodeParse(pStart, cbCode, &view) ||
        (view.nIds != kEngOutlineCodeIds && view.nIds != kEngOutlineDefIds) || view.cbData < kEngOutlineCodeContent)
        return 1;
    // The children follow the definition's own id in the current form.
    BYTE* pIds = const_cast<BYTE*>(view.pIds) + (view.nIds == kEngOutlineDefIds ? 2 : 0);
    BYTE* c = const_cast<BYTE*>(view.pData);
    std::memcpy(c, abContent, kEngOutlineCodeContent);

    // Every new child gains its use before any old one loses its own, so that a packet that only
    // moves from one child to another is never dropped on the way.
    PFXAREA* pArea = PfxBoundArea();
    WORD awOld[kEngOutlineCodeIds] = {};
    for (UINT i = 0; i < kEngOutlineCodeIds; ++i) {
        const WORD wNew = awLevels[i];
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
