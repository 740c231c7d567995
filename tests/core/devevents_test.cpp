// devevents_test.cpp: the display and volume events: the off-screen surface, the cascade of
// document windows that no longer fit, removable volumes refused or let go, and saves to a
// removed volume.
#include "core/app.h"
#include "core/cmdline.h"
#include "core/devevents.h"
#include "core/offscreen.h"
#include "engine/doctest.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "frame/seams.h"
#include "display/viewstate.h"
#include "frame/docframestage.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/process.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/shellapi.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "support/testhome.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Does nothing but exist: the component registered in the volume tests needs an entry to offer.
LONG_PTR ComponentEntry()
{
    return 0;
}

int SeamCount(const char* pszName)
{
    return static_cast<int>(std::count_if(EngSeamCalls().begin(), EngSeamCalls().end(),
                                          [pszName](const SEAMCALL& c) { return std::strcmp(c.pszName, pszName) == 0; }));
}

// ---- The off-screen surface ----

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        Reset();
        PlatSysInfoReset();
    }
    // Surfaces and command switches are program-wide. A surface left over would be reused by the
    // next call, and a switch left set would keep later tests from getting a surface.
    static void Reset()
    {
        DspFreeOffscreenSurfaces();
        AppFreeCommandSwitches();
    }
    // The screen context is needed only during the call. It is released at once, while the surface
    // goes on with a context of its own.
    static void Init()
    {
        HDC hdc = GetDC(nullptr);
        DspInitOffscreenSurface(hdc);
        ReleaseDC(nullptr, hdc);
    }
};

TEST_F(OffscreenTest, TheSurfaceIsAsHighAsTheSmallestOfItsThreeBounds)
{
    // The surface has one bit per pixel, so a row of 8192 pixels takes 1024 bytes and 65,535 /
    // 1024 gives 63 whole rows. At 1024 pixels the same bound would be 511 rows, so the 96 pixels
    // per inch decide. At 640 by 50 the screen height is the smallest.
    struct ROW {
        const char* name;
        int cx;
        int cy;
        UINT cyExpected;
    } rows[] = {
        {"the pixels per inch", 1024, 768, 96},
        {"65,535 bytes over a wide screen's rows", 8192, 768, 63},
        {"a low screen", 640, 50, 50},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row without a surface, so that what is measured was made for this row's
        // screen size.
        Reset();
        PlatSetSystemMetric(SM_CXSCREEN, row.cx);
        PlatSetSystemMetric(SM_CYSCREEN, row.cy);
        Init();
        EXPECT_EQ(g_dspOffscreen.cyHeight, row.cyExpected);
        ASSERT_NE(g_dspOffscreen.hBitmap, nullptr);
        BITMAP bm{};
        ASSERT_NE(GetObjectA(g_dspOffscreen.hBitmap, sizeof bm, &bm), 0);
        EXPECT_EQ(bm.bmWidth, row.cx);
        EXPECT_EQ(bm.bmHeight, static_cast<LONG>(row.cyExpected));
        EXPECT_EQ(bm.bmBitsPixel, 1);
        // The pixel in the far corner is white, which shows that the clearing reached the last
        // column of the last row.
        EXPECT_EQ(GetPixel(g_dspOffscreen.hdc, row.cx - 1, static_cast<int>(row.cyExpected) - 1), RGB(255, 255, 255));
        EXPECT_EQ(GetTextAlign(g_dspOffscreen.hdc), static_cast<UINT>(TA_BASELINE));
        EXPECT_EQ(GetBkMode(g_dspOffscreen.hdc), TRANSPARENT);
    }
}

TEST_F(OffscreenTest, ALaterCallReplacesTheBitmapInTheSameContext)
{
    PlatSetSystemMetric(SM_CXSCREEN, 800);
    Init();
    // Both handles of the 800 pixel surface are kept, because the second call must reuse the
    // context and replace the bitmap alone.
    const HDC hdc = g_dspOffscreen.hdc;
    const HBITMAP hOld = g_dspOffscreen.hBitmap;
    PlatSetSystemMetric(SM_CXSCREEN, 1600);
    Init();
    EXPECT_EQ(g_dspOffscreen.hdc, hdc);
    EXPECT_NE(g_dspOffscreen.hBitmap, hOld);
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(hOld, sizeof bm, &bm), 0) << "the old surface was deleted";
    ASSERT_NE(GetObjectA(g_dspOffscreen.hBitmap, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 1600);
}

