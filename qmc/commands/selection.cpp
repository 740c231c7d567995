// selection.cpp: turning a selection on, changing its kind, the block kinds, turning it off and
// reselecting it, the moves to its ends, the snapshots of its ends and the two options.
#include "commands/selection.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "engine/enghooks.h"
#include "format/codesearch.h"
#include "format/editnotes.h"
#include "commands/cmdseams.h"
#include "commands/history.h"
#include "commands/selhighlight.h"
#include "commands/selqueries.h"
#include "commands/seltabular.h"
#include "core/envsettings.h"
#include "core/token.h"
#include "docwnd/docservices.h"
#include "display/screen/highlight.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/breaks.h"
#include "engine/charscan.h"
#include "engine/codestepping.h"
#include "engine/docoptions.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/paragraphs.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "engine/stylefont.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "objects/language.h"
#include "platform/maker/wres/wres.h"
#include "sgml/seams.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

namespace {

constexpr int kSelHistoryMark = 255;
constexpr LONG kSelExtentForward = 0x7FFFFFFF;
constexpr UINT kSelStrSentenceEnds = 3289;
constexpr int kSelSentenceWalkLimit = 1000;
// Word-boundary kinds of the word scan (its mode bits).
constexpr BYTE kSelWordKindEnd = 0;
constexpr BYTE kSelWordKindStart = 3;
constexpr WCHAR16 kSelCharSpace = 0x20;

bool SelMarkInUse(BYTE h)
{
    return EngMarkSlot(h) != nullptr;
}

void SelFreeSnapMark(BYTE* ph)
{
    if (*ph != kEngSnapNoMark)
        EngMarkFree(*ph);
    *ph = kEngSnapNoMark;
}

void SelNoteChanged()
{
    g_eng.fSelChange = 1;
    CmdRefreshAfterChange();
    g_eng.fSelChange = 0;
}

// The sentence-ending characters of the language library's text, read for each walk (the
// library in use may change).
std::string SelSentenceEnds()
{
    return WresLoadText(kWresModuleLanguage, kSelStrSentenceEnds);
}

bool SelIsSentenceEnd(const std::string& strEnds, WCHAR16 ch)
{
    return ch != 0 && ch < 0x80 && strEnds.find(char(ch)) != std::string::npos;
}

// The character the code after (before) the cursor stands for; 0 for none.
WCHAR16 SelCharAfter()
{
    return EngCodeToChar(kEngAfterCursor, EngCodePeek());
}

WCHAR16 SelCharBefore()
{
    return EngCodeToChar(kEngBeforeCursor, EngCodePeekBack());
}

bool SelAtTop()
{
    return EngTextCursorOffset() == 0;
}

// Removes the highlight that is drawn now, whatever the kind.
void SelRemoveHighlight()
{
    CQMToken off(kCmdHighlightControl);
    (void)off.SetParamCount(1);
    (void)off.SetParamInteger(0, 1);
    (void)EdtHighlightControl(&off);
    g_eng.doc.fHighlightOff = 0;
}

// The highlight cache at the anchor, so that the first redraw inverts from it.
void SelCacheAtAnchor()
{
    DOCSTATE& d = g_eng.doc;
    d.xHighlight = d.selAnchor.x;
    d.iHighlightLine = d.selAnchor.iLine;
    d.wHighlightCellId = d.selAnchor.wCellId;
    d.nHighlightCellColumn = d.selAnchor.nCellColumn;
    d.nHighlightCellRow = d.selAnchor.nCellRow;
}

void SelTakeAnchor(UINT uOptions)
{
    DOCSTATE& d = g_eng.doc;
    EdtTakeSnapshot(&d.selAnchor, (uOptions & kSelOptExtent) != 0);
    // The attribute commands and the selection query read the anchor's attributes from here;
    // a recount only refreshes it.
    d.dwSelAnchorAttrs = d.selAnchor.dwAttrs;
    if ((uOptions & kSelOptWordAnchor) != 0) {
        const BYTE hHere = EngMarkSave();
        EdtGotoWordStart();
        EdtTakeSnapshot(&d.selWordAnchor, FALSE);
        EngMarkGoto(hHere);
        EngMarkFree(hHere);
    }
    SelCacheAtAnchor();
}

// The anchor snapshot, the history entry and the refresh every mode takes at its anchor.
void SelAnchorHere(UINT uOptions, WORD wKind)
{
    SelTakeAnchor(uOptions);
    EdtRecordCursorHistory(kSelHistoryMark);
    g_eng.doc.wSelection = wKind;
    EdtRefreshCursor();
}

// The word-start and word-end marks of the word at the anchor, for the automatic word selection.
void SelMarkAnchorWord(bool fForward)
{
    DOCSTATE& d = g_eng.doc;
    for (int i : {kEngWordMarkStart, kEngWordMarkEnd, kEngWordMarkEdge}) {
        if (d.ahSelWordMarks[i] != kEngWordMarkNone)
            EngMarkFree(BYTE(d.ahSelWordMarks[i]));
        d.ahSelWordMarks[i] = kEngWordMarkNone;
    }
    const BYTE hHere = EngMarkSave();
    const auto mark = [&](int i, bool fEnd) {
        EngMarkGoto(hHere);
        if (fEnd)
            EdtGotoWordEnd();
        else
            EdtGotoWordStart();
        d.ahSelWordMarks[i] = EngMarkSave();
    };
    mark(fForward ? kEngWordMarkEnd : kEngWordMarkStart, fForward);
    mark(fForward ? kEngWordMarkStart : kEngWordMarkEnd, !fForward);
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
}

// Mode 128: the whole document, anchored at its top.
void SelSelectDocument(UINT uOptions)
{
    DOCSTATE& d = g_eng.doc;
    const BYTE hHere = EngMarkSave();
    (void)EngGotoTop();
    SelFreeSnapMark(&d.selAnchor.hMark);
    d.selAnchor.hMark = EngMarkSaveBefore();
    d.hSelAnchor = d.selAnchor.hMark;
    SelTakeAnchor(uOptions);
    EngMarkFree(hHere);
    while (EngForwardToLineEnd() != 1) {
    }
    d.wSelection = kSelDocument;
    if (SgcIsSgmlDocument() && SgcSelectionFlags() == 0 && d.wContextKind == 0)
        SgcNoteDocumentSelection();
}

// Unit modes that took an end snapshot: the selection is empty when both ends coincide.
bool SelUnitMode(int nMode)
{
    return nMode == kSelWord || nMode == kSelSentence || nMode == kSelParagraph || nMode == kSelPage;
}

int SelTurnOn(int nMode, LONG lExtent, UINT uOptions)
{
    DOCSTATE& d = g_eng.doc;
    const WORD wKind = EdtSelModeKind(nMode);
    // The ends of an earlier selection are put aside, to come back when this one is empty.
    const SELSNAPSHOT keptAnchor = d.selAnchor;
    const SELSNAPSHOT keptEnd = d.selEnd;
    const SELSNAPSHOT keptWord = d.selWordAnchor;
    const BYTE hKeptAnchor = d.hSelAnchor;
    d.selAnchor.hMark = kEngSnapNoMark;
    d.selEnd.hMark = kEngSnapNoMark;
    d.selWordAnchor.hMark = kEngSnapNoMark;
    d.hSelAnchor = kEngMarkNone;
    EdtClearSelectionCounters();
    EdtAdjustHold(0);
    const bool fExtent = (uOptions & kSelOptExtent) != 0;
    switch (nMode) {
    case kSelChar: {
        bool fForward = true;
        if (d.fAutoWordSelect != 0 && fExtent) {
            fForward = lExtent > FmtCursorX();
            const WORD w = fForward ? FmtSkipToText() : FmtSkipToTextBack();
            if (w == 0 || EngIsNotHardBreak(w) == 0) {
                fForward = !fForward;
                (void)(fForward ? FmtSkipToText() : FmtSkipToTextBack());
            }
        }
        SelAnchorHere(uOptions, kSelChar);
        if (d.fAutoWordSelect != 0)
            SelMarkAnchorWord(fForward);
        break;
    }
    case kSelWord: {
        const bool fForward = fExtent && lExtent > FmtCursorX();
        if (fForward)
            EdtGotoWordEnd();
        else
            EdtGotoWordStart();
        SelAnchorHere(uOptions, kSelWord);
        if (fForward)
            EdtGotoWordStart();
        else
            EdtGotoWordEnd();
        EdtTakeSnapshot(&d.selEnd, FALSE);
        EdtRefreshCursor();
        break;
    }
    case kSelSentence:
        EdtSentenceStart(0);
        SelAnchorHere(uOptions, kSelSentence);
        EdtSentenceEnd();
        EdtTakeSnapshot(&d.selEnd, FALSE);
        EdtRefreshCursor();
        break;
    case kSelParagraph:
        EdtParagraphBoundary(1);
        EngParagraphBack(0, 1);
        SelAnchorHere(uOptions, kSelParagraph);
        EdtParagraphBoundary(1);
        EdtTakeSnapshot(&d.selEnd, FALSE);
        EngMarkGoto(d.selEnd.hMark);
        EdtRefreshCursor();
        break;
    case kSelPage:
        FmtBackToPageTop();
        SelAnchorHere(uOptions, kSelPage);
        (void)FmtAdvanceLines();
        EdtTakeSnapshot(&d.selEnd, FALSE);
        EdtRefreshCursor();
        break;
    case kSelDocument:
        SelSelectDocument(uOptions);
        break;
    default:   // 32, 64 and 256: anchored at the insertion point
        SelAnchorHere(nMode == kSelModeCharNoCell ? uOptions : (uOptions & ~kSelOptWordAnchor), wKind);
        break;
    }
    EdtAdjustHold(1);
    if (SelUnitMode(nMode) && d.selAnchor.iLine == d.selEnd.iLine && d.selAnchor.x == d.selEnd.x) {
        SelFreeSnapMark(&d.selAnchor.hMark);
        SelFreeSnapMark(&d.selEnd.hMark);
        SelFreeSnapMark(&d.selWordAnchor.hMark);
        d.selAnchor = keptAnchor;
        d.selEnd = keptEnd;
        d.selWordAnchor = keptWord;
        d.hSelAnchor = hKeptAnchor;
        d.wSelection = 0;
        return 0;
    }
    if (hKeptAnchor != kEngMarkNone && hKeptAnchor != d.hSelAnchor)
        EngMarkFree(hKeptAnchor);
    for (BYTE h : {keptEnd.hMark, keptWord.hMark}) {
        if (h != kEngSnapNoMark && h != d.selEnd.hMark && h != d.selWordAnchor.hMark)
            EngMarkFree(h);
    }
    // The refresh brings the highlight from its cached end (the anchor, for a new selection) to
    // the insertion point: a whole document's selection is inverted once, from its top. A second
    // inversion of the whole range here would take it off the screen again while the selection
    // stays, and the next change would then invert what is no longer selected.
    EdtRefreshCursor();
    d.wSelPrevKind = d.wSelection;
    SelNoteChanged();
    return 0;
}

void SelChangeKind(WORD wKind)
{
    DOCSTATE& d = g_eng.doc;
    const WORD wOld = d.wSelection;
    if (wOld == wKind)
        return;
    if (wOld != kSelReset)
        SelRemoveHighlight();
    if (wOld == kSelDocument) {
        (void)FmtAdvanceLines();
        EdtTakeSnapshot(&d.selAnchor, TRUE);
        (void)EngGotoTop();
        EdtRefreshCursor();
    }
    d.wSelPrevKind = wOld;
    d.wSelection = wKind;
}

// Whether both ends lie in one text block with one table state (and, in a table, one cell).
bool SelEndsShareBlock()
{
    const DOCSTATE& d = g_eng.doc;
    WORD wId = 0;
    SHORT nColumn = -1;
    SHORT nRow = -1;
    const BYTE fInTable = (d.bTableState & kEngTableIn) != 0 ? 1 : 0;
    if (fInTable != 0)
        TblCursorCell(&wId, &nColumn, &nRow);
    if (d.selAnchor.wTextId != d.wTextId || d.selAnchor.fInTable != fInTable)
        return false;
    return fInTable == 0 || (d.selAnchor.nCellColumn == nColumn && d.selAnchor.nCellRow == nRow);
}

// Moves the cursor within its line to x: to the line's start, then to the code nearest x.
void SelGotoXInLine(LONG x)
{
    (void)EngBackToLineStart();
    while (FmtCursorX() < x && !EngTextCursorAtEnd() && EngIsNotHardBreak(EngCodePeek()) != 0)
        (void)FmtCodeAdvance();
}

// The anchor's column and the insertion point's change places within their lines.
void SelExchangeColumns()
{
    DOCSTATE& d = g_eng.doc;
    const LONG xAnchor = d.selAnchor.x;
    const LONG xInsert = FmtCursorX();
    const BYTE hInsert = EngMarkSave();
    EngMarkGoto(d.hSelAnchor);
    SelGotoXInLine(xInsert);
    EdtTakeSnapshot(&d.selAnchor, TRUE);
    EngMarkGoto(hInsert);
    EngMarkFree(hInsert);
    SelGotoXInLine(xAnchor);
}

}  // namespace

