// zoomfont.cpp: display font slots remade for a view's zoom and a rotation, and the references
// of the view being drawn moved to the new font.
#include "display/screen/zoomfont.h"

#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "engine/engstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"

namespace {

// Remakes a screen font slot at a zoom and rotation: the slot is copied out of the cache's list,
// its library document supplies the zoomed font, and the changed copy is written back. The view
// being drawn then moves from the old font pointer to the new one. A separate lookup turns face
// attributes into a document font number. Both use the current document's font lists when no cache
// is passed.
constexpr int kZfQuarterTurn = 900;     // tenths of a degree
constexpr WORD kZfSetShiftJis = 0x01;   // AFONTSCREEN::setClass: a double-byte character set
constexpr BYTE kZfCharSetShiftJis = 128;

// The view being drawn names the new font wherever it named the old one: its drawing state
// and the states pushed under it.
void ZfReplaceViewFont(CActualFont* pOld, CActualFont* pNew)
{
    VIEWSTATE* v = g_vw.pDrawView;
    if (v == nullptr)
        return;
    if (v->draw.curFont == pOld)
        v->draw.curFont = pNew;
    for (DWORD i = 0; i < v->drawStack.cRecords; ++i) {
        // Saved states are changed in a copy, so an altered one must be written back with
        // DAMreplace; one that cannot be copied is skipped.
        VWDRAWSTATE saved{};
        if (DAMcopy(&v->drawStack, i, &saved) && saved.curFont == pOld) {
            saved.curFont = pNew;
            (void)DAMreplace(&v->drawStack, i, &saved);
        }
    }
}

}  // namespace

int DspRotationAngle(BYTE bRotation)
{
    // The mask keeps two bits, so code 5 counts as 1 and gives 900.
    return (bRotation & 0x03) * kZfQuarterTurn;
}

void DspZoomFontSlot(WORD wFont, WORD wZoom, BYTE bRotation, int nExtraAngle, FONTCACHE* pCache)
{
    FONTCACHE cache{};
    if (pCache == nullptr) {
        cache = FntCacheOfLists(&g_eng.pfx.fonts);
        pCache = &cache;
    }
    DAMLIST* pList = pCache->screenList;
    AFONTSCREEN slot{};
    if (pList == nullptr || pList == pCache->actualList || !DAMcopy(pList, wFont, &slot) || slot.font == nullptr)
        return;
    COFTDocument* pDoc = slot.font->Document();
    if (pDoc == nullptr)
        return;
    CActualFont* pOld = slot.font;
    CActualFont* pZoomed = pDoc->GetZoomedFont(pOld, wZoom, DspRotationAngle(bRotation) + nExtraAngle);
    if (pZoomed == nullptr || pZoomed == pOld)
        return;
    // The old font is given back after a different one is in hand, so a failed request leaves the
    // slot as it was. From here pOld is just an address to compare with.
    pDoc->DeleteZoomedFont(pOld);
    slot.font = pZoomed;
    if (slot.mapRecIndex != kFntNotBuilt) {
        QMFM q{};
        if (pDoc->GetFontMetrics(pZoomed, nullptr, &q, 0)) {
            const bool fDoubleByte = q.bCharSet == kZfCharSetShiftJis && (q.bFlags & kQmfmProportional) == 0;
            slot.setClass = fDoubleByte ? WORD(slot.setClass | kZfSetShiftJis) : slot.setClass;
        }
    }
    // The rotation code is stored as passed, without the mask, and nExtraAngle is not recorded in
    // the slot.
    slot.bZoom = bRotation;
    // A zoom of 0 is recorded as 100, though GetZoomedFont was given the 0 itself.
    slot.wZoomPercent = wZoom != 0 ? wZoom : WORD(100);
    (void)DAMreplace(pList, wFont, &slot);
    ZfReplaceViewFont(pOld, pZoomed);
}

void DspFindFontForRequest(BYTE bAttributes, BYTE bWeight, BYTE bWidth, WORD wSlotFont, WORD* pwFont,
                           FONTCACHE* pCache)
{
    FONTCACHE cache{};
    if (pCache == nullptr) {
        cache = FntCacheOfLists(&g_eng.pfx.fonts);
        pCache = &cache;
    }
    QMFMAFC req{};
    req.b[0] = kAfcFace;
    req.b[kAfcFaceAttributes] = bAttributes;
    req.b[kAfcFaceWeight] = bWeight;
    req.b[kAfcFaceWidth] = bWidth;
    // The request starts from the slot's own number and may overwrite it; the caller's variable is
    // written once the outcome is known.
    WORD wFont = wSlotFont;
    int nResult = 0;
    if (pCache->actualList == nullptr || FntRequestAFCFont(req, nullptr, pCache, &wFont, -1, &nResult) == 0) {
        *pwFont = kDspNoFont;
        return;
    }
    *pwFont = wFont;
}