TEST_F(OffscreenTest, NoSurfaceWithTheSwitchOrWhenItCannotBeMade)
{
    // The switch has to be set before Init, which then leaves the context null and marks the
    // height with kDspNoSurface.
    AppParamCallback("fl", nullptr, 1, 0);
    Init();
    EXPECT_EQ(g_dspOffscreen.cyHeight, kDspNoSurface);
    EXPECT_EQ(g_dspOffscreen.hdc, nullptr);
    // The switch is dropped again, so that the failure below comes from the width and not from the
    // switch.
    AppFreeCommandSwitches();
    // A row of more than 65,535 bytes leaves no room for one line.
    PlatSetSystemMetric(SM_CXSCREEN, 65536 * 8);
    Init();
    EXPECT_EQ(g_dspOffscreen.cyHeight, kDspNoSurface);
    EXPECT_EQ(g_dspOffscreen.hdc, nullptr) << "the context was deleted";
    EXPECT_EQ(g_dspOffscreen.hBitmap, nullptr);
}

TEST_F(OffscreenTest, OnATwoColourDisplayTheFirstSurfaceIsKeptForIt)
{
    PlatSetSystemMetric(SM_CXSCREEN, 640);
    // A device of one bit per pixel has two colours.
    HDC hdcScreen = GetDC(nullptr);
    HDC hdcMono = CreateCompatibleDC(hdcScreen);
    ReleaseDC(nullptr, hdcScreen);
    // Selecting a bitmap of one bit per pixel is what gives the memory context its two colours.
    // The assertion below makes sure of that before the surface code sees the context.
    HBITMAP hMono = CreateBitmap(8, 8, 1, 1, nullptr);
    HGDIOBJ hOld = SelectObject(hdcMono, hMono);
    ASSERT_EQ(GetDeviceCaps(hdcMono, NUMCOLORS), 2);
    DspInitOffscreenSurface(hdcMono);
    ASSERT_NE(g_dspMonoDisplaySurface.hBitmap, nullptr);
    // 640 pixels are 80 bytes a row, and 65,535 / 80 leaves room for 819 rows, so the 96 pixels
    // per inch are the smaller bound.
    EXPECT_EQ(g_dspMonoDisplaySurface.cyHeight, 96u);
    EXPECT_EQ(g_dspOffscreen.hBitmap, nullptr) << "the next call makes a fresh one";
    const HBITMAP hKept = g_dspMonoDisplaySurface.hBitmap;
    // The second call finds the kept surface already there. It leaves that one alone and puts its
    // new bitmap in g_dspOffscreen.
    DspInitOffscreenSurface(hdcMono);
    EXPECT_EQ(g_dspMonoDisplaySurface.hBitmap, hKept);
    EXPECT_NE(g_dspOffscreen.hBitmap, nullptr);
    EXPECT_NE(g_dspOffscreen.hBitmap, hKept);
    // The earlier bitmap goes back first, since GDI does not delete a bitmap that is still
    // selected into a context.
    SelectObject(hdcMono, hOld);
    DeleteObject(hMono);
    DeleteDC(hdcMono);
}

// ---- Display changes ----

constexpr char kDevClass[] = "DevEventsTestWindow";

