// keycommands.cpp: the selection, table selection, justification, delete, page-break and scroll
// keys. Each looks at the window's state and sends product commands, which are what a macro
// records and the engine executes.
#include "commands/keycommands.h"

#include "cmdnumbers.h"
#include "codes/levelstyles.h"
#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "commands/outlinecmds.h"
#include "commands/selection.h"
#include "commands/seams.h"
#include "commands/selextend.h"
#include "commands/undo.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/driver/update.h"
#include "display/viewstate.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "graphics/boxgroupcmds.h"
#include "graphics/gfxseams.h"
#include "platform/win/winuser.h"
#include "tables/barstate.h"
#include "tables/reformat.h"

#include <algorithm>
#include <iterator>

namespace {

// Product commands the keys send.
enum : WORD {
    kKcBlockRectangle = 0x0007,
    kKcBlockTabularColumn = 0x0009,
    kKcPosLineVeryBegin = 0x0025,
    kKcPosLineVeryEnd = 0x0026,
    kKcPosLineBegin = 0x0027,
    kKcPosPageTop = 0x0029,
    kKcColNext = 0x0040,
    kKcColPrevious = 0x0041,
    kKcDeleteNext = 0x0044,
    kKcDeletePrevious = 0x0045,
    kKcDeleteWordEnd = 0x0046,
    kKcDeleteWordStart = 0x0047,
    kKcHardPage = 0x0056,
    kKcPosColBottom = 0x0286,
    kKcOutlineHardReturn = 0x0395,
};
inline constexpr UINT kKcBlockProtectFlagCell = 1;

// The code words the delete keys look at (lead byte low, subgroup high).
inline constexpr WORD kKcTableCode = 0x2AD4;
inline constexpr BYTE kKcLanguageGroup = 0xD4;
constexpr BYTE kKcLanguageSubgroups[] = {0x00, 0x01, 0x1C};

// The engine's status notification around a key (the status object's two operations).
inline constexpr WORD kKcStatusKey = 1;
// TblUpdatePropertyBarState's mode after a selection change.
inline constexpr int kKcBarSelectionChanged = 1;

int KcSend(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}

bool KcHasSelection()
{
    return g_eng.doc.wSelection != 0;
}

bool KcInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

bool KcInColumns()
{
    return g_eng.doc.bColumns != 0;
}

bool KcCellsSelected()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0;
}

// ---- The selection keys ----

