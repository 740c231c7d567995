// oledrag_test.cpp: the drag loop between the program's windows: enter, over, leave and drop
// reach the registered targets in order, Esc cancels, a window without a target gets nothing,
// Ctrl and Shift choose the effect, and delayed formats are rendered only on request.
#include "platform/afx/oledrop.h"
#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/globalmem.h"
#include "platform/win/clipboard.h"
#include "platform/win/input.h"
#include "platform/win/shellapi.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Both framework targets append to this one log, so the order of its entries also shows the order
// of calls between targets, such as "leave A" before "enter B". SetUp empties it, and tests that
// make several deliveries clear it between them.
std::vector<std::string> g_dragLog;
constexpr UINT kFmtCached = 0xC101;
constexpr UINT kFmtDelayed = 0xC102;

// The last number depends on the call: key bits for enter and over, the effect for drop. "drop B
// 50,30 2" is a drop on B at client point 50,30 with effect 2, DROPEFFECT_MOVE.
std::string DragPt(const char* pszWhat, const char* pszName, CPoint pt, DWORD dw)
{
    return std::string(pszWhat) + " " + pszName + " " + std::to_string(pt.x) + "," + std::to_string(pt.y) + " " +
           std::to_string(dw);
}

// A target that logs every call and answers what the test sets.
class CLogTarget : public COleDropTarget {
public:
    explicit CLogTarget(const char* pszName) : m_pszName(pszName) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeys, CPoint pt) override
    {
        // Only the Ctrl and Shift bits are logged, so the expected text stays the same whichever
        // mouse button is held for the drag.
        g_dragLog.push_back(DragPt("enter", m_pszName, pt, dwKeys & (MK_CONTROL | MK_SHIFT)));
        m_pData = pData;
        return m_dwAnswer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeys, CPoint pt) override
    {
        g_dragLog.push_back(DragPt("over", m_pszName, pt, dwKeys & (MK_CONTROL | MK_SHIFT)));
        return m_dwAnswer;
    }
    void OnDragLeave(CWnd*) override { g_dragLog.push_back(std::string("leave ") + m_pszName); }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dwEffect, CPoint pt) override
    {
        g_dragLog.push_back(DragPt("drop", m_pszName, pt, dwEffect));
        // Zero means the drop asks for no data at all. The source then has no reason to render
        // anything, and m_strGot keeps what the test put there.
        if (m_uAskFormat != 0) {
            HGLOBAL h = pData->GetGlobalData(m_uAskFormat);
            // The string is built with the block's size because the bytes need not end in a null:
            // the cached "now" is three bytes. The word "none" stands for a null handle.
            m_strGot = h != nullptr ? std::string(static_cast<const char*>(GlobalLock(h)), GlobalSize(h)) : "none";
            if (h != nullptr) {
                GlobalUnlock(h);
                // The target owns the handle that GetGlobalData returned and frees it after
                // unlocking. The source's cached block is a separate one.
                GlobalFree(h);
            }
        }
        return TRUE;
    }
    // DROPEFFECT_NONE here means no scrolling, and the move then goes on to OnDragOver. With
    // m_nScrollBelow at 80, y 90 answers scroll and y 20 does not.
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint pt) override
    {
        return pt.y < m_nScrollBelow ? DROPEFFECT_NONE : DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
    }
    const char* m_pszName;
    DROPEFFECT m_dwAnswer = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    UINT m_uAskFormat = 0;
    // The children are 100 high, so the default of 1000 is never reached inside them and a target
    // does not scroll until a test lowers it.
    int m_nScrollBelow = 1000;
    std::string m_strGot;
    COleDataObject* m_pData = nullptr;
};

// Allocates exactly the characters, without the terminator, so "late" gives a block of 4 bytes.
// The handle is not freed here; it passes to whoever takes it, the source's cache or the party
// that asked for rendering.
HGLOBAL DragGlobalOf(const char* psz)
{
    const size_t cb = std::strlen(psz);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, cb);
    std::memcpy(GlobalLock(h), psz, cb);
    GlobalUnlock(h);
    return h;
}

class CLogSource : public COleDataSource {
public:
    int m_cRendered = 0;

protected:
    BOOL OnRenderGlobalData(UINT uFormat, HGLOBAL* phGlobal) override
    {
        // Counted before the format is checked, so a request for a format the source does not
        // render would show up in the count too.
        ++m_cRendered;
        if (uFormat != kFmtDelayed)
            return FALSE;
        *phGlobal = DragGlobalOf("late");
        return TRUE;
    }
};

