// fmtareas.cpp: the engine base's readings of the formatter's column, page, line and table
// records: the column extent, the line defaults, the table bounds, the sub-codes of a line-break
// code, the back-up before a style refresh and the font-document hook.
#include "engine/fmtstaterec.h"
#include "engine/enghooks.h"
#include "engine/fmtsupport.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/breaks/pagestate.h"

#include <algorithm>

void FmtColumnExtent(LONG* plLeft, LONG* plWidth, LONG* plPos)
{
    const FMTAREA& a = g_fmt.iColumn != 0 ? g_fmt.column : g_fmt.page;
    const FMTBOXREC box{a.xLeft, a.lRoom, a.lUsed, BYTE(a.bCentred != 0 ? kFmtBoxCentred : 0)};
    *plLeft = FmtCenterOffset(box) + a.lBorderLeft;
    *plWidth = std::max<LONG>(0, a.lRoom - a.lBorderLeft - a.lBorderRight);
    if (plPos != nullptr) {
        LONG x = 0;
        DWORD dwPlacement = 0;
        EngCallHook(g_engHooks.pfnCaretPosition, &x, plPos, &dwPlacement);
    }
}

const FMTSPACING& FmtSpacingDefaults()
{
    return g_fmt.fAltSpacing != 0 ? g_fmt.spacingAlt : g_fmt.spacing;
}

void FmtLineDefaults(FMTSPACING* pSpacing)
{
    *pSpacing = FmtSpacingDefaults();
}

BYTE EngDocHasFlags24(const ENGCONTEXTSETTINGS* pContext)
{
    constexpr BYTE kDrawingObject = 0x24;
    return pContext != nullptr ? BYTE(pContext->bFlags & kDrawingObject) : 0;
}

void EngTableSelBounds(WORD* pwFirstRow, WORD* pwFirstColumn, WORD* pwLastRow, WORD* pwLastColumn)
{
    int iFirstRow = g_fmt.iCellRow;
    int iLastRow = g_fmt.iCellRow;
    int iFirstCol = g_fmt.iCellColumn;
    int iLastCol = g_fmt.iCellColumn;
    const WORD wSel = g_eng.doc.wSelection;
    if ((wSel & kEngSelCellKind) != 0) {
        iFirstRow = std::min(g_fmt.iAnchorRow, g_fmt.iCellRow);
        iLastRow = std::max(g_fmt.iAnchorRow, g_fmt.iCellRow);
        iFirstCol = std::min(g_fmt.iAnchorColumn, g_fmt.iCellColumn);
        iLastCol = std::max(g_fmt.iAnchorColumn, g_fmt.iCellColumn);
        if ((wSel & kEngSelWholeRows) != 0) {
            iFirstCol = 0;
            iLastCol = g_fmt.cTableColumns - 1;
        }
        if ((wSel & kEngSelWholeColumns) != 0) {
            iFirstRow = 0;
            iLastRow = g_fmt.cTableRows - 1;
        }
    }
    // An empty table or an unset cell gives bounds below 0; none is handed out.
    const auto bound = [](int i) { return WORD(std::clamp(i, 0, 0xFFFF)); };
    *pwFirstRow = bound(iFirstRow);
    *pwFirstColumn = bound(iFirstCol);
    *pwLastRow = bound(iLastRow);
    *pwLastColumn = bound(iLastCol);
}

// ---- Sub-codes of a line-break code --------------------------------------------------------------

UINT EngSubCodeJustify(BYTE* pOut, BYTE bFlags)
{
    constexpr BYTE kEndsColumnOrPage = 0x0F;
    constexpr BYTE kNoteContinues = 0x02;
    if ((bFlags & kEndsColumnOrPage) == 0 || (g_fmt.bNoteState & kNoteContinues) == 0)
        return 0;
    pOut[0] = kSubCodeNoteCross;
    return 1;
}