enum class KCSELKIND : BYTE {
    Move,            // sends wSend
    ColumnMove,      // wSend in text columns, wAlt elsewhere
    CharMove,        // wSend outside a table unless the selection is of characters, else wAlt
    LineMove,        // wSend unless the selection is of characters, else wAlt
    OutlineMove,     // wAlt in outline mode, else wSend in text columns, else nothing
    Mode,            // CmdSelectOn (wSend)
    SentenceMode,    // CmdSelectOn (4) with the snapshots' adjacent characters left out
    SentencePrevious,
    Toggle,
    SelectMode,
    LineEnd,         // starts a selection when none is on, then sends wSend
    LineVeryBegin,   // the same, with the selection started quietly
};
struct KCSELKEY {
    WORD wNumber;
    KCSELKIND kind;
    WORD wSend;
    WORD wAlt;
};
constexpr KCSELKEY kKcSelKeys[] = {
    {0x8134, KCSELKIND::Mode, kSelPage, 0},                    // SelectPage
    {0x8138, KCSELKIND::Mode, kSelDocument, 0},                // SelectAll
    {0x8139, KCSELKIND::Move, kKcBlockTabularColumn, 0},       // SelectTabularColumn (a mode key)
    {0x813A, KCSELKIND::Move, kKcBlockRectangle, 0},           // SelectRectangle (a mode key)
    {0x819A, KCSELKIND::Move, 0x003C, 0},                      // SelectScreenDown
    {0x819B, KCSELKIND::Move, 0x0038, 0},                      // SelectPageNext
    {0x819F, KCSELKIND::ColumnMove, kKcPosColBottom, kCmdPosPageBottom},   // SelectColumnBottom
    {0x81A0, KCSELKIND::Move, 0x002B, 0},                      // SelectDocBottom
    {0x81A4, KCSELKIND::ColumnMove, kCmdPosColTop, kKcPosPageTop},         // SelectColumnTop
    {0x81A6, KCSELKIND::CharMove, kCmdPosCharPrevious, kCmdMoveLeft},       // SelectCharPrevious
    {0x81A7, KCSELKIND::OutlineMove, kKcColPrevious, kCmdOutlineUp},       // SelectColumnPrevious
    {0x81A8, KCSELKIND::Move, 0x0035, 0},                      // SelectWordPrevious
    {0x81A9, KCSELKIND::LineMove, kCmdPosLineUp, kCmdMoveUp},    // SelectLineUp
    {0x81AB, KCSELKIND::Move, 0x003F, 0},                      // SelectParagraphPrevious (ParagraphUp)
    {0x81AD, KCSELKIND::CharMove, kCmdPosCharNext, kCmdMoveRight},          // SelectCharNext
    {0x81AE, KCSELKIND::OutlineMove, kKcColNext, kCmdOutlineRight},        // SelectColumnNext
    {0x81AF, KCSELKIND::Move, 0x0034, 0},                      // SelectWordNext
    {0x81B0, KCSELKIND::LineMove, kCmdPosLineDown, kCmdMoveDown},           // SelectLineDown
    {0x81B2, KCSELKIND::Move, 0x003E, 0},                      // SelectParagraphNext (ParagraphDown)
    {0x81B9, KCSELKIND::Move, 0x003D, 0},                      // SelectScreenUp
    {0x81BA, KCSELKIND::Move, 0x0039, 0},                      // SelectPagePrevious
    {0x81E7, KCSELKIND::Toggle, 0, 0},                         // SelectToggle
    {0x81E8, KCSELKIND::SelectMode, 0, 0},                     // SelectMode
    {0x81F1, KCSELKIND::Move, 0x0024, 0},                      // SelectDocVeryTop
    {0x81F3, KCSELKIND::LineVeryBegin, kKcPosLineVeryBegin, 0},   // SelectLineVeryBegin
    {0x81F4, KCSELKIND::LineEnd, kKcPosLineVeryEnd, 0},        // SelectLineVeryEnd
    {0x8208, KCSELKIND::Mode, kSelWord, 0},                    // SelectWord
    {0x8209, KCSELKIND::SentenceMode, 0, 0},                   // SelectSentence
    {0x820A, KCSELKIND::Mode, kSelParagraph, 0},               // SelectParagraph
    {0x820F, KCSELKIND::SentencePrevious, 0, 0},               // SelectSentencePrevious
    {0x8210, KCSELKIND::SentenceMode, 0, 0},                   // SelectSentenceNext
    {0x8214, KCSELKIND::Move, 0x003B, 0},                      // SelectScreenLeft
    {0x8215, KCSELKIND::Move, 0x003A, 0},                      // SelectScreenRight
    {0x822D, KCSELKIND::LineEnd, kKcPosLineBegin, 0},          // SelectLineBegin
    {0x822F, KCSELKIND::LineEnd, kKcPosLineVeryEnd, 0},        // SelectLineEnd
    {0x8231, KCSELKIND::Move, 0x002A, 0},                      // SelectDocTop
};
// The keys that do not start a character selection first.
constexpr WORD kKcSelModeKeys[] = {0x8134, 0x8138, 0x8139, 0x813A, 0x81E7, 0x81E8, 0x81F3, 0x81F4,
                                 0x8208, 0x8209, 0x820A, 0x820F, 0x8210, 0x822D, 0x822F};

const KCSELKEY* KcFindSelKey(WORD wNumber)
{
    const auto it = std::find_if(std::begin(kKcSelKeys), std::end(kKcSelKeys),
                                 [&](const KCSELKEY& k) { return k.wNumber == wNumber; });
    return it == std::end(kKcSelKeys) ? nullptr : &*it;
}

bool KcIsModeKey(WORD wNumber)
{
    return std::find(std::begin(kKcSelModeKeys), std::end(kKcSelModeKeys), wNumber) != std::end(kKcSelModeKeys);
}

// A sentence selection whose snapshots leave the characters beside their places out: those
// characters belong to the neighbouring sentences.
void KcSelectSentence()
{
    const DWORD fKept = g_eng.doc.fCleanUpSpaces;
    g_eng.doc.fCleanUpSpaces = 0;
    CmdSelectOn(kSelSentence, 0);
    g_eng.doc.fCleanUpSpaces = fKept;
}

