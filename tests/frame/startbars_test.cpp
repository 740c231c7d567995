// startbars_test.cpp: the command bars of a started program. The application starts as the host
// program starts it and runs its start-up stages as the outer loop does; the first document
// window makes the default toolbar and the property bar, which the main frame lays out docked
// at the top of its client area, above the document windows. View > Toolbars hides the toolbar
// and shows it again, and the frame lays itself out (and draws the document area's border) each
// time.
#include "buildpaths.h"
#include "bars/barsettings.h"
#include "bars/bartable.h"
#include "bars/propbar/menubuttons.h"
#include "cmdnumbers.h"
#include "core/idle.h"
#include "core/regkey.h"
#include "core/wndhelpers.h"
#include "docwnd/contextmenu.h"
#include "engine/docslots.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/docwndinfo.h"
#include "frame/featbar/prompts.h"
#include "frame/ruler/rulermenu.h"
#include "frame/seams.h"
#include "frame/startedapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Removes and dispatches what the queue holds (at most 500 messages).
void Drain()
{
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// The start-up stages, one idle call each with the queue emptied between them, as the outer
// loop runs them after InitInstance.
void RunStartupStages(CQMApp& app)
{
    Drain();
    for (LONG n = 0; !app.m_bStartupComplete && n <= kAppLastStartupStage; ++n) {
        (void)app.OnIdle(n);
        Drain();
    }
}

// A window's rectangle in the main frame's client coordinates.
RECT InMain(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(nullptr, g_hWndMain, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// A window's client area in the main frame's client coordinates.
RECT ClientInMain(HWND hWnd)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    MapWindowPoints(hWnd, g_hWndMain, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::string Text(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

class StartBarsTest : public CStartedAppTest {
protected:

    // Checks that the bars of the given slots are live, shown children of the main frame,
    // stacked from the top of its client area in that order across its whole width, and that
    // the document windows' client starts where the last of them ends.
    static void ExpectStackedAtTop(std::initializer_list<int> slots)
    {
        RECT rcClient{};
        GetClientRect(g_hWndMain, &rcClient);
        LONG yPrevBottom = 0;
        bool fFirst = true;
        for (int iSlot : slots) {
            SCOPED_TRACE("slot " + std::to_string(iSlot));
            const BARINFO& bar = BarTable().aBars[iSlot];
            ASSERT_NE(bar.fCreated, 0u);
            ASSERT_NE(bar.hWnd, nullptr);
            EXPECT_TRUE(IsWindowVisible(bar.hWnd));
            EXPECT_EQ(GetParent(bar.hWnd), g_hWndMain);
            const RECT rc = InMain(bar.hWnd);
            EXPECT_GT(rc.bottom - rc.top, 0) << Text(rc);
            EXPECT_LE(rc.left, rcClient.left) << Text(rc);
            EXPECT_GE(rc.right, rcClient.right) << Text(rc);
            if (fFirst)
                EXPECT_EQ(rc.top, rcClient.top) << "the outermost bar is right under the menu: " << Text(rc);
            else
                EXPECT_GT(rc.bottom, yPrevBottom) << "below the bar before it: " << Text(rc);
            EXPECT_LE(rc.top, yPrevBottom) << "no gap above it: " << Text(rc);
            yPrevBottom = rc.bottom;
            fFirst = false;
        }
        ASSERT_NE(g_hWndMDIClient, nullptr);
        EXPECT_EQ(InMain(g_hWndMDIClient).top, yPrevBottom) << "the document windows start under the bars";
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        EXPECT_GE(ClientInMain(pInfo->frameWnd).top, yPrevBottom) << "the document window is not under a bar";
    }
};

TEST_F(StartBarsTest, TheFirstWindowMakesTheToolbarAndThePropertyBarDockedAboveTheDocument)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    ASSERT_TRUE(app.App().m_bStartupComplete);

    EXPECT_EQ(BarTable().cCreated, 2u) << "the default toolbar and the property bar";
    const BARINFO& toolbar = BarTable().aBars[0];
    const BARINFO& propbar = BarTable().aBars[kBarPropertySlot];
    EXPECT_NE(toolbar.szName[0], 0) << "the default toolbar has its bar's name";
    EXPECT_NE(toolbar.wResource, kBarNoResource) << "it shows its bar resource";
    EXPECT_NE(propbar.wResource, kBarNoResource) << "the property bar shows the context's bar";
    const WORD wPersonal = EngDocSlotTable()[kEngSlotDefault].wDataStore;
    ASSERT_NE(wPersonal, 0) << "the personal template is open";
    EXPECT_EQ(propbar.wStore, wPersonal) << "the property bar is taken from the personal template";
    EXPECT_TRUE(QmidResExists(wPersonal, kQmidBarResourceType, propbar.szName))
        << "the context's bar was copied into the personal template";
    EXPECT_EQ(toolbar.wStore, wPersonal) << "the default toolbar belongs to the personal template";
    EXPECT_EQ(toolbar.wLocation, kBarLocTop);
    EXPECT_EQ(propbar.wLocation, kBarLocTop);
    ExpectStackedAtTop({0, kBarPropertySlot});
}

TEST_F(StartBarsTest, ViewToolbarsHidesTheToolbarAndShowsItAgain)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const BARINFO& toolbar = BarTable().aBars[0];
    ASSERT_NE(toolbar.hWnd, nullptr);
    const HWND hToolbar = toolbar.hWnd;

    SendMessageA(g_hWndMain, WM_COMMAND, kCmdButtonBarShowToggle, 0);
    Drain();
    EXPECT_EQ(toolbar.fShown, 0u);
    EXPECT_FALSE(IsWindowVisible(hToolbar));
    EXPECT_EQ(toolbar.hWnd, hToolbar) << "hidden, not closed";
    ExpectStackedAtTop({kBarPropertySlot});

    SendMessageA(g_hWndMain, WM_COMMAND, kCmdButtonBarShowToggle, 0);
    Drain();
    EXPECT_EQ(toolbar.fShown, 1u);
    EXPECT_EQ(toolbar.hWnd, hToolbar);
    ExpectStackedAtTop({0, kBarPropertySlot});
}

// The bars' settings are written when the program closes: a toolbar hidden at the close is
// stored hidden under its slot, in the personal template, so that the next start makes it hidden.
TEST_F(StartBarsTest, TheCloseStoresTheToolbarAsItIsShown)
{
    {
        CStartedApp app("");
        ASSERT_TRUE(app.Started());
        RunStartupStages(app.App());
        ASSERT_NE(BarTable().aBars[0].hWnd, nullptr);
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdButtonBarShowToggle, 0);
        Drain();
        ASSERT_EQ(BarTable().aBars[0].fShown, 0u);
    }
    CSysRegKey key(kBarToolbarKey);
    ASSERT_TRUE(key.IsOpen());
    std::array<BYTE, kBarStoredSize> data{};
    DWORD cb = kBarStoredSize;
    DWORD dwType = 0;
    ASSERT_EQ(key.QueryValue("Toolbar 1 Attributes", &dwType, nullptr, data.data(), &cb, FALSE), ERROR_SUCCESS);
    BARINFO stored{};
    ASSERT_TRUE(BarStoredRead(data.data(), cb, stored));
    EXPECT_EQ(stored.fShown, 0u) << "stored as the user left it";
    EXPECT_NE(stored.szName[0], 0) << "the default toolbar's name";
    EXPECT_NE(stored.szTemplate[0], 0) << "the template that holds it";
}

// A second toolbar opened and docked at the bottom in one run is made again, where it was, by
// the next start on the same machine: its record went out under its slot with the personal
// template's file name, which the next start finds open again.
TEST_F(StartBarsTest, TheNextStartMakesTheToolbarsTheCloseLeftWhereTheyWere)
{
    WCHAR16 szFont[kBarNameChars] = {};
    ASSERT_TRUE(QmidBarName(0, 2, szFont, kBarNameChars));
    {
        CStartedApp app("", EStartedTemplates::KeptForNextStart);
        ASSERT_TRUE(app.Started());
        RunStartupStages(app.App());
        BARINFO source{};
        BarResetRecord(&source);
        source.wLocation = kBarLocBottom;
        BARINFO* pFont = BarOpenToolbar(kEngSlotDefault, szFont, FALSE, &source);
        ASSERT_NE(pFont, nullptr);
        ASSERT_EQ(pFont, &BarTable().aBars[1]) << "the first free slot";
        Drain();
        EXPECT_TRUE(IsWindowVisible(pFont->hWnd));
    }
    CStartedApp app("", EStartedTemplates::FromEarlierStart);
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const BARINFO& font = BarTable().aBars[1];
    ASSERT_NE(font.fCreated, 0u) << "restored at the start";
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(font.szName)),
              std::u16string(reinterpret_cast<const char16_t*>(szFont)));
    EXPECT_EQ(font.wLocation, kBarLocBottom);
    EXPECT_EQ(font.wStore, EngDocSlotTable()[kEngSlotDefault].wDataStore) << "from the personal template";
    EXPECT_NE(font.wResource, kBarNoResource);
    ASSERT_NE(font.hWnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(font.hWnd));
    RECT rcClient{};
    GetClientRect(g_hWndMain, &rcClient);
    const RECT rc = InMain(font.hWnd);
    EXPECT_GT(rc.top, rcClient.bottom / 2) << "docked at the bottom: " << Text(rc);
    EXPECT_LE(InMain(g_hWndMDIClient).bottom, rc.top) << "the document windows end above it";
    ExpectStackedAtTop({0, kBarPropertySlot});
}

