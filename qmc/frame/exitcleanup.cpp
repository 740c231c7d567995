// exitcleanup.cpp: the program's clean-up at exit in its fixed order, and the frame's small
// release routines it runs.
#include "frame/exitcleanup.h"

#include "bars/exitbarseams.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/broker.h"
#include "core/cmdline.h"
#include "core/hidebars.h"
#include "core/langtables.h"
#include "core/outlineset.h"
#include "core/senders.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/token.h"
#include "docwnd/contextmenu.h"
#include "docwnd/ime.h"
#include "docwnd/panechrome.h"
#include "files/filelog.h"
#include "files/hyperfollow.h"
#include "files/templatefill.h"
#include "files/webdraw.h"
#include "frame/exitstepseams.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "frame/linkclose.h"
#include "platform/afx/winapp.h"
#include "platform/com/comclass.h"
#include "platform/maker/tvxctl/welcome.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "print/printersel.h"

HGDIOBJ g_hFrmBarGdiObject = nullptr;
HGDIOBJ g_hFrmSharedGdiObject = nullptr;

namespace {

// The keyboard's code pages that the conversion library set up are forgotten, so a later set-up
// (a second run in the same process) loads them again.
void ExitClearCodePages()
{
    for (APPCHARSETROW& row : g_appCharsetRows)
        row.fLoaded = FALSE;
}

// The exit command tells macros and add-ins that the program leaves; a start-up that never
// finished, or a run loop that ended on the program's own exception, has no state to tell.
void ExitSendExitToken()
{
    if (g_fAppStartupUnfinished)
        return;
    const CQMApp* pApp = AppGetApp();
    if (pApp != nullptr && pApp->m_bEngineExceptionCaught)
        return;
    CQMToken token(kAppExitToken);
    (void)token.Send();
}

// The worker thread stops (state 2 under its lock, WM_USER posted, waited for while messages are
// dispatched, handles closed), then the shared object and the class factory it registered go.
void ExitStopWorkerThread()
{
    SysBrokerThreadStop();
    SysBrokerFlushFactories();
}

}  // namespace

void AppExitCleanup()
{
    // 1. The code pages set for the keyboard's character sets.
    ExitClearCodePages();
    // 2. The activity log's last line.
    if (g_fAppActivityLog)
        FilWriteLog(kFilLogExit, "", FALSE);
    // 3. The exit command.
    ExitSendExitToken();
    // 4. The welcome window.
    FrmEndWelcomeWindow();
    // 5. Printing, with the print-job client.
    (void)PrnShutdownPrinting();
    AppReleasePrintClient();
    // 6. The object holding the program's two interface pointers.
    AppReleaseInterfaceObject();
    // 7. The main window, when it is still there, closes before anything it uses goes; the close
    // asks every document once more.
    if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
        SendMessageA(g_hWndMain, WM_CLOSE, 0, 0);
    // 8. The drag tip's class.
    FrmUnregisterDragTipClass(AfxGetInstanceHandle());
    // 9. The private heap (AppReleasePrivateHeap, the last act of the engine's shutdown): what the
    // engine keeps on it for the whole run is freed and forgotten first, so no engine record
    // points into a heap that is gone when the library starts again in the same process.
    EngStateShutdown();
    // 10. The object layer's buffers and its automation object.
    ObjFreeBuffers();
    ObjAppObjectTeardown();
    // 11. The work block.
    AppFreeWorkBlock();
    // 12. The merge library.
    MrgLibraryExit();
    // 13. The start-up texts.
    FrmFreeStartupTexts();
    // 14. The DDE conversation service.
    ObjDdeTerminate();
    // 15. The dialog framework's drawing objects.
    DlgDeleteDrawObjects();
    // 16. The reference dialogs' closing step.
    DlgRefCloseStep(AfxGetInstanceHandle());
    // 17. The toolbars' GDI objects and pop-out classes.
    BarDeleteGdiObjects();
    // 18. The feature bars' shared GDI object.
    FrmDeleteBarGdiObject();
    // 19. The per-document state array.
    EngFreeDocStateArray();
    // 20. The macro system, the application's buffers (the preview's cell, the assistant's
    // placement, the language tables), the merge objects and the personal information.
    MacShutdownSystem();
    AppPreviewRelease();
    AppFreeAssistantPlacement();
    AppFreeLanguageTables();
    MrgFreeObjects();
    FilFreePersonalInfo();
    // 21. The version texts and the menu library's task parameter block.
    FrmFreeVersionTexts();
    // 22. The toolbars' drawing context.
    BarDeleteDrawDC();
    // 23. The error report's texts, then the report.
    if (g_pAppErrorReport != nullptr) {
        FrmFreeErrorTexts(g_pAppErrorReport);
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = nullptr;
    }
    // 24. The reference dialogs' texts, the outline settings' table and texts, their block.
    DlgRefFreeTexts();
    EngOutlineSettingsFree();
    DlgRefFreeBlock();
    // 25. The suite link window with the help files, the menu and the keyboard.
    AppCloseLinkWindow();
    // 26. The shape service.
    GfxStopShapeService();
    // 27. The frame's shared GDI object.
    (void)FrmDeleteGdiObject(&g_hFrmSharedGdiObject);
    // 28. The object layer's shared objects.
    FrmReleaseSharedObjects();
    // 29. The web drawing objects with the jump history; the object layer's closing notice.
    HypFreeHistory();
    (void)WebFreeDrawingObjects();
    ObjSendClosingNotice();
    // 30. The language library, the document window's cached drawings, the settings library.
    AppFreeLanguageLibrary();
    VwBrowseRelease();
    VwContextMenuRelease();
    DlgSettingsFreeLibrary();
    // 31. The input method object and the further program object.
    delete g_pAppIme;
    g_pAppIme = nullptr;
    AppReleaseProgramObject();
    // 32. The worker thread.
    ExitStopWorkerThread();
    // 33. The component library, which start-up initialised once for this thread.
    if (ComInitCount() > 0)
        CoUninitialize();
}

void FrmEndWelcomeWindow()
{
    if (g_hWndAppWelcome == nullptr && !WLCWelcomeWindowUp())
        return;
    g_hWndAppWelcome = nullptr;
    WLCEndWelcomeWindow();
}

void FrmUnregisterDragTipClass(HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(hInstance, kFrmDragTipClass, &wc))
        UnregisterClassA(kFrmDragTipClass, hInstance);
}

void FrmFreeStartupTexts()
{
    EngSeamRecord("FrmFreeStartupTexts");
}

void FrmFreeVersionTexts()
{
    // FIXME: start-up does not load the 26 version text slots yet; the task parameter block is
    // the menu library's scanner block, which the command line's release frees.
    AppFreeCommandSwitches();
}

void FrmDeleteBarGdiObject()
{
    (void)FrmDeleteGdiObject(&g_hFrmBarGdiObject);
}

int FrmDeleteGdiObject(HGDIOBJ* phObject)
{
    if (phObject == nullptr || *phObject == nullptr)
        return 1;
    const int nResult = DeleteObject(*phObject);
    *phObject = nullptr;
    return nResult;
}

void FrmFreeErrorTexts(ERRORREPORT* pReport)
{
    if (pReport != nullptr)
        AppErrorFreeMessages(pReport);
}

void FrmReleaseSharedObjects()
{
    ObjReleaseRecordObjects();
}
