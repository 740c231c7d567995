// revealnotice.cpp: the reveal-codes pane's notice of a command.
#include "core/revealnotice.h"

#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "codes/revealwnd.h"
#include "core/dispatch.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

void EngNoteCommandForCodes()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->showCodes == 0) {
        g_eng.fRevealNotice = 0;
        return;
    }
    g_eng.fRevealNotice = 1;
    RCWSTATE* pRec = RvcPaneRecord(pInfo->frameWnd);
    if (pRec == nullptr)
        return;
    pRec->bChanges |= HIBYTE(g_eng.wUndoChange);
    WORD& wExecuting = g_tokDispatch.wExecuting;
    if (wExecuting != 0) {
        // A command ran since the pane was last brought up to date: neither that redraw nor the
        // skip of the refresh it asked for still holds (Redo right after Undo drew nothing).
        pRec->bFlags &= static_cast<BYTE>(~kRcwFlagUpToDate);
        pRec->skipRefresh = 0;
        if (g_hRvcLastUpdated == pInfo->frameWnd)
            g_hRvcLastUpdated = nullptr;
    }
    const bool fRedrawCommand = wExecuting == kCmdUndo || wExecuting == kCmdRedo;
    if (fRedrawCommand)
        pRec->bFlags |= kRcwFlagRedraw;
    const bool fMoveCommand = wExecuting >= kCmdRevealMoveFirst && wExecuting <= kCmdRevealMoveLast;
    if ((fRedrawCommand || fMoveCommand) && pInfo->frameWnd != g_hRvcLastUpdated) {
        RvcUpdateWindow(pInfo->frameWnd);
        pRec->bFlags |= kRcwFlagUpToDate;
        pRec->bFlags &= static_cast<BYTE>(~kRcwFlagRedraw);
        wExecuting = 0;
    }
}

void EngRefreshCodesAfterCommand()
{
    if (g_eng.cRefreshHold != 0 || g_eng.fRevealHold)
        return;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->showCodes == 0 || !RvcRefreshPending())
        return;
    RvcRefreshPane();
}
