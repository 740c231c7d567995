// help.cpp: the Help menu's commands, the main frame's answer to the help layer's question
// which topic belongs to the window under the mouse, and the scanner commands of the File menu.
#include "frame/help.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/optlibs.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/21/dlgseams.h"
#include "frame/dftool.h"
#include "frame/seams.h"
#include "graphics/scanseams.h"
#include "platform/afx/frame.h"
#include "platform/afx/wnd.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/resnames.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/winhelp.h"
#include "platform/win/winuser.h"

#include <cstddef>
#include <cstring>

namespace {

// The help layer's commands the Help menu passes (their meaning is the help layer's).
enum : DWORD {
    kHelpLayerContents = 0x40000,
    kHelpLayerContextSensitive = 0x80001000,
    kHelpLayerHowDoI = 64,
    kHelpLayerKeystrokes = 32,
    kHelpLayerSearch = 1024,
    kHelpLayerHowToUse = 256,
    kHelpLayerMacroManual = 512,
    kHelpLayerTopics = 2048,
    kHelpLayerWhatIs = 0x4000,
};
// The contents command's data: the help layer's first page.
inline constexpr DWORD kHelpContentsPage = DWORD(-3);
// The show-me command of the help viewer, passed as it is.
inline constexpr UINT kHelpViewerShowMe = 15;
// The topic WordHelpTopics opens.
inline constexpr ULONG_PTR kHelpWordTopicsContext = 0x4E02444C;
// The request kinds whose help file is the system's.
inline constexpr DWORD kHelpKindSystemFirst = 1;
inline constexpr DWORD kHelpKindSystemSecond = 2;
inline constexpr DWORD kHelpKindSystemThird = 8;
// The longest path of the scanner's file.
inline constexpr int kScanPathMax = 300;

// The scanner connection of the program.
struct FRMSCANNER {
    HGFXSCAN hScan = nullptr;
    BOOL fOpen = FALSE;         // hScan is a valid connection
    FRMSCANRESULT last;
};
FRMSCANNER g_frmScanner;

// Whether a field lies wholly inside the requester's record: readers of the help request touch
// only the fields of the record the requester filled.
template <class T>
bool HelpReqHas(const LINKHELPREQ* pReq, const T& field)
{
    const size_t cbEnd = size_t(reinterpret_cast<const BYTE*>(&field) - reinterpret_cast<const BYTE*>(pReq)) + sizeof(T);
    return pReq->cbSize >= cbEnd;
}

// Whether the help files are installed (the feature library answers "present").
bool HelpFeaturePresent()
{
    return SysLoadFeatureLibrary(0, kSysFeatureHelp, 0, 0) == kSysFeaturePresent;
}

int HelpInvoke(DWORD dwCommand, DWORD dwData)
{
    (void)WhlpHelpInvoke(g_hWndMain, dwCommand, dwData);
    return 0;
}

// The program's help file: FALSE when its path cannot be built.
bool HelpFilePath(char* pszBuffer, int cchBuffer)
{
    return SysBuildHelpFilePath(kFrmHelpFilePattern, pszBuffer, cchBuffer) != FALSE;
}

bool HelpIsToolWindow(HWND hWnd)
{
    char szClass[64] = {};
    return GetClassNameA(hWnd, szClass, int(sizeof szClass)) > 0 && std::strcmp(szClass, kDfToolWndClass) == 0;
}

// The help topic of a tool window: the proofing component answers its context; another tool
// window its dialog's name and, for a visible control other than the tool window itself, the
// control's name after a space. -1 when the tool window gives no name.
LRESULT HelpToolWindowTopic(LINKHELPREQ* pReq, HWND hTool, HWND hControl)
{
    char szTitle[64] = {};
    (void)GetWindowTextA(hTool, szTitle, int(sizeof szTitle));
    if (std::strcmp(szTitle, kFrmProofToolTitle) == 0) {
        if (!HelpReqHas(pReq, pReq->dwContext))
            return -1;
        pReq->dwContext = kFrmProofToolContext;
        return kFrmHelpAnsweredContext;
    }
    if (!HelpReqHas(pReq, pReq->szTopic))
        return -1;
    const UINT uDialog = UINT(SendMessageA(hTool, WutlLinkHelpMessage(), kFrmLinkDialogId, 0));
    char szName[kWresNameMax + 1] = {};
    if (WresGetDialogName(uDialog, szName, int(sizeof szName)) == 0)
        return -1;
    std::string strTopic = szName;
    if (hControl != nullptr && hControl != hTool && IsWindowVisible(hControl)) {
        char szControl[kWresNameMax + 1] = {};
        if (WresGetControlName(uDialog, UINT(GetDlgCtrlID(hControl)), szControl, int(sizeof szControl)) > 0)
            strTopic += std::string(" ") + szControl;
    }
    const size_t cch = std::min(strTopic.size(), sizeof pReq->szTopic - 1);
    std::memcpy(pReq->szTopic, strTopic.data(), cch);
    pReq->szTopic[cch] = '\0';
    return kFrmHelpAnsweredTopic;
}

}  // namespace

