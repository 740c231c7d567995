// featbarfixture.h: a document window as the feature bars see it: a frame with its document
// pane, the window's record current with its bar list, and a resource file holding the
// program's texts and the test bars' templates. Bar procedures record what they hear.
#pragma once

#include "core/appseams.h"
#include "core/errreport.h"
#include "frame/docframestage.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/featbar.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/dlgsource.h"
#include "platform/maker/wres/resformat.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// One message a recording bar procedure heard: which bar (its procedure's number), the message
// and whether the area held controls then.
struct BARHEARD {
    int nBar;
    UINT uMsg;
    bool operator==(const BARHEARD&) const = default;
};
inline std::vector<BARHEARD>& BarLog()
{
    static std::vector<BARHEARD> s_log;
    return s_log;
}
inline std::vector<int>& BarChildCounts()   // the area's subclassed controls at each 0x902
{
    static std::vector<int> s_counts;
    return s_counts;
}
inline std::vector<WPARAM>& BarCommands()  // the first parameters of every WM_COMMAND heard
{
    static std::vector<WPARAM> s_v;
    return s_v;
}
inline INT_PTR& BarAnswer()                  // what the procedures answer WM_COMMAND
{
    static INT_PTR s_n = 0;
    return s_n;
}

template <int N>
INT_PTR CALLBACK RecordingBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND)
        BarCommands().push_back(wParam);
    if (uMsg == WM_INITDIALOG && lParam != 0)
        ADD_FAILURE() << "WM_INITDIALOG carries a null second parameter";
    if (uMsg == kFrmBarMsgFree)
        BarChildCounts().push_back(GetWindowWord(hWnd, kFrmAreaWordPairs));
    if (uMsg == WM_INITDIALOG || uMsg == WM_DESTROY || uMsg == WM_COMMAND || (uMsg >= 0x900 && uMsg <= 0x902))
        BarLog().push_back({N, uMsg});
    return uMsg == WM_COMMAND ? BarAnswer() : 0;
}

// The test bars' templates: 901 a button row with an edit, a combo of the maker's class and the
// close button; 902 and 903 small rows; 904 a template with unnamed items for the re-layout.
inline constexpr char kFeatBarTemplates[] = R"(
DIALOG 901 0 0 300 20
STYLE WS_CHILD
LTEXT "&Name:" -1 2 6 24 8
EDITTEXT 11 28 4 60 12
PUSHBUTTON "&Go" 10 92 4 30 12
CONTROL "" 12 "QMcombo100" WS_BORDER | WS_TABSTOP 126 4 50 12
PUSHBUTTON "" 200 180 4 12 12
END
DIALOG 902 0 0 200 16
STYLE WS_CHILD
PUSHBUTTON "&One" 20 4 2 30 12
PUSHBUTTON "&Two" 21 40 2 30 12
END
DIALOG 903 0 0 200 24
STYLE WS_CHILD
PUSHBUTTON "Th&ree" 30 4 2 30 12
END
DIALOG 907 0 0 300 16
STYLE WS_CHILD
LTEXT "&Find:" -1 2 4 20 8
CONTROL "" 40 "WinEd100" WS_TABSTOP 24 2 60 12
PUSHBUTTON "&Apply" 41 88 2 30 12
PUSHBUTTON "Mo&ve" 42 120 2 30 12 WS_DISABLED
PUSHBUTTON "Fish && Chips" 43 152 2 40 12
PUSHBUTTON "Page &5" 44 194 2 30 12
CONTROL "Si&ze" 45 "QMPDownK100" WS_TABSTOP 226 2 30 12
DEFPUSHBUTTON "OK" IDOK 258 2 30 12
END
DIALOG 908 0 0 200 16
STYLE WS_POPUP
PUSHBUTTON "&Eight" 80 4 2 30 12
END
DIALOG 909 0 0 200 20
STYLE WS_POPUP
PUSHBUTTON "&Nine" 90 4 2 30 12
END
DIALOG 904 0 0 200 16
STYLE WS_CHILD
LTEXT "Left" -1 4 2 30 8
LTEXT "" -1 40 2 30 8
LTEXT "Right" -1 80 2 30 8
END
)";
inline constexpr WORD kDamagedTemplate = 905;
inline constexpr WORD kOverclaimingTemplate = 906;

// What the maker's controls of the tests heard: the edit's keys, characters and clipboard
// messages, and the pop-up control's commands.
struct CTLHEARD {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const CTLHEARD&) const = default;
};
inline std::vector<CTLHEARD>& CtlLog()
{
    static std::vector<CTLHEARD> s_log;
    return s_log;
}
inline LRESULT CALLBACK RecordingEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_KEYDOWN: case WM_CHAR: case WM_CUT: case WM_COPY: case WM_PASTE: case 0x841: case 0x83E:
        CtlLog().push_back({uMsg, wParam, lParam});
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
// The pop-up down control: its pop-up button is a child button made with it.
inline LRESULT CALLBACK RecordingPopupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CREATE)
        CreateWindowExA(0, "button", "v", WS_CHILD | WS_VISIBLE, 0, 0, 8, 8, hWnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    if (uMsg == WM_COMMAND)
        CtlLog().push_back({uMsg, wParam, 0});
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
// The maker's combo box: its list's dropped state, and the requests to drop or close it.
inline LRESULT CALLBACK RecordingComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == CB_GETDROPPEDSTATE)
        return GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    if (uMsg == CB_SHOWDROPDOWN) {
        CtlLog().push_back({uMsg, wParam, 0});
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return TRUE;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
inline void FeatBarRegisterClass(const char* pszClass, WNDPROC pfn)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, pszClass, &wc))
        return;
    wc = WNDCLASSA{};
    wc.lpfnWndProc = pfn;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
}

