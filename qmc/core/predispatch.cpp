// predispatch.cpp: the task callbacks of modeless tasks and the pre-dispatch switch.
#include "cmdnumbers.h"
#include "commands/typing.h"
#include "core/appservices.h"
#include "core/predispatch.h"

#include "codes/outline.h"
#include "codes/styseams.h"
#include "commands/cmdseams.h"
#include "commands/seams.h"
#include "commands/selection.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/23/tblcutcopydlg.h"
#include "dialogs/23/tbldeldlg.h"
#include "display/wndservices.h"
#include "display/driver/enginelink.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "format/state/typing.h"
#include "frame/featbar/tablebar.h"
#include "frame/dftlist.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/seams.h"
#include "frame/ruler/rulerframe.h"
#include "frame/viewhooks.h"
#include "frame/mainservices.h"
#include "graphics/gfxseams.h"
#include "objects/macseams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "tables/tblnav.h"
#include "tables/barstate.h"
#include "tables/tblseams.h"
#include "tools/toolseams.h"

#include <cstring>

WORD g_wAppTaskExecuting = 0;

namespace {

enum : WORD {
    kCmdCharacter = 0x0001,
    kCmdTemplateDlgPosted = 0x860D,
    kCmdLineEditDlgWeb = 0x80AE,
};
constexpr int kIdsStyTreeFailed = 4088;
constexpr int kResultNoMemory = 3;
constexpr int kTypeInSelectionRefused = 3;

// Table typing: the keys that become PosFunction, and the function code of each.
struct KEYFUNCTION {
    WORD wNumber;
    LONG lFunction;
};
constexpr KEYFUNCTION kTableTypingKeys[] = {
    {0x004C, 129}, {0x00BB, 144}, {0x818F, 132}, {0x8195, 224}, {0x8199, 204}, {0x8237, 204},
};

// Commands that delete a selection first.
constexpr WORD kDeselectFirst[] = {0x004E, 0x00C6, 0x0203, 0x021B, 0x0265, 0x8151, 0x8185, 0x8237};

// Obsolete dialog numbers and their successors.
struct SUCCESSOR {
    WORD wOld;
    WORD wNew;
};
constexpr SUCCESSOR kSuccessors[] = {
    {0x8006, 0x84D6}, {0x800B, 0x85C5}, {0x800C, 0x85C0}, {0x800D, 0x84D8}, {0x8015, 0x85BF}, {0x801D, 0x80AD},
    {0x8023, 0x80DD}, {0x8026, 0x85EC}, {0x809C, 0x85EC}, {0x8027, 0x80DC}, {0x802B, 0x85C1}, {0x802E, 0x84F9},
    {0x8037, 0x85E0}, {0x803C, 0x80EB}, {0x803F, 0x80F4}, {0x8042, 0x80DB}, {0x8046, 0x852C}, {0x8060, 0x85CE},
    {0x806A, 0x85DD}, {0x8076, 0x80D0}, {0x807B, 0x84E2}, {0x8091, 0x85D2}, {0x8092, 0x85D3}, {0x8094, 0x85D9},
    {0x8095, 0x85D4}, {0x80A7, 0x85DA}, {0x80F7, 0x85CC}, {0x81C7, 0x85AA}, {0x8546, 0x85ED},
};

// Cell moves inside a table and the table move each becomes.
constexpr SUCCESSOR kTableCellMoves[] = {
    {0x813D, 0x0313}, {0x813E, 0x0314}, {0x81D6, 0x030F}, {0x81E4, 0x030F},
    {0x81D8, 0x0312}, {0x81E3, 0x0312}, {0x81EF, 0x0317}, {0x81F0, 0x0318},
};
// Paragraph and word moves: forward ones run 0x003E/0x0034, backward ones 0x003F/0x0035.
struct TEXTMOVE {
    WORD wNumber;
    WORD wProduct;
};
constexpr TEXTMOVE kTableTextMoves[] = {{0x81D9, 0x003E}, {0x81DD, 0x003F}, {0x81E2, 0x0034}, {0x81F2, 0x0035}};
// Selection moves in a table and the table move each runs in a cell selection: the vertical
// moves a row up or down, the character, word and column moves a cell on or back, the line ends
// to the row's ends. The selection keeps its anchor cell and grows to the cell reached. Outside
// a cell selection the keys select text as anywhere else.
struct SELMOVE {
    WORD wNumber;
    WORD wTableMove;
};
constexpr SELMOVE kTableSelMoves[] = {
    {0x819F, 0x0314}, {0x81A4, 0x0313}, {0x81A9, 0x0313}, {0x81AB, 0x0313}, {0x81B0, 0x0314},
    {0x81B2, 0x0314}, {0x81A7, 0x0312}, {0x81AE, 0x030F}, {0x821B, 0x0312}, {0x821C, 0x030F},
    {0x81F3, 0x0317}, {0x822D, 0x0317}, {0x81F4, 0x0318}, {0x822F, 0x0318}, {0x81A6, 0x0312},
    {0x81A8, 0x0312}, {0x81AD, 0x030F}, {0x81AF, 0x030F},
};

bool s_bInSwitch = false;

bool Selected()
{
    return g_eng.doc.wSelection != 0;
}

bool CellSelection()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0;
}

