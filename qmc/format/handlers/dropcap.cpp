// dropcap.cpp: the drop-cap placement's measures and markers.
#include "format/handlers/dropcap.h"

#include "core/fixedpoint.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsptextstate.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/predicates.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/wordscan.h"
#include "format/breaks/columns.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tblstate.h"
#include "engine/dropcaprec.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/handlers/dropcapcode.h"
#include "format/interp/alignrun.h"
#include "format/interp/codeview.h"
#include "format/interp/extremes.h"
#include "format/state/cursor.h"
#include "format/state/pagebalance.h"
#include "format/breaks/lineend.h"
#include "platform/maker/oft/oft.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// 4/3 in 16.16: the cap's size without font metrics is its height divided by it.
constexpr LONG kDropCapFourThirds = 0x15555;
// 1.05 in 16.16: an ascent stands for a cap height this much smaller.
constexpr LONG kDropCapAscentFactor = 0x10CCD;
// A tenth in 16.16 (rounded): the frame's insets.
constexpr LONG kDropCapTenth = 6554;
// The drop-cap state bit that a soft space is pending, carried in the closing marker's data.
constexpr BYTE kDropCapSoftSpace = 0x40;
// The lead byte of a 16-bit character: a character for the cap's first code.
constexpr BYTE kDropCapWideCode = 0xF0;
constexpr WORD kDropCapAttrKept = 0x007F;   // attribute bits a drop cap leaves as the text has them
constexpr WORD kDropCapCellOpen = 0xFFFF;   // a cell's height until the cell ends

// A non-negative 16.16 value taken up to the next whole unit.
LONG DropCapCeil(LONG l)
{
    return l <= 0 ? 0 : LONG((DWORD(l) + 0xFFFFu) >> 16);
}

// A 16-bit measure as a 16.16 value, held to what 16.16 can carry.
LONG DropCapFixed(LONG l)
{
    return std::min<LONG>(l, 0x7FFF) << 16;
}

// The size without font metrics: the target over 4/3, taken up; the answer three times it.
LONG FontHeightWithoutMetrics(WORD wTarget, LONG* plOut)
{
    LONG lSize = 0;
    (void)SysFixedDiv(DropCapFixed(wTarget), kDropCapFourThirds, &lSize);
    const LONG l = DropCapCeil(lSize);
    *plOut = l - LONG(wTarget);
    return 3 * l;
}

// Writes the code at the cursor, which stays before it, and marks it dirty; its size.
UINT DropCapWriteMarker(const VARCODEDEF& def)
{
    std::vector<BYTE> code(EngVarCodeSize(def));
    const UINT cb = EngVarCodeWrite(def, code.data(), code.size());
    if (cb == 0)
        return 0;
    EngInsertBytes(code.data(), cb, 0);
    (void)EngMarkDirty(LONG(cb));
    return cb;
}

}  // namespace

LONG FmtDropCapFontHeight(const AFONTREC* pFont, WORD wTarget, LONG* plOut, bool fWithAccent, bool fFromCapHeight)
{
    *plOut = 0;
    if (pFont == nullptr)
        return FontHeightWithoutMetrics(wTarget, plOut);
    LONG lRef = 0;
    if (fFromCapHeight)
        lRef = DropCapFixed(pFont->vert5);
    else
        (void)SysFixedMul(DropCapFixed(pFont->ascent), kDropCapAscentFactor, &lRef);
    const LONG lAccent = fWithAccent ? DropCapFixed(pFont->vert3) : 0;
    lRef += lAccent;
    // A font that reports no cap height and no ascent gives no reference to divide by.
    if (lRef <= 0)
        return FontHeightWithoutMetrics(wTarget, plOut);
    LONG lDen = 0;
    LONG lRatio = 0;
    LONG lSize = 0;
    (void)SysFixedMulInt(lRef, 3, &lDen);
    (void)SysFixedDiv(DropCapFixed(wTarget), lDen, &lRatio);
    (void)SysFixedMulInt(lRatio, SHORT(std::min<WORD>(pFont->rawMetric, 0x7FFF)), &lSize);
    const LONG lResult = DropCapCeil(lSize);
    if (lAccent != 0) {
        LONG lShare = 0;
        LONG lPart = 0;
        (void)SysFixedDiv(lAccent, lRef, &lShare);
        (void)SysFixedMulInt(lShare, SHORT(std::min<LONG>(lResult, 0x7FFF)), &lPart);
        *plOut = DropCapCeil(lPart);
    }
    return lResult;
}

