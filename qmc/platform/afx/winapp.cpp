// winapp.cpp: the application object, its start-up arguments, idle work and the command line.
#include "platform/afx/winapp.h"

#include "platform/afx/afxmsgbox.h"
#include "platform/afx/afxstate.h"
#include "platform/afx/appargs.h"
#include "platform/afx/doc.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/frame.h"
#include "platform/afx/except.h"
#include "platform/afx/oleinit.h"
#include "platform/afx/internal.h"
#include "platform/afx/wnd.h"
#include "platform/path.h"
#include "platform/win/atom.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

// Publishes one application object through g_pApp, fills it from the start-up arguments and passes
// document work to the templates in m_templateList. The constructor must run before AfxWinInit,
// which only stores its arguments in an object that already exists. The command line goes through
// a short chain: ParseCommandLine strips the switch character, ParseParam sorts flags from names,
// and ParseLast settles the command once the last argument is in. Run and OnIdle lean on
// CWinThread for the loop and the idle work, and the destructor gives back the templates, the
// atoms and the help path.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;
// Null until AfxWinInit or AfxSetResourceHandle gives it a value.
HINSTANCE g_hInstResource = nullptr;
BOOL g_bUserCtrl = TRUE;

} // namespace

CWinApp* AfxGetApp() { return g_pApp; }
HINSTANCE AfxGetInstanceHandle() { return g_pApp == nullptr ? nullptr : g_pApp->m_hInstance; }
HINSTANCE AfxGetResourceHandle() { return g_hInstResource; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_hInstResource = hInstResource; }
BOOL AfxOleGetUserCtrl() { return g_bUserCtrl; }
void AfxOleSetUserCtrl(BOOL bUserCtrl) { g_bUserCtrl = bUserCtrl; }

// Goes through the calling thread's object, not g_pApp, so a thread without a CWinThread gets
// null. GetMainWnd prefers m_pActiveWnd when that is set.
CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread == nullptr ? nullptr : pThread->GetMainWnd();
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // A resource module chosen before this call is kept.
    if (g_hInstResource == nullptr)
        g_hInstResource = hInstance;
    return TRUE;
}

void AfxWinTerm()
{
    if (const AFX_OLETERMPROC pfnTerm = AfxGetOleTermHook(); pfnTerm != nullptr)
        pfnTerm(TRUE, FALSE);
    // Comes after the hook, so temporary window objects made while the hook runs are freed too.
    // Only the calling thread's map is cleared.
    CWnd::DeleteTempMap();
}

void CWinApp::EnableShellOpen()
{
    // Global atoms count their adds. A second pass would raise the counts beyond what the
    // destructor's single delete takes back.
    if (m_atomApp != 0 || m_atomSystemTopic != 0)
        return;
    m_atomApp = GlobalAddAtomA(m_pszExeName);
    m_atomSystemTopic = GlobalAddAtomA("system");
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    g_pApp = this;
    // The application object is the main thread's CWinThread.
    AFX_THREAD_STATE& st = AfxGetThreadState();
    // A thread object already in place keeps it; otherwise AfxGetThread answers this object from
    // here on.
    if (st.pThread == nullptr)
        st.pThread = this;
    // The name of the program's file without its extension names the application when the
    // program gives no name of its own.
    static std::string s_strExeName;
    const int argc = AppArgCount();
    s_strExeName = argc > 0 && AppArgVector()[0] != nullptr ? PathFileName(AppArgVector()[0]) : "quillmark";
    // Only the last extension goes: "my.app.exe" becomes "my.app". A name whose only dot comes
    // first, such as ".tool", stays whole.
    if (const size_t nDot = s_strExeName.rfind('.'); nDot != std::string::npos && nDot > 0)
        s_strExeName.resize(nDot);
    m_pszExeName = s_strExeName.c_str();
    // Only the pointer is kept, so a name passed in must outlive the application object. The
    // fallback lives in the static string above.
    m_pszAppName = lpszAppName != nullptr ? lpszAppName : m_pszExeName;
    AfxSetAppName(m_pszAppName);
}

