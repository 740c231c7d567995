// margins.cpp: the decorations beside a line's text: line numbers, change bars, margin markers,
// named-region corner marks and outline family markers.
#include "display/lines/margins.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/linedraw.h"
#include "display/lines/listwalk.h"
#include "display/lines/textrun.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "engine/regionseams.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

#include <algorithm>

namespace {

// Draws what stands beside a line's text. The line number, change bar and margin marker follow one
// path: the text state is changed and applied, the device state pushed, the text sent through
// MgDrawAt, which pops it, and the context's fields put back. Region marks work in two steps:
// positions are stored in the region's node while the line's codes are read, and the marks are
// drawn from them at the line's end. The outline marker is worked out when a line starts, and its
// place is kept in the context, from which the icon is drawn.
constexpr WORD kMgChangeBarAttributes = 0x0400;
constexpr BYTE kMgPlaceRight = 0x02;            // marginFlags placement bits
constexpr BYTE kMgPlaceAlternate = 0x06;
constexpr WCHAR16 kMgDefaultChangeBar = '|';
constexpr BYTE kMgMarkerLeft = 0;               // margin-marker placements
constexpr BYTE kMgMarkerRight = 2;
constexpr BYTE kMgFullShade = 100;
constexpr BYTE kMgSubRegionStart = 0x60;
constexpr WORD kMgRegionStartCode = 0x60D4;
constexpr UINT kMgNumberChars = 40;
constexpr WORD kMgOutlineSkipBits = kDxOutlineA | kDxOutlineB;   // 0x0030
constexpr WORD kMgOutlineLine = kDxOutlineA | kDxParagraphStart; // 0x2010

// The text-state fields a decoration changes, saved for putting back.
struct MGSAVED {
    WORD forcedAttributes;
    WORD displayFlags;
    WORD attributes;
    WORD fontId;
    WORD fontId2;
};

// The text colour is not among the saved fields: the decorations send theirs straight to the view,
// so c.textColor still holds the text's own colour for MgRestore to send.
MGSAVED MgSave(DRAWCTX& c)
{
    return {c.forcedAttributes, c.displayFlags, c.attributes, c.fontId, c.fontId2};
}

// The saved fields back, the font forgotten so that the whole text state is sent again; the
// text's colour goes out again too, as the decoration's colour would otherwise stay on the view
// for the text of the lines that follow.
void MgRestore(DRAWCTX& c, const MGSAVED& s)
{
    c.forcedAttributes = s.forcedAttributes;
    c.displayFlags = s.displayFlags;
    c.attributes = s.attributes;
    c.fontId = s.fontId;
    c.fontId2 = s.fontId2;
    c.sentFontSlot = kDcSendAgain;
    DspApplyTextState(&c);
    DspDrawOps()->SetTextColor(c.textColor[0], c.textColor[1], c.textColor[2], c.textColor[3]);
}

// Without a page record the page counts as even, which puts an alternating change bar on the left
// and an alternating margin marker on the right.
bool MgOddPage(const DRAWCTX& c)
{
    return c.pageRec != nullptr && (c.pageRec->numbers[0] & 1) != 0;
}

// The text at (x, baselineY) and the device state restored. With bNoSymbols the engine's symbol
// flag is off while the text goes out.
void MgDrawAt(DRAWCTX& c, LONG x, const WCHAR16* pwz, bool bNoSymbols)
{
    // The whole option byte is kept and written back, so the symbol flag returns to what it was
    // even if it was already off.
    const BYTE bOptions = g_eng.bDisplayOptions;
    if (bNoSymbols)
        g_eng.bDisplayOptions &= BYTE(~kEngDisplaySymbols);
    DspDrawTextAt(&c, x, c.baselineY, pwz);
    g_eng.bDisplayOptions = bOptions;
    // This pop pairs with the PushDrawState the caller makes before setting its colour; calling
    // MgDrawAt without that push would unbalance the view's saved states.
    DspDrawOps()->PopDrawState();
}

// The region a named-region code at the reader names: its first packet id, 0 without one.
WORD MgRegionId(const CODEREADER* r)
{
    // The reader already stands past the code's lead byte, so each offset is taken less one. A
    // negative peek counts as a code without ids.
    const int bFlags = EngReaderPeekByteAt(r, kVarOffFlags - 1);
    const int cIds = EngReaderPeekByteAt(r, kVarOffIdCount - 1);
    if (bFlags < 0 || (bFlags & kVarFlagHasIds) == 0 || cIds <= 0)
        return 0;
    const UINT w = EngReaderPeekWordAt(r, kVarOffIds - 1);
    return w == kReaderWordEnd ? 0 : WORD(w);
}

}  // namespace

