// borders.cpp: the page, paragraph and column border and fill codes forward and back, the border
// records of the pass, the insets the line steps read, and the column separators.
#include "format/handlers/borders.h"

#include "boxes/lines/linestyle.h"
#include "boxes/styles/borderfill.h"
#include "display/lines/dsplists.h"
#include "engine/borderseams.h"
#include "engine/codeat.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "format/breaks/columns.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/columndef.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "format/state/cursor.h"
#include "format/listrelease.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

// Results of the border codes beside 0.
constexpr int kBorderNotBuilt = 1;
constexpr int kBorderNoList = 3;

// The border list of the current document (list 17).
DAMLIST& BorderList()
{
    return g_eng.doc.aLists[kDspListBorderRefs];
}

// The record at the border list's cursor: record borderSerial, made current (the list grows
// when it does not have it yet).
DSPBORDERREF* BorderAtCursor()
{
    return static_cast<DSPBORDERREF*>(EngListSeek(&BorderList(), g_fmt.borderSerial));
}

// The code's border-style and fill packet ids; both 0 without a packet-id list.
void BorderIds(const FMTHCODE& c, WORD* pwStyle, WORD* pwFill)
{
    *pwStyle = c.nIds >= 1 ? FmtGetWord(c.pIds) : 0;
    *pwFill = c.nIds >= 2 ? FmtGetWord(c.pIds + 2) : 0;
}

// A sub-document kind whose borders the web view shows: the main text and the notes.
bool WebShowsBorders(WORD wKind)
{
    return wKind == 0 || wKind == 2 || wKind == 14;
}

// Builds the style and the fill the code names into the record at the cursor, freeing what the
// record held; kBorderNotBuilt with nothing left built when one cannot be had.
int BuildBorderRecord(const FMTHCODE& c, WORD wCode, WORD wStyle, WORD wFill)
{
    const WORD wMask = c.cbData >= kFmtBorderOverridesAt ? FmtGetWord(c.pData + kFmtBorderMaskAt) : 0;
    const BYTE* pOverrides = c.cbData > kFmtBorderOverridesAt ? c.pData + kFmtBorderOverridesAt : nullptr;
    const UINT cbOverrides = pOverrides != nullptr ? c.cbData - kFmtBorderOverridesAt : 0;
    BOXBORDERSTYLE* pStyle = nullptr;
    if (wStyle != 0) {
        if (FmtBorderStyleLoad(wStyle, &pStyle) != 0)
            return kBorderNotBuilt;
        const UINT nLineIds = c.nIds > 2 ? UINT(c.nIds - 2) : 0;
        (void)FmtBorderStyleOverrides(pStyle, pOverrides, cbOverrides, (wMask & kFmtBorderMaskStyle) != 0,
                                      nLineIds != 0 ? c.pIds + 4 : nullptr, nLineIds);
        EngCallHook(g_engHooks.pfnBorderStyleMeasure, pStyle, wCode);
    }
    BOXFILL* pFill = nullptr;
    if (wFill != 0) {
        if (FmtBorderFillLoad(wFill, &pFill) != 0) {
            EngCallHook(g_engHooks.pfnBorderStyleFree, pStyle);
            return kBorderNotBuilt;
        }
        // The fill's overrides follow the border's block (its size word and what it counts).
        const BYTE* pFillOverrides = pOverrides;
        UINT cbFillOverrides = cbOverrides;
        if ((wMask & kFmtBorderMaskStyle) != 0 && pOverrides != nullptr && cbOverrides >= 2) {
            const UINT cbBorder = std::min<UINT>(FmtGetWord(pOverrides) + 2u, cbOverrides);
            pFillOverrides = cbBorder < cbOverrides ? pOverrides + cbBorder : nullptr;
            cbFillOverrides = cbOverrides - cbBorder;
        }
        (void)FmtBorderFillOverrides(pFill, pFillOverrides, cbFillOverrides, (wMask & kFmtBorderMaskFill) != 0);
    }
    DSPBORDERREF* pRec = BorderAtCursor();
    FmtBorderRefFree(pRec);
    pRec->style = pStyle;
    pRec->fill = pFill;
    pRec->flags = EngCallHook(g_engHooks.pfnBorderStyleTest, 0, pStyle) != 0 ? kDspBorderStyleOk : 0;
    return 0;
}