LRESULT FrmAnswerHelpRequest(LINKHELPREQ* pReq)
{
    if (pReq == nullptr || !HelpReqHas(pReq, pReq->cbSize))
        return 0;
    if (HelpReqHas(pReq, pReq->dwKind) && HelpReqHas(pReq, pReq->szHelpFile) &&
        (pReq->dwKind == kHelpKindSystemFirst || pReq->dwKind == kHelpKindSystemSecond ||
         pReq->dwKind == kHelpKindSystemThird)) {
        std::strcpy(pReq->szHelpFile, kFrmSystemHelpFile);
    }
    if (!HelpReqHas(pReq, pReq->dwRequestFlags) || (pReq->dwRequestFlags & kFrmHelpReqContext) == 0)
        return 0;
    // A context number the requester already has answers at once, unless it asks for more.
    if ((pReq->dwRequestFlags & kFrmHelpReqNoNumber) == 0 && HelpReqHas(pReq, pReq->dwRecordContext) &&
        HelpReqHas(pReq, pReq->dwContext) && pReq->dwRecordContext >= 1 &&
        pReq->dwRecordContext <= kFrmHelpLastContext) {
        pReq->dwContext = pReq->dwRecordContext;
        return kFrmHelpAnsweredContext;
    }
    if (!HelpReqHas(pReq, pReq->ptScreen))
        return 0;
    const POINT ptScreen = pReq->ptScreen;
    HWND hWnd = WindowFromPoint(ptScreen);
    HWND hControl = nullptr;
    if (hWnd != nullptr) {
        POINT ptClient = ptScreen;
        (void)ScreenToClient(hWnd, &ptClient);
        hControl = ChildWindowFromPoint(hWnd, ptClient);
    }
    // From the window under the mouse upward: the first tool window that names a topic answers.
    for (; hWnd != nullptr; hWnd = GetParent(hWnd)) {
        if (!HelpIsToolWindow(hWnd))
            continue;
        const LRESULT lr = HelpToolWindowTopic(pReq, hWnd, hControl);
        if (lr >= 0)
            return lr;
    }
    return 0;
}

// ---- The scanner ----

BOOL FrmOpenScanner()
{
    if (g_frmScanner.fOpen)
        return TRUE;
    g_frmScanner.hScan = GfxScanOpen(AfxGetInstanceHandle(), g_hWndMain);
    g_frmScanner.fOpen = g_frmScanner.hScan != nullptr;
    return g_frmScanner.fOpen;
}

BOOL FrmScannerOpen()
{
    return g_frmScanner.fOpen;
}

namespace {

// Removes the file of an earlier acquisition that no import took.
void ScanForgetFile()
{
    if (!g_frmScanner.last.strFile.empty())
        (void)WioFileDelete(g_frmScanner.last.strFile.c_str());
    g_frmScanner.last.strFile.clear();
}

}  // namespace

void FrmCloseScanner()
{
    ScanForgetFile();
    if (!g_frmScanner.fOpen)
        return;
    GfxScanClose(g_frmScanner.hScan);
    g_frmScanner.hScan = nullptr;
    g_frmScanner.fOpen = FALSE;
}

