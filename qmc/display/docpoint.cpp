// docpoint.cpp: moving the cursor to the text under a point of the document view.
#include "engine/enghooks.h"
#include "display/viewcaret.h"

#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/lineseek.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/justify.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linestart.h"
#include "format/fmtstate.h"
#include "format/breaks/linerecord.h"
#include "format/lineseams.h"

namespace {

constexpr BYTE kDpBreakKindsKeep = 10;   // break kinds that keep the cursor's direction

const DSPLINE* DpLockLine(DWORD iLine)
{
    DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
    if (pLines->cbRecord < sizeof(DSPLINE))
        return nullptr;
    return static_cast<const DSPLINE*>(DAMlock(pLines, iLine));
}

// Whether the code after the cursor is a break none of whose kinds is one of kDpBreakKindsKeep.
bool DpBeforeLeavingBreak()
{
    const WORD wCode = EngCodePeek();
    BYTE bKind = 0;
    BYTE bFlags = 0;
    EngBreakKindInfo(LOBYTE(wCode), HIBYTE(wCode), &bKind, &bFlags);
    return (bKind != 0 || bFlags != 0) && (bKind & kDpBreakKindsKeep) == 0;
}

}  // namespace

bool EngGotoLineRecordStart(DWORD dwStart, DWORD iLine)
{
    // To the line's start: back to it, or forward until the distance to the end is the line's.
    const DWORD dwLength = EngTextLength();
    if (dwStart > dwLength)
        return false;
    if (EngTextCursorOffset() > dwStart)
        (void)FmtMoveToOffset(static_cast<LONG>(dwStart));
    else if (EngTextCursorOffset() < dwStart)
        (void)FmtMoveToOffset(-static_cast<LONG>(dwLength - dwStart));
    // The formatter moves by whole lines; where its lines and the record disagree, the record's
    // start holds.
    EngTextMoveRawTo(dwStart);
    FmtReestablishLine();
    (void)FmtMakeLineCurrent(iLine);
    return true;
}

int EngGotoDocPoint(LONG x, LONG y, LONG iLine, LONG iColumn)
{
    DWORD dwLine = static_cast<DWORD>(iLine);
    if (iLine < 0) {
        LONG iFound = -1;
        if (!FmtLineAtPoint(x, y, &dwLine, &iFound))
            return 1;
        if (iColumn < 0)
            iColumn = iFound;
    }
    const DSPLINE* pLine = DpLockLine(dwLine);
    if (pLine == nullptr || g_eng.pText == nullptr)
        return 1;
    const DWORD dwStart = pLine->textStart;
    if (iColumn >= 0)
        FmtEnterColumnAtPoint(iColumn, &x);

    if (!EngGotoLineRecordStart(dwStart, dwLine))
        return 1;
    // The line's text was drawn moved by its alignment; the walk measures from its start.
    x -= FmtCurrentLineAlignOffset();

    const bool fPastText = EngGotoLineX(x) != 0;
    if (fPastText || DpBeforeLeavingBreak())
        g_eng.bPairFlags |= kEngPairBack;
    VIEWSTATE* pView = g_eng.pView;
    if (pView != nullptr && pView->pfnPositionHook != nullptr)
        pView->pfnPositionHook(pView);
    return 0;
}

int EngGotoDocPointToken(CQMToken* pToken)
{
    const bool fFour = pToken->m_cParams >= 4;
    const LONG iLine = fFour ? pToken->ParamValue(2) : -1;
    const LONG iColumn = fFour ? pToken->ParamValue(3) : -1;
    const int r = EngGotoDocPoint(pToken->ParamValue(0), pToken->ParamValue(1), iLine, iColumn);
    if (r != 0)
        return r;
    EngFinishEdit();
    if ((g_eng.bPairFlags & kEngPairBack) != 0 && g_eng.fClickPastText != 0) {
        CQMToken click(kCmdClickPastText);
        (void)click.Send();
        EngFinishEdit();
    }
    const DWORD dwOffset = EngTextCursorOffset();
    if (FmtLineIndex() != g_eng.iPointLineLast || dwOffset != g_eng.dwPointOffsetLast) {
        g_eng.iPointLineLast = FmtLineIndex();
        g_eng.dwPointOffsetLast = dwOffset;
        const DSPLINE* pLine = DpLockLine(FmtLineIndex());
        const LONG xRight = pLine != nullptr ? FmtLineRecordRightEdge(*pLine) : 0;
        if (g_engHooks.pfnRefreshSelectionExtent != nullptr)
            g_engHooks.pfnRefreshSelectionExtent(xRight, g_fmt.column.xLeft, g_fmt.column.lRoom);
    }
    return 0;
}