WORD FmtDropCapScaledSize(const AFONTREC& text, WORD wTarget)
{
    // The reference: the font's capital height, else its ascent less the 5 per cent an ascent
    // stands above the capitals; both measured at the font's own size.
    LONG lRef = text.vert5;
    if (lRef == 0)
        lRef = LONG(text.ascent) * 100 / 105;
    if (lRef <= 0 || text.size == 0 || wTarget == 0)
        return 0;
    const LONG lSize = (LONG(text.size) * wTarget + lRef - 1) / lRef;
    return WORD(std::min<LONG>(lSize, 0xFFFF));
}

WORD FmtDropCapFrameInset(WORD wHeight)
{
    return WORD((DWORD(wHeight) * DWORD(kDropCapTenth)) >> 16);
}

void FmtDropCapSize(FMTDROPCAPREC& rec, const AFONTREC* pFont, WORD wLineHeight)
{
    FMTSTATE& f = g_fmt;
    // The cap's characters start from the text's state, with the cap's own attributes over it
    // (only the bits from 0x80 up change) and its colour when it has one.
    rec.capState = rec.textState;
    const WORD wText = rec.textState.wAttrMask;
    const WORD wCap = WORD((wText & ~rec.attrClear) | rec.attrSet);
    rec.capState.wAttrMask = WORD((wText & kDropCapAttrKept) | (wCap & ~kDropCapAttrKept));
    if ((rec.options & kFmtDropCapOptColour) != 0)
        std::memcpy(rec.capState.abTextColor, rec.abCapColour, sizeof rec.abCapColour);
    const BYTE j = f.justifyKind;
    if (j == 2 || j == 3 || j == 5 || f.alignState != 0)
        rec.marginShare = 0;
    // The height of the lines the cap spans, less the leading under its last line.
    LONG lLines = 0;
    (void)SysFixedMulInt(LONG(std::min<DWORD>(rec.sizeLines, 0x7FFFFFFF)), SHORT(std::min<WORD>(wLineHeight, 0x7FFF)), &lLines);
    const LONG lLeading = f.settings.wLeading != 0 ? f.settings.wLeading / 4 : f.settings.wLineSpacingWord;
    const LONG lTextHeight = std::max<LONG>(0, DropCapCeil(lLines) - lLeading);
    const LONG lCapLine = pFont != nullptr ? LONG(pFont->ascent) + pFont->descent : wLineHeight;
    const LONG lShorter = std::max<LONG>(0, LONG(wLineHeight) - lCapLine);
    const LONG lAvail = FmtDropCapArea();
    LONG lHeight = std::min(lTextHeight - lShorter, lAvail - lShorter);
    lHeight = std::max<LONG>(0, lHeight);
    const bool fFramed = rec.fBorder != 0 || rec.fillPacket != 0;
    if (fFramed)
        f.bDisplayChange |= 0x01;
    // FIXME: a vertical-text document lowers a lowered cap by 4 and adds its descent.
    const bool fAccent = (rec.options & kFmtDropCapOptAccent) != 0;
    const bool fFromCap = pFont != nullptr && pFont->vert5 != 0;
    for (;;) {
        rec.frameInsets = fFramed ? WORD(2 * FmtDropCapFrameInset(WORD(lHeight))) : 0;
        const LONG lTarget = std::max<LONG>(0, lHeight - rec.frameInsets);
        rec.capInsetTop = rec.capInsetBottom = 0;
        if (lTarget > lTextHeight)
            rec.capInsetTop = rec.capInsetBottom = WORD((lTarget - lTextHeight) / 2);
        LONG lExtra = 0;
        rec.capFontSize = FmtDropCapFontHeight(pFont, WORD(lTarget), &lExtra, fAccent, fFromCap);
        if ((rec.options & kFmtDropCapOptLowered) == 0 || lAvail >= lHeight + lExtra)
            break;
        // Lowered in steps of 10 while the height stays at or above 0: a cap that can never fit
        // stops at the height reached instead of wrapping below 0.
        if (lHeight < 10)
            break;
        lHeight -= 10;
    }
    rec.capHeight = WORD(lHeight);
    rec.capGap = FmtDropCapGap(rec, wLineHeight);
    // The cap's characters are set in the text's face at the cap's size.
    if (rec.capFontSize > 0)
        rec.capState.wFontSize = WORD(std::min<LONG>(rec.capFontSize, 0xFFFF));
}

