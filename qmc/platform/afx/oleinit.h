// oleinit.h: the framework's OLE start and end on a thread, the termination hook that the
// framework's end calls, the thread's message filter, and the count of objects that keep the
// application alive for its clients.
#pragma once

#include "platform/win/wintypes.h"

class COleMessageFilter;

// Starts the component library for OLE on the calling thread and makes and registers the
// thread's message filter; FALSE when the library cannot start (for example when the thread
// started it in the multithreaded mode before). A second call on a thread answers TRUE and
// counts nothing. Installs AfxOleTermOrFreeLib as the thread's termination hook when none is.
BOOL AfxOleInit();
// Revokes the framework's class objects and the thread's message filter (deleting it) and,
// unless bJustRevoke, ends what AfxOleInit started.
void AfxOleTerm(BOOL bJustRevoke = FALSE);
// The default termination hook: AfxOleTerm(bJustRevoke) with bTerm; without it the unused
// libraries would be freed, and no component library here loads any.
void AfxOleTermOrFreeLib(BOOL bTerm = TRUE, BOOL bJustRevoke = FALSE);
// Whether AfxOleInit started OLE on this thread and AfxOleTerm has not ended it.
BOOL AfxOleIsInitialized();

// The thread's termination hook, called by AfxWinTerm with (TRUE, FALSE); null: none. Setting
// answers the previous hook.
using AFX_OLETERMPROC = void (*)(BOOL bTerm, BOOL bJustRevoke);
AFX_OLETERMPROC AfxSetOleTermHook(AFX_OLETERMPROC pfn);
AFX_OLETERMPROC AfxGetOleTermHook();

// The filter AfxOleInit made for this thread, or null.
COleMessageFilter* AfxOleGetMessageFilter();

// The count of objects clients hold. Unlocking to 0 with the user not in control shuts the
// application down: the main window is destroyed when it is enabled, or, with no main window,
// the quit message is posted; user control is set first, so that this happens once.
void AfxOleLockApp();
void AfxOleUnlockApp();
// TRUE while no object is held, so that the application may end.
BOOL AfxOleCanExitApp();
LONG AfxOleGetObjectCount();

// Whether the module counts as a shared library (class objects are then not published as a
// local server). The program is built as a shared library, so this starts TRUE; an application
// clears it at start.
BOOL AfxGetContextIsDLL();
void AfxSetContextIsDLL(BOOL bDLL);

// Controls of other components inside the program's windows: recorded, nothing more, since no
// such control can be loaded here.
void AfxEnableControlContainer();
BOOL AfxIsControlContainerEnabled();
