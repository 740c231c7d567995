// The mouse cursor service: the shapes of the table, the operations on the current cursor, the
// queries and the shadow cursor's shape notice.
#include "core/errreport.h"
#include "docwnd/cursors.h"
#include "support/seamcalls.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"
#include "support/dlgsupport.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Distinct handles standing for the program's cursor resources, so that each shape can be told
// from the others; the cursor layer shows any handle it is given.
HCURSOR Res(DWORD dwId)
{
    return reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(0x5000 + dwId));
}

HCURSOR Sys(LPCSTR pszId)
{
    return LoadCursorA(nullptr, pszId);
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VwResetCursors();
        // The resource shapes as if loaded from the resource module.
        for (VWCURSORREC& r : g_vwCursor.table)
            if (r.hCursor == nullptr)
                r.hCursor = Res(r.dwId);
        g_vwCursor.noDrop.hCursor = Res(101);
        g_vwCursor.hDragCopy = Res(103);
        g_vwCursor.hDragMove = Res(102);
        SetCursor(nullptr);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        VwResetCursors();
        SetCursor(nullptr);
        EngSeamCallsClear();
    }
};

TEST_F(CursorTest, TableKindsShowTheirShapesAndAnswerThePreviousCursor)
{
    struct ROW {
        int nKind;
        HCURSOR hWant;
        DWORD dwFlags;
    };
    const ROW rows[] = {
        {1, Sys(IDC_ARROW), 0x04}, {2, Res(101), 0}, {3, Res(112), 0}, {4, Res(105), 0x04},
        {5, Res(111), 0x04}, {6, Res(102), 0}, {7, Res(120), 0x04}, {8, Res(121), 0x04},
        {9, Res(117), 0}, {10, Sys(IDC_SIZEALL), 0}, {11, Sys(IDC_SIZEALL), 0}, {12, Res(109), 0},
        {13, Res(110), 0}, {14, Res(106), 0x04}, {15, Res(118), 0x04}, {16, Res(115), 0x04},
        {17, Res(114), 0}, {18, Res(119), 0}, {19, Res(114), 0x10C}, {20, Res(113), 0},
        {21, Res(123), 0x0C}, {22, Res(126), 0}, {23, Res(127), 0}, {24, Res(128), 0},
        {25, Res(129), 0}, {26, Res(139), 0}, {27, Res(130), 0}, {31, Res(134), 0},
        {35, Res(138), 0},
    };
    HCURSOR hPrev = nullptr;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nKind);
        const UINT cNotices = g_vwCursor.cShapeNotices;
        EXPECT_EQ(VwSetMouseCursor(row.nKind), reinterpret_cast<ULONG_PTR>(hPrev));
        EXPECT_EQ(GetCursor(), row.hWant);
        EXPECT_EQ(g_vwCursor.hCurrent, row.hWant);
        EXPECT_EQ(g_vwCursor.cShapeNotices, cNotices + 1);
        EXPECT_EQ(g_vwCursor.dwShapeFlags, row.dwFlags);
        hPrev = row.hWant;
    }
    // System entries stay system entries: loaded on every use, never stored.
    EXPECT_EQ(g_vwCursor.table[10].hCursor, kVwSystemCursor);
}

TEST_F(CursorTest, KindZeroIsTheArrowOnlyInClickAndTypeForm)
{
    VwSetMouseCursor(kVwCursorArrow);
    EXPECT_EQ(GetCursor(), Sys(IDC_IBEAM)) << "the document window's I-beam";
    g_vwCursor.bShadowMode = 0x01;
    VwSetMouseCursor(kVwCursorArrow);
    EXPECT_EQ(GetCursor(), Sys(IDC_ARROW));
    g_vwCursor.bShadowState = 0x40;
    VwSetMouseCursor(kVwCursorArrow);
    EXPECT_EQ(GetCursor(), Sys(IDC_IBEAM)) << "hidden shadow cursor";
    EXPECT_EQ(g_vwCursor.dwShapeFlags, 0x04u) << "0x08 is taken out while state bit 0x40 is set";
    g_vwCursor.bShadowState = 0;
    g_vwCursor.bShadowMode = 0x02;
    VwSetMouseCursor(kVwCursorArrow);
    EXPECT_EQ(GetCursor(), Sys(IDC_IBEAM)) << "white-space mode without a click-and-type state";
    g_vwCursor.dwClickTypeState = 0x01;
    VwSetMouseCursor(kVwCursorArrow);
    EXPECT_EQ(GetCursor(), Sys(IDC_ARROW));
    g_vwCursor.fShadowSuspended = TRUE;
    VwSetMouseCursor(kVwCursorArrow);
    EXPECT_EQ(GetCursor(), Sys(IDC_IBEAM)) << "suspended";
}

TEST_F(CursorTest, QuickFormatTakesTheOtherShapeInClickAndTypeMode)
{
    VwSetMouseCursor(kVwCursorQuickFormat);
    EXPECT_EQ(GetCursor(), Res(119));
    g_vwCursor.bShadowMode = 0x01;
    VwSetMouseCursor(kVwCursorQuickFormat);
    EXPECT_EQ(GetCursor(), Res(114));
    EXPECT_EQ(g_vwCursor.dwShapeFlags, 0x10Cu);
    g_vwCursor.fShadowSuspended = TRUE;
    VwSetMouseCursor(kVwCursorQuickFormat);
    EXPECT_EQ(GetCursor(), Res(119));
}

