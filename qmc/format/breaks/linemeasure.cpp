// linemeasure.cpp: line height and advance, vertical positions, page body limits, tab stops,
// the end of the temporary indent and the slack of a soft line end.
#include "format/breaks/linemeasure.h"

#include "display/lines/dsplists.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/handlers/borders.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/columns.h"
#include "format/breaks/flowranges.h"
#include "format/breaks/lineend.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/dropcap.h"
#include "format/state/cursor.h"
#include "format/breaks/textarea.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr LONG kAdvanceMax = 0x7FFF;
constexpr WORD kDocKindMain = 0;
constexpr WORD kDocKindFootnote = 2;
constexpr WORD kDocKindNoteText = 14;

}  // namespace

DSPPAGE* FmtCurrentPage()
{
    return reinterpret_cast<DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
}

WORD FmtPageIndex()
{
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    return pages.pCurrent != nullptr ? WORD(pages.iCurrent) : 0;
}

DWORD FmtLineIndex()
{
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    return lines.pCurrent != nullptr ? lines.iCurrent : 0;
}

void FmtMarginsAtCursor(WORD* pwLeft, WORD* pwRight)
{
    const FMTSETTINGS& s = g_fmt.settings;
    *pwLeft = s.wMarginLeft;
    *pwRight = s.wMarginRight;
    // The current entries stay where the formatter left them at the insertion point, also while
    // no block of the list is locked (between commands): the records are copied by index.
    DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    DSPLINE line{};
    DSPPAGE page{};
    if (lines.iCurrent >= lines.cRecords || pages.iCurrent >= pages.cRecords ||
        !DAMcopy(&lines, lines.iCurrent, &line) || !DAMcopy(&pages, pages.iCurrent, &page))
        return;
    // The line keeps its left margin and the right margin's place across the page.
    if (line.marginRight > page.pageWidth || line.marginLeft >= line.marginRight)
        return;   // a record not laid out on this page's width
    *pwLeft = line.marginLeft;
    *pwRight = WORD(page.pageWidth - line.marginRight);
}

static WORD FmtHeightOf(WORD wAscent, WORD wDescent)
{
    const FMTSTATE& f = g_fmt;
    if (f.settings.wLineHeight != 0)
        return f.settings.wLineHeight;
    const DWORD dwSum = DWORD(wAscent) + wDescent;
    return WORD(std::min<DWORD>(std::max<DWORD>(dwSum, f.minHeight), 0xFFFF));
}

WORD FmtLineHeight()
{
    return FmtHeightOf(g_fmt.lineAscent, g_fmt.lineDescent);
}

WORD FmtFontLineHeight()
{
    return FmtHeightOf(g_fmt.fontAscent, g_fmt.fontDescent);
}

LONG FmtLineAdvance(BYTE bKind, BYTE bNoPara)
{
    const FMTSETTINGS& s = g_fmt.settings;
    LONG lAdvance = LONG(FmtLineHeight()) + SHORT(s.wLeading);
    if (lAdvance < 0)
        return 1;
    if (s.dwLineSpacing != kFmtSingleSpacing) {
        // 16.16 spacing: a product that does not fit a 16-bit position would wrap every line
        // top it is added to.
        const long long llProduct = (static_cast<long long>(lAdvance) * s.dwLineSpacing) >> 16;
        if (llProduct == 0 || llProduct > kAdvanceMax)
            return 1;
        lAdvance = LONG(llProduct);
    }
    if (bNoPara == 0 && (bKind & kFmtKindHard) != 0) {
        if (s.wParaSpacing2 != 0)
            lAdvance += SHORT(s.wParaSpacing2);
        else if (s.dwParaSpacing != kFmtSingleSpacing)
            lAdvance = LONG((static_cast<long long>(lAdvance) * s.dwParaSpacing) >> 16);
    }
    return lAdvance > 0 ? lAdvance : 1;
}

LONG FmtLineStep(BYTE bKind, BYTE bNoPara, LONG* plSecondary)
{
    const LONG lAdvance = FmtLineAdvance(bKind, bNoPara);
    *plSecondary = lAdvance;
    if (g_fmt.boxLineMode == 0)
        return lAdvance;
    // FIXME: beside boxes the page body bottom less the note reserve bounds the step once the
    // box placement keeps the box line height; until then the plain line height serves.
    const LONG lHeight = FmtLineHeight();
    *plSecondary = lHeight;
    return lHeight;
}