WORD EdtSelModeKind(int nMode)
{
    switch (nMode) {
    case 1: case 2: case 4: case 8: case 16: case 32: case 64: case 128:
        return WORD(nMode);
    case kSelModeCharNoCell:
        return kSelCharNoCell;
    default:
        return 0;
    }
}

int EdtSelectOn(int nCommand, int nMode, LONG lExtent, UINT uOptions)
{
    if (g_eng.pText == nullptr)
        return 0;
    if (nCommand == kCmdSelectOn) {
        const int nPending = EngProcessPendingCodes();
        if (nPending != 0)
            return nPending;
    }
    const WORD wKind = EdtSelModeKind(nMode);
    if (wKind == 0)
        return 0;
    if (g_eng.doc.wSelection != 0) {
        SelChangeKind(wKind);
        return 0;
    }
    return SelTurnOn(nMode, lExtent, uOptions);
}

int SelectOn(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const int nNumber = tok.m_wNumber;
    const int nMode = tok.HasParam(0) ? int(tok.ParamValue(0)) : 0;
    int nResult = 0;
    if (tok.HasParam(1)) {
        nResult = EdtSelectOn(nNumber, nMode, tok.ParamValue(1), kSelOptionsAll);
    } else if (nMode == kSelWord) {
        const int nDirection = EdtWordSelectDirection();
        if (nDirection == 1)
            nResult = EdtSelectOn(nNumber, kSelWord, kSelExtentForward, kSelOptionsAll);
        else if (nDirection == 2)
            nResult = EdtSelectOn(nNumber, kSelWord, 0, kSelOptionsAll);
        else
            nResult = EdtSelectOn(nNumber, kSelWord, 0, kSelOptionsPlain);
    } else {
        nResult = EdtSelectOn(nNumber, nMode, 0, kSelOptionsPlain);
    }
    SelNoteChanged();
    return nResult;
}