// A main frame whose MDI client is 400 x 300, with document frames inside it; the client's
// cascades are counted.
class DisplayChangeTest : public ::testing::Test {
protected:
    // Stands in front of the client's own window procedure: it counts the cascade messages and
    // passes every message on, so the client behaves as usual.
    static LRESULT CALLBACK ClientProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == WM_MDICASCADE)
            ++s_cCascades;
        return CallWindowProcA(s_pfnClient, hWnd, uMsg, wParam, lParam);
    }
    void SetUp() override
    {
        // The class of the test's own top-level windows.
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDevClass;
        RegisterClassA(&wc);   // a second registration fails harmlessly
        ASSERT_TRUE(m_stage.Ok());
        m_hMain = g_hWndMain;
        m_hClient = m_stage.Client();
        // The size is set before the procedure is replaced. The previous procedure is kept in
        // s_pfnClient, which ClientProc needs from its first message on.
        SizeClient();
        s_pfnClient = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClientProc)));
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        // Drops the remembered display mode. A mode left by an earlier test could make the first
        // change of this one look like a repeat, which is ignored.
        AppResetDeviceState();
        EngSeamCallsClear();
        s_cCascades = 0;
    }
    void TearDown() override
    {
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        // Unused slots hold a null window and are passed to Remove as well. The frames go while
        // the client and its replaced procedure are still in place.
        for (DOCWNDINFO& info : m_infos)
            m_stage.Remove(info.frameWnd);
        // The stage is a member and outlives TearDown, so its client gets its own procedure back
        // before the stage takes the window down.
        SetWindowLongPtrA(m_hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnClient));
        DspFreeOffscreenSurfaces();
        AppResetDeviceState();
    }
    // The client's inside 400 x 300, whatever its edges and scroll bars take.
    void SizeClient()
    {
        // The first move gives the outer size 400 by 300, from which the space taken by the edges
        // is measured. The second move adds that difference: if the inside came out 396 wide, the
        // window is made 404 wide.
        MoveWindow(m_hClient, 10, 10, 400, 300, FALSE);
        RECT rcWindow{};
        RECT rcClient{};
        GetWindowRect(m_hClient, &rcWindow);
        GetClientRect(m_hClient, &rcClient);
        MoveWindow(m_hClient, 10, 10, 400 + (rcWindow.right - rcWindow.left) - rcClient.right,
                   300 + (rcWindow.bottom - rcWindow.top) - rcClient.bottom, FALSE);
    }
    // A document frame at x, y of the client's, cx wide and cy high.
    HWND Frame(int x, int y, int cx, int cy)
    {
        // The two slots are used in turn, so a third call takes the first slot again. No more than
        // two frames made here can exist at a time.
        DOCWNDINFO& info = m_infos[m_cFrames++ % m_infos.size()];
        // The slot's previous window is removed before the record is cleared, because clearing it
        // loses the handle.
        m_stage.Remove(info.frameWnd);
        info = DOCWNDINFO{};
        const HWND h = m_stage.Add(&info);
        // A new frame lays the main frame out again: the client gets its test size back.
        SizeClient();
        if (h != nullptr)
            MoveWindow(h, x, y, cx, cy, FALSE);
        return h;
    }

    // Static, because a window procedure has no fixture object to reach. SetUp sets both again for
    // every test.
    static inline int s_cCascades = 0;
    static inline WNDPROC s_pfnClient = nullptr;
    CDocFrameStage m_stage;
    std::array<DOCWNDINFO, 2> m_infos{};
    size_t m_cFrames = 0;
    HWND m_hMain = nullptr;
    HWND m_hClient = nullptr;
};

TEST_F(DisplayChangeTest, TheSameModeAgainDoesNothing)
{
    // An off-screen line context made for the old mode shows whether the change let it go.
    const auto dress = [] {
        // An existing context is kept and not replaced, so a second call of the lambda leaks
        // nothing. The band of 16 is there so that a later 0 shows that the change reset it.
        if (g_dsp.hdcOffscreen == nullptr)
            g_dsp.hdcOffscreen = CreateCompatibleDC(nullptr);
        g_dsp.offscreenBand = 16;
    };
    dress();
    EXPECT_EQ(AppOnDisplayChange(m_hMain, 32, MAKELONG(1024, 768)), 1);
    EXPECT_EQ(g_dsp.hdcOffscreen, nullptr) << "a new mode releases the line context";
    EXPECT_NE(g_dspOffscreen.hBitmap, nullptr);
    dress();
    EXPECT_EQ(AppOnDisplayChange(m_hMain, 32, MAKELONG(1024, 768)), 1);
    EXPECT_NE(g_dsp.hdcOffscreen, nullptr) << "the same mode keeps it";
    // The screen size is the same and only the colour depth differs, which is enough to count as a
    // new mode.
    EXPECT_EQ(AppOnDisplayChange(m_hMain, 16, MAKELONG(1024, 768)), 1);
    EXPECT_EQ(g_dsp.hdcOffscreen, nullptr);
    EXPECT_EQ(g_dsp.offscreenBand, 0);
}

