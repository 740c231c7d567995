// selextend.cpp: the selection following the insertion point: unit snapping, the automatic word
// selection, the block kinds' refusals and the switch between character and cell selections.
#include "commands/selextend.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/cmdseams.h"
#include "engine/enghooks.h"
#include "format/editnotes.h"
#include "commands/selection.h"
#include "commands/selhighlight.h"
#include "commands/seltabular.h"
#include "core/token.h"
#include "docwnd/docservices.h"
#include "engine/breaks.h"
#include "engine/charscan.h"
#include "engine/codestepping.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/wordscan.h"
#include "format/breaks/linemeasure.h"
#include "format/cursorx.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "tables/tblnav.h"

namespace {

constexpr DWORD kSxClassJoinsWord = 0x08;   // a character that joins the word beside it
// Word-boundary kinds of the word scan.
constexpr BYTE kSxWordEnd = 0;
constexpr BYTE kSxWordStart = 3;
constexpr BYTE kSxWordGrowForward = 5;
constexpr BYTE kSxWordGrowBack = 6;
constexpr BYTE kSxWordGrowStartBack = 7;
constexpr WORD kSxTableBits = 0x0F00;

BYTE SxMark(int i)
{
    const SHORT h = g_eng.doc.ahSelWordMarks[i];
    return h == kEngWordMarkNone ? kEngMarkNone : BYTE(h);
}

void SxSetMark(int i, BYTE h)
{
    g_eng.doc.ahSelWordMarks[i] = h == kEngMarkNone ? kEngWordMarkNone : SHORT(h);
}

void SxFreeMark(int i)
{
    EngMarkFree(SxMark(i));
    SxSetMark(i, kEngMarkNone);
}

// Moves word mark i to the cursor (a new marker when it has none).
void SxMarkHere(int i)
{
    if (EngMarkSlot(SxMark(i)) != nullptr)
        EngMarkUpdate(SxMark(i));
    else
        SxSetMark(i, EngMarkSave());
}

// To the word boundary of the kind, then over codes to the text on its inner side.
void SxToBoundary(bool fForward, BYTE bKind)
{
    (void)EngFindWordBoundary(fForward ? 1 : 0, bKind);
    if (fForward)
        EdtSkipToTextBack();
    else
        EdtSkipToTextForward();
}

// Places the word-edge mark at the far end of the anchor's word, from its word mark.
void SxEdgeAtFarEnd(bool fForward)
{
    EngMarkGoto(SxMark(fForward ? kEngWordMarkEnd : kEngWordMarkStart));
    SxToBoundary(fForward, fForward ? kSxWordEnd : kSxWordStart);
    SxMarkHere(kEngWordMarkEdge);
}

// Ends the selection as SelectOff's token would, without the reselect bookkeeping.
void SxEndSelection()
{
    CQMToken off(kCmdSelectOff);
    CmdEndCommand(&off);
}

// Whether the insertion point is inside the anchor's word of a word selection that the automatic
// word selection made: between the anchor and the end snapshot (or word-edge mark), either way
// round, or at the anchor.
bool SxBackInAnchorWord()
{
    const DOCSTATE& d = g_eng.doc;
    const int nAnchor = EngMarkCompare(d.hSelAnchor);
    if (nAnchor == 2)
        return true;
    const int nEnd = EngMarkCompare(d.selEnd.hMark);
    const int nEdge = EngMarkCompare(SxMark(kEngWordMarkEdge));
    const bool fEdgeSet = EngMarkSlot(SxMark(kEngWordMarkEdge)) != nullptr;
    if (nAnchor == 1 && (nEnd == 4 || (fEdgeSet && nEdge == 4)))
        return true;
    return nEnd == 1 && (nAnchor == 4 || (fEdgeSet && nEdge == 4));
}

// A word selection made by the automatic word selection turns back into a character selection
// anchored at the first anchor.
void SxBackToCharacters()
{
    const BYTE hEdge = EngMarkCopy(SxMark(kEngWordMarkEdge));
    const LONG x = FmtCursorX();
    const BYTE hInsert = EngMarkSave();
    EngMarkGoto(SxMark(kEngWordMarkSpare));
    SxFreeMark(kEngWordMarkSpare);
    SxEndSelection();
    (void)EdtSelectOn(kCmdSelectOn, kSelChar, x, kSelOptionsAll);
    EngMarkGoto(hInsert);
    EngMarkFree(hInsert);
    SxFreeMark(kEngWordMarkEdge);
    SxSetMark(kEngWordMarkEdge, hEdge);
}

// The automatic word selection of a character selection (kind 1).
void SxAutoWordSelection(bool fForward)
{
    DOCSTATE& d = g_eng.doc;
    // 1. The kept place, and the insertion point on the text the motion came over.
    const BYTE hKept = EngMarkSave();
    if (fForward)
        EdtSkipToTextBack();
    else if (EngMarkCompare(d.hSelAnchor) != 2)
        EdtSkipToTextForward();
    // 2. Has the insertion point left the anchor's word, and on which side?
    const bool fLeftAtStart = EngMarkCompare(SxMark(kEngWordMarkStart)) == 4;
    const bool fLeftAtEnd = !fLeftAtStart && EngMarkCompare(SxMark(kEngWordMarkEnd)) == 1;
    const bool fEdgeSet = EngMarkSlot(SxMark(kEngWordMarkEdge)) != nullptr;
    const bool fEdgeSameSide = !fEdgeSet || EngMarkCompare(SxMark(kEngWordMarkEdge)) == (fLeftAtStart ? 4 : 1);
    if ((!fLeftAtStart && !fLeftAtEnd) || !fEdgeSameSide) {
        // 7. Not left: the cursor goes back, the direction noted.
        EngMarkGoto(hKept);
        EngMarkFree(hKept);
        g_fmt.bWordSelectBack = fForward ? 0 : 1;
        return;
    }
    // 3. The first anchor is kept in the spare mark; the cursor goes to the anchor.
    SxFreeMark(kEngWordMarkSpare);
    SxSetMark(kEngWordMarkSpare, EngMarkCopy(d.hSelAnchor));
    EngMarkGoto(d.hSelAnchor);
    const int iFar = fForward ? kEngWordMarkEnd : kEngWordMarkStart;
    const int iNear = fForward ? kEngWordMarkStart : kEngWordMarkEnd;
    if (EngMarkCompare(SxMark(iFar)) == 2) {
        // 4. The anchor stands at its word's far edge: it moves on to the next word.
        if (fForward)
            EdtSkipToTextForward();
        else
            EdtSkipToTextBack();
        EdtTakeSnapshot(&d.selAnchor, TRUE);
        EdtTakeSnapshot(&d.selWordAnchor, FALSE);
        SxMarkHere(iNear);
        SxToBoundary(fForward, fForward ? kSxWordEnd : kSxWordStart);
        SxMarkHere(iFar);
        EngMarkGoto(hKept);
        EngMarkFree(hKept);
        return;
    }
    if (EngMarkCompare(SxMark(iNear)) == 2) {
        // 5. At the near edge: a joining character beyond it sets a word edge, else the word
        // selection starts from the anchor.
        const WCHAR16 chBeyond = fForward ? d.selAnchor.chAfter : d.selAnchor.chBefore;
        if (!fEdgeSet && (EngCharCallback(chBeyond) & kSxClassJoinsWord) != 0) {
            SxEdgeAtFarEnd(fForward);
            EngMarkGoto(hKept);
            EngMarkFree(hKept);
            return;
        }
        SxToBoundary(fForward, fForward ? kSxWordEnd : kSxWordStart);
        EdtTakeSnapshot(&d.selEnd, FALSE);
        d.wSelection = kSelWord;
    } else {
        // 6. Inside the word: joining characters set a word edge first.
        if (!fEdgeSet) {
            if (fForward && (EngCharCallback(d.selAnchor.chAfter) & kSxClassJoinsWord) != 0) {
                SxEdgeAtFarEnd(true);
                EngMarkGoto(hKept);
                EngMarkFree(hKept);
                return;
            }
            if ((EngCharCallback(d.selAnchor.chBefore) & kSxClassJoinsWord) != 0) {
                SxEdgeAtFarEnd(false);
                EngMarkGoto(hKept);
                EngMarkFree(hKept);
                return;
            }
        }
        const BYTE hEdge = EngMarkCopy(SxMark(kEngWordMarkEdge));
        SxEndSelection();
        const WORD cHold = g_eng.cRefreshHold;
        g_eng.cRefreshHold = 0;
        (void)EdtSelectOn(kCmdSelectOn, kSelWord, 0, kSelOptionsPlain);
        g_eng.cRefreshHold = cHold;
        SxFreeMark(kEngWordMarkEdge);
        SxSetMark(kEngWordMarkEdge, hEdge);
    }
    // 6b. Back to the kept place, and on to the word boundary in the direction of motion.
    EngMarkGoto(hKept);
    EngMarkFree(hKept);
    SxToBoundary(fForward, fForward ? kSxWordGrowForward : kSxWordGrowBack);
}

// The cell of the insertion point, and whether it is in a table at all.
bool SxCursorCell(WORD* pwId, SHORT* pnColumn, SHORT* pnRow)
{
    *pwId = 0;
    *pnColumn = -1;
    *pnRow = -1;
    if ((g_eng.doc.bTableState & kEngTableIn) == 0)
        return false;
    TblCursorCell(pwId, pnColumn, pnRow);
    return true;
}

}  // namespace

