// poscmds.cpp: the cursor movement commands and the product commands they send.
#include "commands/poscmds.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/keycommands.h"
#include "commands/outlinecmds.h"
#include "commands/seams.h"
#include "core/token.h"
#include "docwnd/screen.h"
#include "docwnd/mouse.h"
#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "tables/barstate.h"
#include "tables/tblseams.h"

#include <iterator>

namespace {

// The extended commands this handler serves.
enum : WORD {
    kPosRowEnd = 0x81E5,
    kPosTableEnd = 0x823B,
};

// The product commands they send.
enum : WORD {
    kProdCmdPosDocVeryTop = 0x0024,
    kProdCmdPosLineVeryBeg = 0x0025,
    kProdCmdPosLineEnd = 0x0026,
    kProdCmdPosLineBeg = 0x0027,
    kProdCmdPosPageTop = 0x0029,
    kProdCmdPosDocTop = 0x002A,
    kProdCmdPosDocBottom = 0x002B,
    kCmdWordNext = 0x0034,
    kCmdWordPrevious = 0x0035,
    kCmdPageNext = 0x0038,
    kCmdPagePrevious = 0x0039,
    kCmdScreenRight = 0x003A,
    kCmdScreenLeft = 0x003B,
    kCmdScreenDown = 0x003C,
    kCmdScreenUp = 0x003D,
    kCmdColNext = 0x0040,
    kCmdColPrevious = 0x0041,
    kProdCmdPosColBottom = 0x0286,
};

// Commands whose product command does not depend on the state.
struct POSMAP {
    WORD wCommand;
    WORD wProduct;
};
constexpr POSMAP kPosFixed[] = {
    {kCmdPosCellUp, kCmdMoveUp},
    {kCmdPosCellDown, kCmdMoveDown},
    {kCmdPosPagePrevious, kCmdPagePrevious},
    {kCmdPosScreenUp, kCmdScreenUp},
    {kCmdPosScreenDown, kCmdScreenDown},
    {kCmdPosPageNext, kCmdPageNext},
    {kCmdPosDocBottom, kProdCmdPosDocBottom},
    {kCmdPosParagraphNext, kCmdParagraphDown},
    {kCmdPosParagraphPrevious, kCmdParagraphUp},
    {kCmdPosWordNext, kCmdWordNext},
    {kCmdPosWordPrevious, kCmdWordPrevious},
    {kCmdPosCellPrevious, kCmdColPrevious},
    {kCmdPosCellNext, kCmdColNext},
    {kPosRowEnd, kCmdPosTableRowEnd},
    {kCmdPosTableColumnBottom, kCmdPosTableColBottom},
    {kCmdPosTableColumnTop, kCmdPosTableColTop},
    {kCmdPosTableRowBegin, kCmdPosTableRowBeg},
    {kCmdPosTableBegin, kCmdPosTableBeg},
    {kPosTableEnd, kCmdPosTableEnd},
    {kCmdPosDocVeryTop, kProdCmdPosDocVeryTop},
    {kCmdPosLineVeryBeg, kProdCmdPosLineVeryBeg},
    {kCmdPosLineVeryEnd, kProdCmdPosLineEnd},
    {kCmdPosLineBeg, kProdCmdPosLineBeg},
    {kCmdPosLineEnd, kProdCmdPosLineEnd},
    {kCmdPosDocTop, kProdCmdPosDocTop},
    {kCmdPosScreenLeft, kCmdScreenLeft},
    {kCmdPosScreenRight, kCmdScreenRight},
};

// The four arrow commands and the product command each moves by.
constexpr POSMAP kPosArrows[] = {
    {kCmdPosCharPrevious, kCmdMoveLeft},
    {kCmdPosCharNext, kCmdMoveRight},
    {kCmdPosLineUp, kCmdMoveUp},
    {kCmdPosLineDown, kCmdMoveDown},
};

WORD PosLookup(const POSMAP* pFirst, const POSMAP* pEnd, WORD wCommand)
{
    for (const POSMAP* p = pFirst; p != pEnd; ++p)
        if (p->wCommand == wCommand)
            return p->wProduct;
    return 0;
}

// Sends a product command without parameters; answers its result.
int PosSend(WORD wProduct)
{
    CQMToken token(wProduct);
    return token.Send();
}

// Collapses a tracked selection for the character and line moves. Answers true when the move
// stops with the collapse.
bool PosCollapseSelection(WORD wCommand, int* pnResult)
{
    const WORD wTrack = g_eng.doc.wTrackWord;
    if (wTrack == 0 || VwDragging())
        return false;
    const bool fUp = wCommand == kCmdPosCharPrevious || wCommand == kCmdPosLineUp;
    const bool fChar = wCommand == kCmdPosCharPrevious || wCommand == kCmdPosCharNext;
    const bool fLine = wCommand == kCmdPosLineUp || wCommand == kCmdPosLineDown;
    const WORD wSelKind = g_eng.doc.wSelection;
    const bool fCollapse = (wSelKind & 0x10) != 0 || ((wSelKind & 0x03) == 0 && (wTrack & 0x0700) == 0);
    if (fChar || (fLine && fCollapse)) {
        const int n = PosSend(fUp ? kCmdPosSelectTop : kCmdPosSelectBottom);
        if (n != 0)
            *pnResult = n;
    }
    CmdAppEndDockedSelection();
    return fCollapse && (fChar || fLine);
}

// The product command a state-dependent command sends; 0 for none.
WORD PosStateProduct(WORD wCommand, WORD* pwFollow)
{
    const bool fColumns = g_eng.doc.bColumns != 0;
    const bool fOutline = EdtOutlineMode() != FALSE;
    switch (wCommand) {
    case kCmdPosColBottom:
        return fColumns ? WORD(kProdCmdPosColBottom) : WORD(kCmdPosPageBottom);
    case kCmdPosPageTop:
        return fColumns ? WORD(kCmdPosColTop) : WORD(kProdCmdPosPageTop);
    case kCmdPosColNext:
        if (fOutline)
            return kCmdOutlineRight;
        return fColumns ? kCmdColNext : 0;
    case kCmdPosColPrevious:
        if (fOutline)
            return kCmdOutlineUp;
        if (!fColumns)
            return 0;
        if ((g_eng.doc.bTableState & kEngTableIn) != 0)
            *pwFollow = kCmdPosTableRowBeg;
        return kCmdColPrevious;
    default:
        return PosLookup(std::begin(kPosFixed), std::end(kPosFixed), wCommand);
    }
}

// Sends the command's product command (or nudges the current box); answers the first nonzero
// result.
int PosTranslate(CQMToken* pToken)
{
    const WORD wCommand = pToken->m_wNumber;
    const WORD wArrow = PosLookup(std::begin(kPosArrows), std::end(kPosArrows), wCommand);
    if (wArrow != 0) {
        if (g_eng.bBoxSelection != 0)
            return CmdNudgeBox(pToken);
        return PosSend(wArrow);
    }
    WORD wFollow = 0;
    const WORD wProduct = PosStateProduct(wCommand, &wFollow);
    if (wProduct == 0)
        return 0;
    int nResult = PosSend(wProduct);
    if (wFollow != 0) {
        const int n = PosSend(wFollow);
        if (nResult == 0)
            nResult = n;
    }
    return nResult;
}

}  // namespace

void EdtAfterCursorMove()
{
    CmdAppNoteCursorMoved();
}

int PosCommandHandler(CQMToken* pToken)
{
    EngStatusNotifyA(1);
    int nResult = 0;
    if (!PosCollapseSelection(pToken->m_wNumber, &nResult)) {
        VwShowCaret(0);
        const int n = PosTranslate(pToken);
        if (nResult == 0)
            nResult = n;
    }
    // The state follows the cursor whether or not it moved; a refused move is passed on so that
    // a macro can tell.
    EdtAfterCursorMove();
    TblUpdatePropertyBarState(0);
    EngStatusNotifyB(1);
    return nResult;
}
