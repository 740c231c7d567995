// dlgsupport.h: what the dialog tests share: templates compiled from their text form, a
// resource file holding the program's texts and test templates, a pump that offers messages
// to a dialog first, and small stand-ins for the standard button, edit and static controls
// (registered only while the window layer has none of its own).
#pragma once

#include "buildpaths.h"
#include "platform/maker/wres/dlgsource.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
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
    const std::vector<uint8_t> image =
        ResWriteImage({language, RESMODULE{kResDialogModule, ResDialogTexts(dialogs)}});
    const std::string strPath = TestHome() + "/dialogs-test.qrs";
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    return WresUseFile(strPath.c_str()) != FALSE;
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

// --- Stand-in controls ------------------------------------------------------------------------

// A push button, check box, radio button or group box with the dialog manager's side of the
// real one: its WM_GETDLGCODE answers, BM_SETSTYLE, the check state, and BM_CLICK (auto check
// boxes toggle, auto radio buttons clear the rest of their group) sending BN_CLICKED.
inline LRESULT CALLBACK DlgStandInButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    const DWORD dwType = dwStyle & BS_TYPEMASK;
    switch (uMsg) {
    case WM_GETDLGCODE:
        switch (dwType) {
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case BM_SETSTYLE:
        SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>((dwStyle & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        return 0;
    case BM_GETCHECK:
        return GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    case BM_SETCHECK:
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return 0;
    case BM_CLICK: {
        if (dwType == BS_AUTOCHECKBOX)
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, GetWindowLongPtrA(hWnd, GWLP_USERDATA) == BST_CHECKED ? 0 : 1);
        if (dwType == BS_AUTORADIOBUTTON) {
            const HWND hParent = GetParent(hWnd);
            HWND hFirst = hWnd;
            while ((GetWindowLongA(hFirst, GWL_STYLE) & WS_GROUP) == 0 && GetWindow(hFirst, GW_HWNDPREV) != nullptr)
                hFirst = GetWindow(hFirst, GW_HWNDPREV);
            for (HWND h = hFirst; h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
                if (h != hFirst && (GetWindowLongA(h, GWL_STYLE) & WS_GROUP) != 0)
                    break;
                SetWindowLongPtrA(h, GWLP_USERDATA, h == hWnd ? BST_CHECKED : BST_UNCHECKED);
            }
            (void)hParent;
        }
        SendMessageA(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(hWnd));
        return 0;
    }
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

// A one-line edit field: it takes characters (appended; Backspace removes one) and answers
// EM_SETSEL by keeping the selection in its user data.
inline LRESULT CALLBACK DlgStandInEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_CHAR: {
        char sz[256];
        int cch = GetWindowTextA(hWnd, sz, sizeof sz - 1);
        if (wParam == VK_BACK) {
            if (cch > 0)
                --cch;
        } else if (wParam >= 0x20 && cch < static_cast<int>(sizeof sz) - 2) {
            sz[cch++] = static_cast<char>(wParam);
        }
        sz[cch] = '\0';
        SetWindowTextA(hWnd, sz);
        return 0;
    }
    case EM_SETSEL:
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(MAKELONG(wParam, lParam)));
        return 0;
    case EM_LIMITTEXT:
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

inline LRESULT CALLBACK DlgStandInStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_GETDLGCODE)
        return DLGC_STATIC;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Registers the stand-ins for the classes the window layer does not provide yet.
inline void DlgTestRegisterStandIns()
{
    struct STANDIN {
        const char* pszClass;
        WNDPROC pfn;
    };
    for (const STANDIN& s : {STANDIN{"BUTTON", &DlgStandInButtonProc}, STANDIN{"EDIT", &DlgStandInEditProc},
                             STANDIN{"STATIC", &DlgStandInStaticProc}}) {
        WNDCLASSA wc{};
        if (GetClassInfoA(nullptr, s.pszClass, &wc))
            continue;
        wc.lpfnWndProc = s.pfn;
        wc.lpszClassName = s.pszClass;
        RegisterClassA(&wc);
    }
}
