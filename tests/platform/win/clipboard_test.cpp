// clipboard_test.cpp: the clipboard: opening and ownership, data in and out, freeing on
// empty, registered formats, the order of formats, and delayed rendering.
#include "platform/win/clipboard.h"

#include "platform/win/globalmem.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

UINT s_uRendered = 0;
int s_cDestroyed = 0;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_RENDERFORMAT) {
        s_uRendered = static_cast<UINT>(wParam);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
        std::memcpy(GlobalLock(h), "rend", 4);
        GlobalUnlock(h);
        SetClipboardData(static_cast<UINT>(wParam), h);
        return 0;
    }
    if (uMsg == WM_DESTROYCLIPBOARD) {
        ++s_cDestroyed;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const ATOM s_atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = OwnerProc;
            wc.lpszClassName = "QmClipOwner";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(s_atom, 0);
        m_hWnd = CreateWindowExA(0, "QmClipOwner", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        s_uRendered = 0;
        s_cDestroyed = 0;
    }
    void TearDown() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        DestroyWindow(m_hWnd);
    }
    HWND m_hWnd = nullptr;
};

TEST_F(Clipboard, OpenedByOneWindowAtATime)
{
    SetLastError(0);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);

    ASSERT_TRUE(OpenClipboard(m_hWnd));
    EXPECT_EQ(GetOpenClipboardWindow(), m_hWnd);
    EXPECT_TRUE(OpenClipboard(m_hWnd));   // the same window again
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST_F(Clipboard, DataInOrderUntilEmptied)
{
    ASSERT_TRUE(OpenClipboard(m_hWnd));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), m_hWnd);
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(hText), "hello", 6);
    GlobalUnlock(hText);
    const UINT uPrivate = RegisterClipboardFormatA("Private Format");
    ASSERT_GE(uPrivate, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("PRIVATE FORMAT"), uPrivate);
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(SetClipboardData(uPrivate, GlobalAlloc(GMEM_MOVEABLE, 2)) != nullptr, true);
    EXPECT_EQ(SetClipboardData(CF_TEXT, hText), hText);
    EXPECT_EQ(SetClipboardData(0, hText), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(uPrivate));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(CountClipboardFormats(), 2);
    EXPECT_EQ(EnumClipboardFormats(0), uPrivate);
    EXPECT_EQ(EnumClipboardFormats(uPrivate), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);

    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_EQ(h, hText);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(h))), "hello");
    GlobalUnlock(static_cast<HGLOBAL>(h));
    ASSERT_TRUE(EmptyClipboard());   // frees the data and tells the old owner
    EXPECT_EQ(s_cDestroyed, 1);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(CountClipboardFormats(), 0);
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, DelayedFormatIsRenderedByItsOwner)
{
    const UINT uFormat = RegisterClipboardFormatA("Delayed Format");
    ASSERT_TRUE(OpenClipboard(m_hWnd));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(uFormat, nullptr), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(uFormat));

    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE h = GetClipboardData(uFormat);
    EXPECT_EQ(s_uRendered, uFormat);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::memcmp(GlobalLock(static_cast<HGLOBAL>(h)), "rend", 4), 0);
    GlobalUnlock(static_cast<HGLOBAL>(h));
    s_uRendered = 0;
    EXPECT_EQ(GetClipboardData(uFormat), h);   // rendered once
    EXPECT_EQ(s_uRendered, 0u);
    ASSERT_TRUE(CloseClipboard());
}

}  // namespace