DWORD FmtLineCountStep(BYTE bKind)
{
    const FMTSTATE& f = g_fmt;
    if ((bKind & kFmtKindHard) == 0)
        return f.countUnit;
    const DWORD dwStep = f.countUnit * f.countFactor;
    return (dwStep & 0xFFFF) == 0 ? 1 : dwStep;
}

void FmtUpdateAbsTop()
{
    FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    const LONG lPage = pPage != nullptr ? LONG(pPage->absTopPage) : 0;
    const LONG lNormal = pPage != nullptr ? LONG(pPage->absTopNormal) : 0;
    f.absTop = lPage + f.vPos;
    f.absTop2 = lNormal + f.vPos2;
}

void FmtVPosToPageTop()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    g_fmt.vPos = pPage != nullptr ? pPage->bodyOffset : 0;
    FmtUpdateAbsTop();
}

void FmtPageBodyLimits(WORD* pwWidth, WORD* pwLeft, WORD* pwRight)
{
    const FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    const LONG lPage = pPage != nullptr ? pPage->pageWidth : 0;
    const LONG lMinLeft = pPage != nullptr ? pPage->minLeftMargin : 0;
    const LONG lMinRight = pPage != nullptr ? pPage->minRightMargin : 0;
    const WORD wKind = g_eng.doc.wContextKind;
    // The web page view (the view's mode word 0) wraps the text to the window, not the margins.
    // The window record's own view mode counts draft, page and two pages from 0: it is not the
    // word this asks.
    const bool bFixed = EngCallHook(g_engHooks.pfnViewModeWord, WORD(0)) == kFmtWebViewMode
        && (wKind == kDocKindMain || wKind == kDocKindFootnote || wKind == kDocKindNoteText);
    LONG lLeft = 0;
    LONG lRight = 0;
    if (bFixed) {
        lLeft = kFmtFixedBodyInset;
        lRight = kFmtFixedBodyInset;
    } else {
        lLeft = f.settings.wMarginLeft < lPage - lMinRight - lMinLeft ? f.settings.wMarginLeft : 0;
        lLeft = std::max(lLeft, lMinLeft);
        lRight = f.settings.wMarginRight < lPage - lLeft ? f.settings.wMarginRight : 0;
        lRight = std::max(lRight, lMinRight);
    }
    *pwLeft = WORD(lLeft);
    *pwRight = WORD(lPage - lRight);
    *pwWidth = WORD(lPage - lLeft - lRight);
}

int FmtNextTabStop(WORD wPos, WORD* pwLimit)
{
    const FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    const LONG lMinLeft = pPage != nullptr ? pPage->minLeftMargin : 0;
    LONG lPos = wPos;
    if (f.spaceWidth != 0 && f.tabRelative == 0)
        lPos += LONG(f.spaceWidth) - 1;
    for (const SHORT sStop : f.tabStops) {
        if (sStop < 0)
            break;
        const LONG lStop = std::max<LONG>(sStop, lMinLeft);
        if (lStop > lPos && lStop <= *pwLimit) {
            *pwLimit = WORD(lStop);
            return 0;
        }
    }
    return 1;
}

void FmtResetIndent()
{
    FMTSTATE& f = g_fmt;
    f.indentKind = 0;
    f.limitLeft2 = f.wColLeft;
    f.indentStep = WORD(f.wLimitLeft - f.wParaLeft);
    f.wLimitRight = f.wParaRight;
    f.wLimitLeft = f.wParaLeft;
    f.limitRight2 = f.wColRight;
    f.lineStartX = f.wParaLeft;
    f.lineStartX2 = f.wParaLeft;
    FmtUpdateLineLimits();
}

WORD FmtLineSlack(BYTE bKind, WORD wFlags)
{
    const FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeBreakTaken) != 0 || (bKind & (kFmtKindHard | kFmtKindMarked)) != 0
        || (wFlags & 0x01) != 0)
        return 0;
    LONG lSpace = 0;
    if ((bKind & kFmtKindInserted) != 0) {
        if (EngVarCodeHasSubcode8D() != 0)
            return 0;
    } else {
        lSpace = f.spaceWidth;
    }
    if (f.lineWidth > f.wLimitRight)
        return 0;
    const LONG lFree = LONG(f.lineLimit) - f.lineWidth;
    return lFree < lSpace ? 0 : WORD(lFree - lSpace);
}

