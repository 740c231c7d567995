// barpictures_test.cpp: the pictures on the bar component's buttons: every button of the
// program's own bars has one, it is drawn centred on the face with its transparent pixels left
// as the face, greyed for an unavailable command, shifted while pressed in, doubled on large
// buttons, and a caption stands in where the bar shows text or no picture exists.
#include "bars/bartable.h"
#include "bars/bartest.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/wres/respicture.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kCmdNoPicture = 0x7ABC;

// The states the notify window answers for the commands' queries.
WORD g_wUnavailable = 0;
WORD g_wChecked = 0;

LRESULT CALLBACK PictureNotifyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY) {
        const auto* p = reinterpret_cast<const BARNOTIFY*>(lParam);
        if (p->hdr.code == BARN_QUERYSTATE)
            return p->wCommand == g_wUnavailable ? kBarStateUnavailable : p->wCommand == g_wChecked ? kBarStateChecked : 0;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A command's picture as 0xRRGGBB words, top row first.
std::vector<DWORD> CommandPicture(WORD wCommand, SIZE& size)
{
    const HBITMAP hbm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kResButtonPictureBase - wCommand));
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof bm, &bm) == 0) {
        if (hbm != nullptr)
            DeleteObject(hbm);
        return {};
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> v(size_t(bm.bmWidth) * size_t(bm.bmHeight));
    const HDC hdc = GetDC(nullptr);
    GetDIBits(hdc, hbm, 0, UINT(bm.bmHeight), v.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    DeleteObject(hbm);
    for (DWORD& px : v)
        px &= 0x00FFFFFF;
    size = SIZE{bm.bmWidth, bm.bmHeight};
    return v;
}

COLORREF AsColorRef(DWORD rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

class BarPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(SUCCEEDED(QmidBarWindowPublish()));
        // As wide as the text bar with its three boxes, so that its last button is on the picture.
        m_hHost = BarTestHostWindow("BarPicturesHost", PictureNotifyProc, 800, 120);
        ASSERT_NE(m_hHost, nullptr);
        g_wUnavailable = g_wChecked = 0;
    }
    void TearDown() override
    {
        if (m_pBar != nullptr)
            m_pBar->Release();
        DestroyWindow(m_hHost);
        WresReset();
    }
    // The program's bar "Main" on the host, with the given button and image sizes.
    void MakeMain(DWORD cxButton = 21, DWORD cyButton = 20, DWORD cxImage = 16, DWORD cyImage = 16)
    {
        ASSERT_EQ(CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow,
                                   reinterpret_cast<void**>(&m_pBar)),
                  S_OK);
        const WCHAR16 szName[] = {'M', 'a', 'i', 'n', 0};
        BARCREATE c;
        c.hWndNotify = m_hHost;
        c.hWndParent = m_hHost;
        c.pwszCaption = szName;
        c.dwStyle = 0x400 | 1;
        c.cxButton = cxButton;
        c.cyButton = cyButton;
        c.cxImage = cxImage;
        c.cyImage = cyImage;
        ASSERT_EQ(m_pBar->Create(&c, &m_hBar), S_OK);
        ShowWindow(m_hBar, SW_SHOW);
    }
    void Redraw()
    {
        ASSERT_EQ(m_pBar->UpdateControls(), S_OK);
        InvalidateRect(m_hBar, nullptr, TRUE);
        UpdateWindow(m_hBar);
    }
    RECT ControlRect(WORD wCommand)
    {
        int i = -1;
        BARCTLINFO info;
        EXPECT_EQ(m_pBar->FindControl(wCommand, &i), S_OK);
        EXPECT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
        return info.rc;
    }
    COLORREF Pixel(int x, int y)
    {
        const HDC hdc = GetDC(m_hBar);
        const COLORREF cr = GetPixel(hdc, x, y) & 0x00FFFFFF;
        ReleaseDC(m_hBar, hdc);
        return cr;
    }
    // Where a picture of this size stands in a plain button.
    static POINT Origin(const RECT& rc, SIZE size)
    {
        const LONG cxRoom = rc.right - rc.left - 4, cyRoom = rc.bottom - rc.top - 4;
        return POINT{rc.left + 2 + (cxRoom - size.cx) / 2, rc.top + 2 + (cyRoom - size.cy) / 2};
    }
    // The number of the picture's pixels not drawn as expected at pt (each scaled by nScale).
    int Mismatches(WORD wCommand, POINT pt, int nScale)
    {
        SIZE size{};
        const std::vector<DWORD> pic = CommandPicture(wCommand, size);
        EXPECT_FALSE(pic.empty());
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF;
        int cBad = 0;
        for (LONG y = 0; y < size.cy * nScale; ++y)
            for (LONG x = 0; x < size.cx * nScale; ++x) {
                const DWORD rgb = pic[size_t(y / nScale) * size_t(size.cx) + size_t(x / nScale)];
                const COLORREF crWant = rgb == kResPictureTransparent ? crFace : AsColorRef(rgb);
                if (Pixel(pt.x + x, pt.y + y) != crWant)
                    ++cBad;
            }
        return cBad;
    }

    BarComScope m_com;
    HWND m_hHost = nullptr;
    IBarWindow* m_pBar = nullptr;
    HWND m_hBar = nullptr;
};