WORD FmtDropCapItalicAdjust(const FMTDROPCAPREC& rec, COFTDocument* pDoc, CActualFont* pFont)
{
    bool fItalic = (rec.options & kFmtDropCapOptItalic) != 0;
    if (!fItalic && pDoc != nullptr && pFont != nullptr) {
        LOGFONTA lf{};
        TEXTMETRICA tm{};
        fItalic = pDoc->GetWindowsFontMetrics(pFont, &lf, &tm) != FALSE && lf.lfItalic != 0;
    }
    return fItalic ? WORD(rec.hAdjust + rec.firstCharWidth / 4) : rec.hAdjust;
}

void FmtDropCapRects(LONG lLeft, LONG lTop, LONG lWidth, LONG lHeight, LONG lWrapBottom, FMTDROPCAPRECTS* pOut)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    const FMTSETTINGS& st = g_fmt.settings;
    LONG lMinX = 0;
    LONG lMinY = st.wMarginTop;
    LONG lMaxX = 0x7FFF;
    LONG lMaxY = 0x7FFF;
    if (pPage != nullptr) {
        lMinX = pPage->pageMarginLeft;
        lMaxX = LONG(pPage->pageWidth) - pPage->pageMarginRight - 1;
        lMaxY = LONG(pPage->pageHeightPage) - st.wMarginBottom - 1;
    }
    auto hold = [](LONG l, LONG lMin, LONG lMax) { return SHORT(std::max(lMin, std::min(l, lMax))); };
    RECT16& c = pOut->cap;
    c.left = hold(lLeft, lMinX, lMaxX);
    c.top = hold(lTop, lMinY, lMaxY);
    c.right = hold(lLeft + lWidth - 1, lMinX, lMaxX);
    c.bottom = hold(lTop + lHeight - 1, lMinY, lMaxY);
    pOut->wrap = RECT16{c.left, c.top, c.right, hold(lWrapBottom, lMinY, lMaxY)};
}

BYTE FmtDropCapReserveKind(const FMTDROPCAPREC& rec, const RECT16& rcCap, LONG lNextTop, bool fPlaceNow)
{
    // The wrap kinds of the page's boxes: none, the line taken, text after the area.
    if (rec.capHeight == 0 || rcCap.bottom < lNextTop)
        return kDbWrapNone;
    if (fPlaceNow)
        return g_fmt.lineCodeChars != 0 ? kDbWrapLine : kDbWrapNone;
    return (rec.options & kFmtDropCapOptReserve) == 0 ? kDbWrapAfter : kDbWrapNone;
}

int FmtDropCapReserve(const FMTDROPCAPREC& rec, const FMTDROPCAPRECTS& rects, LONG lNextTop, bool fPlaceNow)
{
    const BYTE bKind = FmtDropCapReserveKind(rec, rects.cap, lNextTop, fPlaceNow);
    if (EngCallHook(g_engHooks.pfnAppendWrapEntries, 0, WORD(1), nullptr, rects.wrap, RECT16{}, rects.wrap, BYTE(0),
                    bKind, BYTE(0), WORD(0)) == 0)
        return 0;
    // FIXME: the page record keeps the page's line count at the cap once it has a field for it.
    return 1;
}

LONG FmtDropCapArea()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return 0;
    LONG lTop = pPage->bodyOffset;
    LONG lBottom = LONG(pPage->bodyBottom) - 1;
    if (g_eng.doc.wContextKind == 0)
        lBottom -= g_fmt.noteReserve;
    // Inside a table the cap stands in its cell: from the cell's top down to its bottom once the
    // cell has ended, else down to the page's bottom, to which an open cell can still grow.
    if (FmtCursorInTable()) {
        if (const DSPCELL* pCell = FmtCurrentCell(); pCell != nullptr) {
            lTop = pCell->topPage;
            if (pCell->height != kDropCapCellOpen)
                lBottom = LONG(pCell->bottomPage) - 1;
            return lBottom < lTop ? 0 : lBottom - lTop + 1;
        }
    }
    if (g_fmt.iColumn != 0) {
        if (const DSPCOLSET* pSet = FmtCurrentColumnSet(); pSet != nullptr)
            lTop = pSet->topPage;
    }
    return lBottom < lTop ? 0 : lBottom - lTop + 1;
}

