// fontqueries.cpp: the queries of the font in effect and of the table guides.
#include "commands/fontqueries.h"

#include "boxes/seams.h"
#include "engine/docoptions.h"
#include "engine/packchar.h"
#include "engine/pfxcache.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "engine/notices.h"
#include "objects/seams.h"

#include <cstring>
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kFontCells = 6;
constexpr WORD kSizeToDocUnits = 3;   // 1/3600 inch to 1/1200 inch

// The entry of the font in effect, or null.
const FONTENTRY* CurrentEntry()
{
    if (g_eng.curFont.iEntry == 0xFFFF)
        return nullptr;
    return static_cast<const FONTENTRY*>(DAMlock(g_eng.pfx.fonts.apLists[0], g_eng.curFont.iEntry));
}

// The face name: the first 16-bit text of the entry's names, cut at their end.
std::vector<WCHAR16> FaceName(const FONTENTRY& e)
{
    std::vector<WCHAR16> face;
    UINT n = 0;
    const BYTE* p = EngStringPoolData(e.names, &n);
    for (UINT i = 0; p != nullptr && i + 1 < n; i += 2) {
        const WCHAR16 ch = WdsGetU16(p + i);
        if (ch == 0)
            break;
        face.push_back(ch);
    }
    face.push_back(0);
    face.push_back(0);   // the style name: none
    return face;
}

// The longest content file name read back, in bytes with its terminator.
constexpr LONG kMaxContentNameBytes = 2 * 1024;

// The content packet of the box being edited, or 0 when there is no box, no packet, or the
// packet is missing from the document's prefix.
WORD EditedContentPacket()
{
    const BOXRECORD* pBox = BoxEditedRecord();
    if (pBox == nullptr || pBox->wContentFile == 0 || getPrefixType(g_eng.pfx.pArea, pBox->wContentFile) == 0)
        return 0;
    return pBox->wContentFile;
}

// The 16-bit name a file-name packet holds, with its terminator; empty for another packet type,
// an empty name, or a name that is not terminated within the packet (or within the limit).
std::vector<WCHAR16> ContentFileName(WORD wPacket)
{
    std::vector<WCHAR16> name;
    if (getPrefixType(g_eng.pfx.pArea, wPacket) != kFilNamePacketType)
        return name;
    const LONG cb = std::min(getPrefixSize(g_eng.pfx.pArea, wPacket), kMaxContentNameBytes);
    if (cb < 4)
        return name;
    std::vector<BYTE> data(size_t(cb), 0);
    if (readPrefixData(g_eng.pfx.pArea, wPacket, 0, data.data(), cb) != cb)
        return name;
    for (LONG i = 0; i + 1 < cb; i += 2) {
        const WCHAR16 ch = WdsGetU16(&data[size_t(i)]);
        name.push_back(ch);
        if (ch == 0)
            return name.size() > 1 ? name : std::vector<WCHAR16>();
    }
    return std::vector<WCHAR16>();
}

}  // namespace

int EngParamSetFontNames(TOKENPARAM* pCell, const std::vector<WCHAR16>& names)
{
    const size_t cb = names.size() * sizeof(WCHAR16);
    void* p = cb != 0 ? HeapAlloc(EngHeap(), 0, cb) : nullptr;
    pCell->Clear();
    if (p == nullptr)
        return 0;
    std::memcpy(p, names.data(), cb);
    (void)pCell->SetPointer(p, kTpfOwnBlock);
    pCell->SetTypeLetter(kTpString);
    return 1;
}

TOKENPARAM* EngQueryFont(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const FONTENTRY* pEntry = CurrentEntry();
    if (pEntry == nullptr)
        return nullptr;
    const std::vector<WCHAR16> face = FaceName(*pEntry);
    TOKENPARAM* pCells = EngParamCells(kFontCells, pnCount);
    if (pCells == nullptr)
        return nullptr;
    if (EngParamSetFontNames(&pCells[0], face) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    const BYTE* h = pEntry->abHeader;
    (void)pCells[1].SetInteger(WdsGetU16(h + 10), 0);
    (void)pCells[2].SetInteger(h[16], 0);
    (void)pCells[3].SetInteger(h[15], 0);
    (void)pCells[4].SetInteger(h[21], 0);
    (void)pCells[5].SetInteger(h[20], 0);
    return pCells;
}

TOKENPARAM* EngQueryFontSize(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (CurrentEntry() == nullptr)
        return nullptr;
    const LONG lSize = g_eng.curFont.wSize / kSizeToDocUnits;
    if (MacCompatMode())
        return EngParamCellInt(lSize, pnCount);
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetTypeW(lSize, 0);
    return pCells;
}

TOKENPARAM* EngQueryTableGuides(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return EngParamCellInt(g_eng.bTableGuides & kEngTableGuidesOn, pnCount);
}

TOKENPARAM* EngQueryBoxTextAngle(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const BOXRECORD* pBox = BoxEditedRecord();
    if (pBox == nullptr)
        return nullptr;
    return EngParamCellInt((pBox->bRotation & kBoxRotationBits) >> 2, pnCount);
}

TOKENPARAM* EngQueryBoxTextDefaultStyle(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const BOXRECORD* pBox = BoxEditedRecord();
    const PFXCACHEENTRY* pStyle = pBox != nullptr && pBox->wTextStyle != 0 ? PfxCacheGet(pBox->wTextStyle) : nullptr;
    if (pStyle == nullptr)
        return nullptr;
    const BYTE abName[4] = {BYTE(pStyle->szName[0]), BYTE(pStyle->szName[0] >> 8), BYTE(pStyle->szName[1]),
                            BYTE(pStyle->szName[1] >> 8)};
    if (EngIsPackedCharCode(abName) != 0)
        return EngParamCellInt(LONG(EngUnpackCharCode(abName)), pnCount);
    return EngParamCellString(pStyle->szName, pnCount);
}

TOKENPARAM* EngQueryBoxContentInternal(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // An image or an equation answers from its own record.
    BOOL fOwned = FALSE;
    TOKENPARAM* pTyped = BoxTypedContentQuery(wNumber, pnCount, &fOwned);
    if (fOwned)
        return pTyped;
    *pnCount = 0;
    const WORD wPacket = EditedContentPacket();
    if (wPacket == 0)
        return nullptr;
    const bool fOutside = getPrefixType(g_eng.pfx.pArea, wPacket) == kFilNamePacketType &&
                          !ContentFileName(wPacket).empty();
    return EngParamCellInt(fOutside ? 0 : 1, pnCount);
}

TOKENPARAM* EngQueryBoxContentFilename(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    BOOL fOwned = FALSE;
    TOKENPARAM* pTyped = BoxTypedContentQuery(wNumber, pnCount, &fOwned);
    if (fOwned)
        return pTyped;
    *pnCount = 0;
    const WORD wPacket = EditedContentPacket();
    if (wPacket == 0)
        return nullptr;
    std::vector<WCHAR16> name = ContentFileName(wPacket);
    if (name.empty())
        return nullptr;
    QMFNAME fname{kQmfnWide, name.data(), nullptr};
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr && pCells[0].SetFileName(&fname, 0) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    return pCells;
}
