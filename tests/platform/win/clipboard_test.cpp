// clipboard_test.cpp: the clipboard: opening and ownership, data in and out, freeing on
// empty, registered formats, the order of formats, and delayed rendering.
#include "platform/win/clipboard.h"

#include "platform/win/globalmem.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstring>

namespace {

// File-level state, because the window procedure has no access to the fixture object. SetUp clears
// both values before each test.
UINT s_uRendered = 0;
int s_cDestroyed = 0;

// Plays the clipboard owner. It supplies the four bytes "rend" for any format it is asked to
// render, and counts how often it is told that its data was thrown away.
LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_RENDERFORMAT) {
        s_uRendered = static_cast<UINT>(wParam);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
        std::memcpy(GlobalLock(h), "rend", 4);
        GlobalUnlock(h);
        // The request arrives while the reader has the clipboard open, so the owner sets the data
        // without opening it. The memory belongs to the clipboard from here on and must not be
        // freed.
        SetClipboardData(static_cast<UINT>(wParam), h);
        return 0;
    }
    if (uMsg == WM_DESTROYCLIPBOARD) {
        ++s_cDestroyed;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Gives each test a window that can own the clipboard, and leaves the clipboard empty for the next
// test.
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
        // Reset here because emptying the clipboard in the previous TearDown may have raised the
        // destroy count.
        s_uRendered = 0;
        s_cDestroyed = 0;
    }
    void TearDown() override
    {
        // Emptied while the owner window still exists, since EmptyClipboard sends it
        // WM_DESTROYCLIPBOARD.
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
    // Until someone opens the clipboard, closing, emptying, setting and getting all fail.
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
    // Opening twice with the same window does not nest: this single close is enough to leave the
    // clipboard with no opener.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST_F(Clipboard, DataInOrderUntilEmptied)
{
    ASSERT_TRUE(OpenClipboard(m_hWnd));
    // Opening alone does not make a window the owner; emptying does, which the next line checks.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), m_hWnd);
    // Five letters and the terminator, since CF_TEXT is zero-terminated text.
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(hText), "hello", 6);
    GlobalUnlock(hText);
    const UINT uPrivate = RegisterClipboardFormatA("Private Format");
    // Registered formats get numbers from 0xC000 upwards. Names are compared without regard to
    // case, and an empty name is refused with 0.
    ASSERT_GE(uPrivate, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("PRIVATE FORMAT"), uPrivate);
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(SetClipboardData(uPrivate, GlobalAlloc(GMEM_MOVEABLE, 2)) != nullptr, true);
    // Success returns the handle that was passed in. The clipboard now owns hText, so the test
    // does not free it.
    EXPECT_EQ(SetClipboardData(CF_TEXT, hText), hText);
    EXPECT_EQ(SetClipboardData(0, hText), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(uPrivate));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Only the two formats that were set count: CF_TEXT is not offered as CF_UNICODETEXT as well.
    EXPECT_EQ(CountClipboardFormats(), 2);
    // Each result is fed back in to get the next: 0 gives uPrivate, uPrivate gives CF_TEXT,
    // CF_TEXT gives 0 for the end. The order is that of setting, not of the format numbers.
    EXPECT_EQ(EnumClipboardFormats(0), uPrivate);
    EXPECT_EQ(EnumClipboardFormats(uPrivate), static_cast<UINT>(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);

    // A null window reads and then empties, which is why no owner remains after EmptyClipboard.
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_EQ(h, hText);
    // The handle is only borrowed: it is locked and unlocked but not freed, and it is no longer
    // valid once the clipboard is emptied below.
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
    // Null data promises the format without delivering it. The format then counts as available,
    // and success shows as a non-null result.
    EXPECT_NE(SetClipboardData(uFormat, nullptr), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(uFormat));

    ASSERT_TRUE(OpenClipboard(nullptr));
    // The data is missing, so the owner is sent WM_RENDERFORMAT, and OwnerProc has set the bytes
    // by the time this call returns.
    const HANDLE h = GetClipboardData(uFormat);
    EXPECT_EQ(s_uRendered, uFormat);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::memcmp(GlobalLock(static_cast<HGLOBAL>(h)), "rend", 4), 0);
    GlobalUnlock(static_cast<HGLOBAL>(h));
    // Cleared so that a second render request would show in the check below.
    s_uRendered = 0;
    EXPECT_EQ(GetClipboardData(uFormat), h);   // rendered once
    EXPECT_EQ(s_uRendered, 0u);
    ASSERT_TRUE(CloseClipboard());
}

}  // namespace