// The document windows' border (the MDI client's frame and edge) is drawn again at its new place
// each time the frame lays out its bars: when the toolbar goes the border moves up over where the
// toolbar was, and it comes back down when the toolbar shows again.
TEST_F(StartBarsTest, TheDocumentAreasBorderIsDrawnWhereTheBarsLeaveIt)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    ASSERT_NE(g_hWndMDIClient, nullptr);
    const COLORREF crFrame = GetSysColor(COLOR_WINDOWFRAME);
    // The client's top border row in the main window's image, as a count of frame-coloured pixels
    // against its width.
    const auto topBorder = []() {
        RECT rcMain{};
        RECT rcClient{};
        GetWindowRect(g_hWndMain, &rcMain);
        GetWindowRect(g_hWndMDIClient, &rcClient);
        OffsetRect(&rcClient, -rcMain.left, -rcMain.top);
        return RECT{rcClient.left, rcClient.top, rcClient.right, rcClient.top + 1};
    };
    cairo_surface_t* pSurf = WndGetSurface(g_hWndMain);
    ASSERT_NE(pSurf, nullptr);
    const RECT rcBefore = topBorder();
    EXPECT_EQ(PixCount(pSurf, rcBefore, crFrame), rcBefore.right - rcBefore.left) << "at first light";

    for (const char* pszStep : {"toolbar hidden", "toolbar shown again"}) {
        SCOPED_TRACE(pszStep);
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdButtonBarShowToggle, 0);
        Drain();
        const RECT rc = topBorder();
        EXPECT_EQ(PixCount(pSurf, rc, crFrame), rc.right - rc.left) << Text(rc);
    }
    EXPECT_EQ(topBorder().top, rcBefore.top) << "back where it started";
}

}  // namespace

