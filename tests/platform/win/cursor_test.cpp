// cursor_test.cpp: standard cursors and icons as identifiers, the current shape, the display
// count, the clip rectangle and the record of beeps.
#include "platform/win/cursor.h"

#include "platform/maker/wres/resformat.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// The shape, the display count, the clip and the records of beeps and flashes outlive a single
// test, so they are reset on both sides of each one. The exact counts below rely on starting from
// that state.
class Cursor : public ::testing::Test {
protected:
    void SetUp() override { PlatCursorReset(); }
    void TearDown() override { PlatCursorReset(); }
};

TEST_F(Cursor, StandardCursorsLoadAsDistinctSharedHandles)
{
    struct ROW {
        const char* name;
        LPCSTR id;
    };
    const ROW rows[] = {
        {"arrow", IDC_ARROW}, {"ibeam", IDC_IBEAM}, {"wait", IDC_WAIT}, {"cross", IDC_CROSS},
        {"size all", IDC_SIZEALL}, {"size ns", IDC_SIZENS}, {"size we", IDC_SIZEWE},
        {"size nwse", IDC_SIZENWSE}, {"size nesw", IDC_SIZENESW}, {"no", IDC_NO}, {"hand", IDC_HAND},
        {"app starting", IDC_APPSTARTING}, {"up arrow", IDC_UPARROW},
    };
    std::vector<HCURSOR> seen;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        HCURSOR h = LoadCursorA(nullptr, r.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(LoadCursorA(nullptr, r.id), h) << "the same cursor twice is one handle";
        // A standard id is a small number carried in a pointer, and PlatCursorStdId gives that
        // number back for the handle.
        EXPECT_EQ(PlatCursorStdId(h), reinterpret_cast<UINT_PTR>(r.id));
        // Each new handle is compared with all the earlier ones, so two shapes sharing a handle
        // are reported under the name of the later row.
        for (HCURSOR hOther : seen)
            EXPECT_NE(h, hOther);
        seen.push_back(h);
    }
    // The error is cleared first, so that the value checked below must come from the failed load.
    SetLastError(0);
    EXPECT_EQ(LoadCursorA(nullptr, QM_STDRES(32647)), nullptr);
    EXPECT_EQ(GetLastError(), 1814u);
    EXPECT_EQ(LoadCursorA(nullptr, "NOSUCHCURSOR"), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_QUESTION), nullptr);
    EXPECT_EQ(PlatCursorStdId(LoadIconA(nullptr, IDI_QUESTION)), 0u) << "an icon is no cursor";
}

TEST_F(Cursor, SetCursorAnswersThePreviousAndShowCursorCounts)
{
    HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR hWait = LoadCursorA(nullptr, IDC_WAIT);
    // No shape was set in this test, so the arrow answered here is the one in force after the
    // reset.
    EXPECT_EQ(SetCursor(hWait), hArrow);
    EXPECT_EQ(SetCursor(nullptr), hWait);
    EXPECT_EQ(GetCursor(), nullptr);
    // ShowCursor answers the count after the change. It starts at 0, and the pointer is shown
    // while it is 0 or more, so two hides need two shows.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(Cursor, ClipDefaultsToTheScreen)
{
    RECT rc{};
    ASSERT_TRUE(GetClipCursor(&rc));
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
    const RECT rcClip{10, 20, 110, 220};
    ASSERT_TRUE(ClipCursor(&rcClip));
    ASSERT_TRUE(GetClipCursor(&rc));
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.bottom, 220);
    // Left and right are both 5, so the rectangle has no width and no point could lie inside it.
    // Such a clip is refused.
    const RECT rcEmpty{5, 5, 5, 9};
    EXPECT_FALSE(ClipCursor(&rcEmpty));
}

TEST_F(Cursor, BeepsAreRecordedInOrder)
{
    MessageBeep(MB_OK);
    MessageBeep(0xFFFFFFFF);
    MessageBeep(MB_ICONERROR);
    const std::vector<UINT> beeps = PlatBeeps();
    ASSERT_EQ(beeps.size(), 3u);
    EXPECT_EQ(beeps[0], static_cast<UINT>(MB_OK));
    // The value is recorded as it was passed, not turned into one of the named sounds.
    EXPECT_EQ(beeps[1], 0xFFFFFFFFu);
    // MB_ICONERROR and MB_ICONHAND are two names for the same value.
    EXPECT_EQ(beeps[2], static_cast<UINT>(MB_ICONHAND));
}