WORD FmtDropCapGap(const FMTDROPCAPREC& rec, WORD wLineHeight)
{
    LONG lGap = 0;
    (void)SysFixedMulInt(LONG(std::min<DWORD>(rec.gapLines, 0x7FFFFFFF)), SHORT(std::min<WORD>(wLineHeight, 0x7FFF)), &lGap);
    return WORD(std::min<LONG>(DropCapCeil(lGap), 0xFFFF));
}

int FmtDropCapTooTall(const FMTDROPCAPREC& rec, WORD wLineHeight)
{
    if (g_fmt.lTablePos != kFmtTablePosUnset || FmtViewPageMode())
        return 0;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return 0;
    LONG lBottom = LONG(pPage->bodyBottom) - 1;
    if (g_eng.doc.wContextKind == 0)
        lBottom -= g_fmt.noteReserve;
    LONG lCapBottom = LONG(g_fmt.vPos) + rec.capHeight;
    if ((rec.options & kFmtDropCapOptLowered) != 0)
        lCapBottom += wLineHeight;
    return lCapBottom > lBottom ? 1 : 0;
}

int FmtIsWordEnd()
{
    if (EngTextCursorAtEnd())
        return 1;
    // Without the writing tools no word list says where words end: every code ends one.
    if (EngCallHook(g_engHooks.pfnLoadProofwell, 1) != 0)
        return 1;
    const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, EngCodePeek());
    return (EngCharCallback(ch) & kFmtClassWordEnd) != 0 ? 1 : 0;
}

int FmtDropCapDone(BYTE bCount)
{
    const FMTSTATE& f = g_fmt;
    if (bCount == 0)
        return f.lineCodeChars != 0 && FmtIsWordEnd() != 0 ? 1 : 0;
    return f.lineCodeChars >= bCount ? 1 : 0;
}

UINT FmtDropCapMarker(WORD wCode)
{
    BYTE abIndex[4] = {};
    const DWORD dw = g_fmt.dropCapIndex;
    for (int i = 0; i < 4; ++i)
        abIndex[i] = BYTE(dw >> (8 * i));
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), 0};
    def.pData = abIndex;
    def.cbData = sizeof abIndex;
    return DropCapWriteMarker(def);
}

int FmtDropCapEndMarker()
{
    FMTSTATE& f = g_fmt;
    if (FmtInReformatRange() == 0)
        return 0;
    const BYTE bData = (f.bDropCapState & kDropCapSoftSpace) != 0 ? 0x01 : 0x00;
    VARCODEDEF def{BYTE(kFmtDropCapCloseCode), BYTE(kFmtDropCapCloseCode >> 8), 0};
    def.pData = &bData;
    def.cbData = 1;
    const UINT cb = DropCapWriteMarker(def);
    f.fmtMode &= WORD(~kFmtModeDropCapEnd);
    EngTextMoveForward(cb);
    return 1;
}

namespace {

// Hands each field of the snapshot with the formatting state's field it keeps to pair(snap, state).
template <class PAIR>
void DropCapSnapFields(FMTDROPCAPSNAP& n, PAIR pair)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& st = f.settings;
    pair(n.wAttrMask, f.wAttrMask);
    pair(n.bAttr, f.bAttr);
    for (size_t i = 0; i < std::size(n.abTextColor); ++i)
        pair(n.abTextColor[i], st.abTextColor[i]);
    // FIXME: the snapshot's font code is made current once the formatter selects font records
    // by code; until then only the code is taken.
    pair(n.wFontCode, f.wFontCode);
    pair(n.vCount, f.vCount);
    pair(n.vPos2, f.vPos2);
    pair(n.vPos, f.vPos);
    pair(n.lineChars, f.lineChars);
    pair(n.lineWidth2, f.lineWidth2);
    pair(n.lineWidth, f.lineWidth);
    pair(n.wLineHeight, st.wLineHeight);
    pair(n.wLineHeight2, st.wLineHeight2);
    pair(n.dwLineSpacing, st.dwLineSpacing);
    pair(n.wLineSpacingWord, st.wLineSpacingWord);
}

}  // namespace