// The application bar's first text box, where the status line stands; null when there is none.
const CStatusBox* StatusLineBox()
{
    if (g_frmAppBar.pStatusArea == nullptr)
        return nullptr;
    for (const CStatusBox* pBox : g_frmAppBar.pStatusArea->boxes) {
        if (pBox->m_nMode == kStatusBoxTextMode)
            return pBox;
    }
    return nullptr;
}

// The status line follows the menu: the item or pop-up title the user highlights shows its
// prompt across the application bar, a separator takes it away, and closing the menu gives the
// bar back; the first text box keeps its own text all along.
TEST_F(StartBarsTest, AHighlightedMenuItemShowsItsPromptOnTheStatusLine)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const CStatusBox* pLine = StatusLineBox();
    ASSERT_NE(pLine, nullptr) << "the bar has a text box";
    const std::string strOwn = pLine->m_szText;
    ASSERT_FALSE(strOwn.empty());
    char szPrompt[129] = "";
    ASSERT_EQ(FrmGetPromptText(kCmdFileNew, szPrompt, sizeof szPrompt), 1);
    ASSERT_NE(szPrompt[0], 0);
    const HMENU hBar = GetMenu(g_hWndMain);
    ASSERT_NE(hBar, nullptr);
    // The File pop-up's place on the bar (a maximised document window's system menu stands first).
    int iFile = -1;
    for (int i = 0; i < GetMenuItemCount(hBar) && iFile < 0; ++i) {
        if (const HMENU hSub = GetSubMenu(hBar, i); hSub != nullptr && GetMenuItemID(hSub, 0) == kCmdFileNew)
            iFile = i;
    }
    ASSERT_GE(iFile, 0);
    const HMENU hFile = GetSubMenu(hBar, iFile);
    char szFilePrompt[129] = "";
    ASSERT_EQ(FrmGetPromptText(0xA601, szFilePrompt, sizeof szFilePrompt), 1) << "the File pop-up's prompt";
    ASSERT_NE(std::string(szFilePrompt), szPrompt);

    struct Step {
        const char* what;
        WPARAM wParam;
        HMENU hMenu;
        std::string shown;
    };
    const Step steps[] = {
        {"New highlighted", MAKEWPARAM(kCmdFileNew, MF_HILITE), hFile, szPrompt},
        {"the File title highlighted", MAKEWPARAM(iFile, MF_HILITE | MF_POPUP), hBar, szFilePrompt},
        {"New again", MAKEWPARAM(kCmdFileNew, MF_HILITE), hFile, szPrompt},
        {"a separator", MAKEWPARAM(0, MF_HILITE | MF_SEPARATOR), hFile, ""},
        {"New once more", MAKEWPARAM(kCmdFileNew, MF_HILITE), hFile, szPrompt},
        {"the menu closed", MAKEWPARAM(0, 0xFFFF), nullptr, ""},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        SendMessageA(g_hWndMain, WM_MENUSELECT, st.wParam, reinterpret_cast<LPARAM>(st.hMenu));
        EXPECT_EQ(std::string(FrmPromptLineText()), st.shown);
        EXPECT_EQ(BarNotifyCallback() != nullptr, !st.shown.empty()) << "the prompt paints the bar while it stands";
        EXPECT_EQ(std::string(pLine->m_szText), strOwn);
    }
}