int KcRunSelKey(const KCSELKEY& k, const CQMToken& tok)
{
    switch (k.kind) {
    case KCSELKIND::Move:
        return KcSend(k.wSend);
    case KCSELKIND::ColumnMove:
        return KcSend(KcInColumns() ? k.wSend : k.wAlt);
    case KCSELKIND::CharMove:
        return KcSend(!KcInTable() && g_eng.doc.wSelection != kSelChar ? k.wSend : k.wAlt);
    case KCSELKIND::LineMove:
        return KcSend(g_eng.doc.wSelection != kSelChar ? k.wSend : k.wAlt);
    case KCSELKIND::OutlineMove:
        if (EdtOutlineMode())
            return KcSend(k.wAlt);
        return KcInColumns() ? KcSend(k.wSend) : 0;
    case KCSELKIND::Mode:
        CmdSelectOn(k.wSend, 0);
        return 0;
    case KCSELKIND::SentenceMode:
        KcSelectSentence();
        return 0;
    case KCSELKIND::SentencePrevious:
        // The sentence holding the cursor is selected first; the insertion point then goes to
        // its start and the selection, which grows by whole sentences, takes in the previous one.
        KcSelectSentence();
        if (g_eng.pText != nullptr && KcHasSelection()) {
            EdtGotoSelectionStart();
            EdtSentenceStart(1);
            EdtExtendSelection();
            EdtRefreshCursor();
        }
        return 0;
    case KCSELKIND::Toggle:
        if (KcHasSelection()) {
            CmdAppEndDockedSelection();
            return 0;
        }
        CmdSelectOn(kSelChar, 0);
        g_eng.fSelectMode = 1;
        return 0;
    case KCSELKIND::SelectMode:
        if (!tok.HasParam(0))
            return kTokFailed;
        if (tok.ParamValue(0) == 1) {
            CmdSelectOn(kSelModeCharNoCell, 0);
            g_eng.fSelectMode = 1;
            return 0;
        }
        CmdAppEndDockedSelection();
        g_eng.fSelectMode = 0;
        return 0;
    case KCSELKIND::LineEnd:
        if (!KcHasSelection())
            CmdSelectOn(kSelChar, 0);
        return KcSend(k.wSend);
    case KCSELKIND::LineVeryBegin:
        if (!KcHasSelection())
            CmdSelectOnQuiet(kSelChar, 0);
        return KcSend(k.wSend);
    }
    return 0;
}

// ---- The table selection keys ----

struct KCTBLKEY {
    WORD wNumber;
    int nMode;
    bool fOnlyWithoutCells;   // TableSelectOn only when no cell selection is on yet
    WORD wMove;               // the cell move sent afterwards, 0 none
};
constexpr KCTBLKEY kKcTableKeys[] = {
    {0x8180, kSelTableCell, false, 0},                        // SelectCell
    {0x8181, kSelTableRow, false, 0},                         // SelectTableRow
    {0x8182, kSelTableColumn, false, 0},                      // SelectTableColumn
    {0x8183, kSelTableWhole, false, 0},                       // SelectTable
    {0x8187, kSelTableCell, false, kCmdPosTableCellNext},      // SelectCellRight
    {0x8198, kSelTableCell, false, kCmdMoveDown},              // SelectCellDownArrow
    {0x819D, kSelTableCell, false, kCmdMoveUp},                // SelectCellUpArrow
    {0x81AA, kSelTableCell, true, kCmdPosTableCellUp},         // SelectCellUp
    {0x81B1, kSelTableCell, true, kCmdPosTableCellDown},       // SelectCellDown
    {0x81E9, kSelTableCell, false, kCmdPosTableCellPrevious},  // SelectCellLeft
};

// ---- The justification keys ----

struct KCJUSTIFYKEY {
    WORD wNumber;
    LONG lValue;
};
constexpr KCJUSTIFYKEY kKcJustifyKeys[] = {
    {0x8161, 0},   // JustifyLeft
    {0x8164, 1},   // JustifyFull
    {0x8163, 2},   // JustifyCenter
    {0x8162, 3},   // JustifyRight
    {0x812E, 4},   // JustifyAll
};

// ---- The delete keys ----

enum : WORD {
    kKcNothingA = 0x8113,
    kKcNothingB = 0x8114,
};

bool KcIsLanguageCode(WORD wCode)
{
    if ((wCode & 0xFF) != kKcLanguageGroup)
        return false;
    const BYTE bSub = BYTE(wCode >> 8);
    return std::find(std::begin(kKcLanguageSubgroups), std::end(kKcLanguageSubgroups), bSub) !=
           std::end(kKcLanguageSubgroups);
}

