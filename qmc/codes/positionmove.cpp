// positionmove.cpp: the insertion point placed at a point of the current view.
#include "codes/positionmove.h"

#include "format/breaks/justify.h"

#include "commands/moves.h"
#include "engine/stepping.h"
#include "commands/selextend.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "format/fmtstate.h"
#include "format/state/linewalk.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

namespace {

constexpr WORD kPmLineEnd = 0xFFFF;   // EdtGotoLineX's line end

// The bottom of a line of a page, in the measure of the view.
LONG LineBottom(const DSPPAGE& page, const DSPLINE& line, bool bPageView)
{
    return DspPageTop(page) + (bPageView ? line.topPage + line.heightPage : line.topNormal + line.heightNormal);
}

// The formatter's lists describe the lines up to the cursor's: formats forward a line at a time
// until the cursor's line reaches below y, so that the lines at y are laid out. True when the
// text ended first (y lies below the last line; the cursor is at the end).
bool LayOutTo(LONG y, bool bPageView)
{
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    // Each step forward reaches a line end further on or the end of the text, so the walk ends.
    for (;;) {
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(pages.pCurrent);
        const auto* pLine = reinterpret_cast<const DSPLINE*>(lines.pCurrent);
        if (pPage != nullptr && pLine != nullptr && LineBottom(*pPage, *pLine, bPageView) > y)
            return false;
        if (EngForwardToLineEnd() == 1)
            return true;
    }
}

}  // namespace

int PositionMove(CQMToken* pToken)
{
    if (pToken == nullptr || (pToken->m_cParams != 2 && pToken->m_cParams != 4))
        return -96;
    const LONG x = pToken->ParamValue(0);
    const LONG y = pToken->ParamValue(1);
    const bool bPageView = (DspCurrentViewMode() & 0x03) == kVwViewPage;
    DWORD iPage = 0;
    DWORD iLine = 0;
    if (LayOutTo(y, bPageView)) {
        // Below the last line: the end of the text, where the cursor stands now.
        EdtGotoLineX(kPmLineEnd);
    } else if (FmtPageForPosition(y, &iPage, &iLine) == 0) {
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], iPage));
        if (pPage == nullptr)
            throw CQuillmarkException(1);
        // Page view sets the pages off from the view's left edge; the lines measure from the page's.
        const LONG xLine = x - (bPageView ? LONG(pPage->leftOffset) : 0);
        const DWORD dwLineOfPage = iLine - pPage->firstLine + 1;
        (void)FmtWalkLinesTo(FmtPageNumber, iPage + 1);
        (void)FmtGotoLineOfPage(dwLineOfPage);
        // A centred or right-aligned line is drawn moved by its offset; the walk along it
        // measures from its start.
        const LONG xText = xLine - FmtCurrentLineAlignOffset();
        EdtGotoLineX(WORD(std::clamp<LONG>(xText, 0, kPmLineEnd - 1)));
        (void)FmtRefreshAtCursor(0);
    } else {
        return 0;   // nothing is laid out
    }
    if (g_eng.doc.wSelection != 0)
        EdtExtendSelection();
    return 0;
}
