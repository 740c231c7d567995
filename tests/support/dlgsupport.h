// dlgsupport.h: what the dialog tests share: templates compiled from their text form, a
// resource file holding the program's texts and test templates, a pump that offers messages
// to a dialog first.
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
