// fontqueries.cpp: the queries of the font in effect, of the table guides and of the current
// box's content.
#include "commands/fontqueries.h"

#include "boxes/seams.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "engine/notices.h"
#include "objects/seams.h"

#include <cstring>
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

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

// The box queries answer from the current box's content family, which keeps the box's content
// records (its text's rotation, default style and file, its image or equation packet).
TOKENPARAM* EngQueryBoxTextAngle(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return BoxCurrentContentQuery(wNumber, pnCount);
}

TOKENPARAM* EngQueryBoxTextDefaultStyle(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return BoxCurrentContentQuery(wNumber, pnCount);
}

TOKENPARAM* EngQueryBoxContentInternal(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return BoxCurrentContentQuery(wNumber, pnCount);
}

TOKENPARAM* EngQueryBoxContentFilename(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return BoxCurrentContentQuery(wNumber, pnCount);
}
