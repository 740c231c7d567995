// fileservices.h: small services of the file layer that the frame, the proofing-tool list and the
// scrapbook call: whether embedded parts may be updated now, the proofing tools' key names, and
// the scrapbook window's callback.
#pragma once

#include "platform/win/wintypes.h"

// 1 when embedded parts must not be brought up to date now: while the formatter (or hyphenation)
// is at work (its nesting counter is not 0), or while FileSave (kCmdFileSave) is unavailable (its
// state word has kTokStateUnavailable); else 0.
[[nodiscard]] int CmdPartUpdateMustWait();

// Reads a proofing tool's registry key name made with "Tool %04X %04X": the first number in
// hexadecimal from the sixth character, the second from the eleventh, each up to the first
// character that is not a hexadecimal digit, kept as 16-bit numbers. A name too short for a
// position gives 0 for that number.
void PrfParseToolKeyName(LPCSTR pszName, WORD* pwFirst, WORD* pwSecond);

// The scrapbook window's callback: files dropped from it (WM_DROPFILES, an HDROP in wParam) are
// inserted one by one as objects (AppScrapbookInsertFile); its end (WM_DESTROY) makes the
// program forget its window (AppScrapbookClosed). Answers 0.
LRESULT FilScrapbookWindowCallback(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
