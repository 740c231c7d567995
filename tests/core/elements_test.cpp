// elements_test.cpp: the help assistant's element names: the lookup of a request's first word
// in the element-name tables, and what a damaged table does.
#include "buildpaths.h"
#include "bars/linkseams.h"
#include "core/app.h"
#include "core/elements.h"
#include "frame/appbar/appbar.h"
#include "frame/seams.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"

#include "core/wndhelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(ElementNames, TheFirstWordIsLookedUpAndTheTextMovesPastIt)
{
    // Uses the program's own built resource file, so the expected ids have to follow any change to
    // its element tables.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    // The answer holds the element's id in the high word and what follows the name in the low
    // word: 2 for a dot, 1 for a blank, 0 for the end of the text. The separator is passed over
    // too: "Ruler.Scale" moves 5 letters and the dot, 6 in all, while "Caret" moves just its 5
    // letters. "Rule" finds nothing, because the whole word must match.
    struct ROW {
        const char16_t* pszText;
        UINT uGroup;
        DWORD dwAnswer;
        size_t cchMoved;
    } rows[] = {
        {u"Ruler.Scale", kElementGroupWindows, (420u << 16) | 2, 6},
        {u"MainWindow Help", kElementGroupWindows, (410u << 16) | 1, 11},
        {u"Caret", kElementGroupWindows, (413u << 16) | 0, 5},
        {u"Pane.x y", kElementGroupWindows, (401u << 16) | 2, 5},
        {u"FeatureBarControl.3", kElementGroupWindows, (440u << 16) | 2, 18},
        {u"AppBar", kElementGroupWindows, (430u << 16) | 0, 6},
        {u"ruler", kElementGroupWindows, kElementNotFound, 0},       // case-sensitive
        {u"Assistant", kElementGroupWindows, kElementNotFound, 0},   // entry 0 is never matched
        {u"Rule", kElementGroupWindows, kElementNotFound, 0},
        {u"", kElementGroupWindows, kElementNotFound, 0},
        {u"Ruler", 77, kElementNotFound, 0},                          // no such table
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.uGroup) + ":" + std::to_string(row.pszText[0]));
        auto pText = reinterpret_cast<LPCWSTR16>(row.pszText);
        // Keeps the start, since the lookup moves pText itself. A name that is not found must
        // leave it here, which gives a distance of 0.
        const LPCWSTR16 pStart = pText;
        EXPECT_EQ(AppLookupElementName(&pText, row.uGroup), row.dwAnswer);
        EXPECT_EQ(static_cast<size_t>(pText - pStart), row.cchMoved);
    }
    // Both kinds answer 4, so only the flag tells them apart. It is TRUE when the blank kind is
    // asked about, which proves that the call writes FALSE rather than leaving the variable alone.
    BOOL fPart = FALSE;
    EXPECT_EQ(AppElementKindIsPart(kElementWordPart, &fPart), 4);
    EXPECT_TRUE(fPart);
    EXPECT_EQ(AppElementKindIsPart(kElementWordBlank, &fPart), 4);
    EXPECT_FALSE(fPart);
    WresReset();
}

