// records.cpp: the border-style and fill records of the page, paragraph and column border codes.
#include "boxes/styles/records.h"

#include "boxes/lines/extents.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/textborder.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <cstring>

namespace {

// Gives the border codes their style and fill records: allocates them zeroed, fills them from
// packets, derives the values used for measuring and drawing, and frees them. A border record is
// loaded, takes its code's overrides and is then measured, since the extents depend on the
// overridden lines and spacings. A fill record derives its values while loading and again after
// overrides. Two counters follow the records alive.
int g_cBorderStyleRecords = 0;
int g_cFillRecords = 0;
constexpr BYTE kRecLineStyleType = 'B';

}  // namespace

BOXBORDERSTYLE* BoxBorderStyleNew()
{
    // Zeroed memory leaves the edit with null data, so a record whose load failed can still be
    // freed.
    auto* p = static_cast<BOXBORDERSTYLE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(BOXBORDERSTYLE)));
    if (p != nullptr)
        ++g_cBorderStyleRecords;
    return p;
}

int BoxBorderStyleLoad(BOXBORDERSTYLE* pStyle, WORD wId)
{
    if (pStyle == nullptr || BoxLoadBorderData(&pStyle->edit, wId) != 0 || pStyle->edit.pData == nullptr)
        return 1;
    return 0;
}

void BoxBorderStyleMeasure(BOXBORDERSTYLE* pStyle, WORD wCode)
{
    BORDEREDIT& e = pStyle->edit;
    // The code number travels as the callback's user pointer, so that the spacing rule can tell
    // page, paragraph and column borders apart.
    BoxBorderSideExtents(&e, BoxTextBorderAutoSpacing, &wCode);
    std::memcpy(pStyle->awExtents, e.awExtents, sizeof pStyle->awExtents);
    // Cleared first, so measuring again does not keep a mark from lines that have since been
    // replaced.
    pStyle->bDetail = BYTE(pStyle->bDetail & ~kBoxBorderUnreadable);
    const BORDERDATA* d = e.pData;
    if (d == nullptr)
        return;
    PFXAREA* pArea = PfxBoundArea();
    for (UINT s = 0; s < kBoxSides; ++s) {
        // A side the line mask leaves out counts as no line even when an id is still stored for
        // it.
        const WORD w = (d->bLineMask & (1u << s)) != 0 ? d->awLines[s] : 0;
        pStyle->awLineWidth[s] = w != 0 ? BoxLineStylePacketWidth(w) : 0;
        if (w != 0 && (pArea == nullptr || getPrefixType(pArea, w) != kRecLineStyleType))
            pStyle->bDetail |= kBoxBorderUnreadable;
    }
    pStyle->wSeparatorStyle = (d->bLineMask & kBdLineSeparator) != 0 ? d->awLines[kBdSeparator] : 0;
}

int BoxBorderStyleTest(const BOXBORDERSTYLE* pStyle)
{
    return pStyle == nullptr || (pStyle->bDetail & kBoxBorderUnreadable) == 0 ? 1 : 0;
}

void BoxBorderStyleFree(BOXBORDERSTYLE* pStyle)
{
    if (pStyle == nullptr)
        return;
    BoxFreeBorderData(pStyle->edit.pData);
    EngHeapFree(pStyle);
    --g_cBorderStyleRecords;
}

BOXFILL* BoxFillNew()
{
    auto* p = static_cast<BOXFILL*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(BOXFILL)));
    if (p != nullptr)
        ++g_cFillRecords;
    return p;
}

int BoxFillLoad(BOXFILL* pFill, WORD wId)
{
    if (pFill == nullptr)
        return 1;
    FILLEDIT edit{};
    // Loading goes through a temporary edit, so a failure leaves the record's old fill in place.
    if (BoxLoadFillStyle(&edit, wId) != 0)
        return 1;
    BoxFreeFillStyle(pFill->pStyle);
    pFill->pStyle = edit.pStyle;
    BoxFillRefresh(pFill);
    return 0;
}

void BoxFillRefresh(BOXFILL* pFill)
{
    const FILLSTYLE* f = pFill->pStyle;
    if (f == nullptr)
        return;
    // A gradient sets the top bit over its type, so type 0x21 gives 0x8021; a pattern is its index
    // plus one, so index 4 gives 5.
    pFill->wPattern = f->bKind == kFillKindGradient ? WORD(0x8000 | f->bSetOrType) : WORD(BYTE(f->wIndexOrSteps) + 1);
    std::memcpy(pFill->abColor, f->abFore, sizeof pFill->abColor);
    pFill->bExtent = (f->bOption & kBoxFillWholeStretch) != 0 ? kBoxFillWholeStretch : 0;
}

void BoxFillFree(BOXFILL* pFill)
{
    if (pFill == nullptr)
        return;
    BoxFreeFillStyle(pFill->pStyle);
    EngHeapFree(pFill);
    --g_cFillRecords;
}

void BoxFreeStyleAndFill(BOXBORDERSTYLE** ppStyle, BOXFILL** ppFill)
{
    BoxBorderStyleFree(*ppStyle);
    *ppStyle = nullptr;
    BoxFillFree(*ppFill);
    *ppFill = nullptr;
}

int BoxBorderStyleRecords()
{
    return g_cBorderStyleRecords;
}

int BoxFillRecords()
{
    return g_cFillRecords;
}
