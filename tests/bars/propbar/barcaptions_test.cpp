// barcaptions_test.cpp: the property bars laid out by the bar component with the program filling
// their palettes and lists, as in the running program: a button shows its picture (its command's
// or its palette's face), or else its whole caption in a button wide enough for it, never a
// caption cut at the button's edges or drawn under its drop arrow.
#include "bars/bartable.h"
#include "bars/bartest.h"
#include "bars/propbar/propbar.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/qmid/qmidprompt.h"
#include "platform/maker/wres/respicture.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include "propbarscope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

BARINFO* g_pCapBar = nullptr;   // the property bar's record (slot 10 of the bar table)

LRESULT CALLBACK CaptionNotifyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (g_pCapBar != nullptr && g_pCapBar->hWnd != nullptr && pHeader->hwndFrom == g_pCapBar->hWnd)
        return BarDispatchNotify(reinterpret_cast<const BARNOTIFY*>(pHeader), g_pCapBar, 0);
    return 0;
}

bool CommandHasPicture(WORD wCommand)
{
    const HBITMAP hbm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kResButtonPictureBase - wCommand));
    if (hbm == nullptr)
        return false;
    DeleteObject(hbm);
    return true;
}

class BarCaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        CoInitialize(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = CaptionNotifyProc;
        wc.lpszClassName = "QmBarCaptionHost";
        RegisterClassA(&wc);
        // The host is the bar's parent and hears its notifications, as the main frame does; as
        // large as the screen, so that every bar's controls are on it, in a row or in a column.
        m_hHost = CreateWindowExA(0, "QmBarCaptionHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 900, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_hHost, nullptr);
        m_scope.emplace(m_hHost);
        ASSERT_TRUE(SUCCEEDED(QmidBarWindowPublish()));
        // The property bar as the program makes it for the table context: its own font and
        // button sizes, the host as its parent and notify window.
        g_pCapBar = &BarTable().aBars[kBarPropertySlot];
        BarResetRecord(g_pCapBar);
        ASSERT_EQ(BarCreateContextBar(2, nullptr, m_hHost, m_hHost, kBarPropertySlot, g_pCapBar), 1);
        ASSERT_NE(g_pCapBar->hFont, nullptr);
        ASSERT_NE(g_pCapBar->pBarObject, nullptr);
        m_pBar = g_pCapBar->pBarObject->pBar;
        ShowWindow(g_pCapBar->hWnd, SW_SHOW);
    }
    void TearDown() override
    {
        BarTestDropTable();
        g_pCapBar = nullptr;
        m_scope.reset();
        DestroyWindow(m_hHost);
        CoUninitialize();
        WresReset();
    }
    void Redraw()
    {
        (void)m_pBar->UpdateControls();
        InvalidateRect(g_pCapBar->hWnd, nullptr, TRUE);
        UpdateWindow(g_pCapBar->hWnd);
    }
    // The text a control shows instead of a picture, or empty when it shows a picture or draws
    // itself: a caption control's caption; else, without a picture of its command or a face of
    // its palette (or on a bar showing text), its caption or its command's bar text.
    std::string ShownText(const BARCTLINFO& info, bool fTextBar) const
    {
        if ((info.wKind & (kBarCtlSeparator | kBarCtlCombo | kBarCtlCustom)) != 0)
            return {};
        if ((info.wKind & kBarCtlPalette) != 0 && info.hWnd != nullptr && SendMessageA(info.hWnd, kPalMsgGetFace, 0, 0) != 0)
            return {};
        char sz[kBarCaptionChars + 1] = {};
        if (info.szCaption[0] != 0)
            std::strcpy(sz, info.szCaption);
        else
            (void)QmidBarText(info.wCommand, sz, int(sizeof sz));
        const bool fCaptionControl = (info.wKind & kBarCtlCaption) != 0 && info.szCaption[0] != 0;
        if (!fTextBar && !fCaptionControl && CommandHasPicture(info.wCommand))
            return {};
        return sz;
    }
    // The pixels other than the button's face that the text leaves, drawn alone in the bar's font.
    int InkOfText(const std::string& text)
    {
        if (const auto it = m_ink.find(text); it != m_ink.end())
            return it->second;
        const HDC hdcScreen = GetDC(nullptr);
        const HDC hdc = CreateCompatibleDC(hdcScreen);
        const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 400, 40);
        const HGDIOBJ hOldBm = SelectObject(hdc, hbm);
        const HGDIOBJ hOldFont = SelectObject(hdc, g_pCapBar->hFont);
        RECT rc{0, 0, 400, 40};
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(hdc, text.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF;
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 400; ++x)
                n += (GetPixel(hdc, x, y) & 0x00FFFFFF) != crFace ? 1 : 0;
        SelectObject(hdc, hOldFont);
        SelectObject(hdc, hOldBm);
        DeleteObject(hbm);
        DeleteDC(hdc);
        ReleaseDC(nullptr, hdcScreen);
        m_ink[text] = n;
        return n;
    }
    // The pixels other than the face inside a control's room: its rectangle within its edges,
    // left of its drop arrow.
    int InkInRoom(const BARCTLINFO& info) const
    {
        RECT room = info.rc;
        InflateRect(&room, -2, -2);
        if ((info.wKind & (kBarCtlPalette | kBarCtlCaption)) != 0)
            room.right = info.rc.right - kBarDropArrowWidth;
        const COLORREF crFace = GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF;
        const HDC hdc = GetDC(g_pCapBar->hWnd);
        int n = 0;
        for (LONG y = room.top; y < room.bottom; ++y)
            for (LONG x = room.left; x < room.right; ++x)
                n += (GetPixel(hdc, x, y) & 0x00FFFFFF) != crFace ? 1 : 0;
        ReleaseDC(g_pCapBar->hWnd, hdc);
        return n;
    }
    // Every control of the bar that shows text has room for its whole text left of its arrow,
    // and all of the text's pixels are drawn there. Answers how many controls show text.
    int ExpectWholeCaptions(bool fTextBar)
    {
        Redraw();
        BARWNDINFO bi;
        EXPECT_EQ(m_pBar->GetBarInfo(&bi), S_OK);
        const HDC hdc = GetDC(g_pCapBar->hWnd);
        const HGDIOBJ hOld = SelectObject(hdc, g_pCapBar->hFont);
        int cText = 0;
        for (int i = 0; i < int(bi.cItems); ++i) {
            BARCTLINFO info;
            if (m_pBar->GetControlInfo(i, &info) != S_OK)
                continue;
            const std::string text = ShownText(info, fTextBar);
            if (text.empty())
                continue;
            ++cText;
            SCOPED_TRACE("control " + std::to_string(i) + " (" + text + ")");
            SIZE size{};
            GetTextExtentPoint32A(hdc, text.c_str(), int(text.size()), &size);
            const LONG cxArrow = (info.wKind & (kBarCtlPalette | kBarCtlCaption)) != 0 ? kBarDropArrowWidth : 0;
            EXPECT_GE(info.rc.right - info.rc.left - cxArrow - 4, size.cx) << "the button has room for the caption";
            EXPECT_EQ(InkInRoom(info), InkOfText(text)) << "the whole caption is drawn left of the arrow";
        }
        SelectObject(hdc, hOld);
        ReleaseDC(g_pCapBar->hWnd, hdc);
        return cText;
    }

    IBarWindow* m_pBar = nullptr;
    HWND m_hHost = nullptr;
    std::optional<PropBarDocScope> m_scope;
    std::map<std::string, int> m_ink;   // InkOfText's answers, by text
};

