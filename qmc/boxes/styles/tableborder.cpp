// tableborder.cpp: a table's outer border read from its border style packet.
#include "boxes/styles/tableborder.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/extents.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/textborder.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "format/breaks/rowplace.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "tables/tablerecord.h"

#include <vector>

namespace {

// The settings and the definition they point at, in one block.
struct TABLEBORDERBLOCK {
    BORDERSETTINGS settings;
    BORDERDEF definition;
};

int g_cTableBorders = 0;

// The settings' side order (left, top, bottom, right) as the border record's sides, with their
// line mask bits.
struct TBSIDE {
    UINT side;
    BYTE mask;
};
constexpr TBSIDE kTbSides[4] = {
    {kBdLeft, kBdLineLeft}, {kBdTop, kBdLineTop}, {kBdBottom, kBdLineBottom}, {kBdRight, kBdLineRight}};

}  // namespace

void BoxApplyTableBorderPart(BORDEREDIT* pEdit)
{
    const TBLLAYOUT& r = g_tblLayout;
    if (pEdit == nullptr || pEdit->pData == nullptr || r.borderPart.empty() || r.borderPartAt != r.startOffset)
        return;
    std::vector<BYTE> ids(2 * r.borderLineIds.size());
    for (size_t i = 0; i < r.borderLineIds.size(); ++i)
        WdsPutU16(ids.data() + 2 * i, r.borderLineIds[i]);
    // A part that does not read leaves the style as it is (the record may be partly changed: it
    // is loaded again).
    if (!BoxApplyBorderOverrides(pEdit, r.borderPart.data(), UINT(r.borderPart.size()), ids.data(),
                                 UINT(r.borderLineIds.size())))
        (void)BoxLoadBorderData(pEdit, pEdit->wStyleId);
    BoxBorderExtents(pEdit);
}

BORDERSETTINGS* BoxLoadTableBorder(WORD wStyle)
{
    if (wStyle == 0)
        return nullptr;
    BORDEREDIT edit{};
    if (BoxLoadBorderData(&edit, wStyle) != 0 || edit.pData == nullptr) {
        BoxFreeBorderData(edit.pData);
        return nullptr;
    }
    BoxApplyTableBorderPart(&edit);
    auto* pBlock = static_cast<TABLEBORDERBLOCK*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(TABLEBORDERBLOCK)));
    if (pBlock == nullptr) {
        BoxFreeBorderData(edit.pData);
        return nullptr;
    }
    BORDERSETTINGS& s = pBlock->settings;
    s.outerLeft = edit.awExtents[kBdLeft];
    s.outerRight = edit.awExtents[kBdRight];
    s.outerTop = edit.awExtents[kBdTop];
    s.outerBottom = edit.awExtents[kBdBottom];
    s.definition = &pBlock->definition;
    const BORDERDATA& d = *edit.pData;
    // A border that uses its own colour draws its lines in it.
    if ((d.bFlags & kBdUseColour) != 0) {
        pBlock->definition.flags |= kBorderDefOwnColour;
        for (UINT i = 0; i < 4; ++i)
            pBlock->definition.colour[i] = d.abColour[i];
    }
    for (UINT i = 0; i < 4; ++i) {
        const TBSIDE& side = kTbSides[i];
        const WORD wLine = d.awLines[side.side];
        if ((d.bLineMask & side.mask) == 0 || wLine == 0)
            continue;
        LINESTYLEREC* pStyle = BoxLoadLineStyle(wLine);
        if (pStyle == nullptr)
            continue;   // a line style that cannot be had draws nothing on its side
        s.styles[i] = pStyle;
        s.sideNumbers[i] = wLine;
    }
    BoxFreeBorderData(edit.pData);
    ++g_cTableBorders;
    return &pBlock->settings;
}

void BoxFreeTableBorder(BORDERSETTINGS* pSettings)
{
    if (pSettings == nullptr)
        return;
    for (void*& p : pSettings->styles) {
        BoxFreeLineStyle(static_cast<LINESTYLEREC*>(p));
        p = nullptr;
    }
    --g_cTableBorders;
    EngHeapFree(pSettings);
}

int BoxTableBorderRecords()
{
    return g_cTableBorders;
}
