// winhelp.h: WinHelp, the call that opens a help file at a topic. This platform has no help
// viewer, so the call records what it was asked and fails: callers take their failure path and
// the user sees that help is not available.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_FINDER 0x000B

// Opens the help file lpszHelp for hWndMain with command uCommand and its data. Always FALSE
// (ERROR_NOT_SUPPORTED) here; a null file name gives ERROR_INVALID_PARAMETER.
BOOL WINAPI WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
#define WinHelp WinHelpA

// ---- Test hook ----
// The calls since the last WinHelpTestClear, in order.
struct WINHELPCALL {
    HWND hWnd;
    std::string strFile;
    UINT uCommand;
    ULONG_PTR dwData;
};
[[nodiscard]] const std::vector<WINHELPCALL>& WinHelpTestCalls();
void WinHelpTestClear();