TEST_F(CursorTest, AResourceThatCannotBeLoadedIsTheArrowForTheRest)
{
    ERRORREPORT* pSaved = g_pAppErrorReport;
    g_pAppErrorReport = AppErrorReportCreate();
    ASSERT_NE(g_pAppErrorReport, nullptr);
    AppErrorReportInit(g_pAppErrorReport);
    // A resource file without cursors in use.
    const HINSTANCE hSavedRes = AfxGetResourceHandle();
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(0x400000));
    ASSERT_TRUE(WresTestUseModules({RESMODULE{0x102, {}}}, "no-cursors.qrs"));
    g_vwCursor.table[12].hCursor = nullptr;
    VwSetMouseCursor(12);
    EXPECT_EQ(GetCursor(), Sys(IDC_ARROW));
    EXPECT_EQ(g_vwCursor.table[12].hCursor, Sys(IDC_ARROW));
    EXPECT_TRUE(AppErrorIsPending(g_pAppErrorReport));
    EXPECT_EQ(g_pAppErrorReport->dwClass, static_cast<DWORD>(kErrClassStartup));
    AppErrorClear(g_pAppErrorReport);
    VwSetMouseCursor(2);
    VwSetMouseCursor(12);
    EXPECT_EQ(GetCursor(), Sys(IDC_ARROW));
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport)) << "reported once";
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = pSaved;
    AfxSetResourceHandle(hSavedRes);
    WresReset();
}

TEST_F(CursorTest, EveryResourceShapeLoadsItsPictureFromTheProgramsCursors)
{
    std::ifstream in(QM_SOURCE_DIR "/res/en/cursors.txt", std::ios::binary);
    const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RESMODULE cursors{0x101, {}};
    std::string strErrors;
    ASSERT_TRUE(ResParseSource(strSource, "cursors.txt", cursors.texts, strErrors)) << strErrors;
    ASSERT_TRUE(WresTestUseModules({cursors}, "cursors.qrs"));
    const HINSTANCE hSavedRes = AfxGetResourceHandle();
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(0x400000));
    VwResetCursors();
    SetLastError(0);
    for (int nKind = 1; nKind < kVwCursorTableKinds; ++nKind) {
        SCOPED_TRACE(nKind);
        if (g_vwCursor.table[nKind].hCursor == kVwSystemCursor)
            continue;
        VwSetMouseCursor(nKind);
        PLATCURSORPIC pic;
        ASSERT_TRUE(PlatCursorPicture(GetCursor(), pic)) << "resource " << g_vwCursor.table[nKind].dwId;
        EXPECT_EQ(pic.cx, 32);
        EXPECT_EQ(pic.cy, 32);
        EXPECT_EQ(g_vwCursor.table[nKind].hCursor, GetCursor()) << "kept for the next use";
    }
    EXPECT_EQ(GetLastError(), 0u);
    // The no-drop shape and the drag shapes are pictures of their own, hot spot in the ring.
    VwSetMouseCursor(kVwCursorSaveNoDrop);
    PLATCURSORPIC noDrop;
    ASSERT_TRUE(PlatCursorPicture(GetCursor(), noDrop));
    EXPECT_EQ(noDrop.xHot, 15);
    EXPECT_EQ(noDrop.mask[0], 1) << "the corner leaves the screen";
    const WORD wCtrl = 0x08;
    const WORD wShift = 0x04;
    VwSetMouseCursor(kVwCursorDragCopyMove, reinterpret_cast<ULONG_PTR>(&wCtrl));
    const HCURSOR hCopy = GetCursor();
    VwSetMouseCursor(kVwCursorDragCopyMove, reinterpret_cast<ULONG_PTR>(&wShift));
    PLATCURSORPIC copy, move;
    ASSERT_TRUE(PlatCursorPicture(hCopy, copy));
    ASSERT_TRUE(PlatCursorPicture(GetCursor(), move));
    EXPECT_NE(copy.picture, move.picture);
    AfxSetResourceHandle(hSavedRes);
    WresReset();
}

TEST_F(CursorTest, SavingAndRestoring)
{
    VwSetMouseCursor(7);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSaveNoDrop), reinterpret_cast<ULONG_PTR>(Res(120)));
    EXPECT_EQ(GetCursor(), Res(101)) << "the no-drop cursor";
    VwSetMouseCursor(9);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSaveNoDrop), reinterpret_cast<ULONG_PTR>(Res(120)))
        << "a second save keeps the first cursor";
    EXPECT_EQ(GetCursor(), Res(117));
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSavedQuery), reinterpret_cast<ULONG_PTR>(Res(120)));
    VwSetMouseCursor(kVwCursorRestoreSaved);
    EXPECT_EQ(GetCursor(), Res(120));
    EXPECT_EQ(g_vwCursor.hSaved, nullptr);
    EXPECT_EQ(g_vwCursor.dwShapeFlags, 0x0Cu);

    // Nothing saved: no change, but the notice still goes out.
    const UINT cNotices = g_vwCursor.cShapeNotices;
    g_vwCursor.dwShapeFlags = 0;
    VwSetMouseCursor(kVwCursorRestoreSaved);
    EXPECT_EQ(GetCursor(), Res(120));
    EXPECT_EQ(g_vwCursor.cShapeNotices, cNotices + 1);
    EXPECT_EQ(g_vwCursor.dwShapeFlags, 0x0Cu);
}