CWinApp::~CWinApp()
{
    // Each template leaves the list before it is deleted, so the list never holds a dead pointer.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    if (m_atomApp != 0)
        GlobalDeleteAtom(m_atomApp);
    if (m_atomSystemTopic != 0)
        GlobalDeleteAtom(m_atomSystemTopic);
    std::free(const_cast<char*>(m_pszHelpFilePath));
    m_pszHelpFilePath = nullptr;
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // The quit message is posted before the loop starts, so the loop ends with exit code 0.
    // Without user control the loop runs even with no window.
    if (m_pMainWnd == nullptr && AfxOleGetUserCtrl())
        PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // The base's answer is dropped. After a message the loop calls this with 0 (update commands,
    // TRUE), then 1 (free temporary objects, FALSE), and then waits.
    if (lCount <= 1)
        CWinThread::OnIdle(lCount);
    return lCount < 1;
}

int CWinApp::ExitInstance()
{
    // When the loop ends, m_msgCur holds WM_QUIT, whose wParam is the code given to
    // PostQuitMessage.
    return int(m_msgCur.wParam);
}

BOOL CWinApp::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        // The first refusal stops the round; later templates are not asked. With no templates the
        // answer is TRUE.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The template must come from new, because the destructor deletes it.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& rPos) const
{
    // GetNext also moves rPos on, to null after the last template, which is what ends the callers'
    // loops.
    return static_cast<CDocTemplate*>(m_templateList.GetNext(rPos));
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    const CString strPath = PathAbsolute(lpszFileName).c_str();
    const CString strName = PathFileName(lpszFileName).c_str();
    CDocTemplate* pBest = nullptr;
    // One pass does two jobs: it looks for the file among the open documents and notes the first
    // template whose extension fits. A fit does not end the loop, since a later template may
    // already have the file open.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;) {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            if (pDoc->GetPathName() != strPath)
                continue;
            // Already open: its frame comes to the front instead.
            POSITION posView = pDoc->GetFirstViewPosition();
            CView* pView = posView == nullptr ? nullptr : pDoc->GetNextView(posView);
            CFrameWnd* pFrame = pView == nullptr ? nullptr : pView->GetParentFrame();
            // A null insert-after window means the top of the order, and SWP_NOZORDER is left out,
            // so the frame is raised without being moved or resized.
            if (pFrame != nullptr)
                pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            return pDoc;
        }
        CString strExt;
        // With the extension ".txt", "notes.TXT" fits (9 characters against 4, case ignored), but
        // a file named just ".txt" does not, as nothing comes before the extension.
        if (pBest == nullptr && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) &&
            strName.GetLength() > strExt.GetLength() && strName.Right(strExt.GetLength()).CompareNoCase(strExt) == 0)
            pBest = pTemplate;
    }
    if (pBest == nullptr && !m_templateList.IsEmpty())
        pBest = static_cast<CDocTemplate*>(m_templateList.GetHead());
    return pBest == nullptr ? nullptr : pBest->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return CWinThread::ProcessWndProcException(e, pMsg);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return MessageBoxA(pMainWnd == nullptr ? nullptr : pMainWnd->m_hWnd, lpszPrompt, m_pszAppName, nType);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const int argc = AppArgCount();
    char** argv = AppArgVector();
    // Starts at 1 to skip the program's name. With no further arguments ParseLast never runs and
    // the defaults stand: FileNew, with the splash shown.
    for (int i = 1; i < argc; ++i) {
        LPCTSTR pszParam = argv[i];
        BOOL bFlag = FALSE;
        if (*pszParam == '-' || *pszParam == '/') {
            bFlag = TRUE;
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, i == argc - 1);
    }
}

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    // Must follow the parsing above, because the last argument may itself be the file name that
    // turns FileNew into FileOpen.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    if (strcasecmp(pszParam, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (strcasecmp(pszParam, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (strcasecmp(pszParam, "Unregister") == 0 || strcasecmp(pszParam, "Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (strcasecmp(pszParam, "dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (strcasecmp(pszParam, "Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (strcasecmp(pszParam, "Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        return;
    }
    // Further names count only after the "pt" flag: "-pt a.txt P D X" gives file a.txt, printer P,
    // driver D and port X. Anything beyond that is dropped.
    if (m_nShellCommand != FilePrintTo)
        return;
    if (m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    // Only the default command changes; "-p a.txt" stays FilePrint.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
