// startedlist.h: the fixture of the tests that type lists into the started program: a fresh start
// with its blank document's pane shown and holding the focus, QuickBullets on and no list state
// left from before, and keys sent as the window gets them.
#pragma once

#include "core/regkey.h"
#include "core/settingreaders.h"
#include "engine/engstate.h"
#include "frame/startedapp.h"
#include "frame/windowimage.h"
#include "platform/win/input.h"
#include "platform/win/registry.h"
#include "support/liststate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// The ink of one band of text rows in the pane: its rows and the columns that hold ink, in the
// main window's image.
struct LMBAND {
    LONG top = 0, bottom = 0;
    std::vector<LONG> columns;
};

// The bands of text in rc of the image: rows with ink that is not a guide or a page edge. A
// column inked in the reference row yRef (below the text, where only the guides and the page's
// edges are drawn) is left out, and so is a row inked over half its width (a horizontal guide).
inline std::vector<LMBAND> LmTextBands(const std::vector<uint32_t>& img, int cx, const RECT& rc, LONG yRef)
{
    auto ink = [&](LONG x, LONG y) { return WndImageIsInk(img[size_t(y) * size_t(cx) + size_t(x)]); };
    std::vector<LMBAND> bands;
    bool fOpen = false;
    for (LONG y = rc.top; y < yRef; ++y) {
        std::vector<LONG> cols;
        for (LONG x = rc.left; x < rc.right; ++x)
            if (ink(x, y) && !ink(x, yRef))
                cols.push_back(x);
        if (cols.empty() || LONG(cols.size()) * 2 > rc.right - rc.left) {
            fOpen = false;
            continue;
        }
        if (!fOpen)
            bands.push_back(LMBAND{y, y, {}});
        fOpen = true;
        LMBAND& b = bands.back();
        b.bottom = y;
        for (const LONG x : cols)
            if (std::find(b.columns.begin(), b.columns.end(), x) == b.columns.end())
                b.columns.push_back(x);
    }
    for (LMBAND& b : bands)
        std::sort(b.columns.begin(), b.columns.end());
    return bands;
}

// The runs of adjacent inked columns closer than nGap to each other: the words of a band.
inline std::vector<std::pair<LONG, LONG>> LmClusters(const std::vector<LONG>& cols, LONG nGap)
{
    std::vector<std::pair<LONG, LONG>> v;
    for (const LONG x : cols) {
        if (v.empty() || x - v.back().second > nGap)
            v.emplace_back(x, x);
        else
            v.back().second = x;
    }
    return v;
}

// How QuickBullets comes on: set by hand after the start, or read at the start from the user's
// saved setting.
enum class EQuickBullets { SetByHand, SavedSetting };

class CStartedListTest : public CStartedAppRestartTest {
protected:
    void SetUp() override
    {
        CStartedAppRestartTest::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
    }
    void TearDown() override
    {
        m_app.reset();
        (void)RegDeleteValueA(CSysRegKey((std::string(kAppSettingsRoot) + "\\VuvuvIvovevo").c_str()).GetHandle(),
                              kQuickBulletsValue);
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        TestResetListState();
        CStartedAppRestartTest::TearDown();
    }
    // A fresh start with its blank document's pane shown and holding the focus, QuickBullets on.
    void Start(EQuickBullets eHow = EQuickBullets::SetByHand)
    {
        CSysRegKey key((std::string(kAppSettingsRoot) + "\\VuvuvIvovevo").c_str());
        if (eHow == EQuickBullets::SavedSetting) {
            const DWORD dwOn = 1;
            ASSERT_EQ(RegSetValueExA(key.GetHandle(), kQuickBulletsValue, 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&dwOn), sizeof dwOn), ERROR_SUCCESS);
        } else {
            (void)RegDeleteValueA(key.GetHandle(), kQuickBulletsValue);
        }
        StartShown();
        if (HasFatalFailure())
            return;
        if (eHow == EQuickBullets::SetByHand)
            g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
        ASSERT_NE(g_eng.bAutoFlags2 & kEngAuto2QuickBullets, 0);
        TestResetListState();
    }

    // Types str as the keyboard does, a key at a time with the program idle between keys as it
    // is between a user's keys: '\t' presses Tab, '\n' Enter, '#' the keypad's "*".
    void Type(const std::string& str)
    {
        for (const char c : str) {
            if (c == '\t' || c == '\n')
                InputKeyPress(c == '\t' ? VK_TAB : VK_RETURN);
            else if (c == '#')
                InputKeyPress(VK_MULTIPLY, L'*');
            else
                InputTypeText(std::string(1, c).c_str());
            Idle();
        }
    }
    // What the message loop does while no key comes: the queue emptied, then the idle calls until
    // the application has no more idle work (at most 40 calls).
    void Idle()
    {
        StartedAppPumpKeys();
        for (LONG n = 0; n < 40 && m_app->App().OnIdle(n); ++n)
            StartedAppPumpKeys();
    }

private:
    static constexpr char kQuickBulletsValue[] = "QuickBullets Format-As-You-Go";
    BYTE m_bAutoFlags2 = 0;
};
