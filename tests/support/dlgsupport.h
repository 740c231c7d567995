// dlgsupport.h: what the dialog tests share: templates compiled from their text form, a
// resource file holding the program's texts and test templates, a pump that offers messages
// to a dialog first.
#pragma once

#include "buildpaths.h"
#include "frame/wndhelpers.h"
#include "platform/maker/wres/dlgsource.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dialog.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// The bytes of the one template a source holds; empty (with a test failure) when it does not
// compile.
inline std::vector<uint8_t> DlgTestCompile(const std::string& strSource)
{
    std::vector<RESDIALOG> dialogs;
    std::string strErrors;
    if (!ResCompileDialogs(strSource, "test", dialogs, strErrors) || dialogs.size() != 1) {
        ADD_FAILURE() << "template does not compile: " << strErrors;
        return {};
    }
    return dialogs[0].bytes;
}

// Chooses the entry of the drop list nId whose item data is uData, as the user does: the list's
// selection, then its selection-change notice to the page.
inline void DlgTestComboChoose(HWND hPage, int nId, UINT uData)
{
    const HWND h = GetDlgItem(hPage, nId);
    for (int i = 0, c = int(SendMessageA(h, CB_GETCOUNT, 0, 0)); i < c; ++i) {
        if (UINT(SendMessageA(h, CB_GETITEMDATA, WPARAM(i), 0)) != uData)
            continue;
        (void)SendMessageA(h, CB_SETCURSEL, WPARAM(i), 0);
        (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
        return;
    }
    ADD_FAILURE() << "no entry " << uData << " in " << nId;
}

// Writes a resource file of these modules below the test home under that name, and makes it the
// one in use.
inline bool WresTestUseModules(const std::vector<RESMODULE>& modules, const std::string& strName)
{
    const std::vector<uint8_t> image = ResWriteImage(modules);
    const std::string strPath = TestHome() + "/" + strName;
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    return WresUseFile(strPath.c_str()) != FALSE;
}

// Writes a resource file with the program's texts (res/en/strings.txt) and these templates
// below the test home, and makes it the one in use.
inline bool DlgTestUseResources(const std::string& strDialogs)
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/strings.txt", std::ios::binary);
    const std::string strStrings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string strErrors;
    RESMODULE language{kWresModuleLanguage, {}};
    std::vector<RESDIALOG> dialogs;
    if (!ResParseSource(strStrings, "strings.txt", language.texts, strErrors) ||
        !ResCompileDialogs(strDialogs, "test", dialogs, strErrors)) {
        ADD_FAILURE() << strErrors;
        return false;
    }
    return WresTestUseModules({language, RESMODULE{kResDialogModule, ResDialogTexts(dialogs)}}, "dialogs-test.qrs");
}