TEST_F(DisplayChangeTest, AFrameReachingPastTheRightOrBottomEdgeCascadesOnce)
{
    // The RECT fields are used as x, y, width and height, so right and bottom hold sizes. The
    // client is 400 by 300: the frame at 100, 100 of 300 by 200 ends exactly on both edges and
    // still fits, while 300 + 150 = 450 goes past the right edge.
    struct ROW {
        const char* name;
        RECT frames[2];       // x, y, width, height
        bool fMaximised;
        int cCascades;
    } rows[] = {
        {"frames that fit", {{0, 0, 200, 100}, {100, 100, 300, 200}}, false, 0},
        {"past the right edge", {{0, 0, 200, 100}, {300, 0, 150, 100}}, false, 1},
        {"two past the bottom edge: one cascade", {{0, 250, 100, 100}, {0, 280, 100, 100}}, false, 1},
        {"left and top edges are not looked at", {{-50, -50, 100, 100}, {0, 0, 10, 10}}, false, 0},
        {"a maximised active window needs none", {{300, 0, 150, 100}, {0, 0, 10, 10}}, true, 0},
    };
    // Raised before each change, so the rows use depths 2, 3, 4 and so on. A repeated mode would
    // be ignored, and rows that expect no cascade would pass without testing anything.
    UINT uDepth = 1;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<HWND> frames;
        for (const RECT& r : row.frames)
            frames.push_back(Frame(r.left, r.top, r.right, r.bottom));
        DOCWNDINFO info{};
        // The active window is a separate top-level window and not one of the stage's frames. It
        // can be maximised without moving the frames whose edges are being checked.
        HWND hActive = CreateWindowExA(0, kDevClass, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                       nullptr, nullptr, nullptr);
        ShowWindow(hActive, row.fMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        info.frameWnd = hActive;
        FrmSetCurDocWndInfo(&info);
        // Zeroed only after the frames and the active window are in place, so that nothing sent
        // while setting them up is counted.
        s_cCascades = 0;
        AppOnDisplayChange(m_hMain, ++uDepth, 0);
        EXPECT_EQ(s_cCascades, row.cCascades);
        for (HWND h : frames)
            m_stage.Remove(h);
        DestroyWindow(hActive);
        // The record is local to this pass of the loop, so the program's current document must not
        // go on pointing at it.
        FrmSetCurDocWndInfo(nullptr);
    }
}

// ---- Volumes ----

constexpr char kVolume[] = "/media/usb";
// The fourth document is on this volume, and the suite's component is loaded from it in the first
// volume test.
constexpr char kOtherVolume[] = "/media/card";