void FmtDropCapSnapshot(FMTDROPCAPSNAP* pSnap)
{
    DropCapSnapFields(*pSnap, [](auto& snap, const auto& state) { snap = state; });
    pSnap->wFontEntry = g_eng.curFont.iEntry;
    pSnap->wFontSize = g_eng.curFont.wSize;
    pSnap->wFontId = g_eng.curFont.wFontId;
    pSnap->wFontId2 = g_eng.curFont2.wFontId;
}

LONG FmtDropCapApplySnapshot(const FMTDROPCAPREC& rec, int iWhich)
{
    FMTDROPCAPSNAP n = iWhich == kFmtDropCapCapState ? rec.capState : rec.textState;
    // The snapshot's font first (making it current sets the formatter's font measures), then
    // the rest of the state over it. A font that cannot be had leaves the one in force.
    const ENGCURFONT& cur = g_eng.curFont;
    if (n.wFontEntry != 0xFFFF && n.wFontSize != 0 && (n.wFontEntry != cur.iEntry || n.wFontSize != cur.wSize))
        (void)EngFontMakeCurrent(&g_eng.pfx.fonts, n.wFontEntry, n.wFontSize);
    DropCapSnapFields(n, [](const auto& snap, auto& state) { state = snap; });
    const FMTSTATE& f = g_fmt;
    return LONG(FmtFontLineHeight()) - (LONG(f.fontAscent) + f.fontDescent);
}

void FmtDropCapLineValues(FMTDROPCAPREC& rec)
{
    const FMTSTATE& f = g_fmt;
    const FMTSETTINGS& st = f.settings;
    // The line's top space: how far its record's top stands below the running position (a
    // table row's spacing above it), never above it.
    const LONG lTopSpace = std::max<LONG>(0, LONG(f.lineRec.topPage) - LONG(f.vPos));
    rec.lineTopSpace = WORD(std::min<LONG>(lTopSpace, 0xFFFF));
    // The placement measures the cap's top from the running position less the leading: the
    // leading, the spacing word and the top space bring it down to the top of the line that
    // holds the cap's characters, from where the cap reaches down over its lines.
    const LONG lLeading = st.wLeading != 0 ? st.wLeading / 4 : st.wLineSpacingWord;
    const LONG lDown = lLeading + LONG(st.wLineSpacingWord) + lTopSpace;
    rec.pageLineHeight = WORD(std::clamp<LONG>(lDown, 0, 0xFFFF));
}

void FmtDropCapTextExtremes()
{
    FMTSTATE& f = g_fmt;
    FmtResetLineExtremes();
    f.lineAscent = f.lineDescent = f.lineAscent2 = f.lineDescent2 = 0;
    f.bLineExtremes = 0;
    (void)FmtExtremesFromFont();
}

void FmtDropCapTextBeside(const FMTDROPCAPREC& rec)
{
    FMTSTATE& f = g_fmt;
    // The cap's large characters stand beside the lines they span: its own line is as tall as
    // its text makes it.
    FmtDropCapTextExtremes();
    f.dropCapWrap = rec.wrap;
    if (rec.wrap.fActive == 0)
        return;
    // The text after the cap on its own line starts where the lines below it start, right of it
    // (left of where the cap's characters ended when part of the cap stands in the margin).
    const LONG lShift = LONG(rec.wrap.right) - f.lineWidth;
    f.lineWidth = WORD(rec.wrap.right);
    f.lineWidth2 = WORD(std::max<LONG>(0, LONG(f.lineWidth2) + lShift));
}

namespace {

// The part of a saved text state of list 21 that the drawing reads, from a snapshot.
void DropCapSavedState(const FMTDROPCAPSNAP& n, DSPSAVEDSTATE* pOut)
{
    pOut->attributes = n.wAttrMask;
    for (int i = 0; i < 3; ++i)
        pOut->color[i] = n.abTextColor[i];
    pOut->color[3] = g_fmt.settings.bTextShade;
    pOut->fontId = n.wFontId;
    pOut->fontId2 = n.wFontId2;
}

}  // namespace