// A visible top-level window for the pointer and flash tests.
class CursorWindow : public Cursor {
protected:
    void SetUp() override
    {
        Cursor::SetUp();
        // The class is registered once for the whole run, by the first test that gets here. The
        // name stays registered between tests, so a second registration would fail.
        static const ATOM s_atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "QmCursorTest";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(s_atom, 0);
        // A pop-up without a border has its client area at the window's corner, so client (0, 0)
        // is screen (100, 100). The mouse-move test counts on this.
        m_hWnd = CreateWindowExA(0, "QmCursorTest", "x", WS_POPUP | WS_VISIBLE, 100, 100, 50, 40, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override
    {
        // The window goes before the base class resets the cursor state, in the reverse order of
        // SetUp.
        DestroyWindow(m_hWnd);
        Cursor::TearDown();
    }
    HWND m_hWnd = nullptr;
};

TEST_F(CursorWindow, SetCursorPosStaysInTheClipAndMovesThePointer)
{
    struct ROW {
        const char* name;
        const RECT* prcClip;
        POINT ptAsked;
        POINT ptExpected;
    };
    static const RECT s_rcClip{10, 20, 110, 220};
    const ROW rows[] = {
        {"free", nullptr, {120, 130}, {120, 130}},
        {"inside the clip", &s_rcClip, {50, 60}, {50, 60}},
        {"left of and above the clip", &s_rcClip, {0, 0}, {10, 20}},
        {"the clip's right and bottom edges are outside", &s_rcClip, {500, 500}, {109, 219}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A null rectangle in the first row lifts the clip. The later rows set it again before
        // each move.
        ASSERT_TRUE(ClipCursor(r.prcClip));
        ASSERT_TRUE(SetCursorPos(r.ptAsked.x, r.ptAsked.y));
        POINT pt{};
        ASSERT_TRUE(GetCursorPos(&pt));
        EXPECT_EQ(pt.x, r.ptExpected.x);
        EXPECT_EQ(pt.y, r.ptExpected.y);
    }
    // The move reaches the window under the pointer as a mouse move, in client coordinates.
    ClipCursor(nullptr);
    MSG msg{};
    // The rows above may have left mouse moves in the queue, as (120, 130) lies inside the window.
    // They are taken out so that the next one found is that of the move below.
    while (PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    ASSERT_TRUE(SetCursorPos(105, 107));
    ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    // The window starts at (100, 100), so screen (105, 107) is client (5, 7).
    EXPECT_EQ(LOWORD(msg.lParam), 5);
    EXPECT_EQ(HIWORD(msg.lParam), 7);
}

TEST_F(CursorWindow, FlashesAreRecordedAndTurnTheCaption)
{
    // FlashWindow answers whether the caption was drawn active before the call. The window is made
    // active so that the chain of answers below starts from a known state.
    SetActiveWindow(m_hWnd);
    ASSERT_EQ(GetActiveWindow(), m_hWnd);
    EXPECT_TRUE(FlashWindow(m_hWnd, TRUE)) << "active before";
    EXPECT_FALSE(FlashWindow(m_hWnd, TRUE)) << "the first flash turned the caption inactive";
    EXPECT_TRUE(FlashWindow(m_hWnd, FALSE)) << "the second turned it back";
    // TRUE turns the caption over and FALSE restores it. This call finds it active and turns it,
    // the next finds it inactive and restores it, and the last finds it active again.
    EXPECT_TRUE(FlashWindow(m_hWnd, TRUE));
    EXPECT_FALSE(FlashWindow(m_hWnd, FALSE)) << "FALSE puts the caption back to the window's state";
    EXPECT_TRUE(FlashWindow(m_hWnd, FALSE));
    FLASHWINFO fwi{sizeof fwi, m_hWnd, FLASHW_ALL | FLASHW_TIMER, 3, 0};
    FlashWindowEx(&fwi);
    const std::vector<PLATFLASH> flashes = PlatFlashes();
    // Six calls of FlashWindow and one of FlashWindowEx make seven records. TRUE is recorded as
    // FLASHW_CAPTION and FALSE as FLASHW_STOP.
    ASSERT_EQ(flashes.size(), 7u);
    EXPECT_EQ(flashes[0].dwFlags, static_cast<DWORD>(FLASHW_CAPTION));
    EXPECT_EQ(flashes[2].dwFlags, static_cast<DWORD>(FLASHW_STOP));
    EXPECT_EQ(flashes[6].uCount, 3u);
    EXPECT_FALSE(FlashWindow(reinterpret_cast<HWND>(0x4), TRUE));
    EXPECT_EQ(PlatFlashes().size(), 7u) << "a bad window is not recorded";
}

TEST_F(Cursor, DrawIconDrawsInsideItsSquareOnly)
{
    HBITMAP hbm = CreateBitmap(40, 40, 1, 32, nullptr);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    // The new bitmap has no defined contents, so it is painted white before any pixel can count as
    // left alone.
    PatBlt(hdc, 0, 0, 40, 40, WHITENESS);
    // Drawn at (4, 4) with 32 pixels a side, the icon covers 4..35 in both directions. The probes
    // at 37 are just outside, and x = 20 is its middle column.
    ASSERT_TRUE(DrawIcon(hdc, 4, 4, LoadIconA(nullptr, IDI_QUESTION)));
    // The disc's centre is its colour or its sign; the square's corners and all outside stay white.
    EXPECT_NE(GetPixel(hdc, 20, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 37, 20), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 20, 37), RGB(255, 255, 255));
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, LoadCursorA(nullptr, IDC_ARROW))) << "a cursor is no icon";
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    DeleteObject(hbm);
}

// A cursor resource of cx x cy pixels with its hot spot, the picture all black and the mask
// opaque except the top-left pixel, which is left to the screen.
std::vector<BYTE> CursorBytes(WORD xHot, WORD yHot, LONG cx, LONG cy, WORD wBits = 1)
{
    // The record starts with 4 bytes of hot spot, the 40-byte bitmap header and two palette
    // entries of 4 bytes, 52 in all. The vector starts as zeros, so both palette colours are
    // black.
    std::vector<BYTE> v(4 + sizeof(BITMAPINFOHEADER) + 8);
    std::memcpy(v.data(), &xHot, 2);
    std::memcpy(v.data() + 2, &yHot, 2);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = cx;
    // The header's height counts the picture and the mask together, so a cursor of 16 rows says
    // 32.
    h.biHeight = 2 * cy;
    h.biPlanes = 1;
    h.biBitCount = wBits;
    std::memcpy(v.data() + 4, &h, sizeof(h));
    // Rows hold one bit a pixel and are padded to 4 bytes: 16 pixels take (47 / 32) * 4 = 4 bytes,
    // and 300 take 40. wBits changes only the header, not the size of the rows.
    const size_t cbStride = static_cast<size_t>(((cx + 31) / 32) * 4);
    v.resize(v.size() + cbStride * static_cast<size_t>(cy), 0);   // picture: black
    const size_t offMask = v.size();
    v.resize(v.size() + cbStride * static_cast<size_t>(cy), 0);   // mask: opaque
    // The highest bit is the leftmost pixel, and a set mask bit lets the screen through. For 16 x
    // 16 the mask starts at 52 + 64 = 116, so this is byte 116 + 4 * 15 = 176 of 180.
    v[offMask + cbStride * static_cast<size_t>(cy - 1)] = 0x80;   // the top row is stored last
    return v;
}

std::string Hex(const std::vector<BYTE>& v)
{
    std::string s;
    // Four characters hold the longest piece: a space, two digits and the closing zero.
    char sz[4];
    for (BYTE b : v) {
        std::snprintf(sz, sizeof(sz), s.empty() ? "%02X" : " %02X", b);
        s += sz;
    }
    return s;
}

TEST_F(Cursor, CursorResourcesAreCheckedBeforeAnyRowIsRead)
{
    PLATCURSORPIC pic;
    const std::vector<BYTE> good = CursorBytes(3, 5, 16, 16);
    ASSERT_TRUE(PlatCursorParse(good.data(), static_cast<DWORD>(good.size()), pic));
    EXPECT_EQ(pic.xHot, 3);
    EXPECT_EQ(pic.yHot, 5);
    EXPECT_EQ(pic.cx, 16);
    EXPECT_EQ(pic.cy, 16);
    EXPECT_EQ(pic.mask[0], 1) << "the top-left pixel leaves the screen";
    EXPECT_EQ(pic.mask[1], 0);
    // The parsed mask has one entry a pixel with the top row first, so index 16 begins the second
    // row. A 1 at index 0 shows that the stored rows, which run from the bottom up, were turned
    // over.
    EXPECT_EQ(pic.mask[16], 0) << "the second row from the top";

    struct ROW {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> cut = good;
    // One byte less leaves 179 of the 180 that the header calls for.
    cut.pop_back();
    std::vector<BYTE> oddHeight = good;
    const LONG lOdd = 31;
    // Past the 4 bytes of hot spot, the height follows the header's size and width fields, hence 4
    // + 8. 31 rows cannot be split evenly into picture and mask.
    std::memcpy(oddHeight.data() + 4 + 8, &lOdd, 4);
    // Each row should be refused. Twenty bytes hold the hot spot and only 16 of the 40 header
    // bytes. A hot spot of 16 is one past the last column, 15. The 300 x 2 cursor has all the
    // bytes its header calls for, so it is the width that rules it out.
    const ROW rows[] = {
        {"mask cut short", cut},
        {"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 20)},
        {"four bits a pixel", CursorBytes(0, 0, 16, 16, 4)},
        {"hot spot outside", CursorBytes(16, 0, 16, 16)},
        {"odd height", oddHeight},
        {"too wide", CursorBytes(0, 0, 300, 2)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(PlatCursorParse(row.bytes.data(), static_cast<DWORD>(row.bytes.size()), pic));
    }
}

TEST_F(Cursor, ProgramCursorsLoadFromTheResourceFileAsSharedHandles)
{
    const HINSTANCE hInst = reinterpret_cast<HINSTANCE>(0x400000);
    const std::vector<BYTE> bad = CursorBytes(0, 0, 16, 16, 4);
    // The module holds a good cursor as resource 7 and a four-bit one as resource 8. Their bytes
    // are handed over as hex text, which is what Hex is for.
    ASSERT_TRUE(WresTestUseModules({RESMODULE{0x101, {{7, Hex(CursorBytes(2, 1, 32, 32))}, {8, Hex(bad)}}}},
                                   "cursor-test.qrs"));
    const HCURSOR h = LoadCursorA(hInst, MAKEINTRESOURCEA(7));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(LoadCursorA(hInst, MAKEINTRESOURCEA(7)), h) << "loaded once, shared";
    // 0 marks a cursor that is not one of the standard shapes.
    EXPECT_EQ(PlatCursorStdId(h), 0u);
    PLATCURSORPIC pic;
    ASSERT_TRUE(PlatCursorPicture(h, pic));
    EXPECT_EQ(pic.cx, 32);
    EXPECT_EQ(pic.xHot, 2);
    EXPECT_EQ(pic.yHot, 1);
    // Destroying a shared cursor reports success but frees nothing, so the handle still gives its
    // picture on the next line.
    EXPECT_TRUE(DestroyCursor(h));
    EXPECT_TRUE(PlatCursorPicture(h, pic)) << "a shared cursor stays";
    // A standard cursor is known by its id alone and has no picture to give.
    EXPECT_FALSE(PlatCursorPicture(LoadCursorA(nullptr, IDC_ARROW), pic));

    SetLastError(0);
    // Resource 8 exists but does not parse, so the load fails with an error about the data.
    EXPECT_EQ(LoadCursorA(hInst, MAKEINTRESOURCEA(8)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    EXPECT_EQ(LoadCursorA(hInst, MAKEINTRESOURCEA(9)), nullptr) << "no such resource";
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(LoadCursorA(hInst, "named"), nullptr);
    EXPECT_FALSE(DestroyCursor(reinterpret_cast<HCURSOR>(0x1234)));
    // The test's module is dropped here, so that later tests do not find its resources.
    WresReset();
}

}  // namespace