// Sends command n without parameters and answers its result.
int SendCommand(WORD wNumber)
{
    CQMToken t(wNumber);
    return t.Send();
}

int SendWithInteger(WORD wNumber, DWORD dwType, LONG lValue)
{
    CQMToken t(wNumber);
    if (t.SetParamCount(1)) {
        if (dwType == kTpTypeF)
            t.SetParamTypeF(0, lValue);
        else
            t.SetParamInteger(0, lValue);
    }
    return t.Send();
}

// Sends a text as a KeyType token.
int SendKeyType(const WCHAR16* pwz)
{
    CQMToken t(kCmdKeyType);
    if (t.SetParamCount(1))
        t.SetParamString(0, pwz);
    return t.Send();
}

void FreeTask(TASKCALLBACK* pTask)
{
    if (pTask->pPrev != nullptr)
        pTask->pPrev->pNext = pTask->pNext;
    else
        g_pTaskCallbacks = pTask->pNext;
    if (pTask->pNext != nullptr)
        pTask->pNext->pPrev = pTask->pPrev;
    HeapFree(GetProcessHeap(), 0, pTask);
}

// The table-mode remapping; -93 when the command is none of the table's.
int TableRemap(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    if (w == kCmdTableAutoFill || w == kCmdTableColumnSize2Fit) {
        CmdBeginWaitCursor();
        static thread_local bool s_bResending = false;
        if (s_bResending) {
            CmdEndWaitCursor();
            return kTokNotHandledHere;
        }
        s_bResending = true;
        const int r = pToken->Send();
        s_bResending = false;
        if (w == kCmdTableColumnSize2Fit)
            FrmRefreshViewAndRuler();
        CmdEndWaitCursor();
        return r;
    }
    for (const SUCCESSOR& m : kTableCellMoves) {
        if (m.wOld != w)
            continue;
        if ((w == kCmdPosColNext || w == kCmdPosColPrevious) && g_eng.fDisplayEdit)
            return kTokNotHandledHere;
        if (CellSelection() && !g_eng.fTableTyping)
            FrmEndSelection();
        return SendCommand(m.wNew);
    }
    if (w == kCmdPosColBottom)
        return SendCommand(0x030E);
    if (w == kCmdPosPageTop)
        return SendCommand(0x030D);
    for (const TEXTMOVE& m : kTableTextMoves) {
        if (m.wNumber != w)
            continue;
        if (CellSelection()) {
            // The selection's first cell, then its last.
            WORD wFirstRow = 0, wFirstColumn = 0, wLastRow = 0, wLastColumn = 0;
            EngTableSelBounds(&wFirstRow, &wFirstColumn, &wLastRow, &wLastColumn);
            (void)TblGotoCell(wFirstRow, wFirstColumn);
            (void)TblGotoCell(wLastRow, wLastColumn);
            return 0;
        }
        CQMToken t(m.wProduct);
        return TokExecProductCommand(&t);
    }
    if ((w == kCmdEditCut || w == kCmdEditCopy) && CellSelection()) {
        TblCutCopyDialog(w == kCmdEditCut);
        return 0;
    }
    if (w == kCmdSelectCell) {
        CmdSelectOn(4, 1);
        return 0;
    }
    for (const SELMOVE& m : kTableSelMoves) {
        if (m.wNumber != w)
            continue;
        // Outside a cell selection the key's own handler runs: it starts a text selection when
        // none is on and extends it by the key's move; a move over the cell's edge turns it into
        // a cell selection.
        // In a cell selection the table move runs: it brings the selection, whose kind (cells,
        // rows or columns) stays, up to the cell it reaches.
        if (!CellSelection())
            return kTokNotHandledHere;
        const int r = SendCommand(m.wTableMove);
        MacRecordToken(pToken);   // the recorder gets the original move
        return r;
    }
    if (w == kCmdHardPageBreak)
        return SendCommand(g_eng.fDisplayEdit ? kCmdTableHardColumnBreak : kCmdTableHardRow);
    if (w == kCmdDeleteCharNext || w == kCmdDeleteCharPrevious) {
        if (AppGraphicEditMode() != 0) {
            GfxDeleteEditedGraphic();
            return 0;
        }
        if (CellSelection()) {
            const WORD wKind = g_eng.doc.wSelection & kEngSelCellKind;
            if (wKind == kEngSelCellKind)
                TblDeleteTableDialog();
            else if (wKind == 0x0400)
                return SendCommand(kCmdTableDeleteBlock);
            else
                TblDeleteRangeDialog();
            return 0;
        }
        return kTokNotHandledHere;
    }
    if (w == kCmdEnterKey && g_fAppTableEnter)
        return SendCommand(kCmdPosTableTopCellNext);
    // Tab and Shift+Tab in a table move between its cells, as the table's cell moves.
    if (w == kCmdTabKey && !CellSelection())
        return SendCommand(kCmdPosTableTopCellNext);
    if ((w == kCmdShiftTabKey || w == kCmdBackTab) && !CellSelection())
        return SendCommand(kCmdPosTableTopCellPrevious);
    return kTokNotHandledHere;
}

}  // namespace

