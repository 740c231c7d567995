// qmid.h: the maker's menu library as the program calls it: commands looked up by number, with
// the parameter count each command defines.
#pragma once

#include "platform/win/wintypes.h"

struct QMIDLIBRARY;
struct QMIDCOMMAND;
using HQMIDLIB = QMIDLIBRARY*;   // a loaded menu library
using HQMIDCMD = QMIDCOMMAND*;   // one looked-up command, released with QmidCommandRelease

// The menu library that start-up loads for the program; null until it is loaded.
extern HQMIDLIB g_hQmidAppLibrary;

// The command of that number under the product identifier atomProduct (the global atom of the
// program's name), or null when the library does not know it.
HQMIDCMD QmidCommandFindByID(HQMIDLIB hLibrary, ATOM atomProduct, WORD wNumber);
// The number of parameters the command defines; 0 for a null command.
int QmidCommandGetParamCount(HQMIDCMD hCommand);
// Releases a command that QmidCommandFindByID answered; null is allowed.
void QmidCommandRelease(HQMIDCMD hCommand);
// Parameter iOrdinal (from 0) of a looked-up command as a handle, or 0 when it has none; its
// flag word (0x100: the parameter takes what a menu or bar item cannot give).
[[nodiscard]] UINT_PTR QmidParamFindByOrdinal(HQMIDCMD hCommand, int iOrdinal);
[[nodiscard]] DWORD QmidParamGetFlags(HQMIDCMD hCommand, UINT_PTR hParam);
inline constexpr DWORD kQmidParamNotForItems = 0x100;

// ---- Test hooks of the stand-in ----

// The calls the stand-in received since the last QmidSeamReset.
struct QMIDSEAMLOG {
    UINT cFindByID = 0;
    HQMIDLIB hLastLibrary = nullptr;
    ATOM atomLastProduct = 0;
    WORD wLastNumber = 0;
    UINT cGetParamCount = 0;
    UINT cRelease = 0;
};
const QMIDSEAMLOG& QmidSeamLog();
// Makes the stand-in know one command, with that parameter count, so that callers' handling of
// a known command can be tested.
void QmidSeamKnowCommand(WORD wNumber, int cParams, DWORD dwParamFlags = 0);
// Forgets the known commands and clears the log.
void QmidSeamReset();

// ---- Menus ----

struct QMIDMENU;
using HQMIDMENU = QMIDMENU*;   // a menu of the menu library (operations in qmidmenu.h)

// Shows (nShow non-zero) or hides a bar window of the menu library.
void QmidBBarShowWindow(HWND hBar, int nShow);
