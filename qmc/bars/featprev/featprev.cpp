// featprev.cpp: the feature preview object: its flags, pause timer, apply step, end of a preview
// and its revert through a selection.
#include "bars/featprev/featprev.h"

#include "bars/barrefresh.h"

#include "cmdnumbers.h"
#include "commands/selection.h"
#include "commands/undo.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/driver/update.h"
#include "docwnd/screen.h"
#include "engine/brackets.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/statetest.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/interp/services.h"
#include "platform/maker/wtim/wtim.h"

#include <cstdio>
#include <memory>

CFeaturePreview g_featurePreview;
CFeaturePreview* g_pFeaturePreview = &g_featurePreview;

namespace {

// The selection kinds of the selection word's snapshot and the TableSelectOn modes they give.
constexpr WORD kSnapCell = 0x100;
constexpr WORD kSnapRows = 0x400;
constexpr WORD kSnapColumns = 0x200;
constexpr LONG kTableModeRow = 2;
constexpr LONG kTableModeColumn = 3;
constexpr LONG kTableModeCell = 4;
constexpr LONG kTableModeTable = 5;
constexpr LONG kSelectModeCharacter = 1;
// The whole-window redraw that a revert asks for (the request's keep bit 0x80 kept).
constexpr WORD kPreviewRedrawWhole = kAppRedrawUndone;

// Bit value 1 is the setting probe, never a stored bit: a caller that passes it has confused
// StateTest with SetFlag.
bool RefuseProbeBit(DWORD dwBits, const char* pszWho)
{
    if (dwBits != CFeaturePreview::kFlagSettingProbe)
        return false;
    std::fprintf(stderr, "featprev: %s(1): bit 1 is the preview setting, not a flag\n", pszWho);
    return true;
}

// The TableSelectOn mode that selects again what the snapshot held.
LONG TableModeOf(WORD wSnapshot)
{
    if ((wSnapshot & kSnapCell) != 0)
        return kTableModeCell;
    if ((wSnapshot & (kSnapColumns | kSnapRows)) == (kSnapColumns | kSnapRows))
        return kTableModeTable;
    if ((wSnapshot & kSnapRows) != 0)
        return kTableModeRow;
    return kTableModeColumn;
}

// Runs a product command's handler on the token, bypassing the dispatcher: nothing is recorded
// and no availability test runs. The table's handler of wHandlerOf takes it.
void RunHandlerDirectly(WORD wHandlerOf, CQMToken* pToken)
{
    if (const TOKHANDLER pfn = TokHandlerOf(wHandlerOf, kTokTypeProduct); pfn != nullptr)
        (void)pfn(pToken);
}

}  // namespace

void CFeaturePreview::SyncMark()
{
    m_mark.bFlags = static_cast<BYTE>(m_dwState & (kStateShowing | kStateBoxContext));
}

DWORD CFeaturePreview::SetFlag(DWORD dwBits)
{
    if (!RefuseProbeBit(dwBits, "SetFlag")) {
        m_dwState |= dwBits;
        SyncMark();
    }
    return dwBits - 1;
}

DWORD CFeaturePreview::ClearFlag(DWORD dwBits)
{
    if (!RefuseProbeBit(dwBits, "ClearFlag")) {
        m_dwState &= ~dwBits;
        SyncMark();
    }
    return dwBits - 1;
}

BOOL CFeaturePreview::StateTest(DWORD dwBits) const
{
    if (dwBits == kFlagSettingProbe)
        return EngStateTest(nullptr, kFlagSettingProbe);
    return (m_dwState & dwBits) != 0 ? TRUE : FALSE;
}

LONG CFeaturePreview::AppliedChoice() const
{
    return m_mark.wState == kEdtUndoStepSpent ? -1 : LONG(m_mark.wState);
}

void CFeaturePreview::RestartTimer()
{
    if ((m_dwState & kStateShowing) == 0)
        return;
    if (m_uTimer != 0 && m_hOwner != nullptr)
        VwKillTimer();
    if (m_hOwner == nullptr)
        return;
    m_uTimer = WtimSetTimer(m_hOwner, kTimerId, kTimerPeriodMs);
    m_dwState |= kStateTimer;
}

void CFeaturePreview::VwKillTimer()
{
    if ((m_dwState & kStateShowing) == 0 || m_uTimer == 0)
        return;
    (void)WtimKillTimer(m_hOwner, kTimerId);
    m_uTimer = 0;
    m_dwState &= ~kStateTimer;
}

LONG CFeaturePreview::BeginApply(LONG nChoice, DWORD dwBits)
{
    if ((m_dwState & kStateShowing) == 0)
        return 0;
    VwKillTimer();
    // The revert of the choice before must not change the editing mode the next choice is
    // applied in, and must not reformat: the apply step's own release does that once.
    const BYTE bEditMode = g_eng.bEditMode;
    ++g_eng.cRefreshHold;
    (void)EngUndoBackTo(&m_mark, FALSE);
    SetFlag(dwBits | kStateApplying);
    g_eng.bEditMode = bEditMode;
    m_mark.wState = static_cast<WORD>(nChoice);
    return nChoice;
}