// A new record of the box engine read from packet wId through its slots of the hooks record: 0,
// or 1 with nothing left built for id 0, empty slots, no record to be had or a packet that does
// not load.
template <class T>
int BorderLoadRecord(WORD wId, T** ppOut, T* (*pfnNew)(), int (*pfnLoad)(T*, WORD), void (*pfnFree)(T*))
{
    *ppOut = nullptr;
    if (wId == 0 || pfnNew == nullptr || pfnLoad == nullptr)
        return 1;
    T* p = pfnNew();
    if (p == nullptr)
        return 1;
    if (pfnLoad(p, wId) != 0) {
        EngCallHook(pfnFree, p);
        return 1;
    }
    *ppOut = p;
    return 0;
}

// The state before the code, into its saved area.
void SaveBorderState(BYTE* pSaved, BYTE bOffsetFlags, const WORD* pExtents, DWORD dwCurrent)
{
    const FMTSTATE& f = g_fmt;
    pSaved[0] = f.paraBorderState;
    pSaved[1] = bOffsetFlags;
    WdsPutU16(pSaved + 2, f.vPos);
    WdsPutU16(pSaved + 4, f.vPos2);
    for (UINT i = 0; i < kBoxSides; ++i)
        WdsPutU16(pSaved + 6 + 2 * i, pExtents[i]);
    WdsPutU32(pSaved + 16, dwCurrent);
}

void BorderMovePositions(LONG lBy)
{
    g_fmt.vPos = WORD(g_fmt.vPos + lBy);
    g_fmt.vPos2 = WORD(g_fmt.vPos2 + lBy);
}

// The current paragraph-border record (list 26), or null when the list holds none.
DSPLINEOBJ* CurrentParagraphBorder()
{
    DAMLIST& l = g_eng.doc.aLists[kDspListLineObjs];
    if (l.pCurrent != nullptr)
        return reinterpret_cast<DSPLINEOBJ*>(l.pCurrent);
    return l.cRecords != 0 ? static_cast<DSPLINEOBJ*>(EngListRecord(&l, 0)) : nullptr;
}

}  // namespace

void FmtBorderInsetValues(FMTBORDERINSETS* pOut)
{
    // A kind that is off has its extents at 0 (its code zeroes them), so no kind bit is tested.
    const FMTSTATE& f = g_fmt;
    pOut->spacing = f.columnBorderExtents[kBoxSideTop];
    pOut->first = f.paragraphBorderExtents[kBoxSideTop];
    pOut->second = f.paragraphBorderExtents[kBoxSideInside];
    pOut->last = f.paragraphBorderExtents[kBoxSideBottom];
}

void FmtParagraphBorderEdges(WORD* pwLeft, WORD* pwRight)
{
    const FMTSTATE& f = g_fmt;
    // The limit a temporary indent returns to is 0 until an indent or a page start set it: the
    // line's own left limit stands for it then.
    // The line's limits stand in from the frame by the room of the border's left side.
    WORD wRoomLeft = 0, wRoomRight = 0;
    FmtParagraphBorderSideRoom(&wRoomLeft, &wRoomRight);
    const WORD wLineLeft = f.wLimitLeft > wRoomLeft ? WORD(f.wLimitLeft - wRoomLeft) : 0;
    const WORD wLeft2 = f.limitLeft2 != 0 ? f.limitLeft2 : wLineLeft;
    *pwLeft = std::min(wLineLeft, wLeft2);
    // The column's right limit is kept only while columns are on; without them the text area's.
    *pwRight = f.iColumn != 0 ? f.colLimitRight : f.wColRight;
}

void FmtParagraphBorderSideRoom(WORD* pwLeft, WORD* pwRight)
{
    const FMTSTATE& f = g_fmt;
    *pwLeft = *pwRight = 0;
    if ((f.paraBorderState & kFmtBorderPara) == 0)
        return;
    // Measured against the column's own limits, which the room never changes: the same room comes
    // out when a code puts the border in force and when the step back takes it out again.
    const LONG lWidth = LONG(f.wColRight) - LONG(f.wColLeft);
    const WORD wLeft = f.paragraphBorderExtents[kBoxSideLeft];
    const WORD wRight = f.paragraphBorderExtents[kBoxSideRight];
    if (LONG(wLeft) + wRight + kFmtBorderMinText > lWidth)
        return;
    *pwLeft = wLeft;
    *pwRight = wRight;
}