constexpr char kDragTestClass[] = "OleDragTest";

// A frame with three children side by side at (0..100), (100..200), (200..300) of its client
// area: the first two have targets A and B, the third none.
class OleDragTest : public ::testing::Test {
protected:
    // Builds the state the tests share. The clock is driven before any window exists, the targets
    // are registered once their CWnd objects hold the handles, and the log is cleared last so that
    // it starts with the drag itself.
    void SetUp() override
    {
        // Time moves only when a test says: the loop's resting timer fires on request.
        PlatClockDrive(1000);
        InputResetKeyboard();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDragTestClass;
        // Each test registers the same class name again in one process. The result is not checked,
        // so a repeated registration does not stop the set-up.
        RegisterClassA(&wc);
        // A popup without a border, so its client area starts at screen point 50,40. At() uses the
        // same two numbers, and changing the position here means changing them there.
        m_hFrame = CreateWindowExA(0, kDragTestClass, "", WS_POPUP | WS_VISIBLE, 50, 40, 300, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        for (int i = 0; i < 3; ++i)
            m_ahChild[i] = CreateWindowExA(0, kDragTestClass, "", WS_CHILD | WS_VISIBLE, 100 * i, 0, 100, 100, m_hFrame,
                                           nullptr, nullptr, nullptr);
        // The third child gets no CWnd and no target; tests reach it only through its handle.
        m_wndA.Attach(m_ahChild[0]);
        m_wndB.Attach(m_ahChild[1]);
        ASSERT_TRUE(m_targetA.Register(&m_wndA));
        ASSERT_TRUE(m_targetB.Register(&m_wndB));
        // The cached format carries its data from the start, while the delayed one is only
        // announced and goes through OnRenderGlobalData when asked for.
        m_source.CacheGlobalData(kFmtCached, DragGlobalOf("now"));
        m_source.DelayRenderData(kFmtDelayed);
        g_dragLog.clear();
        Pump();
    }
    // Targets are revoked while their windows still exist, and the CWnd objects let go of the
    // handles before DestroyWindow on the frame takes the children with it. A test may have
    // revoked a target already, so Revoke is called a second time here for some of them.
    void TearDown() override
    {
        OleSetDragIdleHook(nullptr);
        m_targetA.Revoke();
        m_targetB.Revoke();
        m_wndA.Detach();
        m_wndB.Detach();
        DestroyWindow(m_hFrame);
        InputResetKeyboard();
        Pump();
        PlatClockRelease();
    }
    static void Pump()
    {
        // PeekMessage returns at once when the queue is empty, so this drains what is waiting and
        // never blocks.
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // Screen point of a frame client point.
    POINT At(int x, int y) const { return POINT{50 + x, 40 + y}; }
    // Presses the left button at the point and runs the drag, feeding the steps one at a time
    // whenever the loop's queue runs dry.
    DROPEFFECT Drag(POINT ptStart, std::deque<std::function<void()>> steps, UINT uButton = VK_LBUTTON)
    {
        // The button goes down and its messages are dispatched before DoDragDrop starts, so the
        // loop begins with the button already held and the pointer at the start point.
        InputMouseMove(ptStart.x, ptStart.y);
        InputMouseButton(uButton, true);
        Pump();
        // The loop calls this when it has no input left. Returning true says that a step supplied
        // more; returning false says the script is over, which ends the drag as cancelled. The
        // hook refers to the local deque, so it must be removed before this method returns.
        OleSetDragIdleHook([&steps]() {
            if (steps.empty())
                return false;
            steps.front()();
            steps.pop_front();
            return true;
        });
        // The source allows copy and move but not link, so a target that answers only link gets no
        // drop.
        const DROPEFFECT dw = m_source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        OleSetDragIdleHook(nullptr);
        return dw;
    }
    // The point is captured by value because the step runs later, inside the drag loop, when the
    // caller's temporary is gone.
    static std::function<void()> MoveTo(POINT pt)
    {
        return [pt]() { InputMouseMove(pt.x, pt.y); };
    }
    static std::function<void()> Release(UINT uButton = VK_LBUTTON)
    {
        return [uButton]() { InputMouseButton(uButton, false); };
    }

    HWND m_hFrame = nullptr;
    HWND m_ahChild[3] = {};
    CWnd m_wndA;
    CWnd m_wndB;
    CLogTarget m_targetA{"A"};
    CLogTarget m_targetB{"B"};
    CLogSource m_source;
};

TEST_F(OleDragTest, DragAcrossTwoTargetsDropsOnTheOneUnderTheRelease)
{
    // At(150, 30) lies in the second child, which starts at x 100, so target B sees 50,30.
    const DROPEFFECT dw = Drag(At(10, 10), {MoveTo(At(20, 15)), MoveTo(At(150, 30)), Release()});
    EXPECT_EQ(dw, DROPEFFECT_MOVE);
    // The move that crosses into B gives an enter and no over, and the release at the same point
    // adds no over either. The final 2 is DROPEFFECT_MOVE, the default with no key held.
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter A 10,10 0", "over A 20,15 0", "leave A", "enter B 50,30 0",
                                                   "drop B 50,30 2"}));
}