TEST(ElementNames, ADamagedTableEndsTheSearchWithoutReadingPastIt)
{
    // Group 2: entry 0 names the group, entry 1 "Ab" (id 7) is fine, entry 2's name lies past
    // the table, entry 3 "Cd" is never reached. Group 3: the count claims nine entries, the
    // bytes hold two. Group 4: entry 1's name runs off the table's end without its terminator.
    RESMODULE elements{kWresElementNamesType, {}};
    std::string strErrors;
    ASSERT_TRUE(ResParseSource("2 04 00 12 00 00 00 14 00 07 00 FF 00 08 00 17 00 09 00 47 00 41 62 00 43 64 00\n"
                               "3 09 00 0A 00 00 00 0C 00 05 00 47 00 41 62 00\n"
                               "4 02 00 0A 00 00 00 0C 00 05 00 47 00 41 62\n",
                               "elements", elements.texts, strErrors))
        << strErrors;
    // Must follow the parse, which fills elements.texts; the module is empty until then.
    ASSERT_TRUE(WresTestUseModules({elements}, "elements-test.qrs"));
    // Names before the damage are still found: "Ab" gives id 7 in group 2 and id 5 in group 3,
    // with a low word of 0 as the text ends there. "Cd" in group 2 shows that a bad entry ends the
    // search and is not skipped.
    struct ROW {
        const char16_t* pszText;
        UINT uGroup;
        DWORD dwAnswer;
    } rows[] = {
        {u"Ab", 2, (7u << 16) | 0},
        {u"Cd", 2, kElementNotFound},
        {u"Ab", 3, (5u << 16) | 0},
        {u"Zz", 3, kElementNotFound},
        {u"Ab", 4, kElementNotFound},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uGroup);
        auto pText = reinterpret_cast<LPCWSTR16>(row.pszText);
        EXPECT_EQ(AppLookupElementName(&pText, row.uGroup), row.dwAnswer);
    }
    WresReset();
}

TEST(ElementWindows, EachIdIsTheWindowItsOwnerKeeps)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ElementWindow";
    RegisterClassA(&wc);
    std::vector<HWND> windows;
    for (int i = 0; i < 6; ++i)
        windows.push_back(CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                          nullptr));
    // This record is local to the test while the frame code keeps a pointer to it, so the pointer
    // has to be cleared before the test returns.
    DOCWNDINFO info{};
    info.frameWnd = windows[0];
    info.rulerFrame = windows[1];
    FrmSetCurDocWndInfo(&info);
    g_hWndMDIClient = windows[2];
    g_frmAppBar.hWnd = windows[3];
    // The shown bar's controls are its area's children in their order: the third is windows[4].
    const HWND hArea = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 5, 5, windows[0], nullptr, nullptr, nullptr);
    CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 5, 5, hArea, nullptr, nullptr, nullptr);
    CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 5, 5, hArea, nullptr, nullptr, nullptr);
    // The loop made this one as a popup of its own; it is replaced by a child of the area, created
    // after two others so that it comes third.
    DestroyWindow(windows[4]);
    windows[4] = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 5, 5, hArea, nullptr, nullptr, nullptr);
    info.featureBarArea = hArea;
    const HWND hOldMain = g_hWndMain;
    g_hWndMain = windows[5];
    // Feature controls count from zero, so First + 2 is the third child, and First + 3 has no
    // window because the area holds three. An unknown id such as 999 also answers null.
    struct ROW {
        UINT uId;
        HWND hWnd;
    } rows[] = {
        {kElementDocWindow, windows[0]}, {kElementRuler, windows[1]},     {kElementMdiClient, windows[2]},
        {kElementAppBar, windows[3]},    {kElementFeatureControlFirst + 2, windows[4]},
        {kElementMainWindow, windows[5]}, {kElementPane, nullptr},        {kElementFeatureControlFirst + 3, nullptr},
        {kElementFeatureControlLast, nullptr}, {kElementCaret, nullptr},  {999, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uId);
        EXPECT_EQ(AppHelpElementWindow(row.uId), row.hWnd);
    }
    // The record still holds the old handle, so a null answer means that the window is checked at
    // the time of the call.
    DestroyWindow(windows[1]);
    EXPECT_EQ(AppHelpElementWindow(kElementRuler), nullptr) << "a window that is gone";
    g_hWndMain = hOldMain;
    g_frmSeams = FRMSEAMS{};
    FrmSetCurDocWndInfo(nullptr);
    g_hWndMDIClient = nullptr;
    g_frmAppBar.hWnd = nullptr;
    // Two of these are already gone: windows[1] was destroyed above, and windows[4] goes with
    // windows[0], the parent of its area. DestroyWindow merely fails for them, and the result is
    // ignored.
    for (HWND h : windows)
        DestroyWindow(h);
}

} // namespace