// ---- Tasks ----------------------------------------------------------------------------------

TASKCALLBACK* AppRegisterTaskCallback(TASKHANDLER pfnHandler, DWORD dwData, TASKCHECK pfnCheck)
{
    auto* pTask = static_cast<TASKCALLBACK*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(TASKCALLBACK)));
    if (pTask == nullptr) {
        AppErrorSet(g_pAppErrorReport, kErrClassInfo, AppClassifyResult(4, nullptr), 0);
        return nullptr;
    }
    pTask->pfnHandler = pfnHandler;
    pTask->dwData = dwData;
    pTask->pfnCheck = pfnCheck;
    pTask->hWnd = FrmCurDocWnd();
    TASKCALLBACK** ppLink = &g_pTaskCallbacks;
    TASKCALLBACK* pPrev = nullptr;
    while (*ppLink != nullptr) {
        pPrev = *ppLink;
        ppLink = &(*ppLink)->pNext;
    }
    pTask->pPrev = pPrev;
    *ppLink = pTask;
    return pTask;
}

void AppUnregisterTaskCallback(TASKCALLBACK* pTask)
{
    if (pTask == nullptr)
        return;
    pTask->pfnCheck = nullptr;
    pTask->fFinished = 1;
    if (!pTask->fRunning && pTask->cDepth == 0)
        FreeTask(pTask);
}