int SelectOff(CQMToken* pToken)
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0)
        return 0;
    d.wSelPrevKind = d.wSelection;
    SelFreeSnapMark(&d.hReselect);
    d.hReselect = EngMarkCopy(d.hSavedInsertMark);
    CmdEndCommand(pToken);
    EdtFreeWordMarks();
    return 0;
}

int TableSelectOn(CQMToken* pToken)
{
    DOCSTATE& d = g_eng.doc;
    if ((d.bTableState & kEngTableIn) == 0)
        return -94;
    const int nMode = pToken->HasParam(0) ? int(pToken->ParamValue(0)) : 0;
    const WORD wOld = d.wSelection;
    if (wOld != 0)
        SelRemoveHighlight();
    WORD wKind = 0;
    bool fAnchor = wOld == 0;
    switch (nMode) {
    case kSelTableRow:
        wKind = (wOld & kSelColumn) != 0 ? WORD(kSelTable) : WORD(kSelRow);
        // A new row or column selection starts at the insertion point's cell.
        if (fAnchor)
            (void)TblAnchorCurrentCell();
        break;
    case kSelTableColumn:
        wKind = (wOld & kSelRow) != 0 ? WORD(kSelTable) : WORD(kSelColumn);
        if (fAnchor)
            (void)TblAnchorCurrentCell();
        break;
    case kSelTableCell:
        (void)TblAnchorCurrentCell();
        wKind = kSelCell;
        fAnchor = true;
        break;
    case kSelTableWhole:
        wKind = kSelTable;
        fAnchor = true;
        break;
    default:
        return -94;
    }
    if (fAnchor)
        EdtTakeSnapshot(&d.selAnchor, TRUE);
    EdtClearSelectionCounters();
    d.wSelection = wKind;
    d.wSelPrevKind = wKind;
    // The cell highlight from the anchor's cell to the cursor's, drawn afresh.
    SelCacheAtAnchor();
    WORD wId = 0;
    TblCursorCell(&wId, &d.nHighlightCellColumn, &d.nHighlightCellRow);
    d.wHighlightCellId = wId;
    (void)EdtHighlightControl(nullptr);
    return 0;
}