// A prompt wider than the bar's first text box is not cut at that box: it stands across the bar,
// from over the document buttons to past the box, and closing the menu paints the boxes again as
// they were.
TEST_F(StartBarsTest, AMenuPromptStandsAcrossTheWholeBarNotCutInTheFirstBox)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    ASSERT_NE(g_frmAppBar.hWnd, nullptr);
    ShowWindow(g_hWndMain, SW_SHOW);
    Drain();
    ASSERT_TRUE(IsWindowVisible(g_frmAppBar.hWnd));
    CStatusBox* pLine = g_frmAppBar.pStatusArea != nullptr ? const_cast<CStatusBox*>(StatusLineBox()) : nullptr;
    ASSERT_NE(pLine, nullptr);
    RECT rcBox{};
    pLine->GetRect(&rcBox, POINT{});
    RECT rcArea{};
    g_frmAppBar.pStatusArea->GetRect(&rcArea);

    // The first item of the File pop-up whose prompt is wider than the box.
    const HMENU hBar = GetMenu(g_hWndMain);
    ASSERT_NE(hBar, nullptr);
    HMENU hFile = nullptr;
    for (int i = 0; i < GetMenuItemCount(hBar) && hFile == nullptr; ++i)
        if (const HMENU hSub = GetSubMenu(hBar, i); hSub != nullptr && GetMenuItemID(hSub, 0) == kCmdFileNew)
            hFile = hSub;
    ASSERT_NE(hFile, nullptr);
    const HDC hdc = GetDC(g_frmAppBar.hWnd);
    const HGDIOBJ hOld = SelectObject(hdc, FrmStatusFont());
    UINT uItem = 0;
    std::string strPrompt;
    SIZE size{};
    for (int i = 0; i < GetMenuItemCount(hFile) && uItem == 0; ++i) {
        const UINT uId = GetMenuItemID(hFile, i);
        char sz[129] = "";
        if (uId == 0 || uId == UINT(-1) || FrmGetPromptText(uId, sz, sizeof sz) != 1)
            continue;
        GetTextExtentPoint32A(hdc, sz, int(std::strlen(sz)), &size);
        if (size.cx > rcBox.right - rcBox.left + 20) {
            uItem = uId;
            strPrompt = sz;
        }
    }
    SelectObject(hdc, hOld);
    ReleaseDC(g_frmAppBar.hWnd, hdc);
    ASSERT_NE(uItem, 0u) << "a prompt wider than the first box (" << rcBox.right - rcBox.left << " pixels)";

    // Bar client coordinates to the main window's image.
    RECT rcMain{};
    GetWindowRect(g_hWndMain, &rcMain);
    POINT ptOrigin{0, 0};
    ClientToScreen(g_frmAppBar.hWnd, &ptOrigin);
    const auto inImage = [&](RECT rc) {
        OffsetRect(&rc, ptOrigin.x - rcMain.left, ptOrigin.y - rcMain.top);
        return rc;
    };
    cairo_surface_t* pSurf = WndGetSurface(g_hWndMain);
    ASSERT_NE(pSurf, nullptr);
    const auto ink = [&](RECT rc) {
        return PixCountIf(pSurf, inImage(rc), [](COLORREF cr) {
            return GetRValue(cr) < 0x60 && GetGValue(cr) < 0x60 && GetBValue(cr) < 0x60;
        });
    };
    const RECT rcBoxImage = inImage(rcBox);
    const auto boxPixels = [&]() {
        std::vector<COLORREF> v;
        for (LONG y = rcBoxImage.top; y < rcBoxImage.bottom; ++y)
            for (LONG x = rcBoxImage.left; x < rcBoxImage.right; ++x)
                v.push_back(PixAt(pSurf, x, y));
        return v;
    };
    const std::vector<COLORREF> before = boxPixels();

    SendMessageA(g_hWndMain, WM_MENUSELECT, MAKEWPARAM(uItem, MF_HILITE), reinterpret_cast<LPARAM>(hFile));
    ASSERT_EQ(std::string(FrmPromptLineText()), strPrompt);
    RECT rcPrompt{};
    FrmPromptLineRect(&rcPrompt);
    EXPECT_LT(rcPrompt.left, rcArea.left) << "the line starts over the document buttons";
    EXPECT_GE(rcPrompt.right, rcBox.right);
    // The prompt's text, left-aligned on the line: ink over the document buttons' place, where
    // no box stands, and ink past the first box's right edge, where the box would have cut it.
    const LONG xText = rcPrompt.left + 6;
    const LONG yTop = rcBox.top + 2;
    const LONG yBottom = rcBox.bottom - 2;
    EXPECT_GT(ink(RECT{xText, yTop, std::min<LONG>(xText + size.cx, rcArea.left), yBottom}), 0)
        << "the prompt's start stands over the document buttons";
    const LONG xEnd = xText + size.cx;
    if (xEnd > rcArea.left + (rcBox.right - rcBox.left) + 8)
        EXPECT_GT(ink(RECT{rcArea.left + (rcBox.right - rcBox.left), yTop, xEnd, yBottom}), 0)
            << "the rest of the prompt";
    EXPECT_EQ(ink(RECT{xEnd + 4, yTop, rcPrompt.right - 2, yBottom}), 0) << "nothing but the prompt on the line";

    SendMessageA(g_hWndMain, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(std::string(FrmPromptLineText()), "");
    EXPECT_EQ(BarNotifyCallback(), nullptr);
    EXPECT_EQ(boxPixels(), before) << "the first box is painted again as it was";
}

