// aftercommand.cpp: the application's refresh after a command.
#include "core/aftercommand.h"

#include "bars/barrefresh.h"
#include "core/app.h"
#include "core/idleseams.h"
#include "core/revealnotice.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/stepping.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "merge/seams.h"
#include "platform/win/winuser.h"

namespace {

constexpr UINT kMsgFollowInsertion = 0x80E;  // a facing-pages window follows the insertion point
constexpr WORD kViewKindMerge = 7;

}   // namespace

void AppAfterCommandCodes()
{
    const CQMApp* pApp = AppGetApp();
    if (pApp != nullptr && pApp->m_bEngineExceptionCaught)
        return;
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return;
    g_appIdleRequests.fContextChanged = TRUE;   // job 13
    AppRequestIdleAppBarBoxes();                // job 3
    AppRequestIdleBars();                       // job 14: the menu state
    AppRequestIdleUiUpdate();                   //         and the command interface
    g_barPropUpdate.fChanged = TRUE;            // job 16
    g_appIdleRequests.fEmbeddedPart = TRUE;     // job 8
    // In two-page view the active document window is the page window the view record looks at:
    // it follows the insertion point to its page (the frame has no handler for the message).
    if (pInfo->facingPages != nullptr && pInfo->view != nullptr && pInfo->view->hWnd != nullptr)
        SendMessageA(pInfo->view->hWnd, kMsgFollowInsertion, 0, 0);
    EngNoteCommandForCodes();
    if (!FrmDocWndDestroying()) {
        if (g_fmt.lineChars == 0 && g_fmt.cLineFirstPos == 0)
            g_eng.bBlankDoc = BYTE(EngDocIsBlank());
        else
            g_eng.bBlankDoc = 0;
    }
    // The message and the handlers above may have changed the active window: read it again.
    pInfo = FrmCurDocWndInfo();
    if (MrgState() == 0 || pInfo == nullptr || pInfo->view == nullptr || pInfo->view->wKind != kViewKindMerge)
        return;
    if (g_eng.fMergeClampRunning)
        return;
    g_eng.fMergeClampRunning = 1;
    MrgClampCursorToMark();
    g_eng.fMergeClampRunning = 0;
}
