// poscmds.cpp: the cursor movement commands and the product commands they send.
#include "format/interp/poscmds.h"

#include "commands/keycommands.h"
#include "commands/poseams.h"
#include "commands/seams.h"
#include "core/token.h"
#include "docwnd/screen.h"
#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "frame/frmseams.h"
#include "tables/tblseams.h"

#include <iterator>

namespace {

// The extended commands this handler serves.
enum : WORD {
    kPosCellUp = 0x813D,
    kPosCellDown = 0x813E,
    kPosPagePrevious = 0x815D,
    kPosScreenUp = 0x815E,
    kPosScreenDown = 0x815F,
    kPosPageNext = 0x8160,
    kPosColBottom = 0x819E,
    kPosPageTop = 0x81A3,
    kPosCharPrevious = 0x81A5,
    kPosCharNext = 0x81AC,
    kPosLineUp = 0x81B8,
    kPosLineDown = 0x81C4,
    kPosDocBottom = 0x81D4,
    kPosColNext = 0x81D6,
    kPosColPrevious = 0x81D8,
    kPosParagraphNext = 0x81D9,
    kPosParagraphPrevious = 0x81DD,
    kPosWordNext = 0x81E2,
    kPosCellPrevious = 0x81E3,
    kPosCellNext = 0x81E4,
    kPosRowEnd = 0x81E5,
    kPosTableColumnBottom = 0x81E6,
    kPosDocVeryTop = 0x81EE,
    kPosLineVeryBeg = 0x81EF,
    kPosLineVeryEnd = 0x81F0,
    kPosWordPrevious = 0x81F2,
    kPosScreenLeft = 0x8212,
    kPosScreenRight = 0x8213,
    kPosLineBeg = 0x822C,
    kPosLineEnd = 0x822E,
    kPosDocTop = 0x8230,
    kPosTableColumnTop = 0x8238,
    kPosTableRowBegin = 0x8239,
    kPosTableBegin = 0x823A,
    kPosTableEnd = 0x823B,
};

// The product commands they send.
enum : WORD {
    kProdCmdPosDocVeryTop = 0x0024,
    kProdCmdPosLineVeryBeg = 0x0025,
    kProdCmdPosLineEnd = 0x0026,
    kProdCmdPosLineBeg = 0x0027,
    kCmdPosPageBottom = 0x0028,
    kProdCmdPosPageTop = 0x0029,
    kProdCmdPosDocTop = 0x002A,
    kProdCmdPosDocBottom = 0x002B,
    kCmdPosSelectTop = 0x002E,
    kCmdPosSelectBottom = 0x002F,
    kCmdMoveRight = 0x0032,
    kCmdMoveLeft = 0x0033,
    kCmdWordNext = 0x0034,
    kCmdWordPrevious = 0x0035,
    kCmdMoveDown = 0x0036,
    kCmdMoveUp = 0x0037,
    kCmdPageNext = 0x0038,
    kCmdPagePrevious = 0x0039,
    kCmdScreenRight = 0x003A,
    kCmdScreenLeft = 0x003B,
    kCmdScreenDown = 0x003C,
    kCmdScreenUp = 0x003D,
    kCmdParagraphDown = 0x003E,
    kCmdParagraphUp = 0x003F,
    kCmdColNext = 0x0040,
    kCmdColPrevious = 0x0041,
    kCmdOutlineUp = 0x0248,
    kCmdOutlineRight = 0x024A,
    kCmdPosColTop = 0x0285,
    kProdCmdPosColBottom = 0x0286,
    kCmdPosTableColTop = 0x0315,
    kCmdPosTableColBottom = 0x0316,
    kCmdPosTableRowBeg = 0x0317,
    kCmdPosTableRowEnd = 0x0318,
    kCmdPosTableBeg = 0x0319,
    kCmdPosTableEnd = 0x031A,
};

// Commands whose product command does not depend on the state.
struct POSMAP {
    WORD wCommand;
    WORD wProduct;
};
// Each command appears once, so the order of rows is free. Several commands may share a product
// command: kPosLineVeryEnd and kPosLineEnd both send kProdCmdPosLineEnd.
constexpr POSMAP kPosFixed[] = {
    {kPosCellUp, kCmdMoveUp},
    {kPosCellDown, kCmdMoveDown},
    {kPosPagePrevious, kCmdPagePrevious},
    {kPosScreenUp, kCmdScreenUp},
    {kPosScreenDown, kCmdScreenDown},
    {kPosPageNext, kCmdPageNext},
    {kPosDocBottom, kProdCmdPosDocBottom},
    {kPosParagraphNext, kCmdParagraphDown},
    {kPosParagraphPrevious, kCmdParagraphUp},
    {kPosWordNext, kCmdWordNext},
    {kPosWordPrevious, kCmdWordPrevious},
    {kPosCellPrevious, kCmdColPrevious},
    {kPosCellNext, kCmdColNext},
    {kPosRowEnd, kCmdPosTableRowEnd},
    {kPosTableColumnBottom, kCmdPosTableColBottom},
    {kPosTableColumnTop, kCmdPosTableColTop},
    {kPosTableRowBegin, kCmdPosTableRowBeg},
    {kPosTableBegin, kCmdPosTableBeg},
    {kPosTableEnd, kCmdPosTableEnd},
    {kPosDocVeryTop, kProdCmdPosDocVeryTop},
    {kPosLineVeryBeg, kProdCmdPosLineVeryBeg},
    {kPosLineVeryEnd, kProdCmdPosLineEnd},
    {kPosLineBeg, kProdCmdPosLineBeg},
    {kPosLineEnd, kProdCmdPosLineEnd},
    {kPosDocTop, kProdCmdPosDocTop},
    {kPosScreenLeft, kCmdScreenLeft},
    {kPosScreenRight, kCmdScreenRight},
};

// The four arrow commands and the product command each moves by.
constexpr POSMAP kPosArrows[] = {
    {kPosCharPrevious, kCmdMoveLeft},
    {kPosCharNext, kCmdMoveRight},
    {kPosLineUp, kCmdMoveUp},
    {kPosLineDown, kCmdMoveDown},
};

WORD PosLookup(const POSMAP* pFirst, const POSMAP* pEnd, WORD wCommand)
{
    // The end pointer is exclusive. No row maps to 0, so 0 can stand for a command that is not in
    // the table.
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
    // Without a tracked selection, or during a drag, the selection is left alone and the move goes
    // on as usual.
    const WORD wTrack = g_eng.doc.wTrackWord;
    if (wTrack == 0 || VwDragging())
        return false;
    // Chooses the edge to go to: the top of the selection for previous and up, the bottom for next
    // and down. It matters only for the four character and line moves.
    const bool fUp = wCommand == kPosCharPrevious || wCommand == kPosLineUp;
    const bool fChar = wCommand == kPosCharPrevious || wCommand == kPosCharNext;
    const bool fLine = wCommand == kPosLineUp || wCommand == kPosLineDown;
    const WORD wSelKind = g_eng.doc.wSelection;
    // True when bit 0x10 is set, whatever the other bits, or when both low bits and the track bits
    // 0x0700 are clear. With wTrack 0x0001, a kind of 0x00 or 0x11 gives true and 0x01 gives
    // false.
    const bool fCollapse = (wSelKind & 0x10) != 0 || ((wSelKind & 0x03) == 0 && (wTrack & 0x0700) == 0);
    // A character move goes to the edge even when fCollapse is false, and the handler then still
    // makes the move from there. A line move in that case skips the edge and starts from the
    // cursor.
    if (fChar || (fLine && fCollapse)) {
        // Sent before FrmEndSelection, while there is still a selection whose edge can be found.
        const int n = PosSend(fUp ? kCmdPosSelectTop : kCmdPosSelectBottom);
        if (n != 0)
            *pnResult = n;
    }
    // Reached by the other commands too: a page or word move ends the selection here, gets false
    // back and then moves.
    FrmEndSelection();
    return fCollapse && (fChar || fLine);
}

// The product command a state-dependent command sends; 0 for none.
WORD PosStateProduct(WORD wCommand, WORD* pwFollow)
{
    const bool fColumns = g_eng.doc.bColumns != 0;
    const bool fOutline = g_edtSeams.fOutlineMode != 0;
    switch (wCommand) {
    case kPosColBottom:
        return fColumns ? kProdCmdPosColBottom : kCmdPosPageBottom;
    case kPosPageTop:
        return fColumns ? kCmdPosColTop : kProdCmdPosPageTop;
    case kPosColNext:
        // Outline mode is tested before columns, so it wins when both are on.
        if (fOutline)
            return kCmdOutlineRight;
        // Outside columns the answer is 0, which makes PosTranslate send nothing and report 0.
        return fColumns ? kCmdColNext : 0;
    case kPosColPrevious:
        if (fOutline)
            return kCmdOutlineUp;
        if (!fColumns)
            return 0;
        // Inside a table the column move is followed by a move to the beginning of the row, handed
        // back through pwFollow because only one product command can be returned.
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
    // The arrows are looked up apart because a selected box changes their meaning; they are not in
    // kPosFixed, so PosStateProduct would answer 0 for them.
    const WORD wArrow = PosLookup(std::begin(kPosArrows), std::end(kPosArrows), wCommand);
    if (wArrow != 0) {
        // The box takes the original token, not the product command.
        if (g_eng.bBoxSelection != 0)
            return CmdNudgeBox(pToken);
        return PosSend(wArrow);
    }
    WORD wFollow = 0;
    const WORD wProduct = PosStateProduct(wCommand, &wFollow);
    if (wProduct == 0)
        return 0;
    int nResult = PosSend(wProduct);
    // The second command is sent even when the first answered nonzero, but the first nonzero
    // result is kept: 0 then 5 gives 5, 3 then 5 gives 3.
    if (wFollow != 0) {
        const int n = PosSend(wFollow);
        if (nResult == 0)
            nResult = n;
    }
    return nResult;
}

}  // namespace

// Runs one movement command: a tracked selection is dealt with first, and unless the move stops
// there, PosTranslate sends the product command. Both paths meet at the state updates below.
int PosCommandHandler(CQMToken* pToken)
{
    EngStatusNotifyA(1);
    int nResult = 0;
    if (!PosCollapseSelection(pToken->m_wNumber, &nResult)) {
        VwShowCaret(0);
        const int n = PosTranslate(pToken);
        // A nonzero result from collapsing the selection does not stop the move, but it is the one
        // reported.
        if (nResult == 0)
            nResult = n;
    }
    // The state follows the cursor whether or not it moved; a refused move is passed on so that
    // a macro can tell.
    EdtAfterCursorMove();
    TblUpdatePropertyBarState(0);
    // Pairs with the EngStatusNotifyA(1) at the top. There is no return in between, and an added
    // one would have to keep the pair balanced.
    EngStatusNotifyB(1);
    return nResult;
}