// Documents with records on two removable volumes and one elsewhere; the engine's documents
// come from DocTest.
class VolumeTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The message boxes take their wording from the resources, which must be in use before an
        // event can raise one.
        ASSERT_TRUE(DlgTestUseResources(""));
        PlatMsgBoxReset();
        AppResetDeviceState();
        ASSERT_TRUE(m_stage.Ok());
        // The records keep this order: 0 and 1 are on /media/usb, 2 is on /media/usbstick and 3 is
        // on /media/card. The third path begins with the same characters as the first two, so a
        // plain prefix comparison would wrongly take it along.
        AddDoc("/media/usb/a.qmd");
        AddDoc("/media/usb/sub/b.qmd");
        AddDoc("/media/usbstick/c.qmd");
        AddDoc("/media/card/d.qmd");
        // Their document frames, the last made first so that the walk meets them in turn.
        for (size_t i = m_cRecords; i-- > 0;)
            ASSERT_NE(m_stage.Add(&m_records[i]), nullptr);
    }
    void TearDown() override
    {
        // Goes over all six slots, used or not. A file that a test let go is null here, and those
        // still open are closed.
        for (DOCWNDINFO& r : m_records) {
            m_stage.Remove(r.frameWnd);
            if (r.openFile != nullptr)
                wclose(r.openFile);
        }
        AppResetDeviceState();
        PlatMsgBoxReset();
        DocTest::TearDown();
    }
    // The path need not exist. The file is opened without it, so the path decides which volume the
    // record belongs to, and openFile becoming null shows that the file was let go.
    void AddDoc(const char* pszName)
    {
        const size_t i = m_cRecords++;
        DOCWNDINFO& r = m_records[i];
        r.fileName = pszName;
        r.openFile = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(r.openFile, nullptr);
    }
    // Builds the list of mount points that the event carries: every path ends with a null and one
    // more null ends the list. A single /media/usb gives 10 + 1 + 1 = 12 characters. The list is a
    // local string, so the handler may read it only during the call.
    static LRESULT Event(UINT uEvent, std::vector<std::string> mounts)
    {
        std::string strList;
        for (const std::string& m : mounts)
            strList += m + '\0';
        strList += '\0';
        const DEV_BROADCAST_VOLUME vol{sizeof vol, DBT_DEVTYP_VOLUME, 0, strList.c_str(), 0};
        return AppOnDeviceChange(uEvent, &vol);
    }
    // Asks for as many records as there are boxes, so the result covers every box since the last
    // reset.
    static std::vector<MSGBOXRECORD> Boxes() { return PlatMsgBoxRecords(PlatMsgBoxCount()); }

    CDocFrameStage m_stage;
    std::array<DOCWNDINFO, 6> m_records{};   // the document windows' records (path, open file)
    VIEWSTATE m_view{};                       // the view a test gives the first window
    size_t m_cRecords = 0;
};

TEST_F(VolumeTest, AVolumeTheProgramUsesIsRefusedWithoutAskingAboutDocuments)
{
    // The first two rows take the folder above the temporary folder and the folder of the
    // executable as the volume, wherever the tests happen to run.
    struct ROW {
        const char* name;
        std::string strMount;
    } rows[] = {
        {"the temporary folder", PathParent(PlatTempDir())},
        {"the executable", [] {
             char sz[300] = {};
             GetModuleFileNameA(nullptr, sz, sizeof sz);
             return PathParent(sz);
         }()},
        {"the suite's component", kOtherVolume},
    };
    ASSERT_TRUE(PlatRegisterComponent(kVolumeComponentName, {{"Entry", ComponentEntry}}));
    // The path of the load puts the component on /media/card, which is also where document 3 is.
    // The volume therefore has two reasons to be looked at.
    const HMODULE hComponent = LoadLibraryA("/media/card/suite/VELMO100.DLL");
    ASSERT_NE(hComponent, nullptr);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatMsgBoxReset();
        EXPECT_EQ(Event(DBT_DEVICEQUERYREMOVE, {row.strMount}), BROADCAST_QUERY_DENY);
        const std::vector<MSGBOXRECORD> boxes = Boxes();
        // A single box, in the style of a volume in use, shows that the program's own use is
        // checked first and that the question about documents is then left out.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].uType, kVolumeUsedStyle);
        EXPECT_EQ(boxes[0].strCaption, "Removable Volume");
        EXPECT_NE(boxes[0].strText.find("Close Quillmark"), std::string::npos);
    }
    EXPECT_NE(m_records[3].openFile, nullptr) << "its document was not asked about";
    // The module is let go before its registration, the reverse of the order in which they were
    // made.
    FreeLibrary(hComponent);
    PlatUnregisterComponent(kVolumeComponentName);
}