TEST(BarPictureResources, EveryButtonOfTheProgramsOwnBarsHasAPicture)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    int cBars = 0, cButtons = 0;
    for (WORD n = 1; n < kQmidProgramBarLimit; ++n) {
        QMIDBARRES bar;
        if (!QmidBarLoad(0, n, bar))
            continue;
        ++cBars;
        for (const QMIDBARITEM& it : bar.items) {
            // Gaps, combo boxes and custom controls draw no picture; palette buttons show their
            // palette's face, list buttons the caption the program gives them.
            if ((it.wKind & (kBarCtlSeparator | kBarCtlCombo | kBarCtlCustom | kBarCtlPalette | kBarCtlCaption)) != 0)
                continue;
            ++cButtons;
            SIZE size{};
            EXPECT_FALSE(CommandPicture(it.wCommand, size).empty()) << "bar " << n << ", command " << std::hex << it.wCommand;
            EXPECT_EQ(size.cx, 16);
            EXPECT_EQ(size.cy, 16);
        }
    }
    EXPECT_GE(cBars, 8);
    EXPECT_GE(cButtons, 10);
    WresReset();
}

TEST_F(BarPictures, AButtonShowsItsPictureOnTheFaceGreyedWhenUnavailableAndShiftedWhenPressedIn)
{
    MakeMain();
    g_wUnavailable = kCmdEditCopy;
    g_wChecked = kCmdFileSave;
    Redraw();
    const SIZE size{16, 16};
    const RECT rcNew = ControlRect(kCmdFileNew);
    EXPECT_EQ(Mismatches(kCmdFileNew, Origin(rcNew, size), 1), 0) << "the picture, transparent pixels as the face";

    // Pressed in: one pixel right and down.
    POINT pt = Origin(ControlRect(kCmdFileSave), size);
    EXPECT_NE(Mismatches(kCmdFileSave, pt, 1), 0);
    pt.x += 1;
    pt.y += 1;
    EXPECT_EQ(Mismatches(kCmdFileSave, pt, 1), 0);

    // Unavailable: every pixel grey, the black outline the grey of unavailable text.
    SIZE sizeCopy{};
    const std::vector<DWORD> pic = CommandPicture(kCmdEditCopy, sizeCopy);
    const POINT ptCopy = Origin(ControlRect(kCmdEditCopy), sizeCopy);
    int cOutline = 0;
    for (LONG y = 0; y < sizeCopy.cy; ++y)
        for (LONG x = 0; x < sizeCopy.cx; ++x) {
            const COLORREF cr = Pixel(ptCopy.x + x, ptCopy.y + y);
            EXPECT_TRUE(GetRValue(cr) == GetGValue(cr) && GetGValue(cr) == GetBValue(cr)) << x << "," << y;
            if (pic[size_t(y * sizeCopy.cx + x)] == 0) {
                EXPECT_EQ(cr, COLORREF(0x808080));
                ++cOutline;
            }
        }
    EXPECT_GT(cOutline, 20);
}