int KcSendWithWaitCursor(WORD wNumber)
{
    CmdBeginWaitCursor();
    const int n = KcSend(wNumber);
    CmdEndWaitCursor();
    return n;
}

// DeleteCharNext (fNext) and DeleteCharPrevious.
int KcDeleteChar(bool fNext)
{
    const WORD wDelete = fNext ? kKcDeleteNext : kKcDeletePrevious;
    if (AppGraphicEditMode() != 0) {
        GfxDeleteEditedGraphic();
        return 0;
    }
    if (KcHasSelection())
        return KcSendWithWaitCursor(kCmdSelectDelete);
    const WORD wCode = g_eng.pText == nullptr ? 0 : fNext ? EngCodePeek() : EngCodePeekBack();
    if (KcIsLanguageCode(wCode)) {
        // Deleting a language code changes the language of the cells after it: their formats
        // are applied again.
        const int n = KcSend(wDelete);
        CmdBeginWaitCursor();
        CQMToken empty(0);
        TblApplyTokenToCells(&empty);
        DspUpdateDisplay();
        CmdEndWaitCursor();
        return n;
    }
    // Backspace at the start of a list item's text takes the item's number off: the paragraph
    // becomes plain, its text where it was. The key itself opens no undo step (the delete it
    // sends does), so the number's deletion runs as the delete command, in an undo step of its
    // own: else it would join the step of the edit before it (the Enter that made the item), and
    // one Undo would take back both, half of each.
    if (!fNext) {
        const WORD wOuter = EdtUndoCommandBegin(wDelete);
        const int nOff = StyListItemNumberOff();
        EdtUndoCommandEnd(wOuter);
        if (nOff != 0)
            return 0;
    }
    if (fNext && wCode == kKcTableCode) {
        // The delete-table dialog deletes the table on OK; Cancel leaves the document as it is.
        (void)KcSend(kCmdTableDeleteTableDlg);
        return 0;
    }
    return KcSend(wDelete);
}

// After a delete key: the change is refreshed and, while a graphic is edited, the window is
// repainted at once so that the removed object does not linger until the next paint.
void KcAfterDelete()
{
    CmdRefreshAfterChange();
    if (AppGraphicEditMode() == 0)
        return;
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    const HWND hWnd = pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->hWnd : nullptr;
    if (hWnd == nullptr || !IsWindow(hWnd))
        return;
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    UpdateWindow(hWnd);
}

int KcCloseNoSave(const CQMToken& tok)
{
    CQMToken close(kCmdClose);
    const bool fVerify = tok.HasParam(0) && tok.ParamValue(0) != 0;
    if (!fVerify) {
        if (close.SetParamCount(1) == 0)
            return kTokFailed;
        (void)close.SetParamInteger(0, 0);
        return close.Send();
    }
    if (close.SetParamCount(tok.m_cParams) == 0 ||
        close.CopyParams(0, tok, 0, tok.m_cParams, /*nConvert=*/0) == 0)
        return kTokFailed;
    return close.Send();
}

int KcBlockProtectToggle()
{
    int cCells = 0;
    TOKENPARAM* pCells = CmdAppRunEnvQuery(kCmdEnvBlockProtect, nullptr, 0, &cCells);
    const bool fOn = pCells != nullptr && cCells > int(kKcBlockProtectFlagCell) &&
                     pCells[kKcBlockProtectFlagCell].GetValue() != 0;
    (void)EngParamArrayFree(pCells);
    const int n = TokSendIntegers(kCmdBlockProtect, {fOn ? 0 : 1});
    CmdAppEndDockedSelection();
    return n;
}

// The horizontal scroll keys: the scroll bar of the document frame's bar window (its word 0)
// notifies the bar window, as a click on the bar's arrow would.
int KcScrollScreen(int nCode)
{
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (pInfo == nullptr || pInfo->hBar == nullptr || !IsWindow(pInfo->hBar))
        return 0;
    const HWND hScroll = reinterpret_cast<HWND>(GetWindowLongPtrA(pInfo->hBar, 0));
    if (hScroll == nullptr)
        return 0;
    (void)SendMessageA(pInfo->hBar, WM_HSCROLL, WPARAM(nCode), reinterpret_cast<LPARAM>(hScroll));
    return 0;
}

