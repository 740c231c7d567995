// whlp.cpp: the help service. No help viewer exists on this platform: a request is kept for
// the tests and answered with success.
#include "platform/maker/whlp/whlp.h"

#include <mutex>

namespace {

std::mutex& WhlpLock()
{
    static std::mutex s_lock;
    return s_lock;
}

std::vector<WHLPCALL>& WhlpCalls()
{
    static std::vector<WHLPCALL> s_calls;
    return s_calls;
}

}  // namespace

BOOL WhlpHelpInvoke(HWND hWnd, DWORD dwCommand, DWORD dwData)
{
    std::lock_guard<std::mutex> guard(WhlpLock());
    WhlpCalls().push_back(WHLPCALL{hWnd, dwCommand, dwData});
    return TRUE;
}

const std::vector<WHLPCALL>& WhlpTestCalls()
{
    return WhlpCalls();
}

void WhlpTestClear()
{
    std::lock_guard<std::mutex> guard(WhlpLock());
    WhlpCalls().clear();
}
