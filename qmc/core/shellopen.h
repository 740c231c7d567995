// shellopen.h: a command line handed over by a second start: posted to the main window as a
// block of its own, then parsed into one command per file.
#pragma once

#include "platform/win/wintypes.h"

// The registered message that carries a handed-over line to the main window: the byte count
// as the word parameter, the block (AppShellOpen frees it) as the long parameter.
inline constexpr char kShellOpenMessageName[] = "Quillmark_ExecRequestFromStarterApp_Post";
[[nodiscard]] UINT AppShellOpenMessage();

// Error 3806: a file a handed-over line names while the most document windows are open.
inline constexpr int kIdsErrTooManyDocs = 3806;
inline constexpr int kErrClassShellOpen = 4;
inline constexpr DWORD kErrStyleShellOpen = 0x40;
inline constexpr int kFatalHandOverLost = 5;

// Copies cb bytes of pszCmdLine (cb counts its terminator) into a new block on the process heap,
// always ended by a 0, and posts it to the main window. Nothing for null data; fatal error 5
// when the copy cannot be made (the line is lost).
void AppPostShellOpen(LPCSTR pszCmdLine, DWORD cb);

// Brings the main window forward (unless start-up holds it back), then opens what the line
// names: an ODMA document identifier, or files (as templates after "-t") with "-t", "-newdoc",
// "-Cpr-" and "-CprOpt-" switches; after an embedding start, hands control to the user. Frees
// pszText (a block of the process heap) in every case; null does nothing after the first step.
void AppShellOpen(LPSTR pszText);