int TokPreDispatch(CQMToken* pToken)
{
    const HWND hDocWnd = FrmCurDocWnd();
    TASKCALLBACK* pTask = g_pTaskCallbacks;
    for (int nGuard = 0; pTask != nullptr && nGuard < 0x10000; ++nGuard) {
        if (pTask->fFinished || pTask->hWnd != hDocWnd) {
            pTask = pTask->pNext;
            continue;
        }
        if (pTask->pfnCheck != nullptr && pTask->pfnCheck(pToken) == 0)
            return kTokRefused;
        int r = kTokNotHandledHere;
        if (!(pTask->fRunning && pToken->m_wNumber == g_wAppTaskExecuting)) {
            const WORD wExecutingBefore = g_wAppTaskExecuting;
            ++pTask->cDepth;
            pTask->fRunning = 1;
            g_wAppTaskExecuting = pToken->m_wNumber;
            if (pTask->pfnHandler != nullptr)
                r = pTask->pfnHandler(pToken);
            g_wAppTaskExecuting = wExecutingBefore;
            --pTask->cDepth;
            if (pTask->cDepth == 0)
                pTask->fRunning = 0;
        }
        // The next record is read after the handler returned: it may have registered or
        // unregistered tasks meanwhile.
        TASKCALLBACK* pNext = pTask->pNext;
        if (pTask->fFinished && pTask->cDepth == 0)
            FreeTask(pTask);
        if (r != kTokNotHandledHere)
            return r;
        pTask = pNext;
    }
    if (s_bInSwitch)
        return kTokNotHandledHere;
    s_bInSwitch = true;
    int r = kTokNotHandledHere;
    try {
        r = TokPreDispatchSwitch(pToken);
    } catch (...) {
        s_bInSwitch = false;
        throw;
    }
    s_bInSwitch = false;
    return r;
}

// ---- Deselecting and typing into a selection ------------------------------------------------

void EdtDeselectForCommand(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr || !Selected())
        return;
    CmdBeginWaitCursor();
    ++g_eng.cRefreshHold;
    EngStatusNotifyA(kEngStatusSelfSent);
    const BYTE fTypingRun = g_eng.fTypingRun;
    g_eng.fTypingRun = 0;
    // What the command puts in takes the selection's place: the spaces around it stay (the
    // word-space clean-up of the deletion is held off; the language is loaded first, since its
    // loading sets the space setting).
    (void)AppLoadProofwell();
    struct SPACEHOLD {
        DWORD dwKept = g_eng.dwSpaceSetting;
        SPACEHOLD() { g_eng.dwSpaceSetting = 0; }
        ~SPACEHOLD() { g_eng.dwSpaceSetting = dwKept; }
    };
    {
        const SPACEHOLD hold;
        SendCommand(kCmdSelectDelete);
    }
    g_eng.fTypingRun = fTypingRun;
    EngStatusNotifyB(kEngStatusSelfSent);
    EngRefreshHoldRelease();
    // A deletion that asked for the whole window to be drawn again (a cell selection's cells
    // cleared, their rows laid out anew) is laid out and drawn now, as after any command: the
    // typing that follows lays out and draws only its own line, and the whole-window pass it
    // would otherwise run for the deletion draws the lines past that line from where they began
    // before the deletion, inside the codes that stand there now.
    if (g_eng.cRefreshHold == 0 && (g_eng.redraw.flags & kRedrawWhole) != 0)
        DspUpdateDisplayAtCursor();
    CmdEndWaitCursor();
    g_eng.bUpdateClass = static_cast<BYTE>(pToken->m_dwFlagsA & 0x0F);
}

int TokTypeInSelection(CQMToken* pToken)
{
    if (pToken->m_cParams == 0)
        return kTypeInSelectionRefused;
    if (pToken->IsParamTypeU(0)) {
        const WCHAR16 awz[2] = {static_cast<WCHAR16>(pToken->GetParamShort(0)), 0};
        CQMToken t(kCmdPosCharacter);
        if (t.SetParamCount(1))
            t.SetParamString(0, awz);
        t.Send();
        return 0;
    }
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (!pToken->ParamIsString(i))
            return kTypeInSelectionRefused;
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(i));
        for (UINT k = 0; pwz != nullptr && pwz[k] != 0; ++k) {
            if (!EdtIsValidChar(pwz[k]))
                return kTypeInSelectionRefused;
        }
    }
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        const auto* pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(i));
        for (UINT k = 0; pwz != nullptr && pwz[k] != 0; ++k) {
            const WCHAR16 awz[2] = {pwz[k], 0};
            CQMToken t(kCmdPosCharacter);
            if (t.SetParamCount(1))
                t.SetParamString(0, awz);
            t.Send();
        }
    }
    return 0;
}