int BlockRectangle(CQMToken* /*pToken*/)
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0)
        return 0;
    EdtExchangeAnchor(1, 0);
    if (SelEndsShareBlock()) {
        if (d.selAnchor.x <= FmtCursorX()) {
            (void)EdtSelectOn(kCmdSelectOn, kSelRectangle, 0, 0);
            DspRequestWholeRedraw(&g_eng.redraw.flags);
            return 0;
        }
        SelRemoveHighlight();
        SelExchangeColumns();
        d.wSelection = 0;
        EdtRefreshCursor();
    } else {
        SelRemoveHighlight();
        if (d.selAnchor.x > FmtCursorX())
            SelExchangeColumns();
    }
    d.wSelection = kSelRectangle;
    SelCacheAtAnchor();
    EdtRefreshCursor();
    return 0;
}

int BlockTabularColumn(CQMToken* /*pToken*/)
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == kSelTabular)
        return 0;
    if (d.wSelection != 0)
        SelRemoveHighlight();
    EdtComputeTabularExtent();
    d.wSelection = kSelTabular;
    (void)EdtHighlightControl(nullptr);
    return 0;
}

int ReselectLastSelection(CQMToken* /*pToken*/)
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelPrevKind == 0)
        return 0;
    EngMarkGoto(d.hSelAnchor);
    EdtTakeSnapshot(&d.selAnchor, TRUE);
    if ((d.wSelPrevKind & 0x0807) != 0) {
        const BYTE hHere = EngMarkSave();
        EdtGotoWordStart();
        EdtTakeSnapshot(&d.selWordAnchor, FALSE);
        EngMarkGoto(hHere);
        EngMarkFree(hHere);
    }
    if (SelMarkInUse(d.selEnd.hMark)) {
        EngMarkGoto(d.selEnd.hMark);
        EdtTakeSnapshot(&d.selEnd, FALSE);
    }
    SelCacheAtAnchor();
    EngMarkGoto(d.hReselect);
    d.wSelection = d.wSelPrevKind;
    EdtRefreshCursor();
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    EngMarkGoto(d.hSavedInsertMark);
    SelNoteChanged();
    return 0;
}

