// entry.h: the two functions the library exports to its host program, and the body of the
// second one, which tests run with an application object of their own.
#pragma once

#include "platform/afx/appargs.h"
#include "platform/win/wintypes.h"

#define QM_EXPORT extern "C" __attribute__((visibility("default")))

class CWinApp;

// What the host hands over before anything else runs.
struct STATICSTATEARGS {
    int argc;
    char** argv;
};

// Keeps the host's argument count and vector for the runtime; a null record changes nothing.
QM_EXPORT void InitStaticState(const STATICSTATEARGS* pArgs);
// Runs the whole application and answers its exit code: -1 when the framework cannot start.
// lpCmdLine is the arguments after the program's name, joined by blanks; hInstance null stands
// for the running program. reserved is not used. No exception leaves it.
QM_EXPORT int StartApp(HINSTANCE hInstance, DWORD reserved, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// The arguments InitStaticState kept are read with AppArgCount and AppArgVector
// (platform/afx/appargs.h).

// StartApp's run of an application object that already exists: the framework's start, then
// InitApplication, InitInstance and Run; after a failed start a main window is destroyed and
// ExitInstance answers; last the framework's end.
int AppRunApplication(CWinApp& app, HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
