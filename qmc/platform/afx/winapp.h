// winapp.h: CWinApp, the application object: the main thread's CWinThread with the program's
// instance, command line, name and help file, and CCommandLineInfo, what the command line asks.
// There is one application object; it lives for the whole run, usually on StartApp's stack.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/colllist.h"
#include "platform/afx/winthread.h"

// What the command line asks for. Flags start with '-' or '/'; the first other argument is
// the file to open (or print).
class CDocTemplate;
class CDocument;

// The framework's command identifiers that the application object answers.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // One argument: pszParam without its '-' or '/' when bFlag; bLast for the last argument.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;         // -Embedding: started by OLE for an embedded object
    BOOL m_bRunAutomated = FALSE;        // -Automation: started by an automation client
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // lpszAppName null: the name comes from the program's file name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 0;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;   // a heap copy (strdup) the application owns
    LPCTSTR m_pszRegistryKey = nullptr;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    // Ends at once when there is no main window and the user is in control; otherwise the
    // thread's message loop.
    int Run() override;
    // Count 0 and 1 run the thread's idle work; TRUE only for count 0.
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    // Asks every document to save its changes; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Opening files through the shell's requests: names the application and its "system"
    // topic with global atoms (freed with the application). Called once; later calls change
    // nothing.
    void EnableShellOpen();
    ATOM m_atomApp = 0;
    ATOM m_atomSystemTopic = 0;
    // Three-dimensional dialog controls are what the window layer always draws: TRUE.
    BOOL Enable3dControls() { return TRUE; }

    // Fills rCmdInfo from the arguments the host handed to InitStaticState.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);

    // Document templates, owned by the application from here on and deleted with it.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& rPos) const;
    // The document of that file: the one already open, or the file opened by the template
    // whose extension it has (else the first template); null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void CloseAllDocuments(BOOL bEndSession);

protected:
    // A new document of the first template. (With several templates the framework would ask
    // which; the program has one.)
    void OnFileNew();

    CPtrList m_templateList;

public:

    DECLARE_MESSAGE_MAP()
};

// The application object, its main window, and its instance.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// The module whose resources the framework loads; the language resource library's.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// Hands the start-up arguments to the application object; FALSE when there is none.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The framework's end, after the application's ExitInstance: runs the thread's OLE
// termination hook (with bTerm TRUE, bJustRevoke FALSE) and frees the temporary window objects.
void AfxWinTerm();
// Whether the user (rather than an OLE client) controls the application.
BOOL AfxOleGetUserCtrl();
void AfxOleSetUserCtrl(BOOL bUserCtrl);