void DspPlainSegmentAt(LONG x, LONG y)
{
    const VIEWOPS* ops = DspDrawOps();
    ops->SetPenPosition(x, y);
    if (DspPrinting()) {
        ops->SetJustification(0, x, 0, 0, 0);
    } else {
        ops->SegmentMove(0, 0, 0, 0);
        ops->SetJustification(0, 0, 0xFFFF, 0, 0);
    }
    ops->SetLineSpacing(0, 0, 0);
}

void DspDrawTextAt(DRAWCTX* pCtx, LONG x, LONG y, const WCHAR16* pwz)
{
    DspPlainSegmentAt(x, y);
    DspDrawString(pCtx, pwz);
    // The flush belongs here because the callers put the old font, flags and colour back as soon
    // as this returns; text still waiting in the run would otherwise go out under those.
    DspRunFlush(pCtx, 0);
    if (DspPrinting())
        DspDrawOps()->LineEnded();
}

void DspDrawLineNumber(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr || (c.mode & kDrawRequestedOnly) != 0 || (pLine->extraFlags3 & kDx3ShowsNumber) == 0)
        return;
    if (c.lists == nullptr)
        return;
    // The state counts the settings before this line, as it is advanced only after the decorations
    // are drawn. With word 4, a line that carries its own setting therefore reads record 5.
    DWORD iDef = c.state.word[kLsLineNumDef];
    if ((pLine->kindFlags & kDlLineNumDef) != 0)
        ++iDef;
    const auto* pDef = static_cast<const DSPLINENUMDEF*>(
        DspSlotRecord(&c.slots[kSlotLineNumDef], &c.lists->list[kDspListLineNumDefs], iDef));
    if (pDef == nullptr)
        return;
    // A copy, so that the drawing calls below do not depend on the slot's pointer into the list's
    // block.
    const DSPLINENUMDEF def = *pDef;

    const MGSAVED saved = MgSave(c);
    c.forcedAttributes = 0;
    c.displayFlags &= WORD(~kDcDispHighlight);
    c.attributes = def.attributes;
    c.fontId = def.font;
    c.fontId2 = def.font;
    // Applied before the measuring below, since the width is taken with c.fontSlot and has to be
    // that of the number's font.
    DspApplyTextState(&c);
    ops->PushDrawState();

    WCHAR16 text[kMgNumberChars] = {};
    (void)EngFormatNumberStyle(pLine->lineNumber, def.style, nullptr, text, kMgNumberChars);
    const LONG lWidth = DspMeasureString(c.fontSlot, text);
    LONG x = 0;
    // x is where the number ends. With numberEdge 1440 and distance 360 it ends at 1080, and a
    // width of 200 starts it at 880. A distance of 2000 would pass the edge, so x becomes the
    // line's left, and the limit below makes the number start there instead of ending there.
    if ((def.numberFlags & kLnDistanceLeft) != 0)
        x = def.distance > pLine->numberEdge ? LONG(pLine->left) : LONG(pLine->numberEdge) - def.distance;
    else
        x = LONG(pLine->left) + def.distance;
    // Both limits move the start to the right, so a wide number runs past its intended end rather
    // than out of the line or into the page's left margin.
    LONG lStart = std::max(x - lWidth, LONG(pLine->left));
    if (c.pageRec != nullptr)
        lStart = std::max(lStart, LONG(c.pageRec->minLeftMargin));

    ops->SetTextColor(def.color[0], def.color[1], def.color[2], def.color[3]);
    MgDrawAt(c, lStart, text, /*bNoSymbols=*/false);
    MgRestore(c, saved);
}