void FmtParagraphBorderNarrow(WORD wOldLeft, WORD wOldRight)
{
    FMTSTATE& f = g_fmt;
    WORD wLeft = 0, wRight = 0;
    FmtParagraphBorderSideRoom(&wLeft, &wRight);
    const LONG dLeft = LONG(wLeft) - wOldLeft;
    const LONG dRight = LONG(wRight) - wOldRight;
    if (dLeft == 0 && dRight == 0)
        return;
    auto in = [](WORD& w, LONG d) { w = WORD(std::max<LONG>(0, LONG(w) + d)); };
    in(f.wParaLeft, dLeft);
    in(f.wParaRight, -dRight);
    in(f.wLimitLeft, dLeft);
    in(f.wLimitRight, -dRight);
    in(f.limitRight2, -dRight);
    // The line starts again where its new left limit puts it, not its old start moved by the
    // room: a line laid out before starts from its record's start, which already holds the room
    // when the border was in force there, and moved once more the first line would stand a
    // second room further in than the lines after it. What the line holds so far (codes at the
    // paragraph's start) moves with its start.
    const LONG lHeld = std::max<LONG>(0, LONG(f.lineWidth) - f.lineStartX);
    const LONG lHeld2 = std::max<LONG>(0, LONG(f.lineWidth2) - f.lineStartX2);
    FmtSetLineStart((f.pageState & kFmtPsSoftEnd) != 0);
    f.lineWidth = WORD(f.lineStartX + lHeld);
    f.lineWidth2 = WORD(f.lineStartX2 + lHeld2);
    FmtHyphZoneWidths();
}

void FmtParagraphBorderDepth(LONG* plValue)
{
    const FMTSTATE& f = g_fmt;
    if ((f.paraBorderState & kFmtBorderPara) == 0)
        return;
    const WORD wFlags = f.lineRec.extraFlags;
    if ((wFlags & kDxBorderLast) != 0)
        *plValue += f.paragraphBorderExtents[kBoxSideBottom];
    if ((wFlags & kDxBorderBroken) != 0)
        *plValue += f.paragraphBorderExtents[kBoxSideInside];
}

int FmtBorderStyleLoad(WORD wId, BOXBORDERSTYLE** ppStyle)
{
    return BorderLoadRecord(wId, ppStyle, g_engHooks.pfnBorderStyleNew, g_engHooks.pfnBorderStyleLoad,
                            g_engHooks.pfnBorderStyleFree);
}

int FmtBorderFillLoad(WORD wId, BOXFILL** ppFill)
{
    return BorderLoadRecord(wId, ppFill, g_engHooks.pfnFillNew, g_engHooks.pfnFillLoad, g_engHooks.pfnFillFree);
}

int FmtBorderStyleOverrides(BOXBORDERSTYLE* pStyle, const BYTE* pOverrides, UINT cb, bool fApply,
                            const BYTE* pLineIds, UINT nLineIds)
{
    if (pStyle == nullptr || pOverrides == nullptr)
        return 1;
    if (fApply)
        PfxReadBorderOverrides(pStyle, pOverrides, cb, pLineIds, nLineIds);
    return 0;
}

int FmtBorderFillOverrides(BOXFILL* pFill, const BYTE* pOverrides, UINT cb, bool fApply)
{
    if (pFill == nullptr || pOverrides == nullptr)
        return 1;
    if (fApply)
        PfxReadFillOverrides(pFill, pOverrides, cb);
    return 0;
}

int FmtBorderCodeApply(BYTE bKind, WORD wCode, WORD* pExtents, DWORD* pdwCurrent, int replay)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return kBorderNoList;
    WORD wStyle = 0;
    WORD wFill = 0;
    BorderIds(c, &wStyle, &wFill);
    const bool fNames = wStyle != 0 || wFill != 0;
    if (replay == 0) {
        if (f.borderSerial == 0 && EngDamEnsureBlock(&BorderList()) == 0)
            return kBorderNoList;
        const BYTE bOffsetFlags = g_fmtPg.borderOffsetFlags;
        if (!FmtHandlerSizeSaved(&c, kFmtBorderSavedBytes))
            return kBorderNoList;
        if (fNames) {
            const int iBuilt = BuildBorderRecord(c, wCode, wStyle, wFill);
            if (iBuilt != 0)
                return iBuilt;
        }
        SaveBorderState(c.pSaved, bOffsetFlags, pExtents, *pdwCurrent);
    }
    const DSPBORDERREF* pRec = fNames ? BorderAtCursor() : nullptr;
    bool fInForce = true;
    if (pRec != nullptr && pRec->style != nullptr) {
        std::copy(pRec->style->awExtents, pRec->style->awExtents + kBoxSides, pExtents);
        if ((f.bViewFlags & 0x01) != 0) {
            if (WebShowsBorders(g_eng.doc.wContextKind))
                pExtents[kBoxSideTop] = pExtents[kBoxSideInside] = kFmtWebBorderExtent;
            else
                fInForce = false;
        }
    } else {
        std::fill(pExtents, pExtents + kBoxSides, WORD(0));
        if (!fNames) {
            f.paraBorderState &= BYTE(~bKind);
            return 0;
        }
    }
    *pdwCurrent = f.borderSerial;
    ++f.borderSerial;
    (void)BorderAtCursor();
    if (fInForce)
        f.paraBorderState |= bKind;
    else
        f.paraBorderState &= BYTE(~bKind);
    return 0;
}

