// bardroplist_test.cpp: the bar component's drop-down list buttons: the list made hidden and
// announced, shown below its control when the notify window filled it, holding the pointer, a
// release on an entry reported as the choice before the closing, a press outside closing it
// without one, and the list's 16-bit and mark messages.
#include "bars/bartest.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


struct LISTNOTE {
    UINT uCode;
    LPARAM lIndex;
    LRESULT lSelection;   // the list's selection when a choice is reported
};
std::vector<LISTNOTE> g_notes;
HWND g_hList = nullptr;
LRESULT g_lFillAnswer = 1;
LRESULT g_lPlaceAnswer = 0;
std::vector<WORD> g_paletteGone;   // the commands whose palettes the bar said it destroys

const WCHAR16* Wide(const char* psz, std::vector<WCHAR16>& buf)
{
    return BarTestWide(psz, buf);
}

LRESULT CALLBACK ListNotifyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto* p = reinterpret_cast<const BARNOTIFY*>(lParam);
    if (p->hdr.code == BARN_PALETTEDESTROY)
        g_paletteGone.push_back(p->wCommand);
    if (p->wCommand != kCmdPowerAttributes)
        return 0;
    switch (p->hdr.code) {
    case BARN_CONTROLCREATED:
        g_hList = p->pControl->hWnd;
        g_notes.push_back({p->hdr.code, p->lParam, 0});
        return 1;
    case BARN_COMMAND:
        if ((p->bFlags & kBarNotifyDropArrow) != 0 && SendMessageA(p->pControl->hWnd, LB_GETCOUNT, 0, 0) == 0) {
            std::vector<WCHAR16> buf;
            SendMessageA(p->pControl->hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal"));
            SendMessageA(p->pControl->hWnd, kQmidListAppendWide, 0, reinterpret_cast<LPARAM>(Wide("Bold", buf)));
            SendMessageA(p->pControl->hWnd, kQmidListInsertWide, WPARAM(-1), reinterpret_cast<LPARAM>(Wide("Italic", buf)));
            SendMessageA(p->pControl->hWnd, kQmidListSetMark, 1, 1);
        }
        g_notes.push_back({p->hdr.code, p->lParam, 0});
        return (p->bFlags & kBarNotifyDropArrow) != 0 ? g_lFillAnswer : 1;
    case BARN_PLACELIST:
        g_notes.push_back({p->hdr.code, p->lParam, 0});
        return g_lPlaceAnswer;
    case BARN_LISTPICK:
    case BARN_LISTCLOSE:
        g_notes.push_back({p->hdr.code, p->lParam, SendMessageA(p->pControl->hWnd, LB_GETCURSEL, 0, 0)});
        return 1;
    default:
        return 0;
    }
}

class BarDropList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(SUCCEEDED(QmidBarWindowPublish()));
        m_hHost = BarTestHostWindow("BarDropListHost", ListNotifyProc, 800, 100);
        ASSERT_NE(m_hHost, nullptr);
        g_notes.clear();
        g_hList = nullptr;
        g_lFillAnswer = 1;
        g_lPlaceAnswer = 0;
        g_paletteGone.clear();
        m_pBar = BarTestMakePropertyBar(m_hHost, "Property Bar: Text", 70, &m_hBar);
        ASSERT_NE(m_pBar, nullptr);
        ASSERT_EQ(m_pBar->FindControl(kCmdPowerAttributes, &m_iControl), S_OK);
        BARCTLINFO info;
        ASSERT_EQ(m_pBar->GetControlInfo(m_iControl, &info), S_OK);
        m_rc = info.rc;
    }
    void TearDown() override
    {
        if (m_pBar != nullptr)
            m_pBar->Release();
        DestroyWindow(m_hHost);
        WresReset();
    }
    void PressArrow() { SendMessageA(m_hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m_rc.right - 3, m_rc.top + 5)); }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> v;
        for (const LISTNOTE& n : g_notes)
            v.push_back(n.uCode);
        return v;
    }

    BarComScope m_com;
    HWND m_hHost = nullptr;
    IBarWindow* m_pBar = nullptr;
    HWND m_hBar = nullptr;
    int m_iControl = -1;
    RECT m_rc{};
};

// The text bar carries the style box, a combo box of its own window, after the font lists.
TEST_F(BarDropList, TheTextBarCarriesTheStyleBoxBesideTheFontBoxes)
{
    int iStyle = -1, iQuickFonts = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdPowerStyle, &iStyle), S_OK);
    ASSERT_EQ(m_pBar->FindControl(kCmdQuickFontList, &iQuickFonts), S_OK);
    EXPECT_LT(iStyle, iQuickFonts) << "with the face and size boxes, ahead of the drop lists";
    BARCTLINFO info;
    ASSERT_EQ(m_pBar->GetControlInfo(iStyle, &info), S_OK);
    EXPECT_NE(info.wKind & kBarCtlCombo, 0);
    EXPECT_NE(info.hWnd, nullptr);
}