int PosSelectTop(CQMToken* /*pToken*/)
{
    EdtExchangeAnchor(2, 1);
    EngMarkGoto(g_eng.doc.hSavedInsertMark);
    return 0;
}

int PosSelectBottom(CQMToken* /*pToken*/)
{
    EdtExchangeAnchor(1, 1);
    EngMarkGoto(g_eng.doc.hSavedInsertMark);
    return 0;
}

int PosBlockBeg(CQMToken* /*pToken*/)
{
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection != 0 && VwGetMarkPosition(d.hSelAnchor) != VwGetMarkPosition(d.hSavedInsertMark)) {
        EdtGotoMarkRefresh(d.hSelAnchor);
        return 0;
    }
    return TokSendIntegers(kCmdPosGoPrevious, {});
}

int EdtSelectionOption(CQMToken* pToken)
{
    const DWORD dwValue = pToken->HasParam(0) && pToken->ParamValue(0) == 1 ? 1 : 0;
    if (pToken->m_wNumber == kCmdAutoWordSelect)
        g_eng.doc.fAutoWordSelect = dwValue;
    else
        g_eng.doc.fCleanUpSpaces = dwValue;
    return 0;
}

TOKENPARAM* EdtSelectionOptionQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    const DOCSTATE& d = g_eng.doc;
    return EngParamCellInt(LONG(wNumber == kCmdEnvAutoWordSelect ? d.fAutoWordSelect : d.fCleanUpSpaces), pnCount);
}