UINT EngSubCodeSpacing(BYTE* pOut)
{
    if (g_fmt.bPendingPage == 0)
        return 0;
    pOut[0] = kSubCodePendingPage;
    pOut[1] = g_fmt.bPendingPage;
    pOut[2] = 0;
    pOut[3] = kSubCodePendingPage;
    return 4;
}

UINT EngSubCodeColumns(BYTE* pOut)
{
    if (g_fmt.wParaLeft == g_fmt.wColLeft && g_fmt.wParaRight == g_fmt.wColRight)
        return 0;
    const WORD aw[4] = {g_fmt.wParaLeft, g_fmt.wParaRight, g_fmt.wLimitLeft, g_fmt.wLimitRight};
    pOut[0] = kSubCodeLimits;
    for (int i = 0; i < 4; ++i) {
        pOut[1 + 2 * i] = BYTE(aw[i] & 0xFF);   // low byte first
        pOut[2 + 2 * i] = BYTE(aw[i] >> 8);
    }
    pOut[9] = kSubCodeLimits;
    return 10;
}

// ---- The back-up before a style refresh ----------------------------------------------------------

namespace {

constexpr BYTE kLineBackBlocked = 0x04;   // g_fmt.bLineFlags: back-stepping is blocked

// The current page continues the text of the page before it: that page closed with a note or a
// kept block still spanning further page or column ends (its colPageHold).
bool PageContinues()
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->pCurrent == nullptr || pPages->iCurrent == 0)
        return false;
    const auto* pPrev = static_cast<const DSPPAGE*>(DAMlock(pPages, pPages->iCurrent - 1));
    return pPrev != nullptr && pPrev->colPageHold != 0;
}

// Backs up to the line start keeping the line flags (the page counter follows the page record), then line by line
// while the line lies beyond the limit or its page continues one. False once the top is reached.
bool BackUpLines(DWORD dwLineLimit)
{
    const BYTE bLineFlags = g_fmt.bLineFlags;
    const int iStart = EngBackToLineStart();
    g_fmt.bLineFlags = bLineFlags;
    if (iStart == kEngLineAtTop)
        return false;
    while (g_fmt.cLines > dwLineLimit || PageContinues()) {
        if ((g_fmt.bLineFlags & kLineBackBlocked) != 0)
            break;
        if (EngCallHook(g_engHooks.pfnBackOneLine, 1) == kEngLineAtTop)
            return false;
    }
    return true;
}

}  // namespace

void FmtBackUpForRefresh(DWORD dwOffsetLimit, DWORD dwLineLimit)
{
    for (;;) {
        const bool bMore = BackUpLines(dwLineLimit);
        if (dwOffsetLimit >= EngCallHook(g_engHooks.pfnLineOffset, 0))
            return;
        if (!bMore)
            return;   // at the top nothing lies further back
        if ((g_eng.doc.bTableState & kEngTableIn) != 0 && g_fmt.cTableRows != 0) {
            if (EngCallHook(g_engHooks.pfnBackToRowStart, 1) == 1)
                return;
        } else if (g_fmt.iColumn == 0) {
            return;
        } else if (g_fmtPg.colType == kFmtColNewspaperBalanced) {
            (void)EngCallHook(g_engHooks.pfnBackToBalancedStart, 1);
            return;
        } else if (g_fmt.iColumn < 2) {
            return;
        } else if (EngCallHook(g_engHooks.pfnBackToColumnStart, 1) == 1) {
            return;
        }
        if (EngCodeRetreat() == 0 && g_eng.bAtEnd)
            return;
    }
}

void FmtFontDocHook()
{
    if (g_fmt.pfnFontDocHook == nullptr)
        return;
    // The document's current page record; the formatter keeps its page locked while it runs.
    auto* p = reinterpret_cast<DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
    if (p == nullptr)
        throw CQuillmarkException(1);
    g_fmt.pfnFontDocHook(p);
}
