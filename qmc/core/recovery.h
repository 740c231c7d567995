// recovery.h: the switch for the exception translator, and the crash-recovery library: its
// loader, its thread handler, the crash callback it is given, and the hook through which an
// exception escaping a window procedure reaches it.
#pragma once

#include "platform/win/wintypes.h"

class CException;
struct MSG;

// The recovery library's file name and its key under "HKEY_CURRENT_USER\Software\Tavix".
inline constexpr char kRecoveryLibraryName[] = "qmrecover10.dll";
inline constexpr char kRecoveryKeyPath[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark Recovery";
inline constexpr char kRecoveryEnableValue[] = "Enable";

// The entries the program calls. The library's other six entries are only required to exist.
using RCVINITTHREADHANDLER = int (*)();
using RCVPROCESSWNDPROCEXCEPTION = LRESULT (*)(CException* e, const MSG* pMsg);
using APPCRASHCALLBACK = int (*)(int nCode, LONG_PTR lArgument);
using RCVSETNOTIFICATIONPROC = int (*)(APPCRASHCALLBACK pfnCallback);

// The nine entry names, every one of which the library must export to be used.
inline constexpr int kRecoveryEntryCount = 9;
extern const char* const g_apszRecoveryEntries[kRecoveryEntryCount];

// Whether the translator is wanted: no only when the recovery key's 4-byte "Enable" reads 0;
// yes with 1, with any other value, without the value and without the key. Never creates the
// key.
[[nodiscard]] BOOL AppSeTranslatorEnabled();

// Loads the recovery library unless it is loaded: by its name, then from the program's
// folder. A file that lacks any of the nine entries is unloaded again and counts as absent (a
// later call tries again). Once loaded it stays loaded for the run. TRUE when it is loaded.
BOOL AppLoadRecoveryLibrary();
// Whether the library is loaded, without trying to load it.
[[nodiscard]] BOOL AppRecoveryLibraryLoaded();

// Start-up's hand-over to the recovery library. Linux turns no fault into a C++ exception, so
// no translator is installed whatever the switch says; the switch is still read. Then loads
// the library if needed and calls its thread-handler entry: 1 when that entry was called, 0
// when the library cannot be used.
int AppInstallSeTranslator();
// Gives the crash callback to an already loaded library and answers that entry's result; 0
// and nothing loaded while no library is loaded.
int AppSetCrashCallback(APPCRASHCALLBACK pfnCallback);
// Asked first when an exception escapes a window procedure: 0 for a null exception and when
// the recovery library cannot be loaded (the framework then reports the exception); otherwise
// the library gets the exception and the message, and the answer is 1.
LRESULT AppWndProcExceptionHook(CException* e, const MSG* pMsg);

// Tests only: frees a loaded library and forgets it, so that each test starts with none.
void AppRecoveryLibraryReset();