void EdtExtendSelection()
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0)
        return;
    EdtAdjustHold(0);
    const BYTE hHere = EngMarkSave();
    const bool fForward = VwGetMarkPosition(d.hSelAnchor) < VwGetMarkPosition(hHere);
    const DWORD dwAt = EngTextCursorOffset();
    const WORD wTextAt = d.wTextId;
    EngMarkFree(hHere);
    switch (d.wSelection) {
    case kSelChar:
        // The word scan needs the language library (AppLoadProofwell answers 0 when it is there).
        if (d.fAutoWordSelect != 0 && EngCallHook(g_engHooks.pfnLoadProofwell, 1) == 0)
            SxAutoWordSelection(fForward);
        break;
    case kSelWord:
        if (EngMarkSlot(SxMark(kEngWordMarkSpare)) != nullptr && SxBackInAnchorWord()) {
            SxBackToCharacters();
            break;
        }
        SxToBoundary(fForward, fForward ? kSxWordGrowForward : kSxWordGrowStartBack);
        FmtFinishEditReset();
        break;
    case kSelSentence:
        if (fForward)
            EdtSentenceEnd();
        else
            EdtSentenceStart(0);
        break;
    case kSelParagraph:
        if (fForward)
            EdtParagraphBoundary(1);
        else
            EngParagraphBack(0, 2);
        break;
    case kSelPage:
        if (fForward)
            (void)FmtAdvanceLines();
        else
            FmtBackToPageTop();
        FmtFinishEditReset();
        break;
    case kSelRectangle:
    case kSelTabular: {
        WORD wId = 0;
        SHORT nColumn = -1;
        SHORT nRow = -1;
        const BYTE fInTable = SxCursorCell(&wId, &nColumn, &nRow) ? 1 : 0;
        const SELSNAPSHOT& a = d.selAnchor;
        if (a.wTextId != d.wTextId || a.fInTable != fInTable ||
            (fInTable != 0 && (a.nCellColumn != nColumn || a.nCellRow != nRow)))
            EngMarkGoto(d.hSavedInsertMark);   // the move is not taken
        else if (d.wSelection == kSelTabular)
            EdtComputeTabularExtent();         // the rows changed: so may the columns they share
        break;
    }
    default:
        break;
    }
    EdtAdjustHold(1);
    EdtSelectionCellSwitch();
    // A far end that snapped to a boundary beyond the moved insertion point: the insertion
    // marker and the highlight follow it, or the next command and the window's next paint would
    // take the insertion point back to where the move put it.
    if (d.wSelection != 0 && (EngTextCursorOffset() != dwAt || d.wTextId != wTextAt))
        EdtRefreshCursor();
}

