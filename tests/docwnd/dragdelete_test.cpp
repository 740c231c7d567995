// dragdelete_test.cpp: a text moved out of the program by a drag is deleted from its source,
// exactly the range marked when the drag began: not whatever is selected when it ends, and
// nothing when that range is gone. The drag runs through the drag loop onto a window of another
// kind whose target takes the move.
#include "engine/rangetest.h"

#include "docwnd/dragdrop.h"
#include "docwnd/mouse.h"
#include "engine/markers.h"
#include "engine/rangedelete.h"
#include "platform/afx/oledrop.h"
#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/win32.h"

#include <deque>
#include <functional>

namespace {

constexpr char kDragDeleteClass[] = "DragDeleteTest";

// A window of another program's kind that takes every drop as a move.
class CMoveTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override { return TRUE; }
};

class DragDeleteTest : public RangeTest {
protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        PlatClockDrive(50000);
        InputResetKeyboard();
        VwMouseReset();
        VwDragReset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDragDeleteClass;
        RegisterClassA(&wc);
        m_hSource = CreateWindowExA(0, kDragDeleteClass, "", WS_POPUP | WS_VISIBLE, 800, 700, 100, 100, nullptr,
                                    nullptr, nullptr, nullptr);
        m_hOther = CreateWindowExA(0, kDragDeleteClass, "", WS_POPUP | WS_VISIBLE, 1000, 700, 100, 100, nullptr,
                                   nullptr, nullptr, nullptr);
        m_wndOther.Attach(m_hOther);
        ASSERT_TRUE(m_target.Register(&m_wndOther));
    }
    void TearDown() override
    {
        OleSetDragIdleHook(nullptr);
        m_target.Revoke();
        m_wndOther.Detach();
        DestroyWindow(m_hSource);
        DestroyWindow(m_hOther);
        InputResetKeyboard();
        VwMouseReset();
        VwDragReset();
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
        PlatClockRelease();
        RangeTest::TearDown();
    }
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // Selects [dwFrom, dwTo) and drags it out of the source onto the other window; pDuring runs
    // while the drag is over the other window.
    int DragOut(DWORD dwFrom, DWORD dwTo, const std::function<void()>& pDuring)
    {
        g_eng.doc.hSelAnchor = MarkAt(dwFrom);
        g_eng.doc.hSavedInsertMark = MarkAt(dwTo);
        g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnTextDrag;
        InputMouseMove(850, 750);
        InputMouseButton(VK_LBUTTON, true);
        Pump();
        std::deque<std::function<void()>> steps{[]() { InputMouseMove(1050, 750); }, pDuring,
                                                []() { InputMouseButton(VK_LBUTTON, false); }};
        OleSetDragIdleHook([&steps]() {
            if (steps.empty())
                return false;
            steps.front()();
            steps.pop_front();
            return true;
        });
        const int nEffect = VwDragSelectionOut(m_hSource);
        OleSetDragIdleHook(nullptr);
        return nEffect;
    }

    HWND m_hSource = nullptr;
    HWND m_hOther = nullptr;
    CWnd m_wndOther;
    CMoveTarget m_target;
};

TEST_F(DragDeleteTest, MoveOutDeletesExactlyTheDraggedText)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), Ch("cd"), Ch("ef"), Ch("gh")};
    const struct {
        const char* name;
        std::function<void()> during;
        BYTES after;
    } rows[] = {
        {"the selection stays", []() {}, Txt({Ch("ab"), Ch("ef"), Ch("gh")})},
        // The selection moves to "gh" meanwhile: still "cd" goes.
        {"the selection changed during the drag",
         []() {
             EngMarkFree(g_eng.doc.hSelAnchor);
             EngMarkFree(g_eng.doc.hSavedInsertMark);
             g_eng.doc.hSelAnchor = MarkAt(6);
             g_eng.doc.hSavedInsertMark = MarkAt(8);
         },
         Txt({Ch("ab"), Ch("ef"), Ch("gh")})},
        // Another drag out cannot start while this one runs, nor touch its markers.
        {"a second drag while one runs",
         [this]() { EXPECT_EQ(VwDragSelectionOut(m_hSource), -1); },
         Txt({Ch("ab"), Ch("ef"), Ch("gh")})},
        // The dragged text was deleted meanwhile: nothing more goes.
        {"the dragged text is gone",
         []() {
             const BYTE hA = MarkAt(2);
             const BYTE hB = MarkAt(4);
             (void)EngDeleteBetweenMarks(0, hA, hB);
             EngMarkFree(hA);
             EngMarkFree(hB);
         },
         Txt({Ch("ab"), Ch("ef"), Ch("gh")})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Make(parts, 0);
        EXPECT_EQ(DragOut(2, 4, row.during), int(DROPEFFECT_MOVE));
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(g_vwDrag.hDragStart, kEngMarkNone) << "the drag's markers are freed";
        EXPECT_EQ(g_vwDrag.hDragEnd, kEngMarkNone);
        EXPECT_EQ(g_vwDrag.hSource, nullptr);
        EngMarkFree(g_eng.doc.hSelAnchor);
        EngMarkFree(g_eng.doc.hSavedInsertMark);
    }
}

TEST_F(DragDeleteTest, CopyOutOfTheProgramDeletesNothing)
{
    m_target.Revoke();
    struct CCopyTarget : CMoveTarget {
        DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
        DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
    } target;
    ASSERT_TRUE(target.Register(&m_wndOther));
    const std::initializer_list<BYTES> parts = {Ch("ab"), Ch("cd")};
    Make(parts, 0);
    EXPECT_EQ(DragOut(0, 2, []() {}), int(DROPEFFECT_COPY));
    EXPECT_EQ(Text(), Txt(parts));
    target.Revoke();
    EngMarkFree(g_eng.doc.hSelAnchor);
    EngMarkFree(g_eng.doc.hSavedInsertMark);
}

}  // namespace
