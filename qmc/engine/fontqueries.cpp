// fontqueries.cpp: the queries of the font in effect and of the table guides.
#include "engine/fontqueries.h"

#include "boxes/seams.h"
#include "engine/docoptions.h"
#include "engine/packchar.h"
#include "engine/pfxcache.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/notices.h"
#include "objects/seams.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

// One cell holds the face name and five hold header values; EngQueryFont fills indexes 0 to 5, so
// this count and those indexes must change together.
constexpr UINT kFontCells = 6;
constexpr WORD kSizeToDocUnits = 3;   // 1/3600 inch to 1/1200 inch

// The entry of the font in effect, or null.
const FONTENTRY* CurrentEntry()
{
    // 0xFFFF marks that no font is in effect and is no list index, so it is caught before the list
    // is asked.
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
    // The test on i + 1 keeps each two-byte read inside the names, so an odd last byte is dropped;
    // without data the face stays empty.
    for (UINT i = 0; p != nullptr && i + 1 < n; i += 2) {
        const WCHAR16 ch = WdsGetU16(p + i);
        if (ch == 0)
            break;
        face.push_back(ch);
    }
    // Added on every path, so the caller can pass data() as a terminated text even when nothing
    // was read.
    face.push_back(0);
    return face;
}

}  // namespace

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
    // On failure the cells are freed and the count goes back to 0, so that no count is answered
    // without an array.
    if (pCells[0].SetString(face.data(), kTpfOwnBlock) == 0) {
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
    // The entry only proves that a font is in effect; the size comes from curFont, not from the
    // entry.
    if (CurrentEntry() == nullptr)
        return nullptr;
    // Whole-number division drops the remainder: 600 gives 200, and so does 601.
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
    // The mask comes before the shift so that the byte's other bits stay out of the answer.
    return EngParamCellInt((pBox->bRotation & kBoxRotationBits) >> 2, pnCount);
}

TOKENPARAM* EngQueryBoxTextDefaultStyle(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    const BOXRECORD* pBox = BoxEditedRecord();
    // No edited box, a style id of 0 and a failed cache lookup all end in the same null answer
    // with a count of 0.
    const PFXCACHEENTRY* pStyle = pBox != nullptr && pBox->wTextStyle != 0 ? PfxCacheGet(pBox->wTextStyle) : nullptr;
    if (pStyle == nullptr)
        return nullptr;
    // The name's first two 16-bit units are laid out low byte first, so 0x1234 becomes 0x34, 0x12.
    // If these four bytes are a packed character code, the answer is that code as an integer
    // instead of the name.
    const BYTE abName[4] = {BYTE(pStyle->szName[0]), BYTE(pStyle->szName[0] >> 8), BYTE(pStyle->szName[1]),
                            BYTE(pStyle->szName[1] >> 8)};
    if (EngIsPackedCharCode(abName) != 0)
        return EngParamCellInt(LONG(EngUnpackCharCode(abName)), pnCount);
    return EngParamCellString(pStyle->szName, pnCount);
}