TEST_F(VolumeTest, OpenDocumentsOnAVolumeAreListedAndTheAnswerDecides)
{
    struct ROW {
        const char* name;
        int nAnswer;
        LRESULT lResult;
        bool fReleased;
    } rows[] = {
        {"no keeps the volume", IDNO, BROADCAST_QUERY_DENY, false},
        {"yes lets the files go", IDYES, TRUE, true},
    };
    // The row answering No has to come first: Yes lets the files go, and the next row would then
    // find nothing open on the volume.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatMsgBoxReset();
        // The answer is queued ahead, because the box is raised and answered inside the call to
        // Event.
        PlatMsgBoxQueueAnswer(row.nAnswer);
        EXPECT_EQ(Event(DBT_DEVICEQUERYREMOVE, {kVolume}), row.lResult);
        const std::vector<MSGBOXRECORD> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].uType, kVolumeAskStyle);
        // One path stands on each line, in the order in which the walk meets the document frames.
        // SetUp made the frames in reverse for this.
        EXPECT_NE(boxes[0].strText.find("/media/usb/a.qmd\n/media/usb/sub/b.qmd\n"), std::string::npos)
            << boxes[0].strText;
        EXPECT_EQ(boxes[0].strText.find("usbstick"), std::string::npos) << "a longer name is another volume";
        EXPECT_EQ(m_records[0].openFile == nullptr, row.fReleased);
        EXPECT_EQ(m_records[1].openFile == nullptr, row.fReleased);
        EXPECT_NE(m_records[2].openFile, nullptr);
        EXPECT_EQ(AppCheckDriveAvailable("/media/usb/a.qmd", FALSE), 1) << "a query removes nothing";
    }
}

TEST_F(VolumeTest, EveryVolumeIsAskedAndOneNoRefusesTheEvent)
{
    // The answers are used in the order of the volumes in the event: No for /media/usb, Yes for
    // /media/card. The first No settles the result but does not end the questions.
    PlatMsgBoxQueueAnswer(IDNO);
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(Event(DBT_DEVICEQUERYREMOVE, {kVolume, kOtherVolume}), BROADCAST_QUERY_DENY);
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_NE(m_records[0].openFile, nullptr);
    EXPECT_EQ(m_records[3].openFile, nullptr) << "the second volume was let go";
    EXPECT_EQ(Event(DBT_DEVICEQUERYREMOVE, {"/media/none"}), TRUE) << "a volume without documents goes";
}

TEST_F(VolumeTest, ARemovedVolumeRefusesSavesUntilItArrivesAgain)
{
    // The removal has already happened, so nothing is asked: the files on the volume are closed
    // and the volume is remembered as gone.
    EXPECT_EQ(Event(DBT_DEVICEREMOVECOMPLETE, {kVolume}), TRUE);
    EXPECT_EQ(m_records[0].openFile, nullptr);
    EXPECT_EQ(m_records[1].openFile, nullptr);
    EXPECT_NE(m_records[2].openFile, nullptr);
    EXPECT_EQ(AppCheckDriveAvailable("/media/usb/new.qmd", FALSE), 0);
    // The mount point itself counts as being on the volume, not just the paths below it.
    EXPECT_EQ(AppCheckDriveAvailable("/media/usb", FALSE), 0);
    EXPECT_EQ(AppCheckDriveAvailable("/media/usbstick/new.qmd", FALSE), 1);
    // A relative path lies on no removed volume, so it passes without a box even though the last
    // argument would allow one.
    EXPECT_EQ(AppCheckDriveAvailable("relative/new.qmd", TRUE), 1);
    EXPECT_TRUE(Boxes().empty());
    // With TRUE as the last argument the refusal is also reported in a box; the same refusals with
    // FALSE above raised none. The path contains a parent step and still leads to the removed
    // volume.
    EXPECT_EQ(AppCheckDriveAvailable("/media/usb/x/../new.qmd", TRUE), 0);
    const std::vector<MSGBOXRECORD> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].uType, kVolumeRemovedStyle);
    EXPECT_NE(boxes[0].strText.find("has been removed"), std::string::npos);
    EXPECT_EQ(Event(DBT_DEVICEARRIVAL, {kVolume}), TRUE);
    EXPECT_EQ(AppCheckDriveAvailable("/media/usb/new.qmd", TRUE), 1);
    // A pending removal marks the volume as gone just as a completed one does.
    EXPECT_EQ(Event(DBT_DEVICEREMOVEPENDING, {kOtherVolume}), TRUE);
    EXPECT_EQ(AppCheckDriveAvailable("/media/card/d.qmd", FALSE), 0);
    // The null pointer also shows that an event of no interest is answered before its data is
    // looked at.
    EXPECT_EQ(AppOnDeviceChange(0x0007, nullptr), 1) << "another event";
}

