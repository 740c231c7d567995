// typedliststarted_test.cpp: lists typed into the started program with QuickBullets on, keys sent
// as the window gets them: a marker and Tab make the paragraph a list item, Enter in an item
// starts the next item with the next number, and a bullet the list draws leaves ink in the window.
#include "codes/outline.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "frame/startedlist.h"
#include "frame/windowimage.h"
#include "platform/win/caret.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace typedlist_started {

// The document's bytes as hex, for a failure's message.
std::string TlsHex(const std::vector<BYTE>& v)
{
    std::string s;
    char sz[4];
    for (const BYTE b : v) {
        std::snprintf(sz, sizeof sz, "%02X ", b);
        s += sz;
    }
    return s;
}

// What the document's visible text holds: its outline definitions, its bullets (character codes
// of sets 4 to 6) and its plain characters (codes and their data left out).
struct TLSTEXT {
    int cOutlines = 0;
    std::vector<WORD> bullets;
    std::string chars;
};

TLSTEXT TlsText()
{
    const std::vector<BYTE> v = TestVisibleBytes(StartedAppRawText());
    TLSTEXT t;
    for (size_t i = 0; i < v.size();) {
        const BYTE b = v[i];
        if (b >= 0xD0 && b <= 0xEF && i + 3 < v.size()) {
            if (WORD(b | (v[i + 1] << 8)) == kStyOutlineDefCode)
                ++t.cOutlines;
            i += std::max<size_t>(size_t(v[i + 2] | (v[i + 3] << 8)), 1);
            continue;
        }
        if (b == 0xF0 && i + 3 < v.size()) {
            if (v[i + 2] >= 4 && v[i + 2] <= 6)
                t.bullets.push_back(WORD(v[i + 2] << 8 | v[i + 1]));
            i += 4;
            continue;
        }
        if (b >= 0x20 && b < 0x7F)
            t.chars += char(b);
        ++i;
    }
    return t;
}

class TypedListStarted : public CStartedListTest {};

struct TLSROW {
    const char* pszName;
    EQuickBullets eHow;
    const char* pszKeys;
    const char* pszLetters;   // the letters the text keeps: the marker typed went
    size_t cBullets = 0;      // the round bullets (set 6, 34) before the items
};

constexpr WORD kTlsRoundBullet = 0x0622;

// A marker and Tab make the paragraph the first item of a list; Enter in an item ends it and
// starts the next item of the same list, numbered one on or bulleted alike.
TEST_F(TypedListStarted, AMarkerAndTabStartAListAndEnterItsNextItem)
{
    const TLSROW rows[] = {
        {"a number", EQuickBullets::SetByHand, "1.\tFirst", "1.First"},
        {"a star", EQuickBullets::SetByHand, "*\tFirst", "First", 1},
        {"the keypad's star", EQuickBullets::SetByHand, "#\tFirst", "First", 1},
        {"a number, the setting saved", EQuickBullets::SavedSetting, "1.\tFirst", "1.First"},
        {"a star, the setting saved", EQuickBullets::SavedSetting, "*\tFirst", "First", 1},
        {"numbers and Enter", EQuickBullets::SetByHand, "1.\tFirst\nSecond", "1.First2.Second"},
        {"bullets and Enter", EQuickBullets::SetByHand, "*\tFirst\nSecond", "FirstSecond", 2},
        {"numbers and Enter, the setting saved", EQuickBullets::SavedSetting, "1.\tFirst\nSecond", "1.First2.Second"},
        {"bullets and Enter, the setting saved", EQuickBullets::SavedSetting, "*\tFirst\nSecond", "FirstSecond", 2},
    };
    for (const TLSROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Start(row.eHow);
        if (HasFatalFailure())
            return;
        Type(row.pszKeys);
        SCOPED_TRACE(TlsHex(StartedAppRawText()));
        const TLSTEXT t = TlsText();
        EXPECT_EQ(t.cOutlines, 1) << "one list";
        EXPECT_EQ(t.chars, row.pszLetters) << "the marker typed went; a number stands before each numbered item";
        EXPECT_EQ(t.bullets, std::vector<WORD>(row.cBullets, kTlsRoundBullet)) << "a bullet before each bulleted item";
    }
}