TEST_F(CursorTest, OperationsOnTheCurrentCursor)
{
    VwSetMouseCursor(kVwCursorStock, IDC_WAIT);
    EXPECT_EQ(GetCursor(), Sys(IDC_WAIT));
    EXPECT_EQ(g_vwCursor.dwShapeFlags, 0u);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsSystem, IDC_WAIT), 1u);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsSystem, IDC_ARROW), 0u);
    VwSetMouseCursor(kVwCursorHide);
    EXPECT_EQ(GetCursor(), nullptr);
    VwSetMouseCursor(kVwCursorHandle, reinterpret_cast<ULONG_PTR>(Res(200)));
    EXPECT_EQ(GetCursor(), Res(200));
    SetCursor(nullptr);
    VwSetMouseCursor(kVwCursorShowCurrent);
    EXPECT_EQ(GetCursor(), Res(200)) << "the current cursor shown again";

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hCursor = Sys(IDC_CROSS);
    wc.lpszClassName = "QmCursorClassTest";
    RegisterClassA(&wc);
    const HWND h = CreateWindowExA(0, "QmCursorClassTest", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    VwSetMouseCursor(kVwCursorClass, reinterpret_cast<ULONG_PTR>(h));
    EXPECT_EQ(GetCursor(), Sys(IDC_CROSS));
    DestroyWindow(h);

    // Drag copy for Ctrl alone, move otherwise.
    struct ROW {
        WORD wKeys;
        HCURSOR hWant;
    };
    for (const ROW& row : {ROW{0x08, Res(103)}, ROW{0x0C, Res(102)}, ROW{0x04, Res(102)}, ROW{0, Res(102)}}) {
        SCOPED_TRACE(row.wKeys);
        WORD wKeys = row.wKeys;
        VwSetMouseCursor(kVwCursorDragCopyMove, reinterpret_cast<ULONG_PTR>(&wKeys));
        EXPECT_EQ(GetCursor(), row.hWant);
    }
}

TEST_F(CursorTest, Queries)
{
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSelArrowQuery), 0u) << "no cursor showing";
    VwSetMouseCursor(kVwCursorRowSelect);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSelArrowQuery), 1u);
    VwSetMouseCursor(kVwCursorColumnSelect);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSelArrowQuery), 1u);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 14), 1u);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, 4), 0u);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorIsKind, kVwCursorShowCurrent), 1u);
    VwSetMouseCursor(5);
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSelArrowQuery), 0u);
    EXPECT_EQ(VwSetMouseCursor(99), 0u) << "an unknown kind";
    EXPECT_EQ(VwSetMouseCursor(kVwCursorReset), 0u);
    ASSERT_FALSE(EngSeamCalls().empty());
    EXPECT_EQ(std::string(EngSeamCalls().back().pszName), "EngNotifyDocumentChanged") << "a mouse move re-posted";
}

TEST_F(CursorTest, AnOleDragFromADocumentLeavesTheCursorAlone)
{
    VwSetMouseCursor(7);
    g_vwCursor.fOleDragFromDoc = TRUE;
    EXPECT_EQ(VwSetMouseCursor(9), 0u);
    EXPECT_EQ(GetCursor(), Res(120));
    EXPECT_EQ(VwSetMouseCursor(kVwCursorStock, IDC_WAIT), 0u);
    EXPECT_EQ(GetCursor(), Res(120));
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSaveNoDrop), reinterpret_cast<ULONG_PTR>(Res(120))) << "38 still saves";
    EXPECT_EQ(VwSetMouseCursor(kVwCursorSavedQuery), reinterpret_cast<ULONG_PTR>(Res(120)))
        << "44 answers before the drag test";
    VwSetMouseCursor(kVwCursorRestoreSaved);
    EXPECT_EQ(GetCursor(), Res(120));
}

TEST_F(CursorTest, TheShapeNoticeWaitsForTheButtonsAndTheClickAndTypeState)
{
    g_vwCursor.dwClickTypeState = 0x1000;
    VwSetMouseCursor(7);
    EXPECT_EQ(g_vwCursor.cShapeNotices, 0u);
    g_vwCursor.dwClickTypeState = 0;
    VwSetMouseCursor(kVwCursorSavedQuery);
    VwSetMouseCursor(kVwCursorSelArrowQuery);
    EXPECT_EQ(g_vwCursor.cShapeNotices, 0u) << "no notice for kinds from 44 on";
    VwSetMouseCursor(7);
    EXPECT_EQ(g_vwCursor.cShapeNotices, 1u);
}

}  // namespace
