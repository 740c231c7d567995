// The graphic list box: the colour list's state and lookups, the recently-used colour list in the
// registry, the palette value, and the wrapper window's grid, tips, faces and notifications.
#include "bars/controls/glb.h"

#include "core/regkey.h"
#include "dialogs/22/colorseams.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "buildpaths.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes raw bytes as a value of a key path.
void WriteValue(LPCSTR pszKey, LPCSTR pszName, DWORD dwType, const std::vector<BYTE>& bytes)
{
    CSysRegKey key(pszKey);
    ASSERT_TRUE(key.IsOpen());
    ASSERT_TRUE(SysRegWriteValue(key, pszName, dwType, bytes.data(), DWORD(bytes.size())));
}

std::vector<BYTE> Le(COLORREF cr)
{
    return {BYTE(cr), BYTE(cr >> 8), BYTE(cr >> 16), BYTE(cr >> 24)};
}

// The colours of the shared list, most recent first.
std::vector<COLORREF> MruColours()
{
    std::vector<COLORREF> v;
    for (int i = 0; i < GlbColorMru().Count(); ++i)
        v.push_back(GlbMruColor(i));
    return v;
}

class GlbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs")) << "the colour names and the face pictures";
        ClearKey(kGlbMruKey);
        ClearKey(kGlbEnvironmentKey);
        GlbResetShared();
        g_dlgColorSeams = DLGCOLORSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        GlbResetShared();
        g_dlgColorSeams = DLGCOLORSEAMS{};
        WresReset();
    }
    static void ClearKey(LPCSTR pszPath)
    {
        CSysRegKey key(pszPath);
        for (int i = 0; i < 20; ++i)
            key.DeleteValue(std::to_string(i).c_str());
        key.DeleteValue(kGlbPaletteValue);
    }
    // Puts colours in front of the shared list, the last one given ending first.
    static void Remember(std::initializer_list<COLORREF> colours)
    {
        for (auto it = std::rbegin(colours); it != std::rend(colours); ++it)
            if (GlbColorMru().Add(new CMRUColorItem(*it)) == -1)
                ++GlbColorMruShown();
    }
};

TEST_F(GlbTest, ConstructionAndSetUpFollowThePalette)
{
    struct ROW {
        const char* name;
        int nMode;
        int nExtra;
        LONG nCell;
        WORD wColumns;
        WORD wColours;
        LONG nExtraKept;
    };
    static constexpr ROW kRows[] = {
        {"42 colours", kGlbPalette42, 0, 16, 7, 42, 0},
        {"42 colours with the custom-colour button", kGlbPalette42, 1, 16, 7, 42, 1},
        {"256 colours", kGlbPalette256, 0, 10, 16, 256, 0},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        CGLBColorList list(row.nMode, row.nExtra);
        EXPECT_EQ(list.m_rgbCurrent, 0x030201u) << "a colour no palette holds";
        EXPECT_EQ(list.m_rgbHover, kGlbNoHover);
        EXPECT_EQ(list.m_nCellSize, row.nCell);
        EXPECT_EQ(list.m_nPaletteMode, row.nMode);
        EXPECT_EQ(list.m_nExtraSection, row.nExtraKept);
        EXPECT_EQ(list.m_pPalette, GlbPalette(row.nMode));
        EXPECT_EQ(list.m_hFace, nullptr);
        EXPECT_EQ(list.m_hStrip, nullptr);
        list.Create();
        EXPECT_EQ(list.m_wMruColumns, row.wColumns);
        EXPECT_EQ(list.m_wPaletteCount, row.wColours);
        EXPECT_NE(list.m_hStrip, nullptr) << "the shared strip of the mode";
        EXPECT_EQ(list.FindCurrent(), -1) << "RGB(1, 2, 3) is in no palette";
    }
}

TEST_F(GlbTest, ColoursAreFoundInTheRecentRowFirstThenInThePalette)
{
    CGLBColorList list(kGlbPalette42, 0);
    list.Create();
    Remember({0x0000FF, 0x123456});
    struct ROW {
        const char* name;
        COLORREF rgb;
        int nIndex;
    };
    static constexpr ROW kRows[] = {
        {"a recent colour", 0x123456, 1},
        {"a recent colour that is also in the palette", 0x0000FF, 0},
        {"the first recent colour of every list", 0x808000, 2},
        {"a palette colour", 0xFFFFFF, 7 + 3},
        {"the palette's last colour", 0x8000FF, 7 + 41},
        {"the tag bits are ignored", 0x64FFFFFF, 7 + 3},
        {"nowhere", 0x010101, -1},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.FindColor(&row.rgb), row.nIndex);
    }
    COLORREF rgbOut = 0;
    EXPECT_EQ(list.GetColor(1, &rgbOut), 0x64123456u);
    EXPECT_EQ(rgbOut, 0x64123456u);
    EXPECT_EQ(list.GetColor(7 + 9, nullptr), 0x64FF0000u);
    EXPECT_EQ(list.GetColor(5, nullptr), 0x64000000u) << "a recent cell not yet filled";
    EXPECT_EQ(list.GetColor(7 + 42, nullptr), 0x64000000u) << "past the palette";
    EXPECT_EQ(list.GetColor(-1, nullptr), 0x64030201u);
}

