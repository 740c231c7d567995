// entry.cpp: the library's exported entry points and the run of the application object.
#include "core/entry.h"

#include "commands/settingsave.h"
#include "core/app.h"
#include "core/qmexception.h"
#include "frame/docframe.h"
#include "platform/afx/wnd.h"
#include "platform/win/present/present.h"
#include "platform/win/process.h"

#include <cstdio>

void InitStaticState(const STATICSTATEARGS* pArgs)
{
    // The environment settings start at their values before the registry is read.
    CmdInitEnvironmentSettings();
    if (pArgs == nullptr)
        return;
    AppArgsKeep(pArgs->argc, pArgs->argv);
}

int AppRunApplication(CWinApp& app, HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    int nExit = 0;
    if (app.InitApplication() && app.InitInstance()) {
        nExit = app.Run();
    } else {
        if (app.m_pMainWnd != nullptr && app.m_pMainWnd->GetSafeHwnd() != nullptr)
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        nExit = app.ExitInstance();
    }
    AfxWinTerm();
    return nExit;
}

int StartApp(HINSTANCE hInstance, DWORD /*reserved*/, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    try {
        // On a desktop the windows are shown there and the desktop's input feeds the message
        // loop of this thread; without one (or with QUILLMARK_HEADLESS=1) the program runs
        // headless.
        PresentStart();
        // The run's first document frame opens maximised.
        g_frmFrames.fMaximizeFirst = TRUE;
        int nExit = -1;
        {
            CQMApp app;
            nExit = AppRunApplication(app, hInstance != nullptr ? hInstance : GetModuleHandleA(nullptr), hPrevInstance,
                                      lpCmdLine != nullptr ? lpCmdLine : const_cast<LPSTR>(""), nCmdShow);
        }
        PresentStop();
        return nExit;
    } catch (const CQuillmarkException& e) {
        std::fprintf(stderr, "quillmark: engine failure %d\n", e.GetCode());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "quillmark: unexpected failure\n");
        return 1;
    }
}