TEST_F(BarDropList, AFilledListShowsBelowItsButtonAndAReleaseOnAnEntryIsTheChoice)
{
    ASSERT_NE(g_hList, nullptr) << "the list was made and announced";
    EXPECT_FALSE(IsWindowVisible(g_hList));
    EXPECT_FALSE(QmidBarDropListOpen(m_hBar));
    g_notes.clear();
    PressArrow();
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_COMMAND, BARN_PLACELIST}));
    ASSERT_TRUE(IsWindowVisible(g_hList));
    EXPECT_TRUE(QmidBarDropListOpen(m_hBar));
    EXPECT_EQ(GetCapture(), g_hList) << "the list holds the pointer";
    // Below the button, as many rows as entries, never narrower than the button.
    RECT rcList{};
    GetWindowRect(g_hList, &rcList);
    POINT ptBelow{m_rc.left, m_rc.bottom};
    ClientToScreen(m_hBar, &ptBelow);
    EXPECT_EQ(rcList.left, ptBelow.x);
    EXPECT_EQ(rcList.top, ptBelow.y);
    EXPECT_GE(rcList.right - rcList.left, m_rc.right - m_rc.left);
    const LONG cyItem = LONG(SendMessageA(g_hList, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(rcList.bottom - rcList.top, 3 * cyItem + 2);

    // The pointer moving over the second entry selects it; releasing there chooses it.
    g_notes.clear();
    const LPARAM lSecond = MAKELPARAM(10, 1 + cyItem + cyItem / 2);
    SendMessageA(g_hList, WM_MOUSEMOVE, 0, lSecond);
    EXPECT_EQ(SendMessageA(g_hList, LB_GETCURSEL, 0, 0), 1);
    SendMessageA(g_hList, WM_LBUTTONUP, 0, lSecond);
    ASSERT_EQ(Codes(), (std::vector<UINT>{BARN_LISTPICK, BARN_LISTCLOSE}));
    EXPECT_EQ(g_notes[0].lIndex, m_iControl);
    EXPECT_EQ(g_notes[0].lSelection, 1);
    EXPECT_FALSE(IsWindowVisible(g_hList));
    EXPECT_NE(GetCapture(), g_hList);
    EXPECT_FALSE(QmidBarDropListOpen(m_hBar));
}

TEST_F(BarDropList, APressOutsideClosesWithoutAChoiceAndAnUnfilledListStaysShut)
{
    PressArrow();
    ASSERT_TRUE(IsWindowVisible(g_hList));
    g_notes.clear();
    SendMessageA(g_hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_LISTCLOSE}));
    EXPECT_FALSE(IsWindowVisible(g_hList));

    // The notify window answers 0: the list stays hidden and nothing is placed.
    g_lFillAnswer = 0;
    g_notes.clear();
    PressArrow();
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_COMMAND}));
    EXPECT_FALSE(IsWindowVisible(g_hList));

    // The face of the button runs its command without the list.
    g_lFillAnswer = 1;
    g_notes.clear();
    SendMessageA(m_hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m_rc.left + 3, m_rc.top + 5));
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_COMMAND}));
    EXPECT_FALSE(IsWindowVisible(g_hList));

    // A notify window that placed the list itself (-1): it is shown where it was put.
    g_lPlaceAnswer = -1;
    SetWindowPos(g_hList, nullptr, 300, 40, 90, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    PressArrow();
    ASSERT_TRUE(IsWindowVisible(g_hList));
    RECT rcList{};
    GetWindowRect(g_hList, &rcList);
    EXPECT_EQ(rcList.left, 300);
    EXPECT_EQ(rcList.right - rcList.left, 90);
    SendMessageA(g_hList, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(IsWindowVisible(g_hList));
}

// The keyboard stays with the window that had it (the document) while the list shows: the list's
// keys come to it through the message loop's first look, so Esc closes it and lets the pointer
// go (the next press reaches the bar), the arrows and Enter choose; other keys, and every key
// with no list open, go their way.
TEST_F(BarDropList, TheKeysOfTheLoopReachTheOpenListAndEscLetsThePointerGo)
{
    auto Key = [&](UINT uMsg, WPARAM vk) {
        MSG msg{};
        msg.hwnd = m_hHost;   // the focus window, not the list
        msg.message = uMsg;
        msg.wParam = vk;
        return QmidBarDropListKey(&msg);
    };
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_ESCAPE)) << "no list shows";
    PressArrow();
    ASSERT_TRUE(IsWindowVisible(g_hList));
    g_notes.clear();
    EXPECT_FALSE(Key(WM_CHAR, 'x')) << "a character goes its way";
    EXPECT_FALSE(Key(WM_KEYDOWN, 'X'));
    EXPECT_TRUE(IsWindowVisible(g_hList));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_LISTCLOSE}));
    EXPECT_FALSE(IsWindowVisible(g_hList));
    EXPECT_EQ(GetCapture(), nullptr) << "the next press is not taken by the hidden list";
    EXPECT_FALSE(Key(WM_KEYUP, VK_ESCAPE)) << "closed: the keys go their way again";
    g_notes.clear();
    PressArrow();
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_COMMAND, BARN_PLACELIST})) << "the press after Esc opens the list";

    // Down from the first entry and Enter choose the second.
    SendMessageA(g_hList, LB_SETCURSEL, 0, 0);
    g_notes.clear();
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(SendMessageA(g_hList, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    ASSERT_EQ(Codes(), (std::vector<UINT>{BARN_LISTPICK, BARN_LISTCLOSE}));
    EXPECT_EQ(g_notes[0].lSelection, 1);
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_RETURN));
}

