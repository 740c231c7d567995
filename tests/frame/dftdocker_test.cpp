// dftdocker_test.cpp: the placement record of the vertical dockers (its 40 stored bytes) and the
// element tree's docker on a host that lays out its left and right tools.
#include "frame/dftmovetest.h"

#include "core/app.h"
#include "core/coretest.h"
#include "core/errreport.h"
#include "core/senders.h"
#include "frame/dftdocker.h"
#include "frame/dftpane.h"
#include "frame/dfttracker.h"
#include "frame/frmseams.h"
#include "platform/win/heap.h"
#include "platform/win/rect.h"
#include "support/curdocwnd.h"

namespace {

using dftmv::Pump;

// The same place that kDftTreeKey leads DftPlacement to. The helpers write and read the registry
// directly, so the tests check the stored bytes without going through the class under test.
constexpr char kDftDkSubKey[] = "Software\\Tavix\\Quillmark\\10\\SGML";

// Stores ten LONGs as the raw value Load reads. The buffer has 44 bytes, so a cb of 36 cuts off
// the last field and 44 adds four zero bytes; a larger cb would read past the buffer. A failed
// ASSERT leaves this helper alone, and the calling test runs on.
void DftDkStore(const LONG (&al)[10], DWORD cb = 40)
{
    BYTE ab[44] = {};
    // Low byte first, whatever the machine's own order: 5000 (0x1388) becomes 88 13 00 00. The
    // cast to DWORD makes the shift of a negative value well defined.
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 4; ++k)
            ab[4 * i + k] = static_cast<BYTE>(static_cast<DWORD>(al[i]) >> (8 * k));
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDftDkSubKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(h, kDftTreeValue, 0, kSysRegTypeRaw, ab, cb), ERROR_SUCCESS);
    RegCloseKey(h);
}

// The stored value: its type and bytes, or type 0xFFFFFFFF when there is none.
std::pair<DWORD, std::vector<BYTE>> DftDkRead(const char* pszSubKey, const char* pszValue)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, pszSubKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return {0xFFFFFFFF, {}};
    DWORD dwType = 0;
    // Larger than the 40-byte record, so a value written a little too long comes back with its
    // real size and fails the size check. Beyond 64 bytes the query fails and the value counts as
    // absent.
    BYTE ab[64] = {};
    DWORD cb = sizeof ab;
    const LSTATUS l = RegQueryValueExA(h, pszValue, nullptr, &dwType, ab, &cb);
    RegCloseKey(h);
    if (l != ERROR_SUCCESS)
        return {0xFFFFFFFF, {}};
    return {dwType, std::vector<BYTE>(ab, ab + cb)};
}

// Puts field i together from its four bytes: 45 23 01 00 gives 0x12345. The top byte is widened to
// DWORD first, because a BYTE promotes to int and 0xFF shifted by 24 would not fit. The vector
// must hold at least 4 * i + 4 bytes, which the tests assert before calling.
LONG DftDkLong(const std::vector<BYTE>& v, int i)
{
    return static_cast<LONG>(v[4 * i] | (v[4 * i + 1] << 8) | (v[4 * i + 2] << 16) | (DWORD(v[4 * i + 3]) << 24));
}

using DftPlacementTest = CoreRegTest;

