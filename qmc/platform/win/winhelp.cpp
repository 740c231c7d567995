// winhelp.cpp: WinHelp without a help viewer: the call is kept for the tests and fails.
#include "platform/win/winhelp.h"

#include "platform/win/winerror.h"

namespace {

std::vector<WINHELPCALL>& WinHelpCalls()
{
    static std::vector<WINHELPCALL> s_calls;
    return s_calls;
}

}  // namespace

BOOL WINAPI WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData)
{
    if (lpszHelp == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WinHelpCalls().push_back(WINHELPCALL{hWndMain, lpszHelp, uCommand, dwData});
    // No help viewer exists on this platform: the help file cannot be shown.
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
}

const std::vector<WINHELPCALL>& WinHelpTestCalls()
{
    return WinHelpCalls();
}

void WinHelpTestClear()
{
    WinHelpCalls().clear();
}
