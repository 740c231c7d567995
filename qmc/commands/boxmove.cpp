// boxmove.cpp: the page move of a box: its code to the text under a page point.
#include "commands/boxmove.h"

#include "boxes/commands/executor.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/lines/dsppage.h"
#include "display/viewcaret.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pagefind.h"
#include "display/lines/dsplists.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

namespace {

// Sends a position command of the box being edited with one measure.
void SendBoxPosition(WORD wNumber, LONG lValue)
{
    CQMToken tok(wNumber);
    if (tok.SetParamCount(1) == 0 || tok.SetParamMeasure(0, lValue) == 0)
        throw CQuillmarkException(1);
    (void)BoxExecuteCommand(&tok);
}

}  // namespace

int EdtMoveBoxToPage(const CQMToken& tok, BOXREF* pRef)
{
    if (tok.m_cParams < 3 || pRef == nullptr || pRef->pBox == nullptr || BoxCurrent() != pRef->pBox)
        return 1;
    const LONG lPage = tok.ParamValue(0);
    const LONG x = tok.GetParamMeasure(1);
    const LONG y = tok.GetParamMeasure(2);
    // The place first, so that the page the code comes to lays the box out there at once.
    if ((pRef->pBox->working.position.bAnchor & kBoxAnchorBits) == kBoxAnchorPage) {
        SendBoxPosition(kCmdBoxHorizontalPosition, x);
        SendBoxPosition(kCmdBoxVerticalPosition, y);
    }
    if (lPage <= 0)
        return 0;
    // The page named, laid out, and the point on it in the view's page stack.
    DSPPAGE page{};
    (void)FmtFormatToPage(WORD(std::min<LONG>(lPage, 0xFFFF)), 0);
    if (g_eng.pDspLists == nullptr || DAMcopy(&g_eng.doc.aLists[kDspListPages], DWORD(lPage - 1), &page) == 0)
        return 1;
    DspGotoPagePoint(x + (EngPageViewCurrent() ? LONG(page.leftOffset) : 0), y + EngPageTopInView(page));
    BoxMoveCurrentCode();
    return 0;
}