// The document window's context menu shows its items' prompts across the application bar as the
// main menu does: each item's is the prompt of the command it sends (Cut's is Edit > Cut's), the
// menu's own items have their own, and closing the menu takes the prompt away.
TEST_F(StartBarsTest, TheDocumentsContextMenuShowsItsItemsPromptsOnTheStatusLine)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    const HWND hPane = pInfo->paneWnd;
    ASSERT_NE(hPane, nullptr);
    const CStatusBox* pLine = StatusLineBox();
    ASSERT_NE(pLine, nullptr);
    const std::string strOwn = pLine->m_szText;
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kVwContextMenu));
    ASSERT_NE(hMenu, nullptr);

    char szCut[129] = "";
    ASSERT_EQ(FrmGetPromptText(kCmdEditCut, szCut, sizeof szCut), 1);
    const HMENU hText = GetSubMenu(hMenu, 0);
    ASSERT_NE(hText, nullptr);
    ASSERT_EQ(GetMenuItemID(hText, 0), 30868u) << "the text menu starts with Cut";
    SendMessageA(hPane, WM_MENUSELECT, MAKEWPARAM(30868, MF_HILITE), reinterpret_cast<LPARAM>(hText));
    EXPECT_EQ(std::string(FrmPromptLineText()), szCut) << "Cut shows the Cut command's prompt";

    std::vector<std::string> missing;
    int cItems = 0;
    for (int iSub = 0; iSub < GetMenuItemCount(hMenu); ++iSub) {
        const HMENU hSub = GetSubMenu(hMenu, iSub);
        for (int i = 0; hSub != nullptr && i < GetMenuItemCount(hSub); ++i) {
            const UINT uId = GetMenuItemID(hSub, i);
            if (uId == 0 || uId == UINT(-1))
                continue;
            ++cItems;
            SendMessageA(hPane, WM_MENUSELECT, MAKEWPARAM(uId, MF_HILITE), reinterpret_cast<LPARAM>(hSub));
            char szWant[129] = "";
            (void)FrmGetPromptText(VwMenuItemPromptId(uId), szWant, sizeof szWant);
            char szText[64] = "";
            GetMenuStringA(hSub, UINT(i), szText, sizeof szText, MF_BYPOSITION);
            if (szWant[0] == '\0' || std::string(FrmPromptLineText()) != szWant)
                missing.push_back(std::to_string(uId) + " \"" + szText + "\"");
        }
    }
    EXPECT_GT(cItems, 80);
    std::string strMissing;
    for (const std::string& str : missing)
        strMissing += " " + str;
    EXPECT_TRUE(missing.empty()) << "items without their prompt:" << strMissing;

    SendMessageA(hPane, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(std::string(FrmPromptLineText()), "") << "the closed menu gives the bar back";
    EXPECT_EQ(std::string(pLine->m_szText), strOwn);
    DestroyMenu(hMenu);
}