TEST_F(DftPlacementTest, OnlyAWholeFortyByteRecordIsReadAndTheFloatingRectangleIsPulledIn)
{
    const RECT rcWork = PlatWorkArea();
    struct ROW {
        const char* name;
        DWORD cbStored;          // 0: nothing stored
        // In stored order: 0 to 3 the docked rectangle, 4 to 7 the floating one (left, top, right,
        // bottom), 8 the side, 9 the open flag.
        LONG al[10];
        bool fRead;
        RECT rcFloat;            // expected after the load
    };
    // The last row's floating rectangle is 100 by 50 and lies past the bottom right corner; it
    // keeps its size and is moved until its right and bottom edges meet the work area's.
    const ROW rows[] = {
        {"nothing stored", 0, {}, false, {}},
        {"a shorter value", 36, {1, 2, 3, 4, 10, 20, 110, 120, 2, 1}, false, {}},
        {"a longer value", 44, {1, 2, 3, 4, 10, 20, 110, 120, 2, 1}, false, {}},
        {"the record", 40, {1, 2, 3, 4, 10, 20, 110, 120, 2, 1}, true, {10, 20, 110, 120}},
        {"floating beyond the work area", 40, {0, 0, 0, 0, 5000, 6000, 5100, 6050, 0, 1}, true,
         {rcWork.right - 100, rcWork.bottom - 50, rcWork.right, rcWork.bottom}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is set up again for each row inside the framework's own SetUp and TearDown,
        // so CoreRegTest has to bear nested calls. The placement lives in an inner block because
        // its destructor writes to the registry and must run before the row's TearDown.
        SetUp();
        if (row.cbStored != 0)
            DftDkStore(row.al, row.cbStored);
        {
            DftPlacement pl(kDftTreeKey, kDftTreeValue, kDftSideLeft);
            pl.Load();
            if (row.fRead) {
                EXPECT_EQ(pl.dockRect.right, row.al[2]);
                EXPECT_EQ(pl.side, row.al[8]);
                EXPECT_EQ(pl.open, row.al[9]);
            } else {
                EXPECT_EQ(pl.dockRect.right, 0);
                EXPECT_EQ(pl.side, kDftSideLeft) << "the reset record stands";
                EXPECT_EQ(pl.open, 0);
            }
            // Rows that are not read expect an empty rectangle here, so a record of the wrong size
            // must not leave part of its fields behind.
            EXPECT_EQ(pl.floatRect.left, row.rcFloat.left);
            EXPECT_EQ(pl.floatRect.top, row.rcFloat.top);
            EXPECT_EQ(pl.floatRect.right, row.rcFloat.right);
            EXPECT_EQ(pl.floatRect.bottom, row.rcFloat.bottom);
            pl.Reset();
        }
        TearDown();
    }
}

TEST_F(DftPlacementTest, TheDestructorWritesTheFortyBytesLittleEndian)
{
    {
        DftPlacement pl(kDftTreeKey, kDftTreeValue, kDftSideLeft);
        pl.dockRect = RECT{0, 0, 260, 700};
        // Values that show up mistakes in the byte order: -40 is D8 FF FF FF, and 0x12345 needs
        // three bytes, 45 23 01 00.
        pl.floatRect = RECT{-40, 30, 300, 0x12345};
        pl.SetSide(kDftSideRight);
        pl.SetOpen(1);
        EXPECT_EQ(DftDkRead(kDftDkSubKey, kDftTreeValue).first, 0xFFFFFFFFu) << "nothing is written before";
    }
    const auto [dwType, bytes] = DftDkRead(kDftDkSubKey, kDftTreeValue);
    // Written as a number so that the stored type is pinned apart from the constant the other
    // tests use.
    EXPECT_EQ(dwType, 0x80000001u);
    ASSERT_EQ(bytes.size(), 40u);
    const LONG alExpected[10] = {0, 0, 260, 700, -40, 30, 300, 0x12345, 2, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(DftDkLong(bytes, i), alExpected[i]) << "field " << i;
    // Byte 16 starts field 4, the floating left edge; byte 28 starts field 7, the floating bottom.
    EXPECT_EQ(bytes[16], 0xD8) << "-40, low byte first";
    EXPECT_EQ(bytes[28], 0x45);
    EXPECT_EQ(bytes[30], 0x01);
}

TEST_F(DftPlacementTest, TheCurrentRectangleAndTheFloatOriginFollowTheSide)
{
    DftPlacement pl(kDftTreeKey, kDftTreeValue, kDftSideLeft);
    pl.floatRect = RECT{40, 50, 240, 350};
    pl.SetCurrentRect(RECT{0, 0, 120, 500});
    EXPECT_EQ(pl.dockRect.right, 120) << "docked: the docked rectangle";
    EXPECT_EQ(pl.GetFloatOrigin().x, 0);
    EXPECT_EQ(pl.GetFloatOrigin().y, 0);
    // Changing the side alone switches which rectangle is current; the floating one set at the
    // start was kept while docked, so its corner 40, 50 comes back.
    pl.SetSide(kDftSideFloat);
    EXPECT_EQ(pl.GetFloatOrigin().x, 40);
    EXPECT_EQ(pl.GetFloatOrigin().y, 50);
    pl.SetCurrentRect(RECT{60, 70, 260, 370});
    EXPECT_EQ(pl.floatRect.left, 60);
    EXPECT_EQ(pl.dockRect.right, 120);
    EXPECT_EQ(pl.GetCurrentRect().left, 60);
    pl.keyPath.clear();   // keep the test's registry untouched
}

TEST_F(DftPlacementTest, TheAssistantsPlacementIsTheSameRecordAndItsReleaseSavesIt)
{
    UAPLACEMENT* p = AppNewAssistantPlacement();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->keyPath, kAppAssistantKey);
    EXPECT_EQ(p->side, kAppAssistantNoSide);
    p->dockRect = RECT{0, 0, 222, 600};
    p->SetOpen(1);
    // AppFreeAssistantPlacement takes no argument: it releases the placement this global holds,
    // and that release does the saving.
    g_pAppAssistantPlacement = p;
    AppFreeAssistantPlacement();
    EXPECT_EQ(g_pAppAssistantPlacement, nullptr);
    const auto [dwType, bytes] = DftDkRead("Software\\Tavix\\Quillmark\\10\\Vantel", "Size and Position");
    EXPECT_EQ(dwType, kSysRegTypeRaw);
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(DftDkLong(bytes, 2), 222);
    EXPECT_EQ(DftDkLong(bytes, 9), 1);
}

// ---- The element tree's docker ----

// The main frame stand-in: a host of 400 by 300 laying out its left and right tools.
class DftTreeDockerTest : public CoreRegTest {
protected:
    void SetUp() override
    {
        CoreRegTest::SetUp();
        PlatClockDrive(1000000);
        dftmv::RegisterHost();
        m_state.fLeftRight = true;
        m_hHost = CreateWindowExA(0, dftmv::kHostClass, "main", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        // The host finds its layout state through its user data, which is set after creation, so
        // messages during CreateWindowExA come before it. The state is a fixture member and
        // outlives the window.
        SetWindowLongPtrA(m_hHost, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_state));
        g_hWndMain = m_hHost;
        Pump();
    }
    void TearDown() override
    {
        // The docker and the host's docking list go first, while the host's handle is still valid.
        FrmCloseSgmlTreeDocker();
        FrmFreeDftList(m_hHost);
        DestroyWindow(m_hHost);
        g_hWndMain = nullptr;
        Pump();
        PlatClockRelease();
        CoreRegTest::TearDown();
    }
    // The docker's window rectangle in the host's client coordinates. The host is a borderless
    // popup at 100, 100, so a tool at screen x 100 to 200 comes out as 0 to 100.
    RECT ToolRect(TGTreeDocker* p)
    {
        RECT rc{};
        GetWindowRect(p->GetWindow(), &rc);
        MapWindowPoints(nullptr, m_hHost, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    HWND m_hHost = nullptr;
    dftmv::HOSTSTATE m_state;
};

TEST_F(DftTreeDockerTest, WithNothingSavedTheTreeDocksLeftAQuarterWideAndFullHigh)
{
    TGTreeDocker* p = FrmShowSgmlTreeDocker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSide(), kDftSideLeft);
    // The border is kept in its own member, so GetFlags answers without the bordered bit although
    // the docker has a border.
    EXPECT_EQ(p->GetFlags(), kDftTreeDockerFlags & ~kDftBordered);
    EXPECT_TRUE(p->bordered);
    const RECT rc = ToolRect(p);
    EXPECT_EQ(rc.left, 0);
    // A quarter of the host's width of 400.
    EXPECT_EQ(rc.right - rc.left, 100);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.bottom, 300);
    EXPECT_EQ(m_state.rcDocArea.left, 100 + kDftDefaultThickness) << "the document area starts after its bar";
    EXPECT_EQ(p->SetHeight(50), 0);
    EXPECT_EQ(ToolRect(p).bottom, 300) << "SetHeight changes nothing";
    EXPECT_EQ(p->DockAt(kDftSideLeft), 1);
    EXPECT_EQ(p->GetSide(), kDftSideLeft);
}

TEST_F(DftTreeDockerTest, ClosingAndReopeningBringsTheTreeBackOnItsSideWithItsWidth)
{
    struct ROW {
        const char* name;
        int nSide;
        int cx;
    };
    const ROW rows[] = {
        {"left, wider", kDftSideLeft, 140},
        {"right, narrower", kDftSideRight, 70},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TGTreeDocker* p = FrmShowSgmlTreeDocker();
        ASSERT_NE(p, nullptr);
        // The second row starts from what the first one saved, left and 140 wide, so it also shows
        // that a later side and width replace the earlier ones.
        p->DockAt(row.nSide);
        p->SetWidth(row.cx);
        DftSendSize(m_hHost);
        Pump();
        RECT rc = ToolRect(p);
        ASSERT_EQ(rc.right - rc.left, row.cx);
        FrmCloseSgmlTreeDocker();
        EXPECT_EQ(FrmSgmlTreeDocker(), nullptr);
        // The pointer is taken anew, since closing ended the earlier docker.
        p = FrmShowSgmlTreeDocker();
        Pump();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetSide(), row.nSide);
        rc = ToolRect(p);
        EXPECT_EQ(rc.right - rc.left, row.cx);
        // The outer edge must touch the host's: a right docker 70 wide runs from 330 to 400, a
        // left one starts at 0.
        EXPECT_EQ(row.nSide == kDftSideRight ? rc.right : rc.left, row.nSide == kDftSideRight ? 400 : 0);
    }
}

