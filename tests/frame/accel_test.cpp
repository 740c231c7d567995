// accel_test.cpp: the accelerator step of the message pre-translation: a key press ends a
// pending mouse mode first, the review bar's focus keeps keys untranslated, and otherwise the
// keyboard in force sends the bound command to the main window.
#include "frame/accel.h"

#include "bars/keyboards.h"
#include "buildpaths.h"
#include "core/app.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/input.h"
#include "platform/win/win32.h"
#include "reference/reviewseams.h"

#include <gtest/gtest.h>

namespace {

WORD s_wAccelCommand = 0;

LRESULT CALLBACK AccelMainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND)
        s_wAccelCommand = LOWORD(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class AccelStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's keyboard comes from the language resource library.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        WNDCLASSA wc{};
        wc.lpfnWndProc = AccelMainProc;
        wc.lpszClassName = "QmAccelTestMain";
        RegisterClassA(&wc);
        m_hWasMain = g_hWndMain;
        m_hWasDoc = g_eng.hDocCurrent;
        g_hWndMain = CreateWindowExA(0, wc.lpszClassName, "main", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                     nullptr, nullptr, nullptr);
        SetFocus(g_hWndMain);
        InputResetKeyboard();
        BarFreeKeyboard();
        s_wAccelCommand = 0;
    }
    void TearDown() override
    {
        g_fRefSeamReviewFocus = FALSE;
        g_eng.bMouseInput = 0;
        g_eng.hDocCurrent = m_hWasDoc;
        BarFreeKeyboard();
        DestroyWindow(g_hWndMain);
        g_hWndMain = m_hWasMain;
        WresReset();
    }
    static MSG Key(UINT message, WPARAM wKey)
    {
        MSG msg{};
        msg.hwnd = g_hWndMain;
        msg.message = message;
        msg.wParam = wKey;
        return msg;
    }

    HWND m_hWasMain = nullptr;
    DOCSTATE* m_hWasDoc = nullptr;
    DOCSTATE m_doc{};
};

TEST_F(AccelStep, ABoundKeyBecomesTheMainWindowsCommand)
{
    MSG msg = Key(WM_KEYDOWN, VK_BACK);
    EXPECT_TRUE(FrmTranslateAccelerator(&msg));
    EXPECT_EQ(s_wAccelCommand, 0x8126);
    s_wAccelCommand = 0;
    msg = Key(WM_KEYDOWN, 'B');
    EXPECT_FALSE(FrmTranslateAccelerator(&msg)) << "B alone is bound to nothing";
    EXPECT_EQ(s_wAccelCommand, 0);
}

// Only a key press ends a pending mouse mode, and it does so before the lookup.
TEST_F(AccelStep, AKeyPressEndsAPendingMouseModeFirst)
{
    struct ROW {
        const char* name;
        UINT message;
        BYTE bMode;
        BYTE bAfter;
    } rows[] = {
        {"a key press ends the mode", WM_KEYDOWN, 0x08, 0x00},
        {"every mode bit goes, others stay", WM_KEYDOWN, 0x1C | 0x01, 0x01},
        {"a key release leaves it", WM_KEYUP, 0x04, 0x04},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.bMouseInput = row.bMode;
        MSG msg = Key(row.message, VK_BACK);
        (void)FrmTranslateAccelerator(&msg);
        EXPECT_EQ(g_eng.bMouseInput, row.bAfter);
    }
}

// With a current document the review bar's focus keeps its keys; without one it does not count.
TEST_F(AccelStep, TheReviewBarsFocusKeepsKeysUntranslated)
{
    g_fRefSeamReviewFocus = TRUE;
    g_eng.hDocCurrent = &m_doc;
    MSG msg = Key(WM_KEYDOWN, VK_BACK);
    EXPECT_FALSE(FrmTranslateAccelerator(&msg));
    EXPECT_EQ(s_wAccelCommand, 0);
    g_eng.hDocCurrent = nullptr;
    EXPECT_TRUE(FrmTranslateAccelerator(&msg));
    EXPECT_EQ(s_wAccelCommand, 0x8126);
}

}  // namespace
