// modalloop.cpp: the main frame's input switch and its modal message loop.
#include "frame/modalloop.h"

#include "core/app.h"
#include "platform/win/winuser.h"

#include <vector>

namespace {

// One running loop: whether it was ended, and with what.
struct FRMMODALLEVEL {
    bool fEnded = false;
    int nResult = 0;
};
std::vector<FRMMODALLEVEL> g_frmModalLevels;

}  // namespace

void FrmEnableInput(BOOL fEnable)
{
    if (g_hWndMain != nullptr && IsWindow(g_hWndMain))
        EnableWindow(g_hWndMain, fEnable);
}

int FrmRunModalLoop()
{
    g_frmModalLevels.emplace_back();
    const size_t iLevel = g_frmModalLevels.size() - 1;
    FrmEnableInput(FALSE);
    int nResult = -1;
    MSG msg{};
    for (;;) {
        if (g_frmModalLevels[iLevel].fEnded) {
            nResult = g_frmModalLevels[iLevel].nResult;
            break;
        }
        const BOOL fGot = GetMessageA(&msg, nullptr, 0, 0);
        if (fGot == 0) {
            // The program is quitting: the outer loop must see the quit too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (fGot < 0)
            break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    g_frmModalLevels.resize(iLevel);
    // An outer loop keeps the input off until it ends too.
    if (g_frmModalLevels.empty())
        FrmEnableInput(TRUE);
    return nResult;
}

void FrmEndModalLoop(int nResult)
{
    if (g_frmModalLevels.empty())
        return;
    g_frmModalLevels.back().fEnded = true;
    g_frmModalLevels.back().nResult = nResult;
}