// The ruler's context menu does the same: every item of its three pop-ups shows its prompt
// (that of the command it sends, or its own for the tab types and help) while highlighted.
TEST_F(StartBarsTest, TheRulersContextMenuShowsItsItemsPromptsOnTheStatusLine)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    ASSERT_NE(pInfo, nullptr);
    if (pInfo->rulerFrame == nullptr)
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdRulerBarShow, 0);
    Drain();
    const HWND hRuler = FrmCurDocWndInfo()->rulerFrame;
    ASSERT_NE(hRuler, nullptr);
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kRulerMenu));
    ASSERT_NE(hMenu, nullptr);
    std::vector<std::string> missing;
    int cItems = 0;
    for (int iSub = 0; iSub < GetMenuItemCount(hMenu); ++iSub) {
        const HMENU hSub = GetSubMenu(hMenu, iSub);
        for (int i = 0; hSub != nullptr && i < GetMenuItemCount(hSub); ++i) {
            const UINT uId = GetMenuItemID(hSub, i);
            if (uId == 0 || uId == UINT(-1))
                continue;
            ++cItems;
            SendMessageA(hRuler, WM_MENUSELECT, MAKEWPARAM(uId, MF_HILITE), reinterpret_cast<LPARAM>(hSub));
            char szWant[129] = "";
            (void)FrmGetPromptText(FrmRulerMenuPromptId(uId), szWant, sizeof szWant);
            char szText[64] = "";
            GetMenuStringA(hSub, UINT(i), szText, sizeof szText, MF_BYPOSITION);
            if (szWant[0] == '\0' || std::string(FrmPromptLineText()) != szWant)
                missing.push_back(std::to_string(uId) + " \"" + szText + "\"");
        }
    }
    EXPECT_GT(cItems, 30);
    std::string strMissing;
    for (const std::string& str : missing)
        strMissing += " " + str;
    EXPECT_TRUE(missing.empty()) << "items without their prompt:" << strMissing;
    SendMessageA(hRuler, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(std::string(FrmPromptLineText()), "");
    DestroyMenu(hMenu);
}

