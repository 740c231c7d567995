// subdocstate.cpp: leaving and re-entering a window's sub-document state for the feature bars.
#include "frame/featbar/subdocstate.h"

#include "commands/subdocstate.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/featbar.h"
#include "frame/seams.h"

namespace {
constexpr int kNothingToLeave = -96;
}

int CloseSubstructureEditor(CQMToken* /*pToken*/)
{
    // The leave answers for any window with a record; only a recorded kind is a state to leave.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->subdocKind == 0)
        return kNothingToLeave;
    return CmdLeaveSubdocState(FrmCurDocWnd(), 1) != 0 ? 0 : kNothingToLeave;
}

void FrmSyncSubdocState(HWND hWnd)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr)
        return;
    const WORD wRecorded = pInfo->subdocKind;
    const WORD wEngine = g_eng.doc.wContextKind;
    // The refresh waits while a shown bar and the engine's state are put in step.
    const bool fHold = FrmFeatureBarIdOf(hWnd) != 0 && wRecorded != 0 && wEngine != 0;
    if (fHold)
        ++g_eng.cRefreshHold;
    if (wRecorded != 0 && wRecorded != wEngine)
        (void)CmdRestoreSubdocState(hWnd, 0);
    if (fHold)
        EngRefreshHoldRelease();
}