// The table bar's vertical alignment and alternating fill buttons (palettes of labelled entries,
// no face and no picture) and its menu buttons show their whole captions; so does every other
// property bar of the program, on a bar showing pictures, on one showing text and on one docked
// at the left side (one column).
TEST_F(BarCaptionTest, EveryPropertyBarButtonShowsItsWholeCaptionOrAPicture)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 72, 2), S_OK);
    for (const WORD wCommand : {kCmdPowerTableVerticalAlignMru, kCmdPowerTableAlternatingFillMru}) {
        int i = -1;
        ASSERT_EQ(m_pBar->FindControl(wCommand, &i), S_OK);
        BARCTLINFO info;
        ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
        EXPECT_FALSE(ShownText(info, false).empty()) << "the table bar's button " << std::hex << wCommand << " shows text";
    }
    EXPECT_GE(ExpectWholeCaptions(false), 4) << "the two palettes and the two menu buttons";

    for (WORD wBar = 70; wBar <= 100; ++wBar) {
        if (m_pBar->LoadBar(0, wBar, 0) != S_OK)
            continue;
        SCOPED_TRACE("bar " + std::to_string(wBar));
        (void)ExpectWholeCaptions(false);
        {
            ASSERT_EQ(m_pBar->SetStyle(0x400 | 2, 0), S_OK);
            SCOPED_TRACE("showing text");
            (void)ExpectWholeCaptions(true);
        }
        {
            ASSERT_EQ(m_pBar->SetStyle(kBarStyleLeft | 1, 0), S_OK);
            SCOPED_TRACE("on the left side");
            (void)ExpectWholeCaptions(false);
        }
        ASSERT_EQ(m_pBar->SetStyle(0x400 | 1, 0), S_OK);
    }
}

// A caption given to a menu button later (the bar's caption refresh) that is longer than the
// button was widens it: the bar lays its controls out again.
TEST_F(BarCaptionTest, ALongerCaptionWidensItsButton)
{
    ASSERT_EQ(m_pBar->LoadBar(0, 72, 2), S_OK);
    int i = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdSelectTableMenu, &i), S_OK);
    BARCTLINFO info;
    ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
    const LONG cxBefore = info.rc.right - info.rc.left;
    std::strcpy(info.szCaption, "Select Cells, Rows and Columns");
    ASSERT_EQ(m_pBar->SetControlCaption(i, &info, TRUE), S_OK);
    ASSERT_EQ(m_pBar->GetControlInfo(i, &info), S_OK);
    EXPECT_GT(info.rc.right - info.rc.left, cxBefore);
    EXPECT_GE(ExpectWholeCaptions(false), 4);
}

}  // namespace