void EdtSelectionCellSwitch()
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0)
        return;
    WORD wId = 0;
    SHORT nColumn = -1;
    SHORT nRow = -1;
    const bool fInTable = SxCursorCell(&wId, &nColumn, &nRow);
    const bool fSameBlock = d.selAnchor.wTextId == d.wTextId;
    const SELSNAPSHOT& a = d.selAnchor;
    const bool fAnchorCell = a.nCellColumn == nColumn && a.nCellRow == nRow;
    const WORD wKind = d.wSelection;
    if ((wKind & (kSelChar | kSelWord | kSelSentence | kSelParagraph | kSelPage)) != 0 && wKind <= kSelPage) {
        if (a.fInTable == 0 || !fInTable || !fSameBlock)
            return;
        if (fAnchorCell && (d.wSelPrevKind & kSxTableBits) == 0)
            return;
        CQMToken off(kCmdHighlightControl);
        (void)off.SetParamCount(1);
        (void)off.SetParamInteger(0, 1);
        (void)EdtHighlightControl(&off);
        d.wHighlightCellId = wId;
        d.nHighlightCellColumn = nColumn;
        d.nHighlightCellRow = nRow;
        // The cells run from the anchor's cell, where the text selection began, to this one.
        g_fmt.iAnchorRow = a.nCellRow;
        g_fmt.iAnchorColumn = a.nCellColumn;
        d.wSelection = kSelCell;
        (void)EdtHighlightControl(nullptr);   // the cells from the anchor's to the insertion point's
        return;
    }
    if (wKind == kSelCell) {
        const bool fBack = fAnchorCell && d.wSelPrevKind != kSelCell;
        if (!fBack && fInTable && fSameBlock)
            return;
        CQMToken off(kCmdHighlightControl);
        (void)off.SetParamCount(1);
        (void)off.SetParamInteger(0, 1);
        (void)EdtHighlightControl(&off);
        d.wSelection = kSelChar;
        d.xHighlight = FmtCursorX();
        d.iHighlightLine = FmtLineIndex();
        (void)EdtHighlightControl(nullptr);   // the text from the anchor to the insertion point
        return;
    }
    if ((wKind & kSelTable) != 0 && (!fInTable || !fSameBlock))
        EngMarkGoto(d.hSavedInsertMark);
}