int FmtDropCapRecordStates(const FMTDROPCAPREC& rec, WORD wCapEnd)
{
    DAMLIST* pList = &g_eng.doc.aLists[kDspListTextStates];
    if (pList->cbRecord != sizeof(DSPTEXTSTATE))
        return 0;
    DSPTEXTSTATE t{};
    // The drawing enters the second state at the start marker and the first at the end marker:
    // the cap's characters are set on the baseline of the last line they span, and the pen comes
    // back up to the cap's own line and on to where the text beside the cap starts.
    DropCapSavedState(rec.capState, &t.secondState);
    DropCapSavedState(rec.textState, &t.firstState);
    const LONG lLines = std::max<LONG>(0, DropCapCeil(LONG(std::min<DWORD>(rec.sizeLines, 0x7FFFFFFF))) - 1)
                        + ((rec.options & kFmtDropCapOptLowered) != 0 ? 1 : 0);
    const LONG lDown = std::clamp<LONG>(lLines * rec.linePitch, 0, 0x7FFF);
    t.secondState.yOffset = SHORT(lDown);
    t.firstState.yOffset = SHORT(-lDown);
    // The cap's share in the margin moves its characters left; the text beside it starts at the
    // cap's right edge.
    t.secondState.xOffset = SHORT(-LONG(rec.marginPart));
    const LONG lPenAfter = LONG(wCapEnd) - rec.marginPart;
    t.firstState.xOffset = SHORT(std::clamp<LONG>(LONG(g_fmt.lineWidth) - lPenAfter, -0x7FFF, 0x7FFF));
    t.secondState.bandTop = t.firstState.bandTop = rec.capRects.wrap.top;
    t.secondState.bandBottom = t.firstState.bandBottom = rec.capRects.wrap.bottom;
    t.rectLeft = rec.capRects.cap.left;
    t.rectRight = rec.capRects.cap.right;
    t.rectTop = rec.capRects.cap.top;
    t.rectBottom = rec.capRects.cap.bottom;
    const DWORD i = g_fmt.dropCapIndex;
    while (pList->cRecords <= i)
        if (DAMadd(pList, nullptr) == nullptr)
            return 0;
    return DAMreplace(pList, i, &t) != FALSE ? 1 : 0;
}

bool FmtDropCapRoomOfLine(LONG* plLeft)
{
    FMTSTATE& f = g_fmt;
    FMTDROPCAPWRAP& w = f.dropCapWrap;
    if (w.fActive == 0)
        return false;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->pageId != w.pageId)
        return false;
    // A line laid out at or above the cap's own line lays the cap out again, or finds it gone.
    if (f.vPos <= w.capLineTop) {
        w.fActive = 0;
        return false;
    }
    if (LONG(f.vPos) > w.bottom)
        return false;
    *plLeft = w.right;
    return true;
}

bool FmtDropCapLineClosed()
{
    FMTSTATE& f = g_fmt;
    FMTDROPCAPWRAP& w = f.dropCapWrap;
    const DSPPAGE* pPage = FmtCurrentPage();
    const bool fCapLine = w.fActive != 0 && pPage != nullptr && pPage->pageId == w.pageId && f.vPos == w.capLineTop;
    const bool fHolds = fCapLine && (f.bDropCapState & kFmtDropCapOnLine) != 0;
    // The cap's own line laid out without its cap (the cap was taken away): no line stands
    // beside it any more.
    if (fCapLine && !fHolds)
        w.fActive = 0;
    // A cap's characters stand on the line its DropCap code begins: nothing of it goes on, and
    // the markers of a later line belong to a DropCap code met on that line.
    f.bDropCapState &= BYTE(~(kFmtDropCapPlaced | kFmtDropCapOnLine | kFmtDropCapCollecting));
    f.fmtMode &= WORD(~kFmtModeDropCap);
    f.dropCapCodeLine = 0;
    return fHolds;
}

void FmtDropCapMarkLine(DSPLINE& r, bool fHoldsCap)
{
    const FMTDROPCAPWRAP& w = g_fmt.dropCapWrap;
    if (fHoldsCap) {
        // The cap's characters reach down over the lines below: the drawing takes the line's
        // rectangle that far and draws it again over the lines it meets (the overlap pass).
        const LONG lBelow = LONG(w.bottom) + 1 - (LONG(r.topPage) + r.heightPage);
        if (lBelow > LONG(r.underhang))
            r.underhang = WORD(std::min<LONG>(lBelow, 0xFFFF));
        r.markerState |= kDmDropCap;
        r.extraFlags2 |= kDx2OverlapPass;
        return;
    }
    if (w.fActive != 0 && r.topPage > SHORT(w.capLineTop) && r.topPage <= w.bottom) {
        const DSPPAGE* pPage = FmtCurrentPage();
        if (pPage != nullptr && pPage->pageId == w.pageId)
            r.extraFlags2 |= kDx2BesideDropCap;
    }
}