// The tab stops from wFrom up to wTo (how many stops the temporary indent spans).
static int FmtCountTabStops(WORD wFrom, WORD wTo)
{
    int n = 0;
    WORD wPos = wFrom;
    while (wPos < wTo) {
        WORD wLimit = wTo;
        if (FmtNextTabStop(wPos, &wLimit) != 0 || wLimit <= wPos)
            break;
        ++n;
        wPos = wLimit;
    }
    return n;
}

// The left limit reached from wFrom over n tab stops; *pnFound gets how many were found.
static WORD FmtAdvanceTabStops(WORD wFrom, int n, int* pnFound)
{
    WORD wPos = wFrom;
    int nFound = 0;
    while (nFound < n) {
        WORD wLimit = 0xFFFF;
        if (FmtNextTabStop(wPos, &wLimit) != 0 || wLimit <= wPos)
            break;
        wPos = wLimit;
        ++nFound;
    }
    *pnFound = nFound;
    return wPos;
}

// Applies the paragraph adjustments to [left, right]: a positive one moves its own side inwards
// while it is narrower than the width, a negative one places its side that far from the other
// side; neither side passes the page's smallest margins.
static void FmtApplyParaAdjust(LONG* plLeft, LONG* plRight)
{
    const FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    const LONG lMinLeft = pPage != nullptr ? pPage->minLeftMargin : 0;
    const LONG lMaxRight = pPage != nullptr ? LONG(pPage->pageWidth) - pPage->minRightMargin : 0xFFFF;
    const LONG lWidth = *plRight - *plLeft;
    if (f.settings.sMarginAdjustLeft > 0 && f.settings.sMarginAdjustLeft < lWidth)
        *plLeft += f.settings.sMarginAdjustLeft;
    else if (f.settings.sMarginAdjustLeft < 0)
        *plLeft = *plRight + f.settings.sMarginAdjustLeft;
    if (f.settings.sMarginAdjustRight > 0 && f.settings.sMarginAdjustRight < *plRight - *plLeft)
        *plRight -= f.settings.sMarginAdjustRight;
    else if (f.settings.sMarginAdjustRight < 0)
        *plRight = *plLeft - f.settings.sMarginAdjustRight;
    *plLeft = std::max(*plLeft, lMinLeft);
    *plRight = std::min(*plRight, lMaxRight);
}

void FmtSetLineLimits()
{
    FMTSTATE& f = g_fmt;
    const int nStops = f.indentKind != 0 ? FmtCountTabStops(f.wParaLeft, f.wLimitLeft) : 0;

    FmtRecalcTextArea();
    WORD wLeft = f.pageBodyLeft;
    WORD wRight = f.pageBodyRight;
    if (f.iColumn != 0) {
        FmtColumnLimits(f.iColumn, &wLeft, &wRight);
        f.colLimitLeft = wLeft;
        f.colLimitRight = wRight;
    }
    if (f.lTablePos != kFmtTablePosUnset)
        FmtCellLimits(&wLeft, &wRight);
    LONG lLeft = wLeft;
    LONG lRight = wRight;
    if (f.settings.sMarginAdjustLeft != 0 || f.settings.sMarginAdjustRight != 0)
        FmtApplyParaAdjust(&lLeft, &lRight);

    const bool bKeep = (f.fmtMode & kFmtModeKeepParaLimits) != 0;
    f.wColLeft = WORD(lLeft);
    f.wColRight = lRight > lLeft ? WORD(lRight) : WORD(lLeft + 1);
    if (!bKeep) {
        // A paragraph border's sides take their room from the paragraph: its frame stands at the
        // column's limits, its text inside them.
        WORD wRoomLeft = 0, wRoomRight = 0;
        FmtParagraphBorderSideRoom(&wRoomLeft, &wRoomRight);
        f.wParaLeft = WORD(f.wColLeft + wRoomLeft);
        f.wParaRight = WORD(f.wColRight - wRoomRight);
    }

    WORD wLineLeft = f.wParaLeft;
    WORD wLineRight = f.wParaRight;
    if (f.indentKind != 0) {
        int nFound = 0;
        const WORD wIndented = FmtAdvanceTabStops(f.wParaLeft, nStops, &nFound);
        const LONG lIndent = LONG(wIndented) - f.wParaLeft;
        const LONG lRightIndented = f.indentKind == 2 ? LONG(f.wParaRight) - lIndent : f.wParaRight;
        if (nFound < nStops || (f.indentKind == 2 && lRightIndented <= wIndented)) {
            f.indentKind = 0;   // no room for the indent under the new limits
        } else {
            wLineLeft = wIndented;
            wLineRight = WORD(lRightIndented);
        }
    }
    f.limitRight2 = wLineRight;
    if (!bKeep) {
        f.wLimitLeft = wLineLeft;
        f.wLimitRight = f.limitRight2;
    }
    FmtHyphZoneWidths();

    if ((g_eng.doc.bFmtFlags & kFmtStepBackward) != 0)
        return;
    // Nothing measured on the line yet: its running widths, positions on the page, move to its
    // new start with it. A line under way keeps what it measured.
    const bool bNothingMeasured = f.lineTextChars == 0 && f.lineCodeChars == 0;
    f.fmtMode |= kFmtModeSeekEnd;
    f.lineTextChars = 0;
    f.lineCodeChars = 0;
    FmtSetLineStart((f.pageState & kFmtPsSoftEnd) != 0);
    if (bNothingMeasured) {
        f.lineWidth = f.lineStartX;
        f.lineWidth2 = f.lineStartX2;
    }
}

