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
#include "engine/pagefind.h"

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
    const LONG x = tok.GetParamMeasure(1);
    const LONG y = tok.GetParamMeasure(2);
    DspGotoPagePoint(x, y);
    LONG px = x, py = y;
    DWORD iPage = 0;
    LONG iColumn = -1;
    if (g_eng.pDspLists == nullptr || EngFindPageAtPoint(&px, &py, &iPage, &iColumn) == nullptr)
        return 1;
    // The place first, so that the page the code comes to lays the box out there at once.
    if ((pRef->pBox->working.position.bAnchor & kBoxAnchorBits) == kBoxAnchorPage) {
        SendBoxPosition(kCmdBoxHorizontalPosition, px);
        SendBoxPosition(kCmdBoxVerticalPosition, py);
    }
    BoxMoveCurrentCode();
    return 0;
}
