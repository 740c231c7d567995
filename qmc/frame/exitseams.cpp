// exitseams.cpp: stand-ins for the frame's part of the program's exit.
#include "frame/exitseams.h"

#include "core/app.h"
#include "core/broker.h"
#include "core/cmdline.h"
#include "core/hidebars.h"
#include "core/langtables.h"
#include "core/outlineset.h"
#include "core/regkey.h"
#include "core/senders.h"
#include "docwnd/contextmenu.h"
#include "docwnd/panechrome.h"
#include "engine/seamlog.h"
#include "files/hyperfollow.h"
#include "files/webbrowser.h"
#include "files/webdraw.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/win/winuser.h"
#include "print/printersel.h"

#include <cstdio>
#include <cstring>

// SEAM: the frame's writer walks the document frames and fills the record's insertion point
// and window placement; here every document of the application's templates that has a path
// gets a record with its path and view mode 2 ("no answer").
BOOL AppSaveWorkspace()
{
    EngSeamRecord("AppSaveWorkspace");
    CSysRegKey product(kAppProductKey);
    if (!product.IsOpen())
        return FALSE;
    product.DeleteSubKey(kAppWorkspaceSubKey);
    CSysRegKey workspace(product.GetHandle(), kAppWorkspaceSubKey);
    if (!workspace.IsOpen())
        return FALSE;
    WORD wCount = 0;
    CWinApp* pApp = AfxGetApp();
    for (POSITION pos = pApp != nullptr ? pApp->GetFirstDocTemplatePosition() : nullptr; pos != nullptr;) {
        const CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;) {
            const CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            const CString& strPath = pDoc->GetPathName();
            if (strPath.IsEmpty() || static_cast<DWORD>(strPath.GetLength()) >= kWorkspacePathSize)
                continue;
            BYTE abRecord[kWorkspaceRecordSize] = {};
            std::memcpy(abRecord, static_cast<LPCSTR>(strPath), strPath.GetLength());
            abRecord[kWorkspaceViewModeAt] = 2;
            char szName[24];
            std::snprintf(szName, sizeof szName, "%s%u", kWorkspaceDocValuePrefix, unsigned(++wCount));
            workspace.SetValue(szName, kSysRegTypeRaw, abRecord, sizeof abRecord, FALSE, FALSE);
        }
    }
    const BYTE abCount[2] = {static_cast<BYTE>(wCount & 0xFF), static_cast<BYTE>(wCount >> 8)};
    workspace.SetValue(kWorkspaceCountValue, kSysRegTypeShort, abCount, sizeof abCount, FALSE, FALSE);
    return TRUE;
}

// SEAM: the clean-up also ends the activity log, sends command 242, ends the welcome screen,
// unregisters the window classes, frees the engine's heaps, tables and libraries and destroys
// the error report; of these only the main window's close and the object broker's end are here.
void AppExitCleanup()
{
    EngSeamRecord("AppExitCleanup");
    AppFreeCommandSwitches();
    // The close asks every document once more; the window goes when they agree.
    if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
        SendMessageA(g_hWndMain, WM_CLOSE, 0, 0);
    // The broker's worker stops and its class factories go, near the end of the clean-up.
    SysBrokerThreadStop();
    SysBrokerFlushFactories();
    // The print preview's percentage cell lives as long as the library.
    AppPreviewRelease();
    // The browse button's bitmap and the context menu's web record.
    VwBrowseRelease();
    VwContextMenuRelease();
    // The hyperlinks' jump history; the web controls' fonts, pens and applet host and the
    // web-browse library.
    HypFreeHistory();
    (void)WebFreeDrawingObjects();
    // What start-up made for the run: the print settings and the print-job client, the
    // assistant's placement and the language tables.
    (void)PrnShutdownPrinting();
    AppFreeAssistantPlacement();
    AppFreeLanguageTables();
    EngOutlineSettingsFree();
}
