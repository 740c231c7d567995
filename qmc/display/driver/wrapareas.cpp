// wrapareas.cpp: the engine's wrap-area list and the entries boxes and drop caps add to it.
#include "display/driver/wrapareas.h"

#include "core/qmexception.h"

#include <algorithm>
#include <cstdint>

// Turns a box's contour bands, or one plain rectangle, into page rectangles kept in a single
// global list. DspAddBoxWrapAreas decodes the box's attributes into a wrap record and hands the
// bands to DspAppendWrapEntries, which scales them over the base rectangle; StoreEntry then
// widens, clips and stores the result. The list sets itself up on first use, so no call has to
// come before the first append. New entries carry the owner found in wOwner, which this code reads
// but does not set, so it has to be right beforehand.
DSPWRAPLIST g_dspWrap{};

namespace {

constexpr LONG kBandUnits = 0xFFFF;   // a band's values are 1/65535 of the base's extent

// A zero-filled list has record size 0 and fails this test until DspWrapListReset has run.
bool ListReady()
{
    return g_dspWrap.list.cbRecord == sizeof(DSPWRAPENTRY);
}

// One edge of a band: base + value x extent / 0xFFFF, in 64 bits (a base as wide as the 16-bit
// range times 0xFFFF does not fit 32) and held inside the 16-bit range.
SHORT BandEdge(SHORT nBase, LONG lExtent, WORD wValue)
{
    // With base 100 and extent 200, value 0 gives 100, 0x8000 gives 200 (the fraction is cut off)
    // and 0xFFFF gives 300. That last result is one past the rectangle's end, so callers take 1
    // off right and bottom edges.
    const int64_t edge = int64_t(nBase) + int64_t(wValue) * lExtent / kBandUnits;
    return SHORT(std::clamp<int64_t>(edge, INT16_MIN, INT16_MAX));
}

// Stores one entry; throws when the list refuses it after room was made.
void StoreEntry(const RECT16& rc, const RECT16& rcInset, const RECT16& rcBounds, BYTE bKind, BYTE bFlags, BYTE bParam,
                WORD wWord)
{
    RECT16 r = rc;
    DspClipWrapRect(&r, rcInset, rcBounds);
    // The entry keeps left, right, top, bottom, while RECT16 runs left, top, right, bottom, so the
    // fields are named one by one instead of being copied as a block.
    const DSPWRAPENTRY e{bKind, bFlags, bParam, g_dspWrap.wOwner, r.left, r.right, r.top, r.bottom, wWord};
    if (DAMadd(&g_dspWrap.list, &e) == nullptr)
        throw CQuillmarkException(1);
}

}  // namespace

void DspWrapListReset()
{
    // Only a list that was set up before has blocks to give back. wOwner is left alone, so the
    // current owner survives a reset.
    if (g_dspWrap.list.cbRecord != 0)
        DAMreset(&g_dspWrap.list);
    DAMinit(&g_dspWrap.list, sizeof(DSPWRAPENTRY), kDspWrapPerBlock * sizeof(DSPWRAPENTRY));
    g_dspWrap.cCount = 0;
}

void DspClipWrapRect(RECT16* prc, const RECT16& rcInset, const RECT16& rcBounds)
{
    LONG left = std::max<LONG>(0, LONG(prc->left) - rcInset.left);
    LONG top = std::max<LONG>(0, LONG(prc->top) - rcInset.top);
    LONG right = std::max<LONG>(left, LONG(prc->right) + rcInset.right);
    LONG bottom = std::max<LONG>(top, LONG(prc->bottom) + rcInset.bottom);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A rectangle wholly outside the bounds shrinks onto their edge: left 500 and right
    // 600 against a right bound of 400 both become 400.
    left = std::clamp<LONG>(left, rcBounds.left, std::max(rcBounds.left, rcBounds.right));
    right = std::clamp<LONG>(right, rcBounds.left, std::max(rcBounds.left, rcBounds.right));
    top = std::clamp<LONG>(top, rcBounds.top, std::max(rcBounds.top, rcBounds.bottom));
    bottom = std::clamp<LONG>(bottom, rcBounds.top, std::max(rcBounds.top, rcBounds.bottom));
    *prc = RECT16{SHORT(left), SHORT(top), SHORT(right), SHORT(bottom)};
}