// Every item of the menu a first start shows, and every pop-up the menu library names, has a
// prompt for the status line (the window-system items of a maximised document window's own menu
// and the entries made at run time are not the menu's).
TEST_F(StartBarsTest, EveryItemOfTheFirstMenuHasAPrompt)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    ASSERT_NE(g_hQmidAppMenu, nullptr);
    std::vector<std::string> missing;
    const auto hasPrompt = [](UINT uId) {
        char sz[129] = "";
        return FrmGetPromptText(uId, sz, sizeof sz) == 1 && sz[0] != 0;
    };
    int cItems = 0;
    std::function<void(HMENU)> walk = [&](HMENU h) {
        for (int i = 0; i < GetMenuItemCount(h); ++i) {
            char szText[128] = "";
            GetMenuStringA(h, UINT(i), szText, sizeof szText, MF_BYPOSITION);
            if (const HMENU hSub = GetSubMenu(h, i); hSub != nullptr) {
                const UINT uId = QmidMenuGetIDFromWindowsHMENU(g_hQmidAppMenu, hSub);
                // Not a pop-up of the menu: the library knows no identifier for it, or the
                // identifier is the window system's (a maximised document window's own menu).
                if (uId == 0 || uId > 0xFFFF)
                    continue;
                ++cItems;
                if (!hasPrompt(uId))
                    missing.push_back(szText);
                walk(hSub);
                continue;
            }
            const UINT uId = GetMenuItemID(h, i);
            if (uId == 0 || uId == UINT(-1) || uId >= 0xF000)
                continue;    // a separator or a window-system item
            ++cItems;
            if (!hasPrompt(uId))
                missing.push_back(szText);
        }
    };
    walk(GetMenu(g_hWndMain));
    EXPECT_GT(cItems, 40);
    std::string strMissing;
    for (const std::string& str : missing)
        strMissing += " \"" + str + "\"";
    EXPECT_TRUE(missing.empty()) << "without a prompt:" << strMissing;
}

// A property-bar menu's host answers the menu library's prompt request as the frames do: the
// highlighted item's prompt stands on the status line until the menu asks for none.
TEST_F(StartBarsTest, APropertyBarMenuShowsItsItemsPromptsOnTheStatusLine)
{
    CStartedApp app("");
    ASSERT_TRUE(app.Started());
    RunStartupStages(app.App());
    const CStatusBox* pLine = StatusLineBox();
    ASSERT_NE(pLine, nullptr);
    const std::string strOwn = pLine->m_szText;
    char szPrompt[129] = "";
    ASSERT_EQ(FrmGetPromptText(kCmdTableInsertOneRow, szPrompt, sizeof szPrompt), 1);
    ASSERT_NE(szPrompt[0], 0);

    WMTPROMPTREQ req;
    req.dwId = kCmdTableInsertOneRow;
    EXPECT_EQ(BarMenuHostProc(g_hWndMain, WutlLinkHelpMessage(), kWmtLinkItemPrompt, reinterpret_cast<LPARAM>(&req)), 1);
    EXPECT_EQ(std::string(FrmPromptLineText()), szPrompt);
    req.dwId = 0;
    EXPECT_EQ(BarMenuHostProc(g_hWndMain, WutlLinkHelpMessage(), kWmtLinkItemPrompt, reinterpret_cast<LPARAM>(&req)), 0);
    EXPECT_EQ(std::string(FrmPromptLineText()), "");
    EXPECT_EQ(std::string(pLine->m_szText), strOwn);
}