const FRMSCANRESULT& FrmLastScan()
{
    return g_frmScanner.last;
}

int FrmTwainSelectSourceDlg(CQMToken* /*pToken*/)
{
    (void)FrmOpenScanner();
    GfxScanSelectSource(g_frmScanner.hScan);
    return 0;
}

int FrmTwainAcquire(CQMToken* /*pToken*/)
{
    ScanForgetFile();
    // A file of its own in the program's temporary folder, so that no other file is overwritten.
    char szFolder[kScanPathMax + 1] = {};
    char szFile[kScanPathMax + 1] = {};
    if (WioGetTempFilesPath(szFolder, int(sizeof szFolder)) == 0 ||
        WioTempFileName(szFolder, "scn", szFile, int(sizeof szFile)) == 0) {
        g_frmScanner.last.nResult = kGfxScanNoSource;
        return 0;
    }
    (void)FrmOpenScanner();
    g_frmScanner.last.nResult = GfxScanAcquire(g_frmScanner.hScan, szFile);
    g_frmScanner.last.strFile = szFile;
    // Nothing arrived: the import that follows finds no file to read.
    if (g_frmScanner.last.nResult == kGfxScanNoSource)
        ScanForgetFile();
    return 0;
}

// ---- The Help menu ----

int FrmHelpContents(CQMToken* /*pToken*/)
{
    return HelpInvoke(kHelpLayerContents, kHelpContentsPage);
}

int FrmHelpContextSensitive(CQMToken* /*pToken*/)
{
    return HelpInvoke(kHelpLayerContextSensitive, 0);
}

int FrmHelpTutorial(CQMToken* pToken)
{
    return FrmHelpShowMe(pToken);
}

int FrmHelpMacroManual(CQMToken* /*pToken*/)
{
    if (!HelpFeaturePresent())
        return 0;
    return HelpInvoke(kHelpLayerMacroManual, 0);
}

int FrmHelpHowDoI(CQMToken* /*pToken*/)
{
    return HelpInvoke(kHelpLayerHowDoI, 0);
}

int FrmHelpKeystrokes(CQMToken* /*pToken*/)
{
    return HelpInvoke(kHelpLayerKeystrokes, 0);
}

int FrmHelpWhatIs(CQMToken* /*pToken*/)
{
    HWND hDocWnd = FrmCurDocWnd();
    if (hDocWnd != nullptr && FrmDocWndHasPanes()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hDocWnd)); pFrame != nullptr) {
            pFrame->OnContextHelp();
            return 0;
        }
    }
    return HelpInvoke(kHelpLayerWhatIs, 0);
}

int FrmHelpSearchForHelpOn(CQMToken* /*pToken*/)
{
    return HelpInvoke(kHelpLayerSearch, 0);
}

int FrmHelpHowToUseHelp(CQMToken* /*pToken*/)
{
    return HelpInvoke(kHelpLayerHowToUse, 0);
}

int FrmHelpHelpTopics(CQMToken* /*pToken*/)
{
    if (!HelpFeaturePresent())
        return 0;
    return HelpInvoke(kHelpLayerTopics, 0);
}

int FrmHelpShowMe(CQMToken* /*pToken*/)
{
    char szFile[MAX_PATH] = {};
    if (!HelpFilePath(szFile, int(sizeof szFile)))
        return kTokFailed;
    if (!WinHelp(FrmCurDocWnd(), szFile, kHelpViewerShowMe, 0))
        return kTokFailed;
    return 0;
}

int FrmWordHelpTopics(CQMToken* /*pToken*/)
{
    if (!HelpFeaturePresent())
        return kTokFailed;
    char szFile[MAX_PATH] = {};
    if (!HelpFilePath(szFile, int(sizeof szFile)))
        return kTokFailed;
    if (!WinHelp(g_hWndMain, szFile, HELP_CONTEXT, kHelpWordTopicsContext))
        return kTokFailed;
    return 0;
}

int FrmHelpCoachDlg(CQMToken* /*pToken*/)
{
    CQMToken showMe(kCmdHelpShowMe);
    return showMe.Send();
}