// Takes every waiting message (at most cMax), offering each to the dialog first.
inline void DlgTestPump(HWND hDlg, int cMax = 200)
{
    MSG msg;
    for (int i = 0; i < cMax && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (hDlg != nullptr && IsDialogMessageA(hDlg, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Drives modal dialogs headless. A modal dialog's loop sends its owner WM_ENTERIDLE each time its
// queue runs dry; the owner this script watches then runs the script's next step on the dialog
// (set a field, press a button). A dialog that is still up when the steps have run out is
// cancelled, so that no test can hang. The script watches a window of its own (made active, so
// that a dialog whose owner is "the active window" finds it) and any window given to Watch.
class DlgTestScript {
public:
    using Step = std::function<void(HWND hDlg)>;

    DlgTestScript()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "DlgTestScriptOwner";
        RegisterClassA(&wc);
        m_hOwner = CreateWindowExA(0, "DlgTestScriptOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
        s_pActive = this;
        if (m_hOwner != nullptr)
            SetActiveWindow(m_hOwner);
    }
    ~DlgTestScript()
    {
        for (const auto& [hWnd, pfnOld] : m_watched)
            if (IsWindow(hWnd))
                SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        if (m_hOwner != nullptr)
            DestroyWindow(m_hOwner);
        if (s_pActive == this)
            s_pActive = nullptr;
    }
    DlgTestScript(const DlgTestScript&) = delete;
    DlgTestScript& operator=(const DlgTestScript&) = delete;

    // The script's own owner window.
    [[nodiscard]] HWND Owner() const { return m_hOwner; }
    // Also runs the steps for dialogs owned by hWnd (its window procedure is wrapped until the
    // script ends).
    void Watch(HWND hWnd)
    {
        const auto pfnOld = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchedProc)));
        m_watched.emplace_back(hWnd, pfnOld);
    }
    // Replaces the steps; the next idle dialog runs the first.
    void Set(std::vector<Step> steps)
    {
        m_steps = std::move(steps);
        m_iNext = 0;
    }
    // How many steps have run, and the caption of the dialog each ran on (the dialogs seen).
    [[nodiscard]] size_t StepsRun() const { return m_iNext; }
    [[nodiscard]] const std::vector<std::string>& Captions() const { return m_captions; }
    // How many dialogs were cancelled because the steps had run out.
    [[nodiscard]] int Overruns() const { return m_cOverruns; }

    // Common steps: put a text into a control; press a button.
    static void SetText(HWND hDlg, int nId, const std::string& str) { SetDlgItemTextA(hDlg, nId, str.c_str()); }
    static void Press(HWND hDlg, int nId) { PostMessageA(hDlg, WM_COMMAND, WPARAM(nId), 0); }

private:
    void OnIdle(HWND hDlg)
    {
        if (m_iNext >= m_steps.size()) {
            ++m_cOverruns;
            PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        char szCaption[256] = "";
        GetWindowTextA(hDlg, szCaption, sizeof(szCaption));
        m_captions.emplace_back(szCaption);
        const Step step = m_steps[m_iNext++];
        step(hDlg);
    }
    static LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && s_pActive != nullptr) {
            s_pActive->OnIdle(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    static LRESULT CALLBACK WatchedProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (s_pActive == nullptr)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            s_pActive->OnIdle(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        for (const auto& [hWatched, pfnOld] : s_pActive->m_watched)
            if (hWatched == hWnd)
                return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }

    static inline DlgTestScript* s_pActive = nullptr;
    HWND m_hOwner = nullptr;
    std::vector<std::pair<HWND, WNDPROC>> m_watched;
    std::vector<Step> m_steps;
    size_t m_iNext = 0;
    std::vector<std::string> m_captions;
    int m_cOverruns = 0;
};

// Expects each control of ids in the open dialog hDlg to be a separator label that drew itself:
// its procedure is the label's, the replaced one is kept in its user data, and once painted its
// right-most column holds one button-shadow pixel (the etched line reaching the right edge; a
// plain label leaves that column to the face).
inline void DlgTestExpectSeparatorHeadings(HWND hDlg, const std::vector<int>& ids)
{
    for (const int nId : ids) {
        SCOPED_TRACE("heading " + std::to_string(nId));
        HWND hCtl = GetDlgItem(hDlg, nId);
        ASSERT_NE(hCtl, nullptr);
        EXPECT_EQ(GetWindowLongPtrA(hCtl, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&FrmSeparatorLabelProc));
        EXPECT_NE(GetWindowLongPtrA(hCtl, GWLP_USERDATA), 0) << "the static control's own procedure is kept";
        InvalidateRect(hCtl, nullptr, FALSE);
        UpdateWindow(hCtl);
        RECT rc{};
        GetClientRect(hCtl, &rc);
        HDC hdc = GetDC(hCtl);
        const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW) & 0x00FFFFFF;
        int cShadow = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            if ((GetPixel(hdc, rc.right - 1, y) & 0x00FFFFFF) == crShadow)
                ++cShadow;
        ReleaseDC(hCtl, hdc);
        EXPECT_EQ(cShadow, 1) << "one shadow row of the etched line at the right edge";
    }
}

// The program's own templates and texts in use (res/en/dialogs.txt through DlgTestUseResources),
// and the queue emptied: a message an earlier test left (a quit among them) would end a dialog
// at once. False (with a test failure) when the templates do not load.
inline bool DlgTestUseProgramTemplates()
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
    const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DlgTestUseResources(strDialogs))
        return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    return true;
}