// A maker control class for the tests: it records nothing and draws nothing.
inline void FeatBarRegisterClass(const char* pszClass)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, pszClass, &wc))
        return;
    wc = WNDCLASSA{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
}

class FeatBarTest : public ::testing::Test {
protected:
    CDocFrameStage m_stage;
    HWND m_hFrame = nullptr;
    HWND m_hGroup = nullptr;
    HWND m_hPane = nullptr;
    DOCWNDINFO m_info{};
    FEATUREBARLIST m_bars{};
    HINSTANCE m_hSavedRes = nullptr;
    const HINSTANCE m_hRes = reinterpret_cast<HINSTANCE>(0x400000);

    void SetUp() override
    {
        ASSERT_TRUE(UseResources());
        m_hSavedRes = AfxGetResourceHandle();
        AfxSetResourceHandle(m_hRes);
        FeatBarRegisterClass("QMcombo100", RecordingComboProc);
        FeatBarRegisterClass("WinEd100", RecordingEditProc);
        FeatBarRegisterClass("QMPDownK100", RecordingPopupProc);
        CtlLog().clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "FeatBarFrame";
        RegisterClassA(&wc);
        // A real document frame shows the test's record, so the windows inside it find it.
        ASSERT_TRUE(m_stage.Ok());
        m_hFrame = m_stage.Add(&m_info);
        ASSERT_NE(m_hFrame, nullptr);
        MoveWindow(m_hFrame, 0, 0, 640, 400, TRUE);
        // The bars' windows are visible only in a main window shown on the screen.
        ShowWindow(GetParent(GetParent(m_hFrame)), SW_SHOWNOACTIVATE);
        m_hGroup = CreateWindowExA(0, "FeatBarFrame", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 380, m_hFrame, nullptr,
                                   nullptr, nullptr);
        m_hPane = CreateWindowExA(0, "FeatBarFrame", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 380, m_hGroup, nullptr,
                                  nullptr, nullptr);
        m_info.frameWnd = m_hFrame;
        m_info.paneWnd = m_hPane;
        m_info.groupView = m_hGroup;
        m_info.featureBars = &m_bars;
        FrmSetCurDocWndInfo(&m_info);
        BarLog().clear();
        BarChildCounts().clear();
        BarCommands().clear();
        BarAnswer() = 0;
        g_appSeams.dwInputState = 0;
        AppErrorClearFatal();
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        m_stage.Remove(m_hFrame);
        FrmWndExtraReset();
        g_appSeams.dwInputState = 0;
        AfxSetResourceHandle(m_hSavedRes);
        WresReset();
    }

    // The program's texts, the test templates, and two broken ones: 905 cut short inside its
    // controls, 906 claiming more controls than it holds.
    static bool UseResources()
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/strings.txt", std::ios::binary);
        const std::string strStrings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string strErrors;
        RESMODULE language{kWresModuleLanguage, {}};
        std::vector<RESDIALOG> dialogs;
        if (!ResParseSource(strStrings, "strings.txt", language.texts, strErrors) ||
            !ResCompileDialogs(kFeatBarTemplates, "test", dialogs, strErrors)) {
            ADD_FAILURE() << strErrors;
            return false;
        }
        std::vector<RESTEXT> texts = ResDialogTexts(dialogs);
        const std::vector<uint8_t>& whole = dialogs[0].bytes;
        auto hex = [](const std::vector<uint8_t>& b, size_t n) {
            std::string s;
            char sz[3];
            for (size_t i = 0; i < n && i < b.size(); ++i) {
                std::snprintf(sz, sizeof sz, "%02X", b[i]);
                s += sz;
            }
            return s;
        };
        texts.push_back(RESTEXT{kDamagedTemplate, hex(whole, whole.size() - 20)});
        std::vector<uint8_t> over = whole;
        over[8] = 0x40;   // the item count
        texts.push_back(RESTEXT{kOverclaimingTemplate, hex(over, over.size())});
        std::sort(texts.begin(), texts.end(), [](const RESTEXT& a, const RESTEXT& b) { return a.nNumber < b.nNumber; });
        return WresTestUseModules({language, RESMODULE{kResDialogModule, texts}}, "featbar-test.qrs");
    }

    // The maker's combo class goes away, as on a system without the maker's controls.
    static void ResetControlClass() { UnregisterClassA("QMcombo100", nullptr); }

    HWND Area() const { return m_info.featureBarArea; }
    int ControlCount() const
    {
        int c = 0;
        for (HWND h = GetWindow(Area(), GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            ++c;
        return c;
    }
    LRESULT Show(WORD wBar, DLGPROC pfn, WORD wTemplate) { return FrmShowFeatureBar(m_hRes, wBar, pfn, wTemplate); }
    static std::vector<BARHEARD> TakeLog()
    {
        std::vector<BARHEARD> v = BarLog();
        BarLog().clear();
        return v;
    }
};