int DspAppendWrapEntries(WORD n, const WORD* pBands, const RECT16& rcBase, const RECT16& rcInset, const RECT16& rcBounds,
                         BYTE bFlags, BYTE bKind, BYTE bParam, WORD wParam)
{
    if (!ListReady())
        DspWrapListReset();
    DAMLIST& list = g_dspWrap.list;
    // Room for every entry first, so that a list that cannot grow is left as it was.
    const DWORD cNeed = list.cRecords + n + (n > 1 ? 1 : 0);
    const DWORD cBlocksBefore = list.cBlocks;
    // With 32 entries a block, 30 records and three bands need 34 places (the whole base counts as
    // one), so a second block is added.
    while (list.cBlocks * list.cPerBlock < cNeed) {
        if (DAMaddblk(&list, 0) == 0) {
            if (list.cBlocks != cBlocksBefore)
                (void)DAMcompress(&list, 0);
            return 0;
        }
    }
    // The whole rectangle goes in ahead of its bands, and its word tells a reader how many of the
    // following entries belong to it. A single band gets no such entry.
    if (n > 1)
        StoreEntry(rcBase, rcInset, rcBounds, BYTE(bKind + 1), bFlags, bParam, n);
    const LONG cx = LONG(rcBase.right) - rcBase.left + 1;
    const LONG cy = LONG(rcBase.bottom) - rcBase.top + 1;
    for (WORD i = 0; i < n; ++i) {
        RECT16 rc = rcBase;
        if (pBands != nullptr) {
            const WORD* b = pBands + 4 * size_t(i);
            rc.left = BandEdge(rcBase.left, cx, b[0]);
            rc.top = BandEdge(rcBase.top, cy, b[1]);
            // A band ending at 0x8000 stops one unit before a band starting at 0x8000, so
            // neighbouring bands touch without overlapping.
            rc.right = SHORT(BandEdge(rcBase.left, cx, b[2]) - 1);
            rc.bottom = SHORT(BandEdge(rcBase.top, cy, b[3]) - 1);
        }
        StoreEntry(rc, rcInset, rcBounds, bKind, bFlags, bParam, wParam);
    }
    // Moved only after the last entry is stored, so a throw from StoreEntry leaves the earlier
    // count in force.
    g_dspWrap.cCount = list.cRecords;
    return 1;
}

int DspAddBoxWrapAreas(const DSPBOXWRAPATTRS& attrs, DSPBOXWRAP* pWrap)
{
    if (!ListReady())
        DspWrapListReset();
    pWrap->kindHigh = BYTE(attrs.bWrap >> 4);
    pWrap->kindLow = BYTE(attrs.bWrap & 0x0F);
    // Read after the set-up above, since a reset would change the record count.
    pWrap->iListEnd = g_dspWrap.list.cRecords;
    pWrap->cEntries = 0;
    // Without points sideKind, entryFlags and rcBase keep whatever the caller had in them.
    if (attrs.cPoints == 0 || attrs.pContour == nullptr)
        return 1;
    pWrap->cEntries = WORD(attrs.cPoints + (attrs.cPoints > 1 ? 1 : 0));
    const bool fSideFlags = (pWrap->flags & kDbwSideFlags) != 0;
    pWrap->sideKind = 0;
    if (attrs.bContentKind == 1) {
        pWrap->sideKind = 1;
    } else if (attrs.bContentKind == 2) {
        // pWrap->flags is input here and must be filled before the call. Kind 6 set below also
        // brings kDweNoWrap.
        pWrap->sideKind = fSideFlags ? 1 : 2;
        if (fSideFlags)
            pWrap->kindLow = 6;
    }
    pWrap->entryFlags = 0;
    if (pWrap->kindLow == 6 || ((attrs.bContentFlags & 0x10) != 0 && !fSideFlags))
        pWrap->entryFlags |= kDweNoWrap;
    if ((attrs.bWrapFlags & 0x10) != 0)
        pWrap->entryFlags |= kDweOwnContour;
    pWrap->rcBase = attrs.rcBox;
    if ((attrs.bWrap & 0xF0) == 0x30) {
        // The contour's bounds: the extreme band edges over the box's rectangle.
        WORD l = 0xFFFF, t = 0xFFFF, r = 0, b = 0;
        for (WORD i = 0; i < attrs.cPoints; ++i) {
            const WORD* p = attrs.pContour + 4 * size_t(i);
            l = std::min(l, p[0]);
            t = std::min(t, p[1]);
            r = std::max(r, p[2]);
            b = std::max(b, p[3]);
        }
        const LONG cx = LONG(attrs.rcBox.right) - attrs.rcBox.left + 1;
        const LONG cy = LONG(attrs.rcBox.bottom) - attrs.rcBox.top + 1;
        pWrap->rcBase = RECT16{BandEdge(attrs.rcBox.left, cx, l), BandEdge(attrs.rcBox.top, cy, t),
                               SHORT(BandEdge(attrs.rcBox.left, cx, r) - 1), SHORT(BandEdge(attrs.rcBox.top, cy, b) - 1)};
    }
    // The bands are fractions of the whole box, so rcBox is the base even when rcBase was narrowed
    // to the contour.
    return DspAppendWrapEntries(attrs.cPoints, attrs.pContour, attrs.rcBox, attrs.rcInset, attrs.rcBounds,
                                pWrap->entryFlags, pWrap->kindLow, pWrap->sideKind, 0);
}