TEST_F(BarDropList, TheListTakesSixteenBitTextsAndMarksWithinItsEntries)
{
    PressArrow();
    std::vector<WCHAR16> buf;
    EXPECT_EQ(SendMessageA(g_hList, kQmidListFindWide, WPARAM(-1), reinterpret_cast<LPARAM>(Wide("Italic", buf))), 2);
    EXPECT_EQ(SendMessageA(g_hList, kQmidListFindWide, WPARAM(-1), reinterpret_cast<LPARAM>(Wide("Hidden", buf))), LB_ERR);
    WCHAR16 sz[16] = {};
    EXPECT_EQ(SendMessageA(g_hList, kQmidListGetWide, 1, reinterpret_cast<LPARAM>(sz)), 4);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(sz)), u"Bold");
    EXPECT_EQ(SendMessageA(g_hList, kQmidListInsertWide, 0, reinterpret_cast<LPARAM>(Wide("First", buf))), 0);
    EXPECT_EQ(SendMessageA(g_hList, kQmidListSetMark, 1, 3), 0);
    EXPECT_EQ(SendMessageA(g_hList, kQmidListSetMark, 1, 4), LB_ERR) << "past the entries";
    EXPECT_EQ(SendMessageA(g_hList, kQmidListSetMark, 1, -1), LB_ERR);
}

// Removing a control takes its own window along: an open list closes and goes, a palette goes
// after the notify window was told; the other controls keep theirs.
TEST_F(BarDropList, RemovingAControlTakesItsOwnWindowAlong)
{
    int iZoom = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdPowerZoom, &iZoom), S_OK);
    BARCTLINFO zoom;
    ASSERT_EQ(m_pBar->GetControlInfo(iZoom, &zoom), S_OK);
    ASSERT_NE(zoom.hWnd, nullptr);
    PressArrow();
    ASSERT_TRUE(IsWindowVisible(g_hList));
    g_notes.clear();
    EXPECT_EQ(m_pBar->DeleteItem(kCmdPowerAttributes, 6), S_OK);
    EXPECT_FALSE(IsWindow(g_hList));
    EXPECT_FALSE(QmidBarDropListOpen(m_hBar));
    EXPECT_EQ(Codes(), (std::vector<UINT>{BARN_LISTCLOSE}));
    EXPECT_TRUE(IsWindow(zoom.hWnd)) << "another control's window stays";
    EXPECT_EQ(m_pBar->DeleteItem(kCmdPowerZoom, 6), S_OK);
    EXPECT_FALSE(IsWindow(zoom.hWnd));
    EXPECT_EQ(g_paletteGone, std::vector<WORD>{kCmdPowerZoom});
}

// A list whose rows all fit has no scroll bar; one with more entries than rows has one, a press
// on it pages the list and keeps it open, and the wheel scrolls it.
TEST_F(BarDropList, AScrollBarOnlyWhenTheRowsDoNotFitAndItPagesTheList)
{
    PressArrow();
    EXPECT_EQ(GetWindowLongPtrA(g_hList, GWL_STYLE) & WS_VSCROLL, 0) << "three entries in three rows";
    SendMessageA(g_hList, WM_KEYDOWN, VK_ESCAPE, 0);
    g_lPlaceAnswer = 2;
    PressArrow();
    ASSERT_TRUE(IsWindowVisible(g_hList));
    EXPECT_NE(GetWindowLongPtrA(g_hList, GWL_STYLE) & WS_VSCROLL, 0);
    RECT rc{};
    GetClientRect(g_hList, &rc);
    EXPECT_EQ(SendMessageA(g_hList, LB_GETTOPINDEX, 0, 0), 0);
    g_notes.clear();
    SendMessageA(g_hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right + 3, rc.bottom - 3));
    EXPECT_EQ(SendMessageA(g_hList, LB_GETTOPINDEX, 0, 0), 1) << "one page down";
    EXPECT_TRUE(IsWindowVisible(g_hList)) << "still open";
    EXPECT_TRUE(g_notes.empty());
    SendMessageA(g_hList, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), 0);
    EXPECT_EQ(SendMessageA(g_hList, LB_GETTOPINDEX, 0, 0), 0) << "the wheel up";
    SendMessageA(g_hList, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace
