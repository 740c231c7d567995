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
    if (wExecuting != 0)
        pRec->bFlags &= static_cast<BYTE>(~kRcwFlagUpToDate);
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
