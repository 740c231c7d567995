// gistate.cpp: the graphics interface's state calls: attribute sets and their stack (colours,
// transparency, gradients, palettes, patterns, textures, hatching, mix, line and pen), clipping,
// the device extent and view port, the reference point and groups. None of them draws; each
// keeps what later drawing reads.
#include "platform/maker/vgx/internal.h"

#include "platform/maker/vgx/gibitmap.h"

#include <algorithm>
#include <cstring>

// Keeps the state that later drawing reads: setters write into m_attrs or into one of its
// attribute sets, found through Set. An input operation first offers the call to an installed
// hook, which replaces the rest of the body, and otherwise hands its name and arguments to Record
// before checking them, so refused calls are recorded too. AttrsPush and AttrsPop save and restore
// m_attrs whole; the clip and group counts, device extent, view port and reference point lie
// outside it. Within a set, a texture displaces gradient and pattern, and a new gradient or
// pattern drops the texture, so the order of calls matters.
int CGIBASE::ColorSet16Flag(BYTE bFlag)
{
    QM_GI_HOOK(ColorSet16Flag, bFlag);
    Record(GiCall("ColorSet16Flag", {double(bFlag)}));
    m_attrs.b16Flag = bFlag;
    return kGiOk;
}

// Kind and value are stored as given, with no range check. KeepTexture zeroes both when it
// installs a texture, so a transparency meant to go with a texture has to be set after it.
int CGIBASE::ColorSetTran(BYTE bSet, BYTE bKind, WORD wTran)
{
    QM_GI_HOOK(ColorSetTran, bSet, bKind, wTran);
    Record(GiCall("ColorSetTran", {double(bSet), double(bKind), double(wTran)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->bTranKind = bKind;
    pSet->wTran = wTran;
    return kGiOk;
}

// The checks come before the first write, so a refused gradient leaves the set as it was. The
// colours and positions are copied, so the caller's arrays need only last for the call.
int CGIBASE::ColorSetGradient(BYTE bSet, const GIGRADIENT* pGradient)
{
    QM_GI_HOOK(ColorSetGradient, bSet, pGradient);
    Record(GiCall("ColorSetGradient", {double(bSet), double(pGradient != nullptr ? pGradient->bKind : 0)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    // Null or kind 0 turns the gradient off and succeeds. The old colours, angle and bounds stay
    // in the set, but kind 0 marks them as not in use. A texture is left in place.
    if (pGradient == nullptr || pGradient->bKind == 0) {
        pSet->bGradientKind = 0;
        pSet->cGradientStops = 0;
        pSet->wGradientSteps = 0;
        pSet->bGradientFlags = 0;
        return kGiOk;
    }
    // Positions lie between stops, so a single colour needs none and may come with a null
    // pPositions; two or more colours require them.
    if (pGradient->cStops < 1 || pGradient->pColours == nullptr || (pGradient->cStops > 1 && pGradient->pPositions == nullptr))
        return kGiErrArgument;
    // The set keeps the gradient whole (its first kGiGradientStops colours): the fills drawn with
    // this set paint it (GiFillGradient), in place of a texture.
    pSet->pTexture.reset();
    pSet->bGradientKind = pGradient->bKind;
    // The count is cut to the capacity of the set's fixed arrays, and the copies below use this
    // reduced count, so they cannot run past those arrays. Extra colours at the end are dropped
    // without an error.
    pSet->cGradientStops = WORD(std::min<int>(pGradient->cStops, kGiGradientStops));
    pSet->wGradientSteps = pGradient->wSteps;
    pSet->bGradientFlags = pGradient->bFlags;
    pSet->fGradientAngle = pGradient->fAngle;
    pSet->wGradientCentreX = pGradient->wCentreX;
    pSet->wGradientCentreY = pGradient->wCentreY;
    pSet->rcGradient = pGradient->rcBounds;
    // A colour is four 16-bit values, so 3 stops copy 12 words here and 2 positions below.
    std::copy_n(pGradient->pColours, 4 * size_t(pSet->cGradientStops), pSet->awGradientColours);
    // Clearing the whole array first keeps positions of an earlier, longer gradient from surviving
    // behind the new ones.
    std::fill(std::begin(pSet->awGradientSpans), std::end(pSet->awGradientSpans), WORD(0));
    if (pSet->cGradientStops > 1)
        std::copy_n(pGradient->pPositions, size_t(pSet->cGradientStops) - 1, pSet->awGradientSpans);
    return kGiOk;
}

int CGIBASE::ColorSetPalette(BYTE bSet, WORD cEntries, const BYTE* pEntries)
{
    QM_GI_HOOK(ColorSetPalette, bSet, cEntries, pEntries);
    Record(GiCall("ColorSetPalette", {double(bSet), double(cEntries)}));
    GIATTRSET* pSet = Set(bSet);
    // A null pEntries is accepted only together with a count of zero.
    if (pSet == nullptr || (cEntries > 0 && pEntries == nullptr))
        return kGiErrArgument;
    pSet->cPalette = cEntries;
    return kGiOk;
}

int CGIBASE::ColorSetDIX(BYTE cTables, BYTE bMode, const BYTE* pTables)
{
    QM_GI_HOOK(ColorSetDIX, cTables, bMode, pTables);
    Record(GiCall("ColorSetDIX", {double(cTables), double(bMode)}));
    // Only 0, 1 or 3 tables are accepted; 2 is refused. With 0 the pointer is not looked at.
    if ((cTables != 0 && cTables != 1 && cTables != 3) || (cTables > 0 && pTables == nullptr))
        return kGiErrArgument;
    // SEAM: the correction tables are counted, not applied; the graphics interface will map
    // colours through them.
    m_attrs.cDixTables = cTables;
    return kGiOk;
}

int CGIBASE::MixSet(BYTE bSet, BYTE bMix)
{
    QM_GI_HOOK(MixSet, bSet, bMix);
    Record(GiCall("MixSet", {double(bSet), double(bMix)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->bMix = bMix;
    return kGiOk;
}

// Installs a caller's pattern record, or removes the pattern when the record is null or has a side
// of zero or less. The pixels are copied into the set, so the caller may release its own
// afterwards.
int CGIBASE::PatternSet(BYTE bSet, const GIPATTERN* pPattern)
{
    QM_GI_HOOK(PatternSet, bSet, pPattern);
    Record(GiCall("PatternSet", {double(bSet), double(pPattern != nullptr ? pPattern->cx : 0),
                                 double(pPattern != nullptr ? pPattern->cy : 0)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    // Missing pixels are an error only for a record with real sides; an empty record means no
    // pattern and needs none.
    if (pPattern != nullptr && pPattern->cx > 0 && pPattern->cy > 0 && pPattern->pBits == nullptr)
        return kGiErrArgument;
    pSet->fPattern = pPattern != nullptr && pPattern->cx > 0 && pPattern->cy > 0;
    // The record (or none) takes the place of a pattern index; its pixels are kept for the fills
    // (GiFillPatternRecord).
    pSet->bPatternIndex = 0;
    pSet->pPatternBits.reset();
    pSet->cxPattern = pSet->cyPattern = 0;
    if (pSet->fPattern) {
        pSet->pTexture.reset();
        // The limit is tested before the byte count is formed, so the multiplication below works
        // on bounded sides.
        if (pPattern->cx > kGiPatternMaxSide || pPattern->cy > kGiPatternMaxSide) {
            pSet->fPattern = false;
            return kGiErrArgument;
        }
        // Rows are padded to 32-bit words: a 10 x 3 pattern takes 4 bytes a row, 12 in all. pBits
        // must supply that many, and RecordBit later steps through the copy with the same row
        // width.
        const size_t cb = size_t(giBitmapQueryByteWidth(pPattern->cx, 1)) * size_t(pPattern->cy);
        pSet->pPatternBits = std::make_shared<const std::vector<BYTE>>(pPattern->pBits, pPattern->pBits + cb);
        pSet->cxPattern = pPattern->cx;
        pSet->cyPattern = pPattern->cy;
    }
    return kGiOk;
}

int CGIBASE::HatchSet(BYTE bSet, BYTE bKind, WORD wSpacing, WORD wAngle, WORD wWidth, const void* pReserved)
{
    QM_GI_HOOK(HatchSet, bSet, bKind, wSpacing, wAngle, wWidth, pReserved);
    Record(GiCall("HatchSet", {double(bSet), double(bKind), double(wSpacing), double(wAngle), double(wWidth)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->bHatchKind = bKind;
    return kGiOk;
}

// Shared end of TextureSet and TextureSetMasked. The set is changed only after the texture has
// been built, so a failed check, expansion or allocation leaves the former fill in place.
int CGIBASE::KeepTexture(BYTE bSet, const GIBITMAP* pBitmap, bool fMasked, bool fFit)
{
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    const int nCheck = GiTextureCheck(pBitmap, fMasked);
    if (nCheck != kGiOk)
        return nCheck;
    // An empty bitmap that passes the check takes the texture away and succeeds; gradient, pattern
    // and transparency are not touched.
    if (pBitmap == nullptr || pBitmap->cx == 0 || pBitmap->cy == 0) {
        pSet->pTexture.reset();
        return kGiOk;
    }
    // The changes below go to a copy of the record, as the caller's is const. The copy is shallow
    // and still points at the caller's pixels, palette and mask.
    GIBITMAP bmp = *pBitmap;
    BYTE* pExpanded = nullptr;
    if (bmp.bCompression != kGiCompressNone) {
        DWORD cb = 0;
        const int nErr = giBitmapDecompress(pBitmap, &pExpanded, &cb);
        if (nErr != kGiOk)
            return nErr;
        // The expanded rows replace the compressed bytes, and the compression mark is cleared with
        // them so that GiTextureMake takes the pixels as plain rows.
        bmp.pBits = pExpanded;
        bmp.bCompression = kGiCompressNone;
    }
    std::shared_ptr<const GITEXTURE> pTexture = GiTextureMake(bmp, fMasked, fFit);
    // Released before the result is tested, so the expanded pixels are given back whether or not
    // the texture could be made.
    giBitmapFree(pExpanded);
    if (pTexture == nullptr)
        return kGiErrNoMemory;
    // The texture takes the place of the set's other fills and of its transparency.
    pSet->pTexture = std::move(pTexture);
    pSet->bGradientKind = 0;
    pSet->cGradientStops = 0;
    pSet->fPattern = false;
    pSet->bPatternIndex = 0;
    pSet->pPatternBits.reset();
    pSet->cxPattern = pSet->cyPattern = 0;
    pSet->bTranKind = 0;
    pSet->wTran = 0;
    return kGiOk;
}

// dwTile contributes only its kGiTextureFit bit to the stored texture; its full value and bMode go
// to the hook or to Record.
int CGIBASE::TextureSet(BYTE bSet, BYTE bMode, const GIBITMAP* pBitmap, DWORD dwTile)
{
    QM_GI_HOOK(TextureSet, bSet, bMode, pBitmap, dwTile);
    Record(GiCall("TextureSet", {double(bSet), double(bMode), double(dwTile)}));
    return KeepTexture(bSet, pBitmap, /*fMasked=*/false, (dwTile & kGiTextureFit) != 0);
}

int CGIBASE::TextureSetMasked(BYTE bSet, BYTE bMode, BYTE bTile, BYTE bFlags, const GIBITMAP* pBitmap)
{
    QM_GI_HOOK(TextureSetMasked, bSet, bMode, bTile, bFlags, pBitmap);
    Record(GiCall("TextureSetMasked", {double(bSet), double(bMode), double(bTile), double(bFlags)}));
    return KeepTexture(bSet, pBitmap, /*fMasked=*/true, (bTile & kGiTextureFit) != 0);
}

int CGIBASE::AttrsSetCur(BYTE bKind, BYTE bSet)
{
    QM_GI_HOOK(AttrsSetCur, bKind, bSet);
    Record(GiCall("AttrsSetCur", {double(bKind), double(bSet)}));
    // Both values serve as indexes: bKind picks one of two entries of abCur, and bSet must name an
    // existing slot because it is stored for later use.
    if (bKind > 1 || bSet >= kGiSlots)
        return kGiErrArgument;
    m_attrs.abCur[bKind] = bSet;
    return kGiOk;
}

int CGIBASE::AttrsPush()
{
    QM_GI_HOOK(AttrsPush);
    Record("AttrsPush()");
    // Copies the attributes with all their sets. Textures and pattern pixels are held by shared
    // pointers to const data, so the copy shares them, and a later setter replaces a pointer
    // without disturbing the saved state.
    m_attrStack.push_back(m_attrs);
    return kGiOk;
}

int CGIBASE::AttrsPop()
{
    QM_GI_HOOK(AttrsPop);
    Record("AttrsPop()");
    // A pop without a matching push returns 1 and keeps the current attributes.
    if (m_attrStack.empty())
        return 1;
    m_attrs = m_attrStack.back();
    m_attrStack.pop_back();
    return kGiOk;
}

// Puts the defaults into the current attributes only. The stack is left alone, so a later AttrsPop
// still brings back what was pushed before the reset. This call has no hook.
int CGIBASE::AttrsReset()
{
    Record("AttrsReset()");
    m_attrs = GIATTRS{};
    return kGiOk;
}

int CGIBASE::LineSetEnds(BYTE bSet, BYTE bStart, BYTE bEnd)
{
    QM_GI_HOOK(LineSetEnds, bSet, bStart, bEnd);
    Record(GiCall("LineSetEnds", {double(bSet), double(bStart), double(bEnd)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->bStartEnd = bStart;
    pSet->bEndEnd = bEnd;
    return kGiOk;
}

int CGIBASE::LineSetArrowScale(double dScale)
{
    QM_GI_HOOK(LineSetArrowScale, dScale);
    Record(GiCall("LineSetArrowScale", {dScale}));
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // scales; dScale <= 0 would let it through.
    if (!(dScale > 0))
        return kGiErrArgument;
    m_attrs.dArrowScale = dScale;
    return kGiOk;
}

int CGIBASE::LineSetJoin(BYTE bSet, BYTE bJoin)
{
    QM_GI_HOOK(LineSetJoin, bSet, bJoin);
    Record(GiCall("LineSetJoin", {double(bSet), double(bJoin)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->bJoin = bJoin;
    return kGiOk;
}

// Answers for a set by its slot number, without hook or recording. Both pointers must be valid;
// for a slot out of range they are not written.
int CGIBASE::PenQuerySize(BYTE bSet, WORD* pcx, WORD* pcy) const
{
    if (bSet >= kGiSlots)
        return kGiErrArgument;
    *pcx = m_attrs.aSet[bSet].wPenCx;
    *pcy = m_attrs.aSet[bSet].wPenCy;
    return kGiOk;
}

// Selects one of the interface's own patterns by index; note that the index comes before the set
// here. Index 0 means no pattern and leaves a texture in place, while another index drops it. The
// index is not range-checked: GiQmg2Pattern returns null for one beyond its table.
int CGIBASE::QMG2PatternSet(BYTE bIndex, BYTE bSet)
{
    Record(GiCall("QMG2PatternSet", {double(bIndex), double(bSet)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return 1;
    // The index is kept in the set; the fill drawing takes its pattern (GiQmg2Pattern).
    pSet->bPatternIndex = bIndex;
    pSet->fPattern = bIndex != 0;
    if (pSet->fPattern)
        pSet->pTexture.reset();
    pSet->pPatternBits.reset();   // the index takes the place of a record
    pSet->cxPattern = pSet->cyPattern = 0;
    return kGiOk;
}

int CGIBASE::PenSetSize(BYTE bSet, WORD cx, WORD cy)
{
    QM_GI_HOOK(PenSetSize, bSet, cx, cy);
    Record(GiCall("PenSetSize", {double(bSet), double(cx), double(cy)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->wPenCx = cx;
    pSet->wPenCy = cy;
    return kGiOk;
}

int CGIBASE::PenSetShape(BYTE bSet, BYTE bKind, const POINT* pPoints, LONG cPoints)
{
    QM_GI_HOOK(PenSetShape, bSet, bKind, pPoints, cPoints);
    Record(GiCall("PenSetShape", {double(bSet), double(bKind), double(cPoints)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    // Only a polygon pen needs points; for other kinds both point arguments are ignored.
    if (bKind == kGiPenPolygon && (cPoints < 1 || pPoints == nullptr))
        return kGiErrArgument;
    pSet->bPenShape = bKind;
    // Other kinds store 0, so the count of an earlier polygon does not linger.
    pSet->cPenPoints = bKind == kGiPenPolygon ? static_cast<int>(cPoints) : 0;
    return kGiOk;
}

int CGIBASE::PenSetAngle(BYTE bSet, float fAngle)
{
    QM_GI_HOOK(PenSetAngle, bSet, fAngle);
    // A float widens to double without narrowing, so fAngle can stand in the braces without the
    // cast that the integer arguments need.
    Record(GiCall("PenSetAngle", {double(bSet), fAngle}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->fPenAngle = fAngle;
    return kGiOk;
}

int CGIBASE::PenSetHotSpot(BYTE bSet, BYTE bSpot)
{
    QM_GI_HOOK(PenSetHotSpot, bSet, bSpot);
    Record(GiCall("PenSetHotSpot", {double(bSet), double(bSpot)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr)
        return kGiErrArgument;
    pSet->bPenHotSpot = bSpot;
    return kGiOk;
}

int CGIBASE::RefPointSet(LONG x, LONG y)
{
    QM_GI_HOOK(RefPointSet, x, y);
    Record(GiCall("RefPointSet", {double(x), double(y)}));
    m_ptRef = POINT{x, y};
    return kGiOk;
}

int CGIBASE::ClipPush()
{
    QM_GI_HOOK(ClipPush);
    Record("ClipPush()");
    // SEAM: the clip is counted, not kept; the graphics interface will save the DC's clip.
    ++m_cClipPushed;
    return kGiOk;
}

int CGIBASE::ClipPop()
{
    QM_GI_HOOK(ClipPop);
    Record("ClipPop()");
    // An unmatched pop returns 1 and does not take the count below zero.
    if (m_cClipPushed == 0)
        return 1;
    --m_cClipPushed;
    return kGiOk;
}

int CGIBASE::ExtentSetDevice(BYTE bMode, const RECT* prc)
{
    QM_GI_HOOK(ExtentSetDevice, bMode, prc);
    Record(GiCall("ExtentSetDevice", {double(bMode)}));
    // A null rectangle withdraws the extent: the flag goes false and the stored rectangle is
    // zeroed, so no old bounds remain.
    m_fExtentDevice = prc != nullptr;
    m_rcExtentDevice = prc != nullptr ? *prc : RECT{};
    return kGiOk;
}

int CGIBASE::ViewPortSet(BYTE bSel, BYTE bMode, const RECT* prc)
{
    QM_GI_HOOK(ViewPortSet, bSel, bMode, prc);
    Record(GiCall("ViewPortSet", {double(bSel), double(bMode)}));
    // Unlike ExtentSetDevice, null is an error here and does not switch the view port off.
    if (prc == nullptr)
        return kGiErrArgument;
    m_fViewPort = true;
    m_rcViewPort = *prc;
    return kGiOk;
}

int CGIBASE::GroupBegin(WORD wKind)
{
    QM_GI_HOOK(GroupBegin, wKind);
    Record(GiCall("GroupBegin", {double(wKind)}));
    // Groups may nest; only their depth is kept, and wKind goes no further than the hook or
    // Record. GroupEnd returns 1 when no group is open.
    ++m_cGroups;
    return kGiOk;
}

int CGIBASE::GroupEnd()
{
    QM_GI_HOOK(GroupEnd);
    Record("GroupEnd()");
    if (m_cGroups == 0)
        return 1;
    --m_cGroups;
    return kGiOk;
}

int CGIBASE::ColorSetPaletteRgbt(WORD wFirst, const BYTE* pRgbt, WORD cEntries)
{
    Record(GiCall("ColorSetPaletteRgbt", {double(wFirst), double(cEntries)}));
    // A count of zero empties the palette whatever the other arguments are. The stored bytes stay,
    // but ColorQueryPalette reports nothing while the count is 0.
    if (cEntries == 0) {
        m_attrs.cPicturePalette = 0;
        return kGiOk;
    }
    // The room left is found by subtraction after wFirst is known to be inside the table, so the
    // copy below ends within it.
    if (pRgbt == nullptr || wFirst >= kGiPaletteEntries || cEntries > kGiPaletteEntries - wFirst)
        return kGiErrArgument;
    std::memcpy(m_attrs.abPicturePalette + 4 * size_t(wFirst), pRgbt, 4 * size_t(cEntries));
    // The count marks the end of the highest range written, not a sum: 16 entries at 0 and then 4
    // at 8 leave 16, while 4 at 8 in an empty palette give 12.
    m_attrs.cPicturePalette = std::max<WORD>(m_attrs.cPicturePalette, WORD(wFirst + cEntries));
    return kGiOk;
}

int CGIBASE::ColorQueryPalette(WORD cMax, WORD wFirst, BYTE* pRgbt, WORD* pcEntries) const
{
    // Also returns 1 when there is nothing to read from wFirst on; the outputs are then left
    // unwritten.
    if (pRgbt == nullptr || pcEntries == nullptr || m_attrs.cPicturePalette == 0 || wFirst >= m_attrs.cPicturePalette)
        return 1;
    // With 12 entries held, asking for 10 from entry 8 yields 4.
    const WORD c = std::min<WORD>(cMax, WORD(m_attrs.cPicturePalette - wFirst));
    std::memcpy(pRgbt, m_attrs.abPicturePalette + 4 * size_t(wFirst), 4 * size_t(c));
    *pcEntries = c;
    return kGiOk;
}

// Turns a picture's loose arguments into a GIBITMAP and passes it to TextureSet, as an ordinary
// call: a hook installed for TextureSet sees it, and otherwise it is recorded under that name
// besides the caller's own.
int CGIBASE::TextureFromPicture(BYTE bMode, LONG cx, LONG cy, BYTE bDepth, BYTE bCompression, const BYTE* pBits,
                                DWORD dwTile, BYTE bSet)
{
    if (Set(bSet) == nullptr)
        return kGiErrArgument;
    // A picture without area or pixels becomes a null bitmap, KeepTexture's request to remove the
    // texture. This comes before the depth and compression checks, so those values do not matter
    // then.
    if (cx <= 0 || cy <= 0 || pBits == nullptr)
        return TextureSet(bSet, bMode, nullptr, dwTile);
    const BYTE bpp = giBitmapDepthBits(bDepth);
    if (bpp == 0 || bCompression != kGiCompressNone)
        return kGiErrArgument;
    GIBITMAP bmp;
    // Declared at this level so that it outlives the TextureSet call, keeping valid anything in
    // bmp that points into it.
    std::vector<BYTE> palette;
    if (GbMake(m_attrs, cx, cy, bpp, pBits, &bmp, &palette) != kGiOk)
        return kGiErrArgument;
    return TextureSet(bSet, bMode, &bmp, dwTile);
}

int CGIBASE::TextureCreateAndSet(BYTE bMode, WORD wId, LONG cx, LONG cy, BYTE bDepth, BYTE bCompression,
                                 const BYTE* pBits, const void* pReserved, BYTE bSet)
{
    (void)pReserved;
    Record(GiCall("TextureCreateAndSet", {double(bMode), double(wId), double(cx), double(cy), double(bDepth),
                                          double(bCompression), double(bSet)}));
    // Passes no tiling bits, whereas BitmapSet passes kGiTextureFit; otherwise both reach the set
    // by the same path.
    return TextureFromPicture(bMode, cx, cy, bDepth, bCompression, pBits, 0, bSet);
}

int CGIBASE::BitmapSet(BYTE bMode, WORD wId, LONG lScale, LONG cx, LONG cy, BYTE bDepth, BYTE bCompression,
                       const BYTE* pBits, DWORD dwValue, BYTE bSet)
{
    Record(GiCall("BitmapSet", {double(bMode), double(wId), double(lScale), double(cx), double(cy), double(bDepth),
                                double(bCompression), double(dwValue), double(bSet)}));
    return TextureFromPicture(bMode, cx, cy, bDepth, bCompression, pBits, kGiTextureFit, bSet);
}

int CGIBASE::TextureSetReference(BYTE bKind, const SHORT* pValues, BYTE bReserved)
{
    (void)bReserved;
    // Tested ahead of Record, because the recorded text already reads the first four values.
    if (pValues == nullptr)
        return kGiErrArgument;
    Record(GiCall("TextureSetReference",
                  {double(bKind), double(pValues[0]), double(pValues[1]), double(pValues[2]), double(pValues[3])}));
    m_attrs.bTextureRefKind = bKind;
    // The length comes from the destination array, so pValues must supply as many values as
    // anTextureRef holds.
    std::memcpy(m_attrs.anTextureRef, pValues, sizeof(m_attrs.anTextureRef));
    return kGiOk;
}