TEST_F(BarPictures, LargeButtonsShowThePicturesDoubled)
{
    MakeMain(40, 40, 32, 32);
    Redraw();
    EXPECT_EQ(Mismatches(kCmdFileNew, Origin(ControlRect(kCmdFileNew), SIZE{32, 32}), 2), 0);
}

TEST_F(BarPictures, ACaptionStandsInForTextBarsAndForACommandWithoutPicture)
{
    MakeMain();
    // A button added for a command that has no picture: a plain face until it gets a caption.
    SendMessageA(m_hBar, kQmidBarMsgAddItem, kCmdNoPicture, MAKELPARAM(0, 0xFFFF));
    Redraw();
    const RECT rc = ControlRect(kCmdNoPicture);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF;
    auto countInside = [&](const RECT& r, auto pred) {
        int n = 0;
        for (LONG y = r.top + 2; y < r.bottom - 2; ++y)
            for (LONG x = r.left + 2; x < r.right - 2; ++x)
                n += pred(Pixel(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(countInside(rc, [&](COLORREF cr) { return cr != crFace; }), 0);
    int i = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdNoPicture, &i), S_OK);
    BARCTLINFO info;
    ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
    std::strcpy(info.szCaption, "W");
    ASSERT_EQ(m_pBar->SetControlCaption(i, &info, TRUE), S_OK);
    Redraw();
    EXPECT_GT(countInside(rc, [](COLORREF cr) { return cr == 0; }), 3) << "the caption's letter";

    // A bar showing text: a button with a caption shows it instead of its picture (the page's
    // white is gone); one without shows its command's bar text, as wide as the text needs; a
    // command with neither keeps its picture.
    ASSERT_EQ(m_pBar->FindControl(kCmdFileNew, &i), S_OK);
    ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
    std::strcpy(info.szCaption, "N");
    ASSERT_EQ(m_pBar->SetControlCaption(i, &info, TRUE), S_OK);
    ASSERT_EQ(m_pBar->SetStyle(0x400 | 2, 0), S_OK);
    Redraw();
    const RECT rcNew = ControlRect(kCmdFileNew);
    EXPECT_EQ(countInside(rcNew, [](COLORREF cr) { return cr == 0xFFFFFF; }), 0);
    EXPECT_GT(countInside(rcNew, [](COLORREF cr) { return cr == 0; }), 3);
    const RECT rcSave = ControlRect(kCmdFileSave);
    EXPECT_GT(rcSave.right - rcSave.left, 21) << "\"Save\" is wider than a picture's button";
    EXPECT_EQ(countInside(rcSave, [](COLORREF cr) { return cr == 0xFFFFFF; }), 0) << "no picture";
    EXPECT_GT(countInside(rcSave, [](COLORREF cr) { return cr == 0; }), 10) << "the bar text's letters";
    // Back to pictures: the picture again, though the button has a caption.
    ASSERT_EQ(m_pBar->SetStyle(0x400 | 1, 0), S_OK);
    Redraw();
    EXPECT_EQ(Mismatches(kCmdFileNew, Origin(ControlRect(kCmdFileNew), SIZE{16, 16}), 1), 0);
}

// A palette button shows the face its palette was given, with the button's grey for the face's
// light grey, and neither its command's picture nor its bar text over it.
TEST_F(BarPictures, APaletteButtonShowsItsPalettesFaceAlone)
{
    ASSERT_EQ(CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow,
                               reinterpret_cast<void**>(&m_pBar)),
              S_OK);
    const WCHAR16 szName[] = {'P', 'r', 'o', 'p', 'e', 'r', 't', 'y', ' ', 'B', 'a', 'r', ':', ' ', 'T', 'e', 'x', 't', 0};
    BARCREATE c;
    c.hWndNotify = m_hHost;
    c.hWndParent = m_hHost;
    c.pwszCaption = szName;
    c.dwStyle = 0x400 | 1;
    ASSERT_EQ(m_pBar->Create(&c, &m_hBar), S_OK);
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    ShowWindow(m_hBar, SW_SHOW);
    int i = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdUndo, &i), S_OK) << "the undo palette";
    BARCTLINFO info;
    ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
    ASSERT_NE(info.hWnd, nullptr);
    // A face of light grey with one black pixel.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 16;
    bi.bmiHeader.biHeight = -16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pvBits = nullptr;
    const HBITMAP hFace = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    ASSERT_NE(hFace, nullptr);
    auto* px = static_cast<DWORD*>(pvBits);
    for (int k = 0; k < 256; ++k)
        px[k] = kResPictureTransparent;
    px[8 * 16 + 8] = 0;
    SendMessageA(info.hWnd, kPalMsgFace, 0, reinterpret_cast<LPARAM>(hFace));
    DeleteObject(hFace);
    Redraw();
    const RECT rc = ControlRect(kCmdUndo);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF;
    int cBlack = 0, cGrey = 0;
    for (LONG y = rc.top + 2; y < rc.bottom - 2; ++y)
        for (LONG x = rc.left + 2; x < rc.right - kBarDropArrowWidth; ++x) {
            const COLORREF cr = Pixel(x, y);
            cBlack += cr == 0 ? 1 : 0;
            cGrey += cr == (kResPictureTransparent & 0x00FFFFFF) && cr != crFace ? 1 : 0;
        }
    EXPECT_EQ(cBlack, 1) << "the face's one black pixel, no text and no picture";
    EXPECT_EQ(cGrey, 0) << "the face's light grey is the button's";
}