// The list keeps one entry per colour, newest first, and at most its capacity.
TEST_F(GlbTest, TheRecentListMovesAHeldColourToTheFrontAndDropsTheOldestWhenFull)
{
    struct ROW {
        const char* name;
        std::vector<COLORREF> adds;
        std::vector<int> results;
        std::vector<COLORREF> order;
    };
    const ROW rows[] = {
        {"new colours go in front", {1, 2, 3}, {-1, -1, -1}, {3, 2, 1}},
        {"a held colour moves to the front", {1, 2, 3, 1}, {-1, -1, -1, 2}, {1, 3, 2}},
        {"the front colour again changes nothing", {1, 2, 2}, {-1, -1, 0}, {2, 1}},
        {"a fifth colour drops the oldest", {1, 2, 3, 4, 5}, {-1, -1, -1, -1, -1}, {5, 4, 3, 2}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CMRUList list;
        list.Init(4, "", kGlbMruValueType, new CMRUColorItem);
        std::vector<int> results;
        for (COLORREF cr : row.adds)
            results.push_back(list.Add(new CMRUColorItem(cr)));
        EXPECT_EQ(results, row.results);
        std::vector<COLORREF> order;
        for (int i = 0; i < list.Count(); ++i)
            order.push_back(dynamic_cast<const CMRUColorItem*>(list.Item(i))->m_crColor);
        EXPECT_EQ(order, row.order);
        list.Clear();
    }
}

TEST_F(GlbTest, ColourEntriesCompareByColourOnly)
{
    const CMRUColorItem a(0x00FF00), b(0x00FF00), c(0x0000FF);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    std::unique_ptr<CMRUItem> fresh(a.New());
    EXPECT_EQ(dynamic_cast<CMRUColorItem*>(fresh.get())->m_crColor, 0u) << "a new entry of the kind, colour 0";
}

// "0" is the most recent; the load reads from the back so that "0" ends in front, skipping
// values that are missing or not four bytes.
TEST_F(GlbTest, TheRecentListIsSavedAndLoadedUnderItsKey)
{
    {
        CMRUList list;
        list.Init(16, kGlbMruKey, kGlbMruValueType, new CMRUColorItem);
        for (COLORREF cr : {0x111111u, 0x222222u, 0x333333u})
            list.Add(new CMRUColorItem(cr));
        EXPECT_EQ(list.Save(), 3);
        list.Clear();
    }
    CSysRegKey key(kGlbMruKey);
    struct ROW {
        const char* name;
        COLORREF cr;
    } rows[] = {{"0", 0x333333}, {"1", 0x222222}, {"2", 0x111111}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTE ab[8] = {};
        DWORD cb = sizeof ab, dwType = 0;
        ASSERT_EQ(key.QueryValue(row.name, &dwType, nullptr, ab, &cb, FALSE), ERROR_SUCCESS);
        EXPECT_EQ(cb, 4u);
        EXPECT_EQ(dwType, kGlbMruValueType);
        EXPECT_EQ(COLORREF(ab[0] | ab[1] << 8 | ab[2] << 16), row.cr);
    }
    // A gap at "3", a short value at "4" and a good one at "5".
    WriteValue(kGlbMruKey, "4", kGlbMruValueType, {1, 2});
    WriteValue(kGlbMruKey, "5", kGlbMruValueType, Le(0x555555));
    CMRUList list;
    list.Init(16, kGlbMruKey, kGlbMruValueType, new CMRUColorItem);
    list.Add(new CMRUColorItem(0x222222));
    EXPECT_EQ(list.Load(), 3) << "0x222222 was held already";
    std::vector<COLORREF> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(dynamic_cast<const CMRUColorItem*>(list.Item(i))->m_crColor);
    EXPECT_EQ(order, (std::vector<COLORREF>{0x333333, 0x222222, 0x111111, 0x555555}));
    list.Clear();
}

// The first list of the process adds teal before the stored colours, which then come in front;
// the grid shows one cell more than the colours that were new.
TEST_F(GlbTest, TheFirstListLoadsTheStoredColoursAfterTeal)
{
    WriteValue(kGlbMruKey, "0", kGlbMruValueType, Le(0x0000FF));
    WriteValue(kGlbMruKey, "1", kGlbMruValueType, Le(0x808000));
    WriteValue(kGlbMruKey, "2", kGlbMruValueType, Le(0x00FF00));
    CGLBColorList list(kGlbPalette42, 0);
    list.Create();
    EXPECT_EQ(MruColours(), (std::vector<COLORREF>{0x0000FF, 0x808000, 0x00FF00}));
    EXPECT_EQ(GlbColorMruShown(), 3) << "1 + the two colours that were new";
    CGLBColorList second(kGlbPalette42, 0);
    second.Create();
    EXPECT_EQ(GlbColorMru().Count(), 3) << "loaded once per process";
}

// The palette value replaces the 42 colours only when it holds exactly 42 of them.
TEST_F(GlbTest, ThePaletteValueCountsOnlyWithExactly168Bytes)
{
    struct ROW {
        const char* name;
        size_t cb;
        bool fCustom;
    } rows[] = {{"168 bytes", 168, true}, {"167 bytes", 167, false}, {"172 bytes", 172, false}, {"4 bytes", 4, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        GlbResetShared();
        std::vector<BYTE> bytes(row.cb, 0x11);
        WriteValue(kGlbEnvironmentKey, kGlbPaletteValue, REG_BINARY, bytes);
        CGLBColorList list(kGlbPalette42, 0);
        list.Create();
        EXPECT_EQ(GlbPaletteCustomised(), row.fCustom);
        EXPECT_EQ(GlbPalette(kGlbPalette42)[5], row.fCustom ? 0x11111111u : GlbStandardPalette()[5]);
    }
}

// ---- The wrapper window ----

struct SEEN {
    int nCode;
    COLORREF rgb;
    WORD wIndex;
    LONG lExtra;
    bool operator==(const SEEN&) const = default;
};
std::vector<SEEN> g_seen;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY) {
        const auto* n = reinterpret_cast<const GLBNOTIFY*>(lParam);
        g_seen.push_back(SEEN{int(n->hdr.code), n->dwColor, n->wIndex, n->lExtra});
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class GlbWindowTest : public GlbTest {
protected:
    void SetUp() override
    {
        GlbTest::SetUp();
        GlbRegisterClass(nullptr);
        WNDCLASSA owner{};
        owner.lpfnWndProc = OwnerProc;
        owner.lpszClassName = "QmGlbOwnerTest";
        RegisterClassA(&owner);
        m_hOwner = CreateWindowExA(0, "QmGlbOwnerTest", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        g_seen.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_hOwner);
        g_seen.clear();
        GlbTest::TearDown();
    }
    HWND Make(DWORD dwStyle, UINT uId = 0x84E5)
    {
        const HWND h = CreateWindowExA(0, kGlbClass, "", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 31, 20, m_hOwner,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), nullptr, nullptr);
        ShowWindow(h, SW_SHOW);
        return h;
    }
    static CGLBColorList* List(HWND h) { return reinterpret_cast<CGLBColorList*>(GetPropA(h, kGlbListProp)); }
    // Presses the grid: it drops its popup.
    static HWND Drop(HWND h)
    {
        const HWND hGrid = List(h)->m_hGrid;
        SendMessageA(hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        return QmidPaletteDropped(hGrid);
    }
    static LPARAM At(HWND hPopup, int iCell)
    {
        RECT rc{};
        EXPECT_TRUE(QmidPaletteCellRect(hPopup, iCell, &rc)) << iCell;
        return MAKELPARAM(rc.left + 3, rc.top + 3);
    }
    HWND m_hOwner = nullptr;
};

TEST_F(GlbWindowTest, TheStyleChoosesTheListAndWithoutOneThereIsNoGrid)
{
    struct ROW {
        const char* name;
        DWORD dwStyle;
        bool fList;
        int nMode;
        int nCells;
    } rows[] = {
        {"42 colours", kGlbStyleColor42, true, kGlbPalette42, 7 + 42},
        {"42 colours with the custom button", kGlbStyleColor42 | kGlbStyleExtra, true, kGlbPalette42, 7 + 42},
        {"256 colours", kGlbStyleColor256, true, kGlbPalette256, 16 + 256},
        {"neither", 0, false, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND h = Make(row.dwStyle);
        ASSERT_NE(h, nullptr);
        CGLBColorList* pList = List(h);
        EXPECT_EQ(pList != nullptr, row.fList);
        EXPECT_EQ(GetWindow(h, GW_CHILD) != nullptr, row.fList) << "a grid only with a list";
        if (pList != nullptr) {
            EXPECT_EQ(pList->m_nPaletteMode, row.nMode);
            EXPECT_EQ(pList->m_hNotify, m_hOwner);
            EXPECT_EQ(pList->m_dwId, 0x84E5u);
            EXPECT_EQ(SendMessageA(h, kGlbMsgCurrent, 0, 0), LRESULT(0x64030201));
            pList->Rebuild();
            EXPECT_EQ(QmidPaletteCells(pList->m_hGrid), row.nCells);
        } else {
            EXPECT_EQ(SendMessageA(h, kGlbMsgCurrent, 0, 0), 0) << "the default procedure";
        }
        DestroyWindow(h);
    }
}

// Hovering a cell reports its colour, hovering off reports the current colour without an index,
// and a pick reports -2 with the picked colour, which goes in front of the recent colours.
TEST_F(GlbWindowTest, HoverAndPickBecomeNotificationsAndThePickIsRemembered)
{
    const HWND h = Make(kGlbStyleColor42);
    const COLORREF rgbStart = 0x000080;
    SendMessageA(h, kGlbMsgSetColor, 0, LPARAM(rgbStart));
    g_seen.clear();
    const HWND hPopup = Drop(h);
    ASSERT_NE(hPopup, nullptr) << "the grid dropped its palette";
    EXPECT_TRUE(IsWindowVisible(hPopup));
    const int iRed = 7 + 30;      // 0x0000FF in the standard table
    SendMessageA(hPopup, WM_MOUSEMOVE, 0, At(hPopup, iRed));
    SendMessageA(hPopup, WM_MOUSEMOVE, 0, MAKELPARAM(2000, 2000));
    SendMessageA(hPopup, WM_LBUTTONUP, 0, At(hPopup, iRed));
    const std::vector<SEEN> expected = {
        {102, 0x64000080, 0, 0},                 // the opening, after the refill
        {1, 0x640000FF, 0, 0},                   // over red
        {9, 0x64000080, kGlbNoIndex, 0},         // off every cell: the current colour
        {kGlbNotifyPicked, 0x640000FF, 0, 0},    // red picked
    };
    EXPECT_EQ(g_seen, expected);
    EXPECT_EQ(SendMessageA(h, kGlbMsgCurrent, 0, 0), LRESULT(0x640000FF));
    EXPECT_EQ(MruColours().front(), 0x0000FFu);
    EXPECT_EQ(GlbColorMruShown(), 2);
    EXPECT_FALSE(IsWindowVisible(hPopup)) << "a pick closes the palette";
    // Picking it again keeps the count; a recent cell not shown picks nothing.
    const HWND hAgain = Drop(h);
    SendMessageA(hAgain, WM_LBUTTONUP, 0, At(hAgain, 7 + 30));
    EXPECT_EQ(GlbColorMruShown(), 2);
    g_seen.clear();
    List(h)->OnItem(h, 5, kPalEvChoose);
    EXPECT_TRUE(g_seen.empty()) << "cell 5 of the recent row shows no colour";
    DestroyWindow(h);
}

// Every shown cell has a tip naming the colour and its values; the recent cells past the shown
// count are switched off; a customised palette names nothing.
TEST_F(GlbWindowTest, TipsNameStandardColoursAndACustomisedPaletteHasNone)
{
    const HWND h = Make(kGlbStyleColor42);
    CGLBColorList* pList = List(h);
    pList->Rebuild();
    const HWND hGrid = pList->m_hGrid;
    struct ROW {
        int iCell;
        const char* tip;
        bool fOff;
    } rows[] = {
        {0, "Teal (RGB = 0,128,128)", false},
        {1, "", true},
        {6, "", true},
        {7, "Black (RGB = 0,0,0)", false},
        {7 + 41, "Fuchsia (RGB = 255,0,128)", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.iCell);
        EXPECT_EQ(QmidPaletteCellTip(hGrid, row.iCell), row.tip);
        EXPECT_EQ(QmidPaletteCellOff(hGrid, row.iCell), row.fOff);
    }
    EXPECT_EQ(GlbColorTip(0x123456), "(RGB = 86,52,18)") << "no name, no blank";
    DestroyWindow(h);

    GlbResetShared();
    std::vector<BYTE> bytes(168, 0);
    WriteValue(kGlbEnvironmentKey, kGlbPaletteValue, REG_BINARY, bytes);
    const HWND hCustom = Make(kGlbStyleColor42);
    List(hCustom)->Rebuild();
    for (int i = 0; i < 7 + 42; ++i)
        EXPECT_EQ(QmidPaletteCellTip(List(hCustom)->m_hGrid, i), "") << i;
    DestroyWindow(hCustom);
}

// The more-button opens the colour dialog; its colour is picked like a cell.
TEST_F(GlbWindowTest, TheColourDialogsChoiceIsPicked)
{
    const HWND h = Make(kGlbStyleColor42);
    g_dlgColorSeams.nResult = IDOK;
    g_dlgColorSeams.rgbChosen = 0x345678;
    const HWND hPopup = Drop(h);
    ASSERT_NE(hPopup, nullptr);
    g_seen.clear();
    RECT rc{};
    GetClientRect(hPopup, &rc);
    SendMessageA(hPopup, WM_LBUTTONUP, 0, MAKELPARAM(rc.right / 2, rc.bottom - 6));
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.front(), (SEEN{kGlbNotifyPicked, 0x64345678, 0, 0}));
    EXPECT_EQ(MruColours().front(), 0x345678u);
    DestroyWindow(h);
}

// The face: the chosen colour shows through the face's pure-red pixels; over bright green the
// face's light grey turns blue (the key colour); a black window colour inverts the face.
TEST_F(GlbWindowTest, TheFaceShowsTheColourThroughItsRedPixels)
{
    struct ROW {
        const char* name;
        COLORREF rgb;
        COLORREF rgbWindow;
        COLORREF rgbBackground;   // a pixel of the face's light-grey background
        COLORREF rgbLetter;       // a pixel of its letter
    } rows[] = {
        {"dark red", 0x000080, 0xFFFFFF, 0xC0C0C0, 0x000000},
        {"bright green", 0x00FF00, 0xFFFFFF, 0xFF0000, 0x000000},
        {"a black window colour", 0x000080, 0x000000, 0x3F3F3F, 0xFFFFFF},
    };
    const COLORREF rgbWindowWas = GetSysColor(COLOR_WINDOW);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const int nIndex = COLOR_WINDOW;
        SetSysColors(1, &nIndex, &row.rgbWindow);
        const HWND h = Make(kGlbStyleColor42);
        SendMessageA(h, kGlbMsgFaceType, 4, 0);
        SendMessageA(h, kGlbMsgSetColor, 0, LPARAM(row.rgb));
        const auto hFace = reinterpret_cast<HBITMAP>(SendMessageA(List(h)->m_hGrid, kPalMsgGetFace, 0, 0));
        ASSERT_NE(hFace, nullptr);
        const HDC hdc = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = SelectObject(hdc, hFace);
        EXPECT_EQ(GetPixel(hdc, 7, 13), row.rgb) << "the band shows the colour";
        EXPECT_EQ(GetPixel(hdc, 0, 0), row.rgbBackground);
        EXPECT_EQ(GetPixel(hdc, 5, 5), row.rgbLetter) << "the letter's stem";
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
        DestroyWindow(h);
    }
    const int nIndex = COLOR_WINDOW;
    SetSysColors(1, &nIndex, &rgbWindowWas);
}

// On the screen the colour button shows its face: the button's face colour round the letter, the
// chosen colour in the band; hidden at its making and shown later, as a bar places it.
TEST_F(GlbWindowTest, TheShownButtonDrawsItsFaceOnTheScreen)
{
    const HWND h = CreateWindowExA(0, kGlbClass, "", WS_CHILD | kGlbStyleColor42, 0, 0, 31, 20, m_hOwner,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x84E5)), nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    SendMessageA(h, kGlbMsgFaceType, 4, 0);
    SendMessageA(h, kGlbMsgSetColor, 0, LPARAM(0x000080));
    MoveWindow(h, 10, 10, 31, 20, TRUE);
    ShowWindow(h, SW_SHOW);
    UpdateWindow(m_hOwner);
    const HDC hdc = GetDC(m_hOwner);
    // The face stands 3 pixels in from the grid's left, centred in its 20 rows (the grid's
    // border takes one pixel each side).
    int cBand = 0, cFace = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 41; ++x) {
            const COLORREF cr = GetPixel(hdc, x, y) & 0x00FFFFFF;
            cBand += cr == 0x000080 ? 1 : 0;
            cFace += cr == (GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF) ? 1 : 0;
        }
    ReleaseDC(m_hOwner, hdc);
    EXPECT_GT(cBand, 10) << "the band in the chosen colour";
    EXPECT_GT(cFace, 100) << "the button's face round it";
    DestroyWindow(h);
}

}  // namespace
