// startfiles.cpp: the command line's files and bookmarks, opened after start-up.
#include "core/startfiles.h"

#include "bars/bartable.h"
#include "bars/menus.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/folders.h"
#include "core/shellcmds.h"
#include "core/subdocswitch.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "frame/wndhelpers.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"

#include <cstring>

BOOL g_fAppScannerLibrary;

namespace {

// The workspace flag of the file layer (also set while a workspace is reopened).
constexpr DWORD kWioFlagOpening = 0x40000000;

// Opens one file; true when it opened.
bool SfOpenFile(const char* pszName)
{
    WioFlagsSet(kWioFlagOpening);
    const int nSuppress = AppErrorSuppress(g_pAppErrorReport, 1);
    QMFNAME name{kQmfnAnsi, const_cast<char*>(pszName), nullptr};
    CQMToken open(kCmdFileOpen);
    open.SetParamCount(1);
    open.SetParamFileName(0, &name, 0);
    const int nResult = open.Send();
    AppErrorSuppress(g_pAppErrorReport, nSuppress);
    WioFlagsClear(kWioFlagOpening);
    if (nResult == 0)
        return true;
    AppErrorSetWithArgs(g_pAppErrorReport, kErrClassStartFile, kIdsErrStartFileOpen, kErrStyleStartFile,
                        {AppErrArgText(pszName)});
    return false;
}

// Looks a bookmark up in the document just opened.
void SfFindBookmark(const char* pszName)
{
    const size_t cch = std::strlen(pszName);
    auto* pwz = static_cast<WCHAR16*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, (cch + 1) * sizeof(WCHAR16)));
    if (pwz == nullptr) {
        AppErrorSetFatal(kFatalOutOfMemory);
        return;
    }
    Q6azTowz(pwz, pszName);
    const int nSuppress = AppErrorSuppress(g_pAppErrorReport, 1);
    CQMToken find(kCmdBookmarkFind);
    find.SetParamCount(1);
    find.SetParamString(0, pwz, kTpfBorrowed);
    const int nResult = EngBookmarkFindSwitch(find, /*fSwitchNow=*/FALSE);
    AppErrorSuppress(g_pAppErrorReport, nSuppress);
    if (nResult == 0)
        EngBookmarkFindSwitchEnd();
    else
        AppErrorSetWithArgs(g_pAppErrorReport, kErrClassStartFile, kIdsErrStartBookmark, kErrStyleStartFile,
                            {AppErrArgText(pszName)});
    HeapFree(AppHeap(), 0, pwz);
}

}   // namespace

int AppOpenStartFiles()
{
    int cOpened = 0;
    bool fFirstFile = true;
    bool fLastOpened = false;
    while (STARTFILE* pNode = g_pAppStartFiles) {
        if (pNode->nKind == kStartFileName) {
            if (fFirstFile) {
                fFirstFile = false;
                FrmDetectScanner();
                BarBuildSystemMenus(g_barMenu.hMenu);
            }
            fLastOpened = SfOpenFile(pNode->szName);
            cOpened += fLastOpened ? 1 : 0;
        } else if (fLastOpened) {
            // A bookmark belongs to the file before it; a file that did not open takes its
            // bookmarks with it, so no other document's cursor moves.
            SfFindBookmark(pNode->szName);
        }
        g_pAppStartFiles = pNode->pNext;
        HeapFree(AppHeap(), 0, pNode);
    }
    if (g_hWndMain != nullptr && IsWindowVisible(g_hWndMain)
        && GetForegroundWindow() != g_hWndMain)
        SetForegroundWindow(g_hWndMain);
    return cOpened;
}