void FmtSetLineStart(bool bAfterSoft)
{
    FMTSTATE& f = g_fmt;
    f.lineStartX = f.wLimitLeft;
    if (!bAfterSoft && f.settings.sFirstIndent != 0)
        f.lineStartX = WORD(f.lineStartX + f.settings.sFirstIndent);
    // Beside a box the line starts where the room the box leaves it starts.
    LONG lLeft = 0, lRight = 0;
    if (FmtBoxRoomOfLine(&lLeft, &lRight) && lLeft > LONG(f.lineStartX))
        f.lineStartX = WORD(lLeft);
    // Beside a drop cap the line starts right of it.
    if (FmtDropCapRoomOfLine(&lLeft) && lLeft > LONG(f.lineStartX))
        f.lineStartX = WORD(lLeft);
    f.lineStartX2 = f.lineStartX;
}

void FmtRestoreVPos(const BYTE* p, BYTE /*bKind*/, WORD /*wFlags*/, WORD /*wMode*/)
{
    FMTSTATE& f = g_fmt;
    f.vPos = WdsGetU16(p);
    f.vPos2 = WdsGetU16(p + 2);
    f.vCount = WdsGetU16(p + 4);
    FmtUpdateAbsTop();
}

void FmtEndIndentAtBreak(const BYTE* /*p*/, BYTE bKind, WORD wFlags, WORD /*wMode*/)
{
    if ((bKind & kFmtKindHard) != 0 || (wFlags & 0x01) == 0)
        FmtResetIndent();
}

WORD FmtSkewAllowance(WORD wHeight)
{
    if (g_fmt.lTablePos == kFmtTablePosUnset)
        return 0;
    double dFactor = 0;
    if (FmtCellSkewFactor(&dFactor) == 0)
        return 0;
    // A factor of 0 comes from a right angle: its reciprocal is infinite, so there is no skew.
    if (dFactor == 0 || !std::isfinite(dFactor))
        return 0;
    const double dAmount = std::trunc(wHeight * 0.5 * std::fabs(1.0 / dFactor));
    if (!std::isfinite(dAmount) || dAmount < 0 || dAmount > kAdvanceMax)
        return 0;
    return WORD(dAmount);
}

WORD FmtLineTopAllowance(WORD wTop, WORD wFlags, BYTE fFirstLine)
{
    const FMTSTATE& f = g_fmt;
    if ((f.paraBorderState & (kFmtBorderPara | kFmtBorderSpacing)) == 0 && f.lTablePos == kFmtTablePosUnset)
        return wTop;
    FMTBORDERINSETS ins{};
    if ((f.paraBorderState & (kFmtBorderPara | kFmtBorderSpacing)) != 0)
        FmtBorderInsetValues(&ins);
    LONG lTop = wTop;
    // A balancing reformat of newspaper columns measures the set without the column spacing.
    const bool fBalancing = (f.breakState & (kFmtBsBalancing | kFmtBsBalanceSecond)) != 0;
    if ((f.paraBorderState & kFmtBorderSpacing) != 0 && f.iColumn != 0 && !fBalancing)
        lTop += ins.spacing;
    if ((f.paraBorderState & kFmtBorderPara) != 0) {
        if (fFirstLine != 0)
            lTop += ins.first;
        else if ((wFlags & 0x01) != 0)
            lTop += ins.second;
    }
    if (f.lTablePos != kFmtTablePosUnset) {
        lTop += f.rowSpaceBelow;
        lTop += FmtSkewAllowance(FmtLineHeight());
    }
    return WORD(lTop);
}