void FmtBorderCodeRestore(WORD* pExtents, DWORD* pdwCurrent)
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbSaved < kFmtBorderSavedBytes)
        return;
    const BYTE* p = c.pSaved;
    f.paraBorderState = p[0];
    constexpr BYTE kOffsetBits = kFmtBorderOffsetPara | kFmtBorderOffsetColumn;
    g_fmtPg.borderOffsetFlags = BYTE((g_fmtPg.borderOffsetFlags & ~kOffsetBits) | (p[1] & kOffsetBits));
    f.vPos = WdsGetU16(p + 2);
    f.vPos2 = WdsGetU16(p + 4);
    for (UINT i = 0; i < kBoxSides; ++i)
        pExtents[i] = WdsGetU16(p + 6 + 2 * i);
    *pdwCurrent = WdsGetU32(p + 16);
    WORD wStyle = 0;
    WORD wFill = 0;
    BorderIds(c, &wStyle, &wFill);
    if ((wStyle == 0 && wFill == 0) || f.borderSerial == 0)
        return;
    --f.borderSerial;
    (void)BorderAtCursor();
}

int FmtPageBorderCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    const int iResult = FmtBorderCodeApply(kFmtBorderPage, kFmtCodePageBorder, f.pageBorderExtents.data(),
                                           &f.pageBorderId, replay);
    if (iResult == 0)
        f.fmtMode |= kFmtModePageA;
    return iResult;
}

int FmtParagraphBorderCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    if (replay == 0) {
        const int iBreak = FmtBreakBeforeSetting();
        if (iBreak != 0)
            return iBreak;
        // The line before is refreshed when it asks for it; the code is read again afterwards.
        ENGCODEAT at{};
        (void)EngPrevLineFlagStep(&at);
    }
    const bool fWasOn = (f.paraBorderState & kFmtBorderPara) != 0;
    const bool fOpenedHere = (f.bLineState & kFmtLineBorderFirst) != 0;
    const WORD wOldTop = f.paragraphBorderExtents[kBoxSideTop];
    WORD wOldLeft = 0, wOldRight = 0;
    FmtParagraphBorderSideRoom(&wOldLeft, &wOldRight);
    const int iResult = FmtBorderCodeApply(kFmtBorderPara, kFmtCodeParagraphBorder,
                                           f.paragraphBorderExtents.data(), &f.paragraphBorderId, replay);
    if (iResult != 0)
        return iResult;
    // The border's sides push the paragraph's lines in (and give the room back when it ends).
    FmtParagraphBorderNarrow(wOldLeft, wOldRight);
    // The old top comes out again only on the line the old border opened (a code met twice in a
    // row): once that line is laid out, its height holds the top's room, and taking the top out
    // at a later paragraph's code would lift the lines after it into the border above.
    if ((s.borderOffsetFlags & kFmtBorderOffsetPara) != 0 && fWasOn && fOpenedHere)
        BorderMovePositions(-LONG(wOldTop));
    s.borderOffsetFlags &= BYTE(~kFmtBorderOffsetPara);
    DSPLINEOBJ* pBorder = CurrentParagraphBorder();
    if ((f.paraBorderState & kFmtBorderPara) != 0) {
        BorderMovePositions(f.paragraphBorderExtents[kBoxSideTop]);
        s.borderOffsetFlags |= kFmtBorderOffsetPara;
        // The code stands at its paragraph's start (a break went in front of it otherwise): the
        // line it is on opens the border, and closes with the first-line mark.
        f.bLineState |= kFmtLineBorderFirst;
        if (pBorder != nullptr) {
            WORD wLeft = 0, wRight = 0;
            FmtParagraphBorderEdges(&wLeft, &wRight);
            pBorder->left = wLeft;
            pBorder->right = wRight;
        }
    }
    if (pBorder != nullptr) {
        const DSPPAGE* pPage = FmtCurrentPage();
        pBorder->top = WORD(f.vPos - (pPage != nullptr ? pPage->topOffset : 0));
    }
    return 0;
}

int FmtColumnBorderCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    const bool fColumns = f.iColumn != 0;
    if (fColumns && replay == 0) {
        const int iBreak = FmtColumnBreakBeforeCode();
        if (iBreak != 0)
            return iBreak;
    }
    const bool fWasOn = (f.paraBorderState & kFmtBorderSpacing) != 0;
    const WORD wOldTop = f.columnBorderExtents[kBoxSideTop];
    const int iResult = FmtBorderCodeApply(kFmtBorderSpacing, kFmtCodeColumnBorder, f.columnBorderExtents.data(),
                                           &f.columnBorderId, replay);
    if (iResult != 0 || !fColumns)
        return iResult;
    DSPCOLSET* pSet = FmtCurrentColumnSet();
    if ((s.borderOffsetFlags & kFmtBorderOffsetColumn) != 0 && fWasOn)
        BorderMovePositions(-LONG(wOldTop));
    if (pSet != nullptr)
        pSet->borderRef = kDspNoBorderRef;
    s.borderOffsetFlags &= BYTE(~kFmtBorderOffsetColumn);
    if ((f.paraBorderState & kFmtBorderSpacing) == 0)
        return 0;
    BorderMovePositions(f.columnBorderExtents[kBoxSideTop]);
    s.borderOffsetFlags |= kFmtBorderOffsetColumn;
    if (pSet != nullptr)
        pSet->borderRef = f.columnBorderId;
    if (replay == 0)
        FmtColumnSeparatorPlace();
    return 0;
}

void FmtPageBorderBack(BYTE* /*pData*/, BYTE* /*pFlags*/)
{
    FmtBorderCodeRestore(g_fmt.pageBorderExtents.data(), &g_fmt.pageBorderId);
}

void FmtParagraphBorderBack(BYTE* /*pData*/, BYTE* /*pFlags*/)
{
    g_fmt.bLineState &= BYTE(~kFmtLineBorderFirst);   // the border the code opened is taken back
    WORD wOldLeft = 0, wOldRight = 0;
    FmtParagraphBorderSideRoom(&wOldLeft, &wOldRight);
    FmtBorderCodeRestore(g_fmt.paragraphBorderExtents.data(), &g_fmt.paragraphBorderId);
    FmtParagraphBorderNarrow(wOldLeft, wOldRight);
}

void FmtColumnBorderBack(BYTE* /*pData*/, BYTE* /*pFlags*/)
{
    FmtBorderCodeRestore(g_fmt.columnBorderExtents.data(), &g_fmt.columnBorderId);
}

void FmtColumnSeparatorPlace()
{
    DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (pSet == nullptr || pSet->borderRef == kDspNoBorderRef)
        return;
    pSet->leftExtension = pSet->rightExtension = 0;
    const auto* pRec = static_cast<const DSPBORDERREF*>(DAMlock(&BorderList(), pSet->borderRef));
    if (pRec == nullptr || pRec->style == nullptr)
        return;
    const BOXBORDERSTYLE& st = *pRec->style;
    if ((st.bDetail & kBoxBorderExplicitSep) != 0) {
        pSet->leftExtension = st.awSepInsets[0];
        pSet->rightExtension = st.awSepInsets[1];
        return;
    }
    const UINT n = pSet->columnCount;
    if (st.awLineWidth[kBoxSideLeft] == 0 || st.awLineWidth[kBoxSideRight] == 0 || n < 2)
        return;
    const WORD w = BoxLineStylePacketWidth(st.wSeparatorStyle);
    // The gap between column i's text and the next column's: its left limit less i's right.
    auto gutter = [](UINT i) {
        WORD wLeft = 0, wRight = 0, wNextLeft = 0, wNextRight = 0;
        FmtColumnLimits(i, &wLeft, &wRight);
        FmtColumnLimits(i + 1, &wNextLeft, &wNextRight);
        return LONG(wNextLeft) - LONG(wRight);
    };
    // A separator wider than its gutter reaches no further than the gutter's edge.
    pSet->leftExtension = WORD(std::max<LONG>(0, (gutter(1) - w) / 2));
    pSet->rightExtension = WORD(std::max<LONG>(0, (gutter(n - 1) - w) / 2));
    if (w == pSet->separatorWidth)
        return;
    const LONG lShift = (LONG(w) - LONG(pSet->separatorWidth)) / 2;
    DAMLIST& cols = FmtLayoutList(kDspListColumns);
    for (UINT i = 0; i < n; ++i) {
        if (auto* pCol = static_cast<DSPCOLUMN*>(DAMlock(&cols, pSet->firstColumn + i)); pCol != nullptr)
            pCol->left = WORD(pCol->left + lShift);
    }
    pSet->separatorWidth = w;
}