void CFeaturePreview::EndApply(DWORD dwBits)
{
    if ((m_dwState & kStateApplying) == 0)
        return;
    EngRefreshHoldRelease();
    DspUpdateDisplay();
    ClearFlag(dwBits | kStateApplying);
    m_rcItem = RECT{};
    // The document holds a new choice; idle job 16 finishes its display if the step was cut short.
    g_barPropUpdate.fPreviewTargetChanged = TRUE;
}

void CFeaturePreview::RevertWithSelection(WORD wMarkStep)
{
    // 1. Undo of every step above the mark; 0 (one step) when the mark left the list.
    const WORD iMark = EngUndoFindLevel(wMarkStep);
    auto pUndo = std::make_unique<CQMToken>(static_cast<WORD>(kCmdUndo));
    (void)pUndo->SetParamCount(1);
    (void)pUndo->SetParamU16(0, iMark == 0 ? 0 : LONG(EdtUndoDoneCount()) - LONG(iMark));
    // 2. Where the selection ran from and to, kept through the undo.
    DOCSTATE& d = g_eng.doc;
    const BYTE hInsert = EngMarkCopy(d.hSavedInsertMark);
    const BYTE hAnchor = EngMarkCopy(d.hSelAnchor);
    // 3. Straight to the handler: not recorded, no availability test.
    RunHandlerDirectly(kCmdUndo, pUndo.get());
    // 4. Back to the old anchor, where the selection starts again.
    EngMarkReturn(hAnchor);
    // 5. The selection in its old kind.
    std::unique_ptr<CQMToken> pSelect;
    if ((m_wSelSnapshot & (kSnapCell | kSnapColumns | kSnapRows)) != 0) {
        pSelect = std::make_unique<CQMToken>(static_cast<WORD>(kCmdTableBlockOn));
        (void)pSelect->SetParamCount(1);
        (void)pSelect->SetParamInteger(0, TableModeOf(m_wSelSnapshot));
        RunHandlerDirectly(kCmdTableSelectOn, pSelect.get());
    } else {
        pSelect = std::make_unique<CQMToken>(static_cast<WORD>(kCmdSelectOn));
        (void)pSelect->SetParamCount(1);
        (void)pSelect->SetParamInteger(0, kSelectModeCharacter);
        RunHandlerDirectly(kCmdSelectOn, pSelect.get());
    }
    // 6. To the old insertion point: the selection reaches from the anchor to it.
    EngMarkReturn(hInsert);
    if (d.hSavedInsertMark != kEngMarkNone)
        EngMarkUpdate(d.hSavedInsertMark);
    // 7. The highlight from the anchor to the insertion point, as the text stands after the undo.
    EdtRetakeSelectionPlaces();
}

void CFeaturePreview::ReturnToOpeningCursor()
{
    if (m_hCursor == kEngMarkNone || m_pCursorDoc != g_eng.pDocCur || g_eng.pDocCur == nullptr)
        return;
    EngMarkGoto(m_hCursor);
    if (g_eng.doc.hSavedInsertMark != kEngMarkNone)
        EngMarkUpdate(g_eng.doc.hSavedInsertMark);
}

void CFeaturePreview::ForgetOpeningCursor()
{
    if (m_hCursor != kEngMarkNone && m_pCursorDoc == g_eng.pDocCur && g_eng.pDocCur != nullptr)
        EngMarkFree(m_hCursor);
    m_hCursor = kEngMarkNone;
    m_pCursorDoc = nullptr;
}

BOOL BarEndFeaturePreview()
{
    CFeaturePreview* p = g_pFeaturePreview;
    if (p == nullptr || (p->m_dwState & CFeaturePreview::kStateShowing) == 0)
        return 0;
    // 1-2. The previewed steps go, without a redraw; the notice that closes the opening one.
    (void)EngUndoBackTo(&p->m_mark, FALSE);
    (void)EngStatusNotifyB(1);
    // 3. What the revert undid can never be redone: those steps leave the list, and their codes
    // leave the text once no command is running.
    if (g_eng.pDocCur != nullptr && EdtRedoStepCount() != 0) {
        while (EdtRedoStepCount() != 0)
            EdtDropUndoStep(static_cast<WORD>(EdtUndoDoneCount() + 1));
        if (g_edtUndo.wRunningCommand == 0)
            EdtUndoCommandEnd(0);
    }
    // 4-5. The timer stops; only an apply step under way keeps its bit.
    p->VwKillTimer();
    p->m_dwState &= CFeaturePreview::kStateApplying;
    p->SyncMark();
    // 6. A selection is drawn again whole.
    if (g_eng.doc.wSelection != 0)
        g_eng.redraw.flags = static_cast<WORD>((g_eng.redraw.flags & kAppRedrawKeep) | kPreviewRedrawWhole);
    // 7-9. The box frame and the caret that the opening hid.
    (void)VwShowBoxFrame();
    VwShowCaret(1);
    // 10. Back to the saved position, reformatted.
    if (g_eng.pDocCur != nullptr) {
        FmtGotoSavedMark();
        (void)FmtRefreshAtCursor(0);
    }
    p->ForgetOpeningCursor();
    return 0;
}