int FmtDropCapBegin(FMTDROPCAPREC& rec, const AFONTREC* pFont)
{
    FMTSTATE& f = g_fmt;
    FmtDropCapLineValues(rec);
    const LONG lSeed = LONG(FmtFontLineHeight()) + rec.lineTopSpace + f.settings.wLineSpacingWord;
    const WORD wSeed = WORD(std::min<LONG>(lSeed, 0xFFFF));
    rec.linePitch = wSeed;
    FmtDropCapSnapshot(&rec.textState);
    FmtDropCapSize(rec, pFont, wSeed);
    // The cap's characters are set in the text's face, scaled so that its capitals stand as tall
    // as the cap: the text font's record gives its capitals' height at its own size.
    AFONTREC text{};
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    if (cache.actualList != nullptr && DAMcopy(cache.actualList, g_fmt.currentFont, &text) != 0) {
        const WORD wSize = FmtDropCapScaledSize(text, WORD(std::max<LONG>(0, LONG(rec.capHeight) - rec.frameInsets)));
        if (wSize != 0)
            rec.capState.wFontSize = wSize;
    }
    f.bDropCapState &= BYTE(~kFmtDropCapCollecting);
    rec.startTextChars = f.lineTextChars;
    rec.startOffset = EngTextCursorOffset();
    rec.startLine = g_eng.doc.aLists[kDspListLines].iCurrent;
    const UINT cb = FmtDropCapMarker(kFmtDropCapStartCode);
    // Stepping over the marker must not run the drop-cap step again.
    f.fmtMode &= WORD(~kFmtModeDropCap);
    EngTextMoveForward(cb);
    f.fmtMode |= kFmtModeDropCap;
    (void)FmtDropCapApplySnapshot(rec, kFmtDropCapCapState);
    if (rec.capState.wFontEntry == g_eng.curFont.iEntry && rec.capState.wFontSize == g_eng.curFont.wSize)
        rec.capState.wFontId = g_eng.curFont.wFontId;
    if (FmtDropCapTooTall(rec, wSeed) == 0)
        return 0;
    return FmtBalancePage(/*iForce=*/1, /*cPasses=*/1) == 0 ? 1 : 0;
}

int FmtDropCapPlace(FMTDROPCAPREC& rec, bool fPlaceNow)
{
    const FMTSTATE& f = g_fmt;
    const FMTSETTINGS& st = f.settings;
    const LONG lLine = FmtFontLineHeight();
    const LONG lLeading = st.wLeading != 0 ? st.wLeading / 4 : st.wLineSpacingWord;
    const LONG lCapTop = LONG(rec.pageLineHeight) - st.wLineSpacingWord + rec.capInsetTop - rec.lineTopSpace -
                         rec.frameInsets / 2;
    // The cap's characters measured from its start width to the cursor.
    const LONG lCapWidth = WORD(f.lineWidth - rec.startWidth);
    // FIXME: the italic test reads the cap font's metrics once its actual font is reachable here;
    // until then only the option widens the adjustment.
    const LONG lAdjust = FmtDropCapItalicAdjust(rec, nullptr, nullptr);
    const LONG lWidth = lCapWidth + rec.frameInsets + lAdjust;
    LONG lHeight = LONG(rec.capHeight) + rec.frameInsets;
    if ((rec.options & kFmtDropCapOptLowered) != 0)
        lHeight += lLine;
    LONG lMargin = 0;
    if (rec.marginShare == 0xFFFF)
        lMargin = std::max<LONG>(0, lWidth - lAdjust - rec.startWidth);
    else if (rec.marginShare != 0)
        lMargin = LONG((DWORD(lCapWidth) * rec.marginShare) >> 16);
    // The line's widths are measured on the page, from where the line starts at its left limit.
    const LONG lLeft = LONG(rec.startWidth) - lMargin;
    const LONG lTop = LONG(f.vPos) - lLeading + lCapTop;
    FMTDROPCAPRECTS rects{};
    FmtDropCapRects(lLeft, lTop, lWidth, lHeight, lTop + lHeight - 1 + rec.capGap, &rects);
    rec.capRight = rects.cap.right;
    rec.capRects = rects;
    rec.marginPart = WORD(std::clamp<LONG>(lMargin, 0, 0x7FFF));
    // The lines beside the cap start where its right edge leaves them, measured as the line's
    // widths are: from where the cap's characters started, across the cap less its share in the
    // margin. They stand beside it from the line below its own down to its bottom and gap.
    const DSPPAGE* pPage = FmtCurrentPage();
    FMTDROPCAPWRAP& w = rec.wrap;
    w.left = SHORT(std::clamp<LONG>(rec.startWidth, 0, 0x7FFF));
    w.right = SHORT(std::clamp<LONG>(LONG(rec.startWidth) + lWidth - lMargin, 0, 0x7FFF));
    w.top = SHORT(std::clamp<LONG>(lTop, 0, 0x7FFF));
    w.bottom = SHORT(std::clamp<LONG>(lTop + lHeight - 1 + rec.capGap, 0, 0x7FFF));
    w.pageId = pPage != nullptr ? pPage->pageId : 0;
    w.capLineTop = f.vPos;
    w.fActive = rec.capHeight != 0 ? 1 : 0;
    return FmtDropCapReserve(rec, rects, LONG(f.vPos) + lLine, fPlaceNow);
}