namespace {

// Whether the typed texts of a KeyType token hold no character that types anything.
bool KeysTypeNothing(CQMToken* pToken)
{
    if (pToken->m_cParams == 0)
        return false;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (!pToken->ParamIsString(i))
            return false;
        if (!FmtTextTypesNothing(static_cast<LPCWSTR16>(pToken->ParamPointer(i))))
            return false;
    }
    return true;
}

}  // namespace

// ---- The switch -----------------------------------------------------------------------------

int TokPreDispatchSwitch(CQMToken* pToken)
{
    if (g_eng.hDocCurrent == nullptr)
        return kTokNotHandledHere;
    const WORD w = pToken->m_wNumber;

    // 2: table typing.
    if (Selected() && g_eng.fTableTyping) {
        for (const KEYFUNCTION& k : kTableTypingKeys) {
            if (k.wNumber == w)
                return SendWithInteger(kCmdPosFunction, kTpInteger, k.lFunction);
        }
    } else {
        g_eng.fTableTyping = 0;
    }

    // 3: by number.
    int r = kTokNotHandledHere;
    if (w == kCmdKeyType && KeysTypeNothing(pToken)) {
        // Esc or an unbound Ctrl+letter: nothing takes the selection's place, so it stays.
    } else if (w == kCmdCharacter || w == kCmdKeyType) {
        if (!Selected() || !g_eng.fTableTyping) {
            g_eng.fTableTyping = 0;
            EdtDeselectForCommand(pToken);
        } else if (pToken->m_dwOrigin == kTokOriginReplayed) {
            EdtDeselectForCommand(pToken);
        } else {
            return TokTypeInSelection(pToken);
        }
    }
    for (WORD d : kDeselectFirst) {
        if (d == w)
            EdtDeselectForCommand(pToken);
    }
    if (w == kCmdUndo || w == kCmdRedo) {
        FrmReleaseOffscreenDc();
        CmdBeginWaitCursor();
        r = pToken->Send();
        CmdEndWaitCursor();
        TblUpdatePropertyBarState(2);
        // The replay moves the insertion point and changes the text around it: every box (the
        // position above all) may show something else now, so all of them are refreshed.
        DspRefreshStatusBox(kStatusBoxKinds);
        if (w == kCmdUndo)
            FrmUpdateBarControls(26);
        return r;
    }
    for (const SUCCESSOR& s : kSuccessors) {
        if (s.wOld == w)
            return SendCommand(s.wNew);
    }
    if (w == kCmdPrefImportDlg)
        return SendWithInteger(kCmdPrefCompatibilityDlg, kTpTypeF, 1);
    if (w == kCmdOldTemplateDlg || w == kCmdTemplateDlg) {
        CWnd* pMain = AfxGetMainWnd();
        PostMessageA(pMain != nullptr ? pMain->m_hWnd : nullptr, WM_COMMAND, kCmdTemplateDlgPosted, 0);
        return 0;
    }

    // 4: after the switch.
    const bool bTabKeys = w == kCmdTabKey || w == kCmdShiftTabKey;
    if (w == kCmdClose && pToken->m_dwOrigin == kTokOriginReplayed && g_eng.doc.wContextKind != 0)
        return SendCommand(kCmdSubstructureExit);
    if (w == kCmdSelectToggle) {
        const bool bSelected = Selected();
        g_eng.fTableTyping = bSelected ? 1 : 0;
        return SendWithInteger(kCmdSelectMode, kTpInteger, bSelected ? 0 : 1);
    }
    if (w == kCmdHyphen) {
        EdtDeselectForCommand(pToken);
        const WCHAR16 awzHyphen[2] = {'-', 0};
        return SendKeyType(awzHyphen);
    }
    if (w == kCmdBlockOn && pToken->m_cParams != 0) {
        CmdSelectOn(pToken->ParamValue(0), 0);
        g_eng.fTableTyping = 1;
        return 0;
    }
    if (bTabKeys && g_wStySeamNodeKind == kStyTreeNodeKind) {
        const int nLevel = w == kCmdTabKey ? StyTreeIndent() : StyTreeOutdent();
        if (nLevel < 0 || FndApplyTreeLevel(nLevel) != 0) {
            AppErrorSet(g_pAppErrorReport, kErrClassNotice, kIdsStyTreeFailed, 0);
            return kTokFailedReported;
        }
        return 0;
    }
    if ((bTabKeys || w == kCmdEnterKey) && FmtAtHypertext()) {
        if (w == kCmdTabKey)
            return SendCommand(kCmdHypertextNext);
        if (w == kCmdShiftTabKey)
            return SendCommand(kCmdHypertextPrevious);
        return SendCommand(kCmdHypertextExecute);
    }
    if (g_eng.doc.bTableState & kEngTableIn) {
        const BYTE bTable = g_eng.doc.bTableState;
        g_eng.doc.bTableState |= kEngTableSelShown;
        r = TableRemap(pToken);
        g_eng.doc.bTableState = static_cast<BYTE>((g_eng.doc.bTableState & ~kEngTableSelShown) |
                                                  (bTable & kEngTableSelShown));
        if (r != kTokNotHandledHere) {
            TblUpdatePropertyBarState(0);
            return r;
        }
    } else if (g_eng.doc.bTableState & kEngTableFloatingCell) {
        if (w == kCmdTabKey)
            return SendCommand(kCmdFloatingCellEnd);
        if (w == kCmdShiftTabKey)
            return SendCommand(kCmdFloatingCellBegin);
    } else if ((g_eng.doc.bColumns != 0 || w != kCmdPosColBottom) &&
               (bTabKeys || w == kCmdMarginReleaseInsert) && StyOutlineLevelAtCursor() != 0) {
        (void)FrmEndDeferredUpdate(TRUE);
        return SendCommand(w == kCmdTabKey ? kCmdOutlineParagraphDemote : kCmdOutlineParagraphPromote);
    } else if (w == kCmdPosColBottom && g_eng.doc.bColumns == 0) {
        return SendCommand(kCmdPosPageBottom);
    }

    // 5: an 8-bit KeyType text becomes a wide private-heap copy.
    if (w == kCmdKeyType && pToken->m_cParams != 0 && pToken->Param(0).dwType == kTpAnsiString) {
        const auto* psz = static_cast<LPCSTR>(pToken->ParamPointer(0));
        const size_t cch = psz != nullptr ? std::strlen(psz) : 0;
        auto* pwz = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, (cch + 1) * sizeof(WCHAR16)));
        if (pwz != nullptr && psz != nullptr)
            Q6azTowz(pwz, psz);
        const bool bSet = pwz != nullptr && pToken->SetParamString(0, pwz) != 0;
        HeapFree(EngHeap(), 0, pwz);
        if (!bSet) {
            int nClass = 0;
            const int nMessage = AppClassifyResult(kResultNoMemory, &nClass);
            AppErrorSet(g_pAppErrorReport, nClass, nMessage, 0);
            return kTokFailedReported;
        }
    }

    // 6-7.
    if ((w == kCmdCharacter || w == kCmdKeyType) && AppGraphicEditMode() == 2)
        GfxEndBoxEditing();
    if ((w == kCmdCharacter || w == kCmdKeyType) && AppGraphicEditMode() == 1)
        AppEndLineEditMode();
    if (w == kCmdLineEditDlg && (g_eng.doc.bDocMode & kEngDocModeWeb))
        pToken->TokSetId(kCmdLineEditDlgWeb);
    return r;
}

// ---- Dialogs --------------------------------------------------------------------------------

INT_PTR AppDialogBox(WORD wTemplate, INT_PTR (*pfnProc)(HWND, UINT, WPARAM, LPARAM), LPARAM lParam)
{
    if (wTemplate == 0)
        return -1;
    HWND hOwner = GetActiveWindow();
    if (hOwner == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hOwner = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    return DBMDialogBoxParam(AfxGetResourceHandle(), wTemplate, hOwner, pfnProc, lParam);
}