TEST_F(DftTreeDockerTest, SetWidthKeepsARightDockersRightEdge)
{
    TGTreeDocker* p = FrmShowSgmlTreeDocker();
    p->DockAt(kDftSideRight);
    Pump();
    const RECT rcBefore = ToolRect(p);
    ASSERT_EQ(rcBefore.right, 400);
    // Measured without pumping messages, so SetWidth itself must move the window: the left edge
    // goes to 400 - 150 = 250.
    EXPECT_EQ(p->SetWidth(150), 1);
    const RECT rc = ToolRect(p);
    EXPECT_EQ(rc.right, 400);
    EXPECT_EQ(rc.left, 250);
}

TEST_F(DftTreeDockerTest, TheTreeSitsInsideTheSunkenBorder)
{
    TGTreeDocker* p = FrmShowSgmlTreeDocker();
    // A plain child window stands in for the tree; the docker lays out whatever child it holds,
    // and the 10 by 10 size given here must be replaced.
    HWND hTree = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, p->GetWindow(), nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(hTree, nullptr);
    p->SetWidth(160);
    Pump();
    const int bx = kDftDockerBorderInset + GetSystemMetrics(SM_CXEDGE);
    const int by = kDftDockerBorderInset + GetSystemMetrics(SM_CYEDGE);
    RECT rcTree{};
    GetWindowRect(hTree, &rcTree);
    MapWindowPoints(nullptr, p->GetWindow(), reinterpret_cast<POINT*>(&rcTree), 2);
    EXPECT_EQ(rcTree.left, bx);
    EXPECT_EQ(rcTree.top, by);
    EXPECT_EQ(rcTree.right, 160 - bx);
    EXPECT_EQ(rcTree.bottom, 300 - by);
    // The sunken edge's outer shadow runs 6 pixels inside the docker; the face lies outside it.
    const RECT rcTool = ToolRect(p);
    EXPECT_EQ(PixAt(WndGetSurface(m_hHost), rcTool.left + 6, 100), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixAt(WndGetSurface(m_hHost), rcTool.left + 5, 100), GetSysColor(COLOR_BTNFACE));
}