void DspDrawChangeBar(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr || (c.marginFlags & kDcChangeBarDue) == 0)
        return;
    const MGSAVED saved = MgSave(c);
    c.attributes = kMgChangeBarAttributes;
    const bool bSubst = g_dsp.fFontSubstOff == 0;
    c.fontId = bSubst ? g_dsp.awChangeBarFonts[0] : 0;
    c.fontId2 = bSubst ? g_dsp.awChangeBarFonts[1] : 0;
    DspApplyTextState(&c);
    ops->PushDrawState();

    LONG lLeft = pLine->areaLeft;
    LONG lRight = pLine->areaRight;
    // A table line takes its edges from its row, so the bar stands outside the table's row. If the
    // row cannot be reached, the area edges set above stay in use.
    if ((pLine->kindFlags & kDlTableLine) != 0 && c.lists != nullptr) {
        const auto* pRow = static_cast<const DSPROW*>(
            DspSlotRecord(&c.slots[kSlotRow], &c.lists->list[kDspListRows], c.state.word[kLsRow]));
        if (pRow != nullptr) {
            lLeft = pRow->offset;
            lRight = pRow->rightEnd;
        }
    }
    const BYTE bPlace = c.marginFlags & kDcChangeBarPlacement;
    // The placements are compared as whole values because 0x06 contains the bit of 0x02; a bit
    // test would put alternating bars on the right of even pages too. With 0x06, page 7 has its
    // bar on the right and page 8 on the left.
    const bool bRight = bPlace == kMgPlaceRight || (bPlace == kMgPlaceAlternate && MgOddPage(c));
    const LONG x = bRight ? lRight + kDspMarginGap : lLeft - kDspMarginGap;
    ops->SetTextColor(0, 0, 0, kMgFullShade);
    // The bar is the document's redline character; one never set (documents written before
    // they kept it) is the usual bar.
    const WCHAR16 text[2] = {g_eng.doc.wRedlineChar != 0 ? g_eng.doc.wRedlineChar : kMgDefaultChangeBar, 0};
    MgDrawAt(c, x, text, /*bNoSymbols=*/true);
    MgRestore(c, saved);
}

void DspDrawMarginMarker(DRAWCTX* pCtx, const DSPLINE* pLine)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr || (pLine->markerState & kDmMarginMarker) == 0 || g_dsp.fMarginMarkers == 0)
        return;
    // Text still waiting in the run goes out first, under the display flags it was written with.
    DspRunFlush(pCtx, 0);
    const WORD wDisplayFlags = c.displayFlags;
    c.displayFlags &= WORD(~kDcDispReviewerColour);
    DspApplyTextState(&c);
    ops->PushDrawState();
    const BYTE bPlace = g_dsp.bMarginMarkerPlace;
    // Placements other than 0 and 2 alternate, in the opposite sense to change bars: left on odd
    // pages, right on even ones.
    const bool bLeft = bPlace == kMgMarkerLeft || (bPlace != kMgMarkerRight && MgOddPage(c));
    const LONG x = bLeft ? LONG(pLine->areaLeft) - kDspMarginGap : LONG(pLine->areaRight) + kDspMarginGap;
    // Under system colours a pure-blue window would hide a blue marker.
    if (g_dspScreenSettings.fSystemColors && GetSysColor(COLOR_WINDOW) == RGB(0, 0, 255))
        ops->SetTextColor(255, 255, 0, kMgFullShade);
    else
        ops->SetTextColor(0, 0, 255, kMgFullShade);
    const WCHAR16 text[2] = {g_dsp.wMarginMarkerChar, 0};
    MgDrawAt(c, x, text, /*bNoSymbols=*/false);
    // Only the display flags were changed in the context, so they are put back directly, without
    // MgSave and MgRestore.
    c.displayFlags = wDisplayFlags;
    c.sentFontSlot = kDcSendAgain;
    DspApplyTextState(&c);
}

// Has to run before VwLineStateAdvance, as DspEndOfLine does: the number's setting and the table
// row are both looked up through the state as it stood before this line.
void DspDrawMarginDecor(DRAWCTX* pCtx)
{
    const DSPLINE* pLine = pCtx->lineRec;
    if (pLine == nullptr)
        return;
    DspDrawLineNumber(pCtx, pLine);
    DspDrawChangeBar(pCtx, pLine);
    DspDrawMarginMarker(pCtx, pLine);
}