int FmtDropCapStep(bool fPlaceNow)
{
    FMTSTATE& f = g_fmt;
    FMTDROPCAPREC& rec = FmtDropCapRecord();
    if ((f.bDropCapState & kFmtDropCapCollecting) == 0) {
        if (f.lineCodeChars == 0)
            rec.startWidth = f.lineWidth;
        else if (f.lineCodeChars == 1)
            rec.firstCharWidth = WORD(f.lineWidth - rec.startWidth);
    }
    if (FmtInReformatRange() == 0)
        return 0;
    if (!fPlaceNow) {
        if (FmtDropCapDone(rec.charCount) != 0) {
            // Complete: placed below.
        } else if (f.lineCodeChars != 0) {
            return 0;
        } else {
            // Begun already: a start marker with fewer text characters before it than the line now
            // holds is stale and goes; a cap still begun keeps collecting.
            if ((f.bDropCapState & kFmtDropCapCollecting) == 0) {
                if (rec.startTextChars < f.lineTextChars)
                    FmtBackToCode(kFmtDropCapStartCode);
                if ((f.bDropCapState & kFmtDropCapCollecting) == 0)
                    return 0;
            }
            const WORD wCode = EngCodePeek();
            const BYTE bLead = BYTE(wCode);
            if (wCode == 0 || (bLead >= 0x80 && bLead != kDropCapWideCode))
                return 0;
            // FIXME: a vertical-text document notes whether the first character is wide.
            if (FmtDropCapBegin(rec, nullptr) == 0)
                return 1;
            fPlaceNow = true;
        }
    }
    for (int i = 0; i < 2 && (f.bDropCapState & kFmtDropCapCollecting) != 0; ++i)
        (void)FmtDropCapBegin(rec, nullptr);
    const SHORT sRight = rec.capRight;
    if (FmtDropCapPlace(rec, fPlaceNow) == 0)
        return 0;
    if (rec.capRight != sRight)
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    // The end marker, stepped over as its replay does: the text's state comes back, the cap is
    // on the line and the closing marker is due.
    const UINT cb = FmtDropCapMarker(kFmtDropCapEndCode);
    f.fmtMode &= WORD(~kFmtModeDropCap);
    EngTextMoveForward(cb);
    const WORD wCapEnd = f.lineWidth;
    (void)FmtDropCapApplySnapshot(rec, kFmtDropCapTextState);
    FmtDropCapTextBeside(rec);
    (void)FmtDropCapRecordStates(rec, wCapEnd);
    f.bDropCapState |= kFmtDropCapOnLine;
    if (rec.charCount == 0 || f.lineTextChars == 0)
        f.bDropCapState |= kFmtDropCapPlaced;
    ++f.dropCapIndex;
    // FIXME: the page record keeps the page's line count at the cap once it has a field for it.
    f.fmtMode |= kFmtModeDropCapEnd;
    if (fPlaceNow)
        (void)FmtDropCapEndMarker();
    return 1;
}