TEST_F(DftTreeDockerTest, AFloatingTreeStartsAnEighthWideAndAQuarterHighOnTheScreen)
{
    // Declared outside the block because the docker is given a pointer to it and must be gone
    // first.
    DftPlacement pl(kDftTreeKey, kDftTreeValue, kDftSideFloat);
    {
        TGTreeDocker docker(nullptr, m_hHost, kDftSideFloat, nullptr, &pl);
        docker.InitialPlace(0, 0);
        HWND hPane = GetParent(docker.GetWindow());
        ASSERT_NE(hPane, nullptr);
        RECT rc{};
        GetWindowRect(hPane, &rc);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        RECT rcClient{};
        // The client area is measured, since the eighth and the quarter apply inside the pane's
        // frame.
        GetClientRect(hPane, &rcClient);
        EXPECT_EQ(rcClient.right, GetSystemMetrics(SM_CXSCREEN) / 8);
        EXPECT_EQ(rcClient.bottom, GetSystemMetrics(SM_CYSCREEN) / 4);
    }
    pl.keyPath.clear();
}

TEST_F(DftTreeDockerTest, TheTitleIsACopyOfTheDocumentCaptionOnTheApplicationsHeap)
{
    TGTreeDocker* p = FrmShowSgmlTreeDocker();
    HWND hDoc = CreateWindowExA(0, "STATIC", "Report.qmd", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    TestCurrentDocWnd current(hDoc);
    char* psz = p->GetTitle();
    ASSERT_NE(psz, nullptr);
    EXPECT_STREQ(psz, "Report.qmd");
    // Ten letters and two zero bytes; the check of psz[11] covers the second of them.
    EXPECT_EQ(HeapSize(AppHeap(), 0, psz), 12u) << "two bytes longer than the caption";
    EXPECT_EQ(psz[11], 0);
    p->FreeTitle(psz);
    SetWindowTextA(hDoc, "");
    EXPECT_EQ(p->GetTitle(), nullptr) << "an empty caption";
    SetWindowTextA(hDoc, "Report.qmd");
    // Cleared first, so that the 3 found below comes from the failed allocation in GetTitle.
    AppErrorClearFatal();
    PlatHeapFailAt(AppHeap(), 1);
    EXPECT_EQ(p->GetTitle(), nullptr);
    PlatHeapFailReset();
    EXPECT_EQ(AppErrorLastFatal(), 3);
    AppErrorClearFatal();
    DestroyWindow(hDoc);
}

}  // namespace
