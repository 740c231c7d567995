// teardown.cpp: the main window's end: what the application built around the main frame is
// released in a fixed order when its window is destroyed, and the message loop is told to end;
// and the main frame's cursor while the program starts.
#include "frame/mainframe.h"

#include "bars/barsettings.h"
#include "bars/exitsteps.h"
#include "core/app.h"
#include "core/scratchdc.h"
#include "commands/drawerseams.h"
#include "core/appstate.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/smallhandlers.h"
#include "display/screen/exitgdi.h"
#include "files/backup.h"
#include "engine/docslots.h"
#include "files/filecache.h"
#include "files/mail.h"
#include "frame/dftdocker.h"
#include "frame/dftlist.h"
#include "frame/exitstepseams.h"
#include "frame/frmseams.h"
#include "frame/mainservices.h"
#include "merge/exitseams.h"
#include "platform/afx/afxmsgbox.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Start-up runs from the program's load to the end of its start-up task: the pointer says so
    // over the whole frame.
    if (g_fAppStartupUnfinished) {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        return TRUE;
    }
    return CMDIFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Every step uses the routine of the subsystem that owns the resource; the order matters where
// resources hang together: the template stores are written back while the mail library and
// the docked tools still stand, the framework lets go of the frame's views before the toolbars
// are detached, and the device contexts go before the palette and objects they may hold.
void CMainFrame::OnDestroy()
{
    // Only the application's main window ends the run; another frame of this class (one a failed
    // start left, or a test's) goes the framework's way.
    if (m_hWnd == nullptr || m_hWnd != g_hWndMain) {
        FrmFreeDftList(m_hWnd);
        CMDIFrameWnd::OnDestroy();
        return;
    }
    DOCSLOT* pSlots = EngDocSlotTable();
    // 1. A default template edited in a window keeps its store open through the teardown.
    const bool fStore0Edited = pSlots[kEngSlotDefault].hEditor != nullptr;
    // 2. The fixed stores written back when they changed.
    for (int i = kEngSlotDefault; i <= kEngSlotLastFixed; ++i)
        BarSaveTemplateSlot(i);
    // 3. The default template's store closed.
    if (!fStore0Edited && pSlots[kEngSlotDefault].pFile != nullptr)
        BarCloseDocumentSlot(kEngSlotDefault);
    // 4. The frame's position, when it changed.
    (void)AppWriteFramePosition();
    // 5. The mail library, when it was loaded.
    FilMailUnloadLibrary();
    // 6. The private-heap records and the docked tools.
    BarFreeHeapRecordList();
    FrmOmniguideAtExit();
    FrmCloseSgmlTreeDocker();
    FrmFreeDftList(m_hWnd);
    // 7. The size grip.
    if (const HWND hGrip = SizeGripWindow(); hGrip != nullptr && IsWindow(hGrip))
        ::DestroyWindow(hGrip);
    // 8. The browser panel out of the utility drawer.
    if (m_fDrawerShown) {
        (void)EdtDrawerInvokeRemove(m_pDrawer, kFrmBrowserPanelName, AfxGetAppName());
        m_fDrawerShown = FALSE;
    }
    // 9. The framework's own handling.
    CMDIFrameWnd::OnDestroy();
    // 10. The toolbars: their settings written, then their windows closed.
    (void)BarSaveAllBarSettings();
    BarDetachAllToolbars();
    // 11. The timed backup's timer 1, and the clipboard-viewer chain.
    VwSetBackupTimer(0);
    if (m_fInClipboardChain)
        FrmLeaveClipboardChain(m_hWnd);
    // 12. The display's two off-screen device contexts (the line's with its bitmap, the page
    // picture's), each with what was selected into it.
    FrmReleaseOffscreenDc();
    // 13. The objects the application hosts.
    AppReleaseHostedObjects();
    // 14. The display's cached drawing objects, the scratch contexts of bitmap cells and the
    // palette.
    DspFreeCachedGdiObjects();
    AppFreeScratchDCs();
    AppReleasePalette();
    // 15. The files the open-file cache keeps, and the files to delete at exit.
    FilCacheFree();
    MrgDeleteExitFiles();
    // 16. Nothing may reach the main window from here on; the message loop ends at the quit
    // message.
    g_hWndMain = nullptr;
    PostQuitMessage(0);
    g_fAppQuitting = TRUE;
}