void DspNoteRegionPosition(DRAWCTX* pCtx, BYTE bSub)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    ENGREGIONSEAMS& t = g_engRegionSeams;
    if (ops == nullptr || t.fShowRegions == 0)
        return;
    const WORD wId = MgRegionId(&c.reader);
    ENGREGIONNODE* pNode = EngRegionNode(wId);
    if (pNode == nullptr)
        return;
    LONG x = 0;
    LONG y = 0;
    ops->GetPenOffset(&x, &y);
    if (c.pageRec != nullptr)
        x += c.pageRec->leftOffset;
    // Any other value of bSub is taken as the region's end. The line index stored with x is
    // compared with c.runFirst in DspDrawRegionMarks, which therefore has to run before c.runFirst
    // moves on to the next line.
    if (bSub == kMgSubRegionStart) {
        pNode->xStart = x;
        pNode->iStartLine = c.runFirst;
        return;
    }
    pNode->xEnd = x;
    pNode->iEndLine = c.runFirst;
    if (wId == t.wSelected)
        t.fEndSeen = 1;
}

void DspDrawRegionMarks(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    ENGREGIONSEAMS& t = g_engRegionSeams;
    ENGREGIONNODE* pNode = EngRegionNode(t.wSelected);
    if (ops == nullptr || pNode == nullptr || pNode->wStartCode != kMgRegionStartCode)
        return;
    if (pNode->iStartLine == c.runFirst) {
        pNode->wHeight = c.boxHeight;
        t.wStartShown = pNode->wId;
        ops->CornerMark(0, pNode->xStart, c.boxTop, kDspRegionMarkWidth, c.boxHeight);
    }
    // Tested apart from the start, so a region that starts and ends on the same line gets both
    // marks.
    if (t.fEndSeen != 0 && pNode->iEndLine == c.runFirst)
        ops->CornerMark(1, pNode->xEnd, c.boxTop, kDspRegionMarkWidth, c.boxHeight);
}

void DspNoteOutlineMarker(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    const DSPLINE* pLine = c.lineRec;
    if (pLine == nullptr || DspPrinting() || c.subDoc != 0 || (g_eng.bDisplayOptions & kEngDisplayOutlineMarkers) == 0)
        return;
    const WORD wFlags = pLine->extraFlags;
    if ((wFlags & kMgOutlineLine) == 0)
        return;
    // The comparison holds only with kDxOutlineB set and kDxOutlineA clear: flags 0x2020 on a line
    // without text are skipped, while 0x2030 go on and get a marker.
    if ((wFlags & kMgOutlineSkipBits) == kDxOutlineB && (pLine->extraFlags2 & kDx2NoText) != 0)
        return;
    c.markerPending = 1;
    c.markerLine = c.runFirst;
    c.markerLevel = (wFlags & kDxOutlineA) != 0 ? BYTE(wFlags & kDxOutlineLevelMask) : kDspOutlineNoLevel;
    const VIEWSTATE* v = g_dsp.pView;
    const LONG lTwice = v != nullptr ? 2 * LONG(v->wMarkerWidth) : 0;
    // With firstX2 1440, areaLeft 1500 and a marker width of 120, the result is 1440 - 240 = 1200;
    // a boxLeft of 1300 would raise it to 1300. Without a view nothing is subtracted.
    const LONG lRight = std::min(LONG(pLine->firstX2), LONG(pLine->areaLeft)) - lTwice;
    c.markerX = WORD(std::max(lRight, LONG(c.boxLeft)));
    c.markerY = c.boxTop;
    c.markerHeight = WORD(c.baselineY - c.boxTop);
    c.markerWidth = c.boxHeight;
    // The level fills the low four bits and the outline state bits 0x30, so the sum keeps both
    // readable: level 3 with state 0x20 gives 0x23.
    DspDrawOutlineMarker(pCtx, UINT(c.markerLevel) + (pLine->markerState & kDmOutlineMask));
}

void DspDrawOutlineMarker(DRAWCTX* pCtx, UINT uKind)
{
    const DRAWCTX& c = *pCtx;
    const VIEWOPS* ops = DspDrawOps();
    if (ops == nullptr)
        return;
    // The kind goes above the code word: 0x23 gives 0x002304DD.
    ops->DrawCodeIcon(c.markerX, c.markerY, c.markerHeight, c.markerWidth, (DWORD(uKind) << 16) + kDspOutlineIconCode);
}