namespace {

// A viewer of the clipboard-viewer chain that keeps its next viewer and passes the chain's
// messages on, as a viewer must; each counts the change notices it got.
struct CLIPVIEWER {
    HWND hWnd = nullptr;
    HWND hWndNext = nullptr;
    int cDraws = 0;
};
// Lets ViewerProc find the record for a window. The pointers lead to locals of the test, which
// must clear the list before it returns.
std::vector<CLIPVIEWER*> g_clipViewers;

// Returns null for a window without a record. That includes messages sent during CreateWindowExA,
// before hWnd has been stored, and ViewerProc then falls back to the default handling.
CLIPVIEWER* ClipViewerOf(HWND hWnd)
{
    for (CLIPVIEWER* p : g_clipViewers)
        if (p->hWnd == hWnd)
            return p;
    return nullptr;
}

LRESULT CALLBACK ViewerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CLIPVIEWER* p = ClipViewerOf(hWnd);
    if (p != nullptr && uMsg == WM_DRAWCLIPBOARD) {
        ++p->cDraws;
        if (p->hWndNext != nullptr)
            SendMessageA(p->hWndNext, uMsg, wParam, lParam);
        return 0;
    }
    if (p != nullptr && uMsg == WM_CHANGECBCHAIN) {
        // wParam is the window that leaves and lParam the one after it. With the chain c, b, a and
        // b leaving, c finds b as its next and takes a instead; any other viewer passes the
        // message along.
        if (reinterpret_cast<HWND>(wParam) == p->hWndNext)
            p->hWndNext = reinterpret_cast<HWND>(lParam);
        else if (p->hWndNext != nullptr)
            SendMessageA(p->hWndNext, uMsg, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

TEST_F(Clipboard, TheViewerChainHearsOfEveryChangeAndMendsItselfWhenAViewerLeaves)
{
    static const ATOM s_atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ViewerProc;
        wc.lpszClassName = "QmClipViewer";
        return RegisterClassA(&wc);
    }();
    ASSERT_NE(s_atom, 0);
    CLIPVIEWER a, b, c;
    for (CLIPVIEWER* p : {&a, &b, &c}) {
        p->hWnd = CreateWindowExA(0, "QmClipViewer", "viewer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(p->hWnd, nullptr);
        // Recorded before joining the chain, because a new viewer is sent a change notice as it
        // joins and ViewerProc must already know it.
        g_clipViewers.push_back(p);
    }
    // Some viewer may already be in the chain; the end of the test checks that it is first again.
    const HWND hWndBefore = GetClipboardViewer();
    // Joining: each new viewer is first, keeps the one before and hears once.
    a.hWndNext = SetClipboardViewer(a.hWnd);
    b.hWndNext = SetClipboardViewer(b.hWnd);
    c.hWndNext = SetClipboardViewer(c.hWnd);
    EXPECT_EQ(GetClipboardViewer(), c.hWnd);
    EXPECT_EQ(c.hWndNext, b.hWnd);
    EXPECT_EQ(b.hWndNext, a.hWnd);
    // Joining already raised the counts, so everything below is measured from these values.
    const int aDraws = a.cDraws, bDraws = b.cDraws, cDraws = c.cDraws;

    // A change (emptied and set) reaches every viewer once, at the close; opening and closing
    // without a change reaches none.
    ASSERT_TRUE(OpenClipboard(m_hWnd));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    // The four bytes are never filled in, as only the fact of the change matters here.
    ASSERT_NE(SetClipboardData(CF_TEXT, h), nullptr);
    EXPECT_EQ(c.cDraws, cDraws) << "nothing before the close";
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(a.cDraws, aDraws + 1);
    EXPECT_EQ(b.cDraws, bDraws + 1);
    EXPECT_EQ(c.cDraws, cDraws + 1);
    ASSERT_TRUE(OpenClipboard(m_hWnd));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(a.cDraws, aDraws + 1) << "a close without a change tells nobody";

    // The middle viewer leaves: the one before it now passes to the one after it.
    ASSERT_TRUE(ChangeClipboardChain(b.hWnd, b.hWndNext));
    EXPECT_EQ(c.hWndNext, a.hWnd);
    // The first viewer leaves: its next is first.
    ASSERT_TRUE(ChangeClipboardChain(c.hWnd, c.hWndNext));
    EXPECT_EQ(GetClipboardViewer(), a.hWnd);
    ASSERT_TRUE(OpenClipboard(m_hWnd));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    // One notice for each of the two changes since the counts were taken. Emptying alone counts as
    // a change.
    EXPECT_EQ(a.cDraws, aDraws + 2);
    EXPECT_EQ(b.cDraws, bDraws + 1) << "a viewer that left hears no more";
    EXPECT_EQ(c.cDraws, cDraws + 1);

    ASSERT_TRUE(ChangeClipboardChain(a.hWnd, a.hWndNext));
    EXPECT_EQ(GetClipboardViewer(), hWndBefore);
    // The windows go first, while their records can still be found, and then the list is cleared
    // because a, b and c end with this function.
    for (CLIPVIEWER* p : {&a, &b, &c})
        DestroyWindow(p->hWnd);
    g_clipViewers.clear();
}