// Each bullet the list draws leaves ink in the window left of its item's text, apart from it,
// whether the text's font has the bullet or another font draws it; the item's text keeps its
// font: it is as wide as the same word in the plain paragraph above.
TEST_F(TypedListStarted, TheListsBulletShowsInTheWindow)
{
    const TLSROW rows[] = {
        {"a star", EQuickBullets::SetByHand, "*\tFirst", "First", 1},
        {"a plus", EQuickBullets::SetByHand, "+\tFirst", "First", 1},
        {"a greater-than", EQuickBullets::SetByHand, ">\tFirst", "First", 1},
        {"a caret", EQuickBullets::SetByHand, "^\tFirst", "First", 1},
    };
    for (const TLSROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Start(row.eHow);
        if (HasFatalFailure())
            return;
        Type(std::string("First\n") + row.pszKeys);
        ASSERT_EQ(TlsText().bullets.size(), row.cBullets) << "the item has its bullet";
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        HideCaret(pInfo->paneWnd);   // the text's ink alone
        RedrawWindow(g_hWndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        const std::vector<uint32_t> img = WndMainImage();
        RECT rcPane{};
        GetClientRect(pInfo->paneWnd, &rcPane);
        const RECT rc = WndClientInMainImage(pInfo->paneWnd, rcPane);
        ASSERT_GT(rc.bottom - rc.top, 200);
        const std::vector<LMBAND> bands = LmTextBands(img, WndMainImageWidth(), rc, rc.bottom - 20);
        ASSERT_EQ(bands.size(), 2u) << "the plain paragraph and the item are drawn";
        const std::vector<std::pair<LONG, LONG>> plain = LmClusters(bands[0].columns, 6);
        const std::vector<std::pair<LONG, LONG>> item = LmClusters(bands[1].columns, 6);
        ASSERT_EQ(plain.size(), 1u);
        ASSERT_EQ(item.size(), 2u) << "the bullet's ink and the text's, apart";
        EXPECT_NEAR(item[1].second - item[1].first, plain[0].second - plain[0].first, 1)
            << "the item's text in the paragraph's font";
    }
}

// Tab and Shift+Tab pressed at the start of an item's text, as the keyboard sends them, demote and
// promote the item: after "Second" Enter, Tab makes the new item the first of level 2 ("a."), and
// after its Enter, Shift+Tab brings the next item back to level 1, numbered on from "Second". A
// back tab is no answer there: it would leave the item where it stood, its text pulled left.
TEST_F(TypedListStarted, TabAndShiftTabAtAnItemsTextDemoteAndPromoteIt)
{
    Start();
    if (HasFatalFailure())
        return;
    Type("1.\tFirst\nSecond\n\tSub\n");
    ASSERT_EQ(StyOutlineLevelAtCursor(), 2) << "Tab made the new item level 2";
    InputKeyDown(VK_SHIFT);
    InputKeyPress(VK_TAB);
    InputKeyUp(VK_SHIFT);
    Idle();
    EXPECT_EQ(StyOutlineLevelAtCursor(), 1) << "Shift+Tab made the item level 1 again";
    Type("Third");
    SCOPED_TRACE(TlsHex(StartedAppRawText()));
    EXPECT_EQ(TlsText().chars, "1.First2.Seconda.Sub3.Third");
    const std::vector<BYTE> v = TestVisibleBytes(StartedAppRawText());
    constexpr BYTE kBackTab[] = {0xE0, 0x00, 0x0C, 0x00};   // the back tab code's head
    EXPECT_EQ(std::search(v.begin(), v.end(), std::begin(kBackTab), std::end(kBackTab)), v.end()) << "no back tab";
}

}  // namespace typedlist_started
