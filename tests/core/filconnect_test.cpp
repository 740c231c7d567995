// filconnect_test.cpp: the file layer's hooks into the windows: the current document window's
// kept files, set and read through g_filAppHooks as start-up connects them.
#include "core/filconnect.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/hostdlgstage.h"
#include "frame/paneseams.h"

#include <gtest/gtest.h>

namespace {

TEST(FilConnect, TheWindowHooksKeepTheCurrentWindowsFiles)
{
    const FILAPPHOOKS saved = g_filAppHooks;
    DOCSTATE* hSavedCurrent = g_eng.hDocCurrent;
    FilConnectApp();
    DOCSTATE doc{};
    VIEWSTATE view{};
    view.hDoc = &doc;
    DOCWNDINFO info{};
    info.view = &view;
    const CHostDlgStage hostDlg(&info);
    auto* pFile = reinterpret_cast<WFILE*>(0x1000);
    auto* pKept = reinterpret_cast<WFILE*>(0x2000);

    // No current document: no window takes a file.
    g_eng.hDocCurrent = nullptr;
    EXPECT_FALSE(g_filAppHooks.pfnSetWindowFile(pFile));
    EXPECT_EQ(g_filAppHooks.pfnWindowFile(), nullptr);
    EXPECT_EQ(info.openFile, nullptr);

    // The current document's window keeps both, and lets go of them.
    g_eng.hDocCurrent = &doc;
    EXPECT_TRUE(g_filAppHooks.pfnSetWindowFile(pFile));
    EXPECT_EQ(info.openFile, pFile);
    EXPECT_EQ(g_filAppHooks.pfnWindowFile(), pFile);
    g_filAppHooks.pfnSetWindowKeptFile(pKept);
    EXPECT_EQ(info.keptFile, pKept);
    EXPECT_EQ(g_filAppHooks.pfnWindowKeptFile(), pKept);
    g_filAppHooks.pfnSetWindowKeptFile(nullptr);
    EXPECT_TRUE(g_filAppHooks.pfnSetWindowFile(nullptr));
    EXPECT_EQ(info.openFile, nullptr);
    EXPECT_EQ(info.keptFile, nullptr);

    g_eng.hDocCurrent = hSavedCurrent;
    g_filAppHooks = saved;
}

}  // namespace
