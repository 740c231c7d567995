// borderdata.cpp: border and border edit records, their defaults, border style packets read into
// them, and the begin and end of the engine's border edits.
#include "boxes/attrs/borderdata.h"

#include "boxes/lines/extents.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

namespace {

// The fixed block of a border style packet: mask, flags, radius, spacings, colour, shadow.
inline constexpr LONG kFixedWithoutHeight = 31;
inline constexpr LONG kFixedWhole = 33;

bool IsStyleClass(BYTE bKind)
{
    return bKind == kBdEditStyle;
}

// Reads the packet bytes into the record; false at the first field that runs past cb.
bool ParseBorderStyle(const BYTE* p, LONG cb, BORDERDATA* pData)
{
    if (cb < 2)
        return false;
    const LONG cIds = WdsGetU16(p);
    LONG at = 2 + 2 * cIds;
    if (at + 8 > cb)
        return false;
    const BYTE* pIds = p + 2;
    pData->wRestSize = WdsGetU16(p + at);
    pData->wNameSize = WdsGetU16(p + at + 2);
    pData->bReserved = p[at + 4];
    pData->bStyleFlags = p[at + 5];
    const SHORT nName = SHORT(WdsGetU16(p + at + 6));
    const LONG cbName = nName > 0 ? nName : 0;
    at += 8;
    if (cbName % 2 != 0 || at + cbName + 2 > cb)
        return false;
    pData->name.nLength = nName;
    if (cbName > 0) {
        pData->name.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(cbName + 2)));
        if (pData->name.pwzText == nullptr)
            return false;
        for (LONG i = 0; 2 * i < cbName; ++i)
            pData->name.pwzText[i] = WdsGetU16(p + at + 2 * i);
    }
    at += cbName;
    pData->wFixedSize = WdsGetU16(p + at);
    at += 2;
    const LONG cbFixed = cb - at;
    if (cbFixed < kFixedWithoutHeight)
        return false;
    const BYTE* f = p + at;
    pData->bLineMask = f[0];
    pData->bFlags = f[1];
    pData->wCornerRadius = WdsGetU16(f + 2);
    for (UINT i = 0; i < 4; ++i) {
        pData->awInside[i] = WdsGetU16(f + 4 + 2 * i);
        pData->awOutside[i] = WdsGetU16(f + 12 + 2 * i);
        pData->abColour[i] = f[20 + i];
        pData->abShadowColour[i] = f[27 + i];
    }
    pData->bShadowLocation = f[24];
    pData->wShadowSize = WdsGetU16(f + 25);
    if (cbFixed >= kFixedWhole) {
        pData->wShadowHeight = WdsGetU16(f + 31);
    } else {
        pData->wShadowHeight = pData->wShadowSize;
        pData->bFlags = BYTE(pData->bFlags & ~kBdOwnShadowHeight);
    }
    // The ids stand for the sides of the mask, in side order.
    LONG iId = 0;
    pData->wLineCount = 0;
    for (UINT s = 0; s < kBdSides; ++s) {
        if ((pData->bLineMask & (1u << s)) == 0)
            continue;
        if (iId >= cIds)
            return false;
        pData->awLines[s] = WdsGetU16(pIds + 2 * iId++);
        ++pData->wLineCount;
    }
    // A count that disagrees with the mask leaves ids no side owns: the packet is damaged.
    return iId == cIds;
}

}  // namespace

BORDEREDIT* BoxNewBorderEdit()
{
    return static_cast<BORDEREDIT*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(BORDEREDIT)));
}

BORDERDATA* BoxNewBorderData()
{
    return static_cast<BORDERDATA*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(BORDERDATA)));
}

void BoxFreeBorderData(BORDERDATA* pData)
{
    if (pData == nullptr)
        return;
    EngHeapFree(pData->name.pwzText);
    EngHeapFree(pData);
}

void BoxFreeBorderEdit(BORDEREDIT* pEdit)
{
    if (pEdit == nullptr)
        return;
    BoxFreeBorderData(pEdit->pData);
    EngHeapFree(pEdit);
}