void EdtResetSelection()
{
    DOCSTATE& d = g_eng.doc;
    EdtTakeSnapshot(&d.selAnchor, TRUE);
    SelCacheAtAnchor();
    d.wSelection = kSelReset;
    EdtRefreshCursor();
    EdtClearSelectionCounters();
    d.wSelPrevKind = kSelReset;
}

BYTE EdtGetSelectionStartMark()
{
    const DOCSTATE& d = g_eng.doc;
    const LONG lAnchor = VwGetMarkPosition(d.hSelAnchor);
    const LONG lInsert = VwGetMarkPosition(d.hSavedInsertMark);
    return lAnchor < lInsert ? d.hSelAnchor : d.hSavedInsertMark;
}

BYTE EdtGetSelectionEndMark()
{
    const DOCSTATE& d = g_eng.doc;
    const LONG lAnchor = VwGetMarkPosition(d.hSelAnchor);
    const LONG lInsert = VwGetMarkPosition(d.hSavedInsertMark);
    return lAnchor > lInsert ? d.hSelAnchor : d.hSavedInsertMark;
}

void EdtBlockPositions(LONG* pxAnchor, LONG* pxCursor)
{
    const DOCSTATE& d = g_eng.doc;
    *pxAnchor = d.selAnchor.x;
    *pxCursor = d.xHighlight;
}

void EdtGotoSelectionStart()
{
    EngMarkSeek(EdtGetSelectionStartMark());
}

void EdtExchangeAnchor(int nSide, int fKeep)
{
    DOCSTATE& d = g_eng.doc;
    const LONG lAnchor = VwGetMarkPosition(d.hSelAnchor);
    const LONG lInsert = VwGetMarkPosition(d.hSavedInsertMark);
    if (nSide == 1 && lAnchor <= lInsert)
        return;
    if (nSide == 2 && lAnchor >= lInsert)
        return;
    const BYTE hBack = fKeep != 0 ? EngMarkSave() : kEngMarkNone;
    const BYTE hOldAnchor = EngMarkCopy(d.hSelAnchor);
    EngMarkGoto(d.hSavedInsertMark);
    EdtTakeSnapshot(&d.selAnchor, TRUE);
    EngMarkGoto(hOldAnchor);
    EngMarkFree(hOldAnchor);
    EngKeepInsertionMark(0);
    d.xHighlight = FmtCursorX();
    d.iHighlightLine = FmtLineIndex();
    (void)FmtRefreshAtCursor(0);
    if (hBack != kEngMarkNone) {
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
    }
}

void EdtTakeSnapshot(SELSNAPSHOT* pSnap, BOOL fAdjacent)
{
    DOCSTATE& d = g_eng.doc;
    pSnap->wTextId = d.wTextId;
    pSnap->iLine = FmtLineIndex();
    if (SelMarkInUse(pSnap->hMark))
        EngMarkUpdate(pSnap->hMark);
    else
        pSnap->hMark = EngMarkSave();
    if (pSnap == &d.selAnchor)
        d.hSelAnchor = pSnap->hMark;
    pSnap->fInTable = (d.bTableState & kEngTableIn) != 0 ? 1 : 0;
    pSnap->wCellId = 0;
    pSnap->nCellColumn = -1;
    pSnap->nCellRow = -1;
    if (pSnap->fInTable != 0)
        TblCursorCell(&pSnap->wCellId, &pSnap->nCellColumn, &pSnap->nCellRow);
    pSnap->wColumn = WORD(g_fmt.iColumn);
    pSnap->x = SHORT(FmtCursorX());
    pSnap->dwAttrs = g_fmt.wAttrMask;
    (void)EngFindStyleFontBack(&pSnap->wFontBefore, 1);
    EngMarkGoto(pSnap->hMark);
    (void)EngFindStyleFontForward(&pSnap->wFontAfter, 1);
    EngMarkGoto(pSnap->hMark);
    const bool fChars = fAdjacent != FALSE && d.fCleanUpSpaces != 0;
    pSnap->chBefore = fChars ? EdtGetAdjacentChar(0, 0) : 0;
    pSnap->chAfter = fChars ? EdtGetAdjacentChar(1, 0) : 0;
}

