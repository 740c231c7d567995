// linkclose.h: the teardown of the suite link window with what hangs on it (the help files it
// opened, the program's menu and keyboard, the product atom), and the file-type provider of the
// save dialogs that offer one type only.
#pragma once

#include "platform/win/wintypes.h"

// The help files the link window opened, one bit each in g_dwAppHelpFileKind, and the names the
// help viewer knows them by (%s: the language code).
inline constexpr DWORD kAppHelpFileMain = 0x01;
inline constexpr DWORD kAppHelpFileMacro = 0x02;
inline constexpr DWORD kAppHelpFileExtra = 0x04;
inline constexpr char kAppHelpFileMainName[] = "zaro10%s.hlp";
inline constexpr char kAppHelpFileMacroName[] = "qmmh10%s.hlp";
inline constexpr char kAppHelpFileExtraName[] = "qm10xl%s.hlp";

// The event the suite's shell module signals once it has let go of the link window, and how long
// the exit waits for it (milliseconds of the platform clock) before it goes on without it.
inline constexpr char kAppShellModuleEvent[] = "Quillmark.10.ShellModuleDone";
inline constexpr DWORD kAppShellEventWaitMs = 5000;

// Closes the link window and what hangs on it, each step only for what exists, so that it also
// serves a start-up that stopped half-way: the help files named in g_dwAppHelpFileKind are told
// to quit (macro help, main help, extra help; the flags are cleared), the program's menu loses
// its added entries and is destroyed, the keyboard is destroyed, the link window is destroyed
// and the product atom deleted, and the shell module's event, when there is one, is waited for
// at most kAppShellEventWaitMs. Every handle is cleared, so a second call does nothing.
void AppCloseLinkWindow();

// The type provider (FILTYPEPROVIDER's shape, files/filedialogs.h) of the save dialogs that offer
// a single file type: asked for the count (a null buffer or no room) it answers 1; asked to fill,
// it writes the type code 4 to pwCodes[0] and answers 1. The kind is not used.
inline constexpr WORD kFrmSingleFileTypeCode = 4;
int FrmSingleFileTypeProvider(WORD* pwCodes, int cCodes, DWORD dwKind);
