// aboutdlg_test.cpp: the About box: the version text from the program's own library, the box's
// caption, texts and place, run with the modal depth raised; and the version functions.
#include "core/app.h"
#include "core/appservices.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "support/seamcalls.h"
#include "platform/maker/tvxutl/aboutbox.h"
#include "platform/win/version.h"
#include "support/dlgsupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the owner saw of the box while it ran.
struct ABOUTSEEN {
    std::string strCaption, strText1, strText2, strVersion;
    RECT rc{};
    int nDepth = -1;
    int cIdle = 0;
};
ABOUTSEEN* g_pSeen = nullptr;

std::string ItemText(HWND hDlg, int nId)
{
    char sz[256] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

// The owner reads the box at its first idle moment and presses Enter.
LRESULT CALLBACK AboutOwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ENTERIDLE && g_pSeen != nullptr && wParam == MSGF_DIALOGBOX) {
        const HWND hDlg = reinterpret_cast<HWND>(lParam);
        if (g_pSeen->cIdle++ == 0) {
            char sz[256] = {};
            GetWindowTextA(hDlg, sz, sizeof sz);
            g_pSeen->strCaption = sz;
            g_pSeen->strText1 = ItemText(hDlg, kAboutIdText1);
            g_pSeen->strText2 = ItemText(hDlg, kAboutIdText2);
            g_pSeen->strVersion = ItemText(hDlg, kAboutIdVersion);
            GetWindowRect(hDlg, &g_pSeen->rc);
            g_pSeen->nDepth = g_nDlgModalDepth;
        }
        // The box ends on OK in any case, so no test can hang.
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

std::string Text(UINT uId)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    std::string str = psz != nullptr ? psz : "<none>";
    WresFreeString(psz);
    return str;
}

TEST(AboutDlg, ShowsTheVersionOfTheProgramsOwnLibraryInTheBox)
{
    ASSERT_TRUE(DlgTestUseResources(""));
    WNDCLASSA wc{};
    wc.lpfnWndProc = AboutOwnerProc;
    wc.lpszClassName = "AboutOwner";
    RegisterClassA(&wc);
    const HWND hOwner = CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                        100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hOwner, nullptr);
    g_hWndMain = hOwner;
    ABOUTSEEN seen;
    g_pSeen = &seen;
    g_nDlgModalDepth = 0;
    EngSeamCallsClear();

    CQMToken tok(0x80E8);
    EXPECT_EQ(AboutDlg(&tok), 0);
    g_pSeen = nullptr;

    const std::string strPath = PlatOwnLibraryPath();
    ASSERT_FALSE(strPath.empty());
    const std::string strVersion = std::string(kPlatProgramFileVersion) + "  (" + strPath + ")";
    EXPECT_EQ(AppVersionText(), strPath.size() <= kAppModuleNameMax ? strVersion : "");
    EXPECT_EQ(seen.strVersion, AppVersionText());
    EXPECT_EQ(seen.strCaption, Text(5477));
    EXPECT_EQ(seen.strText1, Text(7346));
    EXPECT_EQ(seen.strText2, Text(6644));
    EXPECT_EQ(seen.rc.left, 462);
    EXPECT_EQ(seen.rc.top, 112);
    EXPECT_EQ(seen.rc.right - seen.rc.left, 483);
    EXPECT_EQ(seen.rc.bottom - seen.rc.top, 169);
    EXPECT_EQ(seen.nDepth, 1) << "the depth is raised while the box runs";
    EXPECT_EQ(g_nDlgModalDepth, 0);
    DestroyWindow(hOwner);
    g_hWndMain = nullptr;
}

TEST(AboutDlg, ABoxRecordOfAnotherSizeIsRefused)
{
    WABOUTREC rec{};
    rec.cbSize = sizeof rec - 1;
    EXPECT_EQ(WAboutBox(&rec), -1);
    EXPECT_EQ(WAboutBox(nullptr), -1);
}

} // namespace