void EdtRetakeSelectionPlaces()
{
    DOCSTATE& d = g_eng.doc;
    if (d.wSelection == 0 || d.wSelection == kSelReset || (d.wSelection & (kSelGroupTable | kSelGroupBlock)) != 0)
        return;
    if (!SelMarkInUse(d.selAnchor.hMark))
        return;
    const BYTE hHere = EngMarkSave();
    EngMarkGoto(d.selAnchor.hMark);
    if (d.wSelection == kSelParagraph)
        (void)FmtSkipToText();
    d.selAnchor.x = SHORT(FmtCursorX());
    d.selAnchor.iLine = FmtLineIndex();
    EngMarkGoto(hHere);
    EngMarkFree(hHere);
    d.xHighlight = FmtCursorX();
    d.iHighlightLine = FmtLineIndex();
    // The window's redraw inverts from the line records as they stand: they are brought to the
    // text's layout now, as the selection's own drawing brings them before it inverts.
    DspLayOutHighlightedLines();
}

namespace {

// From the characters beside the insertion point: 3 word characters on both sides, 1 only
// after, 2 only before, 0 neither.
int SelWordSides()
{
    WCHAR16 ach[8] = {};
    // Five before (nearest last) and three after, each side ending at the first one missing.
    for (int i = 0; i < 5; ++i) {
        const WCHAR16 ch = EdtGetAdjacentChar(0, i);
        if (ch == 0)
            break;
        ach[4 - i] = ch;
    }
    for (int i = 0; i < 3; ++i) {
        const WCHAR16 ch = EdtGetAdjacentChar(1, i);
        if (ch == 0)
            break;
        ach[5 + i] = ch;
    }
    // The five before with the first two after (the fifth is the one before the insertion
    // point), then the four nearest before with the three after (the fifth is the one after).
    const bool fW1 = (EngLanguageCharPairQuery(ach, 7) & kLngPairWord) != 0;
    const bool fW2 = (EngLanguageCharPairQuery(ach + 1, 7) & kLngPairWord) != 0;
    if (fW1 && fW2)
        return 3;
    if (fW2)
        return 1;
    return fW1 ? 2 : 0;
}

}  // namespace

int EdtWordSelectDirection()
{
    if (EngCallHook(g_engHooks.pfnLoadProofwell, 1) == 0)
        return 0;
    return SelWordSides();
}

int EdtSelectionAnchor()
{
    if (g_eng.pText == nullptr || g_eng.doc.wSelection != 0 || g_appEnvSettings.fSelectWords == 0)
        return 0;
    // Only inside a word: at a word's start or end, or between spaces, a command acts at the
    // insertion point as it does with the setting off.
    if (SelWordSides() != 3)
        return 0;
    ENGSTATE::ENGSELBRACKET& br = g_eng.selBracket;
    if (br.hReturnMark == kEngMarkNone) {
        const BYTE hMark = EngMarkSave();
        if (hMark != kEngMarkNone)
            br.hReturnMark = hMark;
    }
    return 1;
}

int EdtWordBeforeSelectable()
{
    return EdtWordSelectDirection() != 0 ? 1 : 0;
}

void EdtClearSelectionCounters()
{
    DOCSTATE& d = g_eng.doc;
    std::fill(std::begin(d.awSelAttrCount), std::end(d.awSelAttrCount), WORD(0));
    d.dwSelAnchorAttrs = 0;
}

void EdtFreeWordMarks()
{
    for (SHORT& h : g_eng.doc.ahSelWordMarks) {
        if (h != kEngWordMarkNone)
            EngMarkFree(BYTE(h));
        h = kEngWordMarkNone;
    }
}

void EdtGotoMarkRefresh(BYTE hMark)
{
    EngMarkGoto(hMark);
    EdtRefreshCursor();
}

void EdtRefreshCursor()
{
    DOCSTATE& d = g_eng.doc;
    if ((d.bSelFlags & kEngSelFlagRecount) != 0 && d.wSelection != 0) {
        // Text inside or next to the selection changed: its attributes are counted again.
        d.bSelFlags &= BYTE(~kEngSelFlagRecount);
        EdtRecountSelectionAttrs();
    }
    EngKeepInsertionMark(0);
    (void)FmtRefreshAtCursor(0);
    // Without a drawn view the refresh redraws nothing; the highlight cache still follows.
    if (g_dsp.pView == nullptr || g_dsp.pView->ops == nullptr)
        EdtRedrawSelection(kEdtSelRedrawPlain);
}