void BoxBorderDataDefaults(BORDERDATA* pData, const ENGCOUNTEDTEXT& name)
{
    EngHeapFree(pData->name.pwzText);
    *pData = BORDERDATA{};
    // The default line style, built-in style 0, made when the document lacks it: a new border
    // style otherwise names no lines at all.
    const WORD wLine = WORD(EngLineStyleBuiltIn(0));
    pData->wLineCount = 4;
    pData->awLines[kBdLeft] = pData->awLines[kBdRight] = pData->awLines[kBdTop] = pData->awLines[kBdBottom] = wLine;
    pData->name = name;
    pData->wRestSize = WORD(kBdRestBase + (name.pwzText != nullptr && name.nLength > 0 ? name.nLength : 0));
    pData->wNameSize = kBdNameSize;
    pData->wFixedSize = kBdFixedSize;
    pData->bLineMask = kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineBottom;
    pData->abColour[3] = 100;
    pData->wShadowSize = pData->wShadowHeight = kBdShadowDefault;
    pData->abShadowColour[3] = 100;
}

BORDERDATA* BoxReadBorderStyle(WORD wId)
{
    if (wId == 0 || getPrefixType(PfxBoundArea(), wId) != kPfxTypeBorderStyle)
        return nullptr;
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(PfxBoundArea(), wId, &cb);
    if (p == nullptr)
        return nullptr;
    BORDERDATA* pData = BoxNewBorderData();
    if (pData != nullptr && !ParseBorderStyle(p, cb, pData)) {
        BoxFreeBorderData(pData);
        pData = nullptr;
    }
    EngHeapFree(p);
    return pData;
}

BORDEREDIT* BoxBeginBorderEdit(BYTE bKind)
{
    // An edit of the same class ends first (the one saved beneath it comes back); an edit of the
    // other class is kept as the saved one.
    if (g_eng.pBorderEdit != nullptr && IsStyleClass(bKind) == IsStyleClass(g_eng.bBorderEditKind))
        BoxEndBorderEdit(g_eng.bBorderEditKind);
    if (g_eng.pBorderEdit != nullptr) {
        if (g_eng.pSavedBorderEdit != nullptr)
            return nullptr;
        g_eng.pSavedBorderEdit = g_eng.pBorderEdit;
        g_eng.bSavedBorderEditKind = g_eng.bBorderEditKind;
        g_eng.pBorderEdit = nullptr;
        g_eng.bBorderEditKind = kBdEditNone;
    }
    BORDEREDIT* pEdit = BoxNewBorderEdit();
    if (pEdit == nullptr) {
        // Nothing began: the saved edit answers again.
        if (g_eng.pSavedBorderEdit != nullptr) {
            g_eng.pBorderEdit = g_eng.pSavedBorderEdit;
            g_eng.bBorderEditKind = g_eng.bSavedBorderEditKind;
            g_eng.pSavedBorderEdit = nullptr;
            g_eng.bSavedBorderEditKind = kBdEditNone;
        }
        return nullptr;
    }
    g_eng.pBorderEdit = pEdit;
    g_eng.bBorderEditKind = bKind;
    return pEdit;
}

void BoxEndBorderEdit(BYTE bKind)
{
    if (g_eng.pBorderEdit == nullptr || IsStyleClass(bKind) != IsStyleClass(g_eng.bBorderEditKind))
        return;
    BoxFreeBorderEdit(g_eng.pBorderEdit);
    g_eng.pBorderEdit = g_eng.pSavedBorderEdit;
    g_eng.bBorderEditKind = g_eng.bSavedBorderEditKind;
    g_eng.pSavedBorderEdit = nullptr;
    g_eng.bSavedBorderEditKind = kBdEditNone;
}

BORDEREDIT* BoxBeginBorderEditWithStyle(BYTE bKind, WORD wId)
{
    BORDEREDIT* pEdit = BoxBeginBorderEdit(bKind);
    if (pEdit == nullptr)
        return nullptr;
    if (BoxLoadBorderData(pEdit, wId) != 0) {
        BoxEndBorderEdit(bKind);
        return nullptr;
    }
    return pEdit;
}

int BoxLoadBorderData(BORDEREDIT* pEdit, WORD wId)
{
    BoxFreeBorderData(pEdit->pData);
    pEdit->pData = nullptr;
    for (WORD& w : pEdit->awExtents)
        w = 0;
    pEdit->wStyleId = wId;
    if (wId == 0)
        return 0;
    pEdit->pData = BoxReadBorderStyle(wId);
    if (pEdit->pData == nullptr)
        return 1;
    BoxBorderExtents(pEdit);
    return 0;
}