int KcRunDeleteKey(const CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdDeleteCharNext:
    case kCmdDeleteCharPrevious: {
        // Boxes selected together in the window go, each with its whole group.
        if (GfxDeleteSelectedBoxes())
            return 0;
        const int n = KcDeleteChar(tok.m_wNumber == kCmdDeleteCharNext);
        KcAfterDelete();
        return n;
    }
    case kCmdDeleteToBeginningOfWord:
        CmdAppEndDockedSelection();
        return KcSend(kKcDeleteWordStart);
    case kCmdDeleteToEndOfWord:
        CmdAppEndDockedSelection();
        return KcSend(kKcDeleteWordEnd);
    case kCmdHardPageBreak:
        if (KcInColumns())
            return KcSend(kCmdHardColumnBreak);
        if (KcHasSelection())
            (void)KcSend(kCmdSelectDelete);
        return KcSend(kKcHardPage);
    case kCmdHardPageBreakKey:
        return KcSend(KcInColumns() ? kCmdHardColumnBreak : kKcHardPage);
    case kCmdHardPageBreakInsert:
        return KcSend(kKcHardPage);
    case kCmdHardReturnInsert:
        return KcSend(kKcOutlineHardReturn);
    case kCmdTableBlockOff:
        return KcSend(kCmdTableSelectOff);
    case kCmdCloseNoSave:
        return KcCloseNoSave(tok);
    case kCmdCtrlBreak:
        g_vwWnd.fCancel = TRUE;
        return 0;
    case kCmdBlockProtectToggle:
        return KcBlockProtectToggle();
    case kCmdScrollScreenRight:
        return KcScrollScreen(SB_LINERIGHT);
    case kCmdScrollScreenLeft:
        return KcScrollScreen(SB_LINELEFT);
    case kKcNothingA:
    case kKcNothingB:
        return 0;
    default:
        return kTokNotSendable;
    }
}

}  // namespace

int CmdSelectKey(CQMToken* pToken)
{
    const KCSELKEY* pKey = KcFindSelKey(pToken->m_wNumber);
    if (pKey == nullptr)
        return kTokNotSendable;
    (void)EngStatusNotifyA(kKcStatusKey);
    g_eng.doc.bTableState |= kEngTableSelShown;
    const WORD wKindBefore = g_eng.doc.wSelection;
    if (!KcIsModeKey(pKey->wNumber) && !KcHasSelection())
        CmdSelectOn(kSelChar, 0);
    const int nResult = KcRunSelKey(*pKey, *pToken);
    g_eng.doc.bTableState &= BYTE(~kEngTableSelShown);
    if (g_eng.pText != nullptr)
        EdtSelectionCellSwitch();
    if (g_eng.doc.wSelection == kSelCell && wKindBefore != kSelCell)
        TblUpdatePropertyBarState(kKcBarSelectionChanged);
    (void)EngStatusNotifyB(kKcStatusKey);
    return nResult;
}

int CmdTableSelectKey(CQMToken* pToken)
{
    const auto it = std::find_if(std::begin(kKcTableKeys), std::end(kKcTableKeys),
                                 [&](const KCTBLKEY& k) { return k.wNumber == pToken->m_wNumber; });
    if (it == std::end(kKcTableKeys))
        return kTokNotSendable;
    if (!KcInTable())
        return kTokRefused;
    if (!it->fOnlyWithoutCells || !KcCellsSelected())
        CmdSelectOn(it->nMode, 1);
    if (it->wMove != 0)
        (void)KcSend(it->wMove);
    TblUpdatePropertyBarState(kKcBarSelectionChanged);
    return 0;
}

int CmdJustifyKey(CQMToken* pToken)
{
    const auto it = std::find_if(std::begin(kKcJustifyKeys), std::end(kKcJustifyKeys),
                                 [&](const KCJUSTIFYKEY& k) { return k.wNumber == pToken->m_wNumber; });
    if (it == std::end(kKcJustifyKeys))
        return kTokNotSendable;
    const int nResult = TokSendIntegers(KcCellsSelected() ? kCmdTableCellJustification : kCmdJustification, {it->lValue});
    (void)KcSend(kCmdTableFormat);
    return nResult;
}

int CmdDeleteKey(CQMToken* pToken)
{
    (void)EngStatusNotifyA(kKcStatusKey);
    const int nResult = KcRunDeleteKey(*pToken);
    (void)EngStatusNotifyB(kKcStatusKey);
    return nResult;
}