TEST_F(OleDragTest, EffectFollowsControlAndShiftAndTheTargetsAnswer)
{
    // The effect must be wanted by the keys, allowed by the source and accepted by the target.
    // Without a key, move is tried first and copy is the fallback; Shift insists on move, so a
    // target that takes only copy gives DROPEFFECT_NONE.
    const struct {
        const char* name;
        UINT uKey;               // held during the drag, 0 none
        DROPEFFECT dwAnswer;     // what target B answers
        DROPEFFECT dwExpected;
    } rows[] = {
        {"no key moves", 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"Ctrl copies", VK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {"Shift moves", VK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"no key, copy only", 0, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"Shift where only copy is taken", VK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {"link is not allowed by the source", 0, DROPEFFECT_LINK, DROPEFFECT_NONE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_targetB.m_dwAnswer = row.dwAnswer;
        g_dragLog.clear();
        std::deque<std::function<void()>> steps;
        // The key goes down as the first step, after the drag has started without it, so the row
        // also shows that the effect follows a key change in mid-drag.
        if (row.uKey != 0)
            steps.push_back([&row]() { InputKeyDown(row.uKey); });
        steps.push_back(MoveTo(At(150, 20)));
        steps.push_back(Release());
        if (row.uKey != 0)
            steps.push_back([&row]() { InputKeyUp(row.uKey); });
        EXPECT_EQ(Drag(At(150, 10), steps), row.dwExpected);
        // A drop is made only with an effect; otherwise the target is left.
        EXPECT_EQ(g_dragLog.back(), row.dwExpected != DROPEFFECT_NONE
                                        ? "drop B 50,20 " + std::to_string(row.dwExpected)
                                        : std::string("leave B"));
        // The drag ends at the button release, so the key-up step queued after it cannot be relied
        // on to run. Letting the key up here keeps it from being held in the next row.
        InputKeyUp(row.uKey != 0 ? row.uKey : VK_SHIFT);
        Pump();
    }
}

TEST_F(OleDragTest, EscapeCancelsWithoutDrop)
{
    const DROPEFFECT dw =
        Drag(At(10, 10), {MoveTo(At(30, 10)), []() { InputKeyPress(VK_ESCAPE); }, Release()});
    EXPECT_EQ(dw, DROPEFFECT_NONE);
    // Cancelling still sends the target under the pointer its leave, so a target can undo its drag
    // feedback there as it would when the pointer moves away.
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter A 10,10 0", "over A 30,10 0", "leave A"}));
}

TEST_F(OleDragTest, WindowWithoutTargetGetsNothing)
{
    const DROPEFFECT dw = Drag(At(10, 10), {MoveTo(At(250, 10)), MoveTo(At(260, 50)), Release()});
    EXPECT_EQ(dw, DROPEFFECT_NONE);
    // A gets a single leave as the pointer enters the third child. The second move and the release
    // happen where there is no target, so they add no entries.
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter A 10,10 0", "leave A"}));
}

TEST_F(OleDragTest, RightButtonDragEndsWithTheRightRelease)
{
    // The drag lasts as long as the button that started it. The left release in the middle is
    // ignored, and the move after it still counts: the drop lands at B's 70,10 and not at 60,10.
    const DROPEFFECT dw =
        Drag(At(150, 10), {MoveTo(At(160, 10)), Release(VK_LBUTTON), MoveTo(At(170, 10)), Release(VK_RBUTTON)},
             VK_RBUTTON);
    EXPECT_EQ(dw, DROPEFFECT_MOVE);
    EXPECT_EQ(g_dragLog.back(), "drop B 70,10 2");
}

TEST_F(OleDragTest, ScrollAnswerTakesThePlaceOfOver)
{
    m_targetA.m_nScrollBelow = 80;
    (void)Drag(At(10, 10), {MoveTo(At(10, 90)), MoveTo(At(10, 20)), Release()});
    // The move to y 90 is at or past the limit of 80 and is answered as a scroll, so it leaves no
    // "over". The move back to y 20 does leave one, and the drop uses that last point.
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter A 10,10 0", "over A 10,20 0", "drop A 10,20 2"}));
}

TEST_F(OleDragTest, ARestingPointerIsReportedAtEachScrollInterval)
{
    m_targetA.m_nScrollBelow = 80;
    int cScrolls = 0;
    // Counts scroll calls and passes them to the base for the answer. It takes the place of A's
    // target on the same window, which is why A is revoked before it is registered.
    struct CCount : CLogTarget {
        using CLogTarget::CLogTarget;
        int* pc = nullptr;
        DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dw, CPoint pt) override
        {
            ++*pc;
            return CLogTarget::OnDragScroll(pWnd, dw, pt);
        }
    } counting("A");
    counting.pc = &cScrolls;
    counting.m_nScrollBelow = 80;
    m_targetA.Revoke();
    ASSERT_TRUE(counting.Register(&m_wndA));
    (void)Drag(At(10, 90), {[]() { PlatClockAdvance(COleDropTarget::nScrollInterval); },
                            []() { PlatClockAdvance(COleDropTarget::nScrollInterval); }, Release()});
    // The pointer never moves, so the two calls come from the two clock advances of one interval
    // each. Neither the enter nor the release adds one.
    EXPECT_EQ(cScrolls, 2) << "one scroll call each interval the pointer rests";
    // The target is a local object and must be unregistered before it goes out of scope, or the
    // window would keep a pointer to a dead object.
    counting.Revoke();
}

TEST_F(OleDragTest, DelayedFormatsRenderOnlyWhenAsked)
{
    // A cached format is delivered without OnRenderGlobalData, so its count stays 0. The format
    // that is not offered also leaves it at 0: the source is not even asked to render it.
    const struct {
        const char* name;
        UINT uAsk;
        const char* pszGot;
        int cRendered;
    } rows[] = {
        {"nothing asked", 0, "", 0},
        {"cached format copied", kFmtCached, "now", 0},
        {"delayed format rendered", kFmtDelayed, "late", 1},
        {"format not offered", 0xC1FF, "none", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Source and target serve all rows, so the count and the received text are reset for each.
        // Without the clear, the "nothing asked" check would depend on the order of the rows.
        m_source.m_cRendered = 0;
        m_targetB.m_uAskFormat = row.uAsk;
        m_targetB.m_strGot.clear();
        EXPECT_EQ(Drag(At(150, 10), {Release()}), DROPEFFECT_MOVE);
        EXPECT_EQ(m_targetB.m_strGot, row.pszGot);
        EXPECT_EQ(m_source.m_cRendered, row.cRendered);
    }
    COleDataObject data(&m_source);
    EXPECT_TRUE(data.IsDataAvailable(kFmtDelayed));
    // The formats are listed in the order they were added to the source, cached and delayed alike.
    EXPECT_EQ(data.GetFormats(), (std::vector<UINT>{kFmtCached, kFmtDelayed}));
}

TEST_F(OleDragTest, RunningOutOfInputCancelsAndTargetsUnregister)
{
    // The script holds one move and no release, so the hook then returns false and the loop gives
    // up with DROPEFFECT_NONE.
    EXPECT_EQ(Drag(At(10, 10), {MoveTo(At(20, 10))}), DROPEFFECT_NONE);
    EXPECT_EQ(g_dragLog.back(), "leave A");
    EXPECT_FALSE(m_targetA.Register(&m_wndB)) << "a window takes one target";
    m_targetB.Revoke();
    EXPECT_EQ(COleDropTarget::FromHandle(m_ahChild[1]), nullptr);
    EXPECT_EQ(COleDropTarget::FromHandle(m_ahChild[0]), &m_targetA);
    // The script never released the button, so it is let up here before the next test starts.
    InputMouseButton(VK_LBUTTON, false);
}

TEST(OleEffectForKeys, CtrlAndShiftTogetherLink)
{
    const DROPEFFECT dwAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // Only an effect in both masks can be chosen. With no key the search goes past move and copy
    // to link when link is all that remains, while Ctrl demands copy and gets nothing if one side
    // has only move.
    EXPECT_EQ(OleEffectForKeys(MK_CONTROL | MK_SHIFT, dwAll, dwAll), DROPEFFECT_LINK);
    EXPECT_EQ(OleEffectForKeys(0, dwAll, DROPEFFECT_LINK), DROPEFFECT_LINK);
    EXPECT_EQ(OleEffectForKeys(MK_CONTROL, DROPEFFECT_MOVE, dwAll), DROPEFFECT_NONE);
}

}  // namespace

namespace {

TEST_F(OleDragTest, AFinishedDropFromAnotherProgramEntersAndDrops)
{
    // The whole delivery is one call: an enter, then a drop or a leave, with no over in between. B
    // accepts copy or move and copy is offered, so the result is copy, logged as 1.
    EXPECT_EQ(OleDeliverDrop(m_source, At(150, 30), DROPEFFECT_COPY), DROPEFFECT_COPY);
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter B 50,30 0", "drop B 50,30 1"}));
    g_dragLog.clear();
    m_targetA.m_dwAnswer = DROPEFFECT_LINK;
    EXPECT_EQ(OleDeliverDrop(m_source, At(10, 30), DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter A 10,30 0", "leave A"})) << "an effect the source refuses";
    g_dragLog.clear();
    EXPECT_EQ(OleDeliverDrop(m_source, At(250, 30), DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_TRUE(g_dragLog.empty()) << "no target there";
}

}  // namespace

namespace {

TEST_F(OleDragTest, ATextFromTheDesktopArrivesAsACopyFromAnotherProgram)
{
    m_targetB.m_uAskFormat = CF_TEXT;
    EXPECT_TRUE(PlatDropText(At(150, 30), "hello"));
    EXPECT_EQ(g_dragLog, (std::vector<std::string>{"enter B 50,30 0", "drop B 50,30 1"}));
    // The length 6 takes the literal's null as well; a plain "hello" would make a string of five
    // characters and the comparison would fail.
    EXPECT_EQ(m_targetB.m_strGot, std::string("hello", 6)) << "CF_TEXT with its terminator";
    g_dragLog.clear();
    EXPECT_FALSE(PlatDropText(At(250, 30), "hello")) << "no window takes it there";
    EXPECT_TRUE(g_dragLog.empty());
}

}  // namespace

namespace {

// A component's target that logs its calls (screen points) and reads the cached format on a
// drop; counted references, so the test sees the registration's own.
class CLogComTarget final : public IDropTarget {
public:
    // No interface is handed out, so registration and drags have to work with the IDropTarget
    // pointer exactly as it was given.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Only a counter: reaching zero deletes nothing, so the target can live on the stack or as a
    // static and its count can still be read afterwards.
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override { return --m_cRef; }
    HRESULT DragEnter(IDataObject* pData, DWORD, POINTL pt, DWORD* pdwEffect) override
    {
        // The effect is logged before it is masked, so the entry shows what the caller offered and
        // not what this target accepts.
        m_log.push_back("enter " + std::to_string(pt.x) + "," + std::to_string(pt.y) + " " +
                        std::to_string(*pdwEffect));
        // Keeps the first data object with a reference of its own. The null check stops a later
        // enter from overwriting the pointer and losing that reference.
        if (m_pKept == nullptr) {
            m_pKept = pData;
            m_pKept->AddRef();
        }
        *pdwEffect &= m_dwAnswer;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL pt, DWORD* pdwEffect) override
    {
        m_log.push_back("over " + std::to_string(pt.x) + "," + std::to_string(pt.y));
        *pdwEffect &= m_dwAnswer;
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        m_log.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject* pData, DWORD, POINTL pt, DWORD* pdwEffect) override
    {
        // The effect is logged and left unchanged, so the one chosen before the drop is what the
        // caller gets back.
        m_log.push_back("drop " + std::to_string(pt.x) + "," + std::to_string(pt.y) + " " + std::to_string(*pdwEffect));
        FORMATETC fmt{WORD(kFmtCached), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (pData->GetData(&fmt, &medium) == S_OK) {
            m_strGot.assign(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
            // GetData filled the medium for this caller, who must release it. The lock is undone
            // first, because the release frees the block.
            ReleaseStgMedium(&medium);
        }
        return S_OK;
    }
    // Starts at 0 and not at 1, so the value is exactly the number of references held by others.
    ULONG m_cRef = 0;
    DWORD m_dwAnswer = DROPEFFECT_COPY;
    std::vector<std::string> m_log;
    std::string m_strGot;
    IDataObject* m_pKept = nullptr;
};

// A component's target registered for a window gets the drags over it as the framework's targets
// do, with screen points and the data as a data object; the registration holds one reference
// until it is revoked, and a window takes one target only.
TEST_F(OleDragTest, AComponentsTargetTakesTheDragsOverItsWindow)
{
    CLogComTarget target;
    const HWND hC = m_ahChild[2];
    EXPECT_EQ(RegisterDragDrop(hC, nullptr), E_INVALIDARG);
    EXPECT_EQ(RegisterDragDrop(nullptr, &target), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RevokeDragDrop(hC), DRAGDROP_E_NOTREGISTERED);
    ASSERT_EQ(RegisterDragDrop(hC, &target), S_OK);
    EXPECT_EQ(target.m_cRef, 1u);
    EXPECT_EQ(RegisterDragDrop(hC, &target), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RegisterDragDrop(m_ahChild[0], &target), DRAGDROP_E_ALREADYREGISTERED) << "A has a framework target";

    const DROPEFFECT dw = Drag(At(250, 10), {MoveTo(At(260, 20)), Release()});
    // The target accepts only copy, so copy is chosen even though a drag without a key prefers
    // move.
    EXPECT_EQ(dw, DROPEFFECT_COPY) << "the component's effect, among those the source allows";
    // Component targets get screen points: At(250, 10) is 300,50, where a framework target in that
    // child would be given 50,10.
    const POINT ptEnter = At(250, 10);
    const POINT ptDrop = At(260, 20);
    // The 7 on enter is copy, move and link together (1 + 2 + 4), although this drag's source
    // allows only copy and move. The 1 on the drop is the copy finally chosen.
    EXPECT_EQ(target.m_log,
              (std::vector<std::string>{"enter " + std::to_string(ptEnter.x) + "," + std::to_string(ptEnter.y) + " 7",
                                        "over " + std::to_string(ptDrop.x) + "," + std::to_string(ptDrop.y),
                                        "drop " + std::to_string(ptDrop.x) + "," + std::to_string(ptDrop.y) + " 1"}));
    EXPECT_EQ(target.m_strGot, "now");
    // A data object the component kept past the drag answers nothing: its source is gone.
    ASSERT_NE(target.m_pKept, nullptr);
    FORMATETC fmt{WORD(kFmtCached), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(target.m_pKept->QueryGetData(&fmt), DV_E_FORMATETC);
    STGMEDIUM medium{};
    EXPECT_EQ(target.m_pKept->GetData(&fmt, &medium), DV_E_FORMATETC);
    EXPECT_EQ(medium.hGlobal, nullptr);
    // Gives back the reference taken in DragEnter, which kept the data object alive after the drag
    // had ended.
    target.m_pKept->Release();

    ASSERT_EQ(RevokeDragDrop(hC), S_OK);
    // Back to zero, so the refused registrations above did not leave a reference behind.
    EXPECT_EQ(target.m_cRef, 0u);
    target.m_log.clear();
    EXPECT_EQ(Drag(At(250, 10), {MoveTo(At(260, 20)), Release()}), DROPEFFECT_NONE);
    EXPECT_TRUE(target.m_log.empty()) << "revoked: the window takes no drags";
}

// A process that ends with a component's target still registered (its window destroyed first, as
// the program's windows are at its end) ends cleanly: the registration, let go as the process
// ends, still finds the framework's table of targets it leaves.
TEST(OleDragProcessEnd, AProcessEndsCleanlyWithAComponentsTargetStillRegistered)
{
    // The child runs this test alone, from the start: no other test made the tables first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys static objects, and that is when the leftover registration is let go; the
    // target is static so that it is not tied to a stack frame. A failed registration leaves by
    // _Exit(3), so the expected code 0 also proves that a target was registered.
    EXPECT_EXIT(
        {
            static CLogComTarget s_target;
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "QmDragEndTest";
            RegisterClassA(&wc);
            const HWND hWnd = CreateWindowExA(0, "QmDragEndTest", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                              nullptr, nullptr);
            if (RegisterDragDrop(hWnd, &s_target) != S_OK)
                std::_Exit(3);
            DestroyWindow(hWnd);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