void EdtSkipToTextForward()
{
    const WORD w = FmtSkipToText();
    if (w == 0 || EngIsNotHardBreak(w) == 0)
        (void)FmtSkipToTextBack();
}

void EdtSkipToTextBack()
{
    const WORD w = FmtSkipToTextBack();
    if (w == 0 || EngIsNotHardBreak(w) == 0)
        (void)FmtSkipToText();
}

void EdtGotoWordStart()
{
    (void)EngFindWordBoundary(0, kSelWordKindStart);
    EdtSkipToTextForward();
}

void EdtGotoWordEnd()
{
    (void)EngFindWordBoundary(1, kSelWordKindEnd);
    EdtSkipToTextBack();
}

void EdtSentenceStart(int fExtend)
{
    // A sentence end just before the cursor ends the sentence that holds it, unless extending
    // backwards, where the walk may start on it.
    const std::string strEnds = SelSentenceEnds();
    int cChars = 0;
    bool fFirst = fExtend == 0;
    while (!SelAtTop()) {
        const WORD w = EngCodePeekBack();
        if (EngIsParagraphEnd(w) != 0)
            break;
        const WCHAR16 ch = SelCharBefore();
        if (SelIsSentenceEnd(strEnds, ch) && !fFirst)
            break;
        if (ch != 0 && ch != kSelCharSpace)
            fFirst = false;
        (void)FmtCodeRetreat();
        if (ch != 0 && ++cChars >= kSelSentenceWalkLimit) {
            (void)FmtSkipToText();
            return;
        }
    }
    while (!EngTextCursorAtEnd() && SelCharAfter() == kSelCharSpace)
        (void)FmtCodeAdvance();
}

void EdtSentenceEnd()
{
    const std::string strEnds = SelSentenceEnds();
    int cChars = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (EngIsParagraphEnd(w) != 0)
            return;
        const WCHAR16 ch = SelCharAfter();
        (void)FmtCodeAdvance();
        if (SelIsSentenceEnd(strEnds, ch)) {
            // An end followed at once by a word character continues the sentence ("3.5").
            const WCHAR16 chNext = SelCharAfter();
            if (chNext == 0 || (EngLanguageCharPairQuery(&chNext, 1) & kLngPairWord) == 0)
                break;
        }
        if (ch != 0 && ++cChars >= kSelSentenceWalkLimit) {
            (void)FmtSkipToTextBack();
            return;
        }
    }
    for (int i = 0; i < 2 && !EngTextCursorAtEnd() && SelCharAfter() == kSelCharSpace; ++i)
        (void)FmtCodeAdvance();
}

void EdtParagraphBoundary(int fForward)
{
    if (fForward == 0) {
        EngParagraphBack(0, 1);
        return;
    }
    while (!EngTextCursorAtEnd() && EngIsParagraphEnd(EngCodePeek()) == 0) {
        if (FmtCodeAdvance() == 0)
            return;
    }
}

void CmdSelectOn(int nMode, int nTable)
{
    CmdAppEndDockedSelection();
    (void)TokSendIntegers(nTable != 0 ? kCmdTableSelectOn : kCmdSelectOn, {nMode});
    CmdAppDockedSelectionStarted();
}

void CmdSelectOnEmpty(int nMode, int nTable)
{
    CmdAppEndDockedSelection();
    (void)TokSendIntegers(nTable != 0 ? kCmdTableSelectOn : kCmdSelectOnEmptyDoc, {nMode});
    CmdAppDockedSelectionStarted();
}

void CmdSelectOnQuiet(int nMode, int nTable)
{
    CQMToken tok(nTable != 0 ? kCmdTableSelectOn : kCmdSelectOn);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, nMode);
    ++g_eng.cRefreshHold;
    (void)(nTable != 0 ? TableSelectOn(&tok) : SelectOn(&tok));
    --g_eng.cRefreshHold;
}