// A document whose text still lies partly in its file: the rest is read in before the file goes.
TEST_F(VolumeTest, ADocumentsUnreadTextIsReadInBeforeItsFileGoes)
{
    constexpr DWORD kTailBytes = 65536;
    const std::string strPath = TestHome() + "/tail.qmd";
    std::ofstream(strPath, std::ios::binary) << std::string(kTailBytes, 'x');
    // The cut file comes first. The last statement of the loop writes it out in full again for the
    // readable pass.
    for (const bool fReadable : {false, true}) {
        SCOPED_TRACE(fReadable ? "readable" : "the file was cut");
        DOCSTATE* h = Create();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(EngSelectDocument(h), nullptr);
        QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        WFILE* pFile = wopen(&name, kWioRead);
        ASSERT_NE(pFile, nullptr);
        const DWORD cbBlock = g_eng.pText->cbBlock;
        // The file must hold two whole blocks, since that is how many the text store is told are
        // still to be read.
        ASSERT_LE(2 * cbBlock, kTailBytes);
        EngTextAttachFile(pFile, 2);
        // No document is current when the event arrives. The handler has to select the one it
        // reads and put back none, which is checked further down.
        EngSelectDocument(nullptr);
        // Cut only after the file was attached, so the text store still expects two blocks and
        // reading them fails.
        if (!fReadable)
            std::filesystem::resize_file(strPath, 0);
        // The file opened by AddDoc is closed before its pointer is replaced. From here on the
        // record holds the document's file, and the program closes it when it lets the volume go.
        wclose(m_records[0].openFile);
        m_records[0].openFile = pFile;
        // The view links the record to the engine's document. From the record on the volume the
        // handler gets through it to the text store whose blocks are unread.
        m_view.hDoc = h;
        m_records[0].view = &m_view;
        // Yes is answered in both passes, so a denial in the cut pass comes from the failed read
        // and not from the user.
        PlatMsgBoxQueueAnswer(IDYES);
        EXPECT_EQ(Event(DBT_DEVICEQUERYREMOVE, {kVolume}), fReadable ? TRUE : BROADCAST_QUERY_DENY);
        EXPECT_EQ(m_records[0].openFile == nullptr, fReadable);
        if (fReadable) {
            EXPECT_EQ(h->pTextBuf->pFile, nullptr) << "the whole text is in memory";
            EXPECT_EQ(h->pTextBuf->cBlocksAfter, 2u);
        }
        EXPECT_EQ(g_eng.hDocCurrent, nullptr) << "the previous current document is current again";
        // The volume goes whatever: the file is let go, read or not.
        EXPECT_EQ(Event(DBT_DEVICEREMOVECOMPLETE, {kVolume}), TRUE);
        EXPECT_EQ(m_records[0].openFile, nullptr);
        EXPECT_EQ(h->pTextBuf->pFile, nullptr) << "the text store no longer reads the closed file";
        // The links are undone before the next pass, which creates a document of its own.
        m_records[0].view = nullptr;
        m_view.hDoc = nullptr;
        // Forgets that the volume was removed, so that the readable pass starts from the same
        // state as the first.
        AppResetDeviceState();
        // Opening the stream truncates the file and the write restores its 65,536 bytes, which
        // undoes the cut.
        std::ofstream(strPath, std::ios::binary) << std::string(kTailBytes, 'x');
    }
}

} // namespace