// The text bar's style box: a combo box of its own whose items nobody else draws; the bar draws
// each as plain text, the chosen one on the highlight.
TEST_F(BarPictures, TheTextBarsStyleBoxDrawsItsItemsAsText)
{
    ASSERT_EQ(CoCreateInstance(CLSID_QmidBarWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IBarWindow,
                               reinterpret_cast<void**>(&m_pBar)),
              S_OK);
    BARCREATE c;
    c.hWndNotify = m_hHost;
    c.hWndParent = m_hHost;
    c.dwStyle = 0x400 | 1;
    ASSERT_EQ(m_pBar->Create(&c, &m_hBar), S_OK);
    ASSERT_EQ(m_pBar->LoadBar(0, 70, 0), S_OK);
    int i = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdPowerStyle, &i), S_OK) << "the text bar holds the style box";
    BARCTLINFO info;
    ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
    ASSERT_NE(info.hWnd, nullptr) << "a combo box of its own";
    SendMessageA(info.hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Heading 1"));
    const HDC hdcScreen = GetDC(nullptr);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 120, 16);
    ReleaseDC(nullptr, hdcScreen);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    struct Row {
        const char* name;
        UINT uState;
        int nBackground;
    } rows[] = {{"plain", 0, COLOR_WINDOW}, {"chosen", ODS_SELECTED, COLOR_HIGHLIGHT}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RECT rcAll{0, 0, 120, 16};
        FillRect(hdc, &rcAll, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = kCmdPowerStyle;
        item.itemID = 0;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = r.uState;
        item.hwndItem = info.hWnd;
        item.hDC = hdc;
        item.rcItem = rcAll;
        EXPECT_NE(SendMessageA(m_hBar, WM_DRAWITEM, WPARAM(kCmdPowerStyle), reinterpret_cast<LPARAM>(&item)), 0);
        const COLORREF crBack = GetSysColor(r.nBackground) & 0x00FFFFFF;
        int cBack = 0, cText = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 120; ++x) {
                const COLORREF cr = GetPixel(hdc, x, y) & 0x00FFFFFF;
                cBack += cr == crBack ? 1 : 0;
                cText += cr != crBack ? 1 : 0;
            }
        EXPECT_GT(cBack, 120 * 16 / 2) << "the item's background";
        EXPECT_GT(cText, 20) << "its text";
        EXPECT_LT(cText, 120 * 16 / 2);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

// Resting on a button shows its tip (its bar text) after the delay, below the pointer; leaving
// the button takes it away; a bar whose prompts are off shows none.
TEST_F(BarPictures, RestingOnAButtonShowsItsTipUntilThePointerLeaves)
{
    PlatClockDrive(5000);
    MakeMain();
    Redraw();
    const RECT rc = ControlRect(kCmdFileSave);
    POINT pt{rc.left + 5, rc.top + 5};
    ClientToScreen(m_hBar, &pt);
    auto rest = [&](POINT ptAt) {
        SetCursorPos(ptAt.x, ptAt.y);
        POINT ptClient = ptAt;
        ScreenToClient(m_hBar, &ptClient);
        SendMessageA(m_hBar, WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));
    };
    auto pump = [] {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    };
    rest(pt);
    PlatClockAdvance(200);
    pump();
    EXPECT_EQ(QmidBarTipWindow(m_hBar), nullptr) << "not before the delay";
    PlatClockAdvance(400);
    pump();
    const HWND hTip = QmidBarTipWindow(m_hBar);
    ASSERT_NE(hTip, nullptr);
    char sz[32] = {};
    GetWindowTextA(hTip, sz, int(sizeof sz));
    EXPECT_STREQ(sz, "Save");
    RECT rcTip{};
    GetWindowRect(hTip, &rcTip);
    EXPECT_EQ(rcTip.left, pt.x);
    EXPECT_GT(rcTip.top, pt.y);

    // Off the bar (the bar hears no move): the watch takes the tip away.
    SetCursorPos(pt.x + 400, pt.y + 80);
    pump();
    ASSERT_NE(QmidBarTipWindow(m_hBar), nullptr);
    PlatClockAdvance(100);
    pump();
    EXPECT_EQ(QmidBarTipWindow(m_hBar), nullptr);

    // A press before the delay is over: no tip comes while the pointer stays on the button
    // (over the menu or list the press opened); moving to another button starts a new delay.
    rest(pt);
    PlatClockAdvance(200);
    pump();
    POINT ptPress = pt;
    ScreenToClient(m_hBar, &ptPress);
    SendMessageA(m_hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
    SendMessageA(m_hBar, WM_LBUTTONUP, 0, MAKELPARAM(ptPress.x, ptPress.y));
    PlatClockAdvance(1000);
    pump();
    EXPECT_EQ(QmidBarTipWindow(m_hBar), nullptr) << "no tip after the press";
    const RECT rcOpen = ControlRect(kCmdFileNew);
    POINT ptOpen{rcOpen.left + 5, rcOpen.top + 5};
    ClientToScreen(m_hBar, &ptOpen);
    rest(ptOpen);
    PlatClockAdvance(600);
    pump();
    EXPECT_NE(QmidBarTipWindow(m_hBar), nullptr) << "another button's tip after its delay";
    SetCursorPos(pt.x + 400, pt.y + 80);
    PlatClockAdvance(100);
    pump();

    // Prompts off: no tip however long the pointer rests.
    QmidTTSetPromptDelay(m_hBar, -1);
    rest(pt);
    PlatClockAdvance(1000);
    pump();
    EXPECT_EQ(QmidBarTipWindow(m_hBar), nullptr);
    PlatClockRelease();
}

}  // namespace

// The pictures carry the button face in their transparent pixels: after the system colours
// change, the table's rebuild of the bar's pictures (the main frame's step for each bar with a
// window) shows them on the new face, where they kept the old one before.
TEST_F(BarPictures, AfterTheFaceColourChangesTheRebuiltPicturesStandOnTheNewFace)
{
    MakeMain();
    Redraw();
    const SIZE size{16, 16};
    const POINT pt = Origin(ControlRect(kCmdFileNew), size);
    ASSERT_EQ(Mismatches(kCmdFileNew, pt, 1), 0);
    const COLORREF crOld = GetSysColor(COLOR_BTNFACE);
    PlatSetSysColor(COLOR_BTNFACE, RGB(0xD4, 0xE0, 0xF0));
    Redraw();
    EXPECT_GT(Mismatches(kCmdFileNew, pt, 1), 0) << "the pictures made before keep the old face";
    BARTABLE& table = BarTable();
    const BARTABLE saved = table;
    table.aBars[0].hWnd = m_hBar;
    BarRebuildBitmaps(0);
    table = saved;
    Redraw();
    EXPECT_EQ(Mismatches(kCmdFileNew, pt, 1), 0) << "made again on the new face";
    PlatSetSysColor(COLOR_BTNFACE, crOld);
}
