// dftree_test.cpp: the layout tree: the fit that shares a size along a chain of docked tools,
// and the two layout passes that place the tools and their splitter bars in the host.
#include "frame/dfttree.h"

#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "frame/dfttracker.h"
#include "engine/windowglue.h"
#include "frame/dftesttool.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTreeBar = kDftDefaultThickness;
constexpr DWORD kTreeResizable = kDftResizable;
constexpr DWORD kTreeFixed = kDftFloatable;   // a flags word without the resizable bit

// One tool of a chain: its node size and node minimum (the bar included when resizable), flags.
struct TREETOOL {
    int size;
    int min;
    DWORD flags;
};

struct TREEROW {
    const char* name;
    std::vector<TREETOOL> tools;   // innermost first
    int fit;                       // the size shared along the chain
    std::vector<int> sizes;        // node sizes after the fit, innermost first
    int taken;                     // what the fit answers
};

bool TreeAcross(int nSide)
{
    return nSide == kDftSideTop || nSide == kDftSideBottom;
}

// The node size on the axis of its side.
int TreeNodeSize(DftNode* pNode, int nSide)
{
    return TreeAcross(nSide) ? pNode->GetHeight() : pNode->GetWidth();
}

// The chain's first (innermost) node of a side.
DftNodeBase* TreeFirst(DftList& list, int nSide)
{
    switch (nSide) {
    case kDftSideTop: return list.m_pUp;
    case kDftSideBottom: return list.m_pDown;
    case kDftSideLeft: return list.m_pLeft;
    default: return list.m_pRight;
    }
}

int TreeFit(DftNodeBase* pFirst, int nSide, int n)
{
    switch (nSide) {
    case kDftSideTop: return pFirst->FitChainTop(n);
    case kDftSideBottom: return pFirst->FitChainBottom(n);
    case kDftSideLeft: return pFirst->FitChainLeft(n);
    default: return pFirst->FitChainRight(n);
    }
}

// The fit shares a size along a chain: the node nearest the document gives way first, an outer
// node only once every node inside it is at its minimum; no node goes below its minimum; a tool
// that cannot be resized keeps its size; a tool whose flags are 0 is passed over. The same on
// every side, with heights or widths.
TEST(DockingTree, FitSharesAChainInnermostFirst)
{
    const DWORD R = kTreeResizable;
    const std::vector<TREEROW> rows = {
        {"the inner tool gives way alone", {{100, 20, R}, {80, 30, R}}, 150, {70, 80}, 150},
        {"both at their minimums: the outer's wins over what is left", {{100, 20, R}, {80, 30, R}}, 40, {20, 30}, 50},
        {"a larger share goes to the inner tool", {{100, 20, R}, {80, 30, R}}, 250, {170, 80}, 250},
        {"a tool that cannot be resized keeps its size", {{100, 20, kTreeFixed}, {80, 30, R}}, 150, {100, 80}, 100},
        {"a fixed inner tool does not give way to the outer's minimum",
         {{100, 20, kTreeFixed}, {80, 30, R}}, 40, {100, 30}, 130},
        {"a tool with flags 0 is passed over", {{100, 20, 0}, {80, 30, R}}, 150, {100, 50}, 150},
        {"three tools: the middle one gives way next", {{60, 20, R}, {60, 20, R}, {60, 20, R}}, 100, {20, 20, 60}, 100},
        {"three tools all at their minimums", {{60, 20, R}, {60, 20, R}, {60, 20, R}}, 30, {20, 20, 20}, 60},
        {"a single tool takes the whole share", {{60, 20, R}}, 90, {90}, 90},
    };
    for (const int nSide : {kDftSideTop, kDftSideBottom, kDftSideLeft, kDftSideRight}) {
        for (const TREEROW& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", side " + std::to_string(nSide));
            DftTestHost host(2000, 2000);
            DftList& list = *new DftList(host.hWnd, nullptr, FALSE);
            ASSERT_EQ(SendMessageA(host.hWnd, kFrmMsgDockingListStore, 0, reinterpret_cast<LPARAM>(&list)), 1);
            std::vector<DftTestTool*> tools;
            for (const TREETOOL& t : row.tools) {
                const int nBar = (t.flags & kDftResizable) != 0 ? kTreeBar : 0;
                const int nOwn = t.size - nBar;
                const int nMin = t.min - nBar;
                auto* pTool = TreeAcross(nSide) ? new DftTestTool(t.flags, host.hWnd, nSide, 50, nOwn, 0, nMin)
                                                : new DftTestTool(t.flags, host.hWnd, nSide, nOwn, 50, nMin, 0);
                ASSERT_TRUE(list.AddTool(pTool, nSide, nullptr));
                tools.push_back(pTool);
            }
            EXPECT_EQ(TreeFit(TreeFirst(list, nSide), nSide, row.fit), row.taken);
            std::vector<int> sizes;
            for (DftNodeBase* p = TreeFirst(list, nSide); p != nullptr;) {
                auto* pNode = static_cast<DftNode*>(p);
                sizes.push_back(TreeNodeSize(pNode, nSide));
                p = nSide == kDftSideTop ? p->m_pUp : nSide == kDftSideBottom ? p->m_pDown
                    : nSide == kDftSideLeft ? p->m_pLeft : p->m_pRight;
            }
            EXPECT_EQ(sizes, row.sizes);
            // Left and right tools belong to their creator; the list deletes the others.
            const bool bListOwns = TreeAcross(nSide);
            FrmFreeDftList(host.hWnd);
            if (!bListOwns) {
                for (DftTestTool* pTool : tools)
                    delete pTool;
            }
        }
    }
}

// The root's own share, the document area, gives way without limit and answers what it is asked.
TEST(DockingTree, TheDocumentAreaAbsorbsAnyChange)
{
    DftTestHost host(300, 200);
    DftList list(host.hWnd, nullptr, FALSE);
    EXPECT_EQ(list.GetHeight(), 200);
    EXPECT_EQ(list.GetWidth(), 300);
    EXPECT_EQ(list.SetHeight(-40), 0);
    EXPECT_EQ(list.SetWidth(75), 75);
    EXPECT_EQ(list.GetHeight(), 200) << "the root's SetHeight changes nothing";
    EXPECT_EQ(list.GetWidth(), 300);
    EXPECT_EQ(list.FitChainTop(150), 150) << "with no tool above, the root takes the share itself";
    EXPECT_EQ(list.ChainMinHeightTop(), 0);
}

class DockingLayout : public ::testing::Test {
protected:
    RECT ToolRect(DftTestTool* pTool)
    {
        RECT rc{};
        pTool->GetRect(&rc);
        return rc;
    }
    // The bar of a tool's node in the host's client coordinates, or an empty rectangle.
    static DftTrackerBar* BarOf(DftList& list, DftTestTool* pTool)
    {
        for (DftNodeBase* pFirst : {list.m_pUp, list.m_pDown, list.m_pLeft, list.m_pRight}) {
            for (DftNodeBase* p = pFirst; p != nullptr;) {
                auto* pNode = static_cast<DftNode*>(p);
                if (pNode->m_pTool == pTool)
                    return pNode->m_pSplitter;
                p = pFirst == list.m_pUp ? p->m_pUp : pFirst == list.m_pDown ? p->m_pDown
                    : pFirst == list.m_pLeft ? p->m_pLeft : p->m_pRight;
            }
        }
        return nullptr;
    }
    RECT BarRect(DftList& list, DftTestTool* pTool)
    {
        RECT rc{};
        DftTrackerBar* pBar = BarOf(list, pTool);
        if (pBar == nullptr)
            return rc;
        GetWindowRect(pBar->window, &rc);
        MapWindowPoints(nullptr, GetParent(pBar->window), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
};

void ExpectRect(const RECT& rc, int l, int t, int r, int b, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(rc.left, l);
    EXPECT_EQ(rc.top, t);
    EXPECT_EQ(rc.right, r);
    EXPECT_EQ(rc.bottom, b);
}

// Without tools the whole rectangle is the document area, and its size is recorded.
TEST_F(DockingLayout, WithoutToolsTheWholeRectangleIsTheDocumentArea)
{
    DftTestHost host(300, 200);
    DftList list(host.hWnd, nullptr, FALSE);
    RECT rc{10, 20, 250, 140};
    list.FitTopBottom(&rc);
    ExpectRect(rc, 10, 20, 250, 140, "the area is untouched");
    EXPECT_EQ(list.m_nAreaHeight, 120);
    list.FitLeftRight(&rc);
    EXPECT_EQ(list.m_nAreaWidth, 240);
}

// Top tools are laid out from the host's edge inward, each spanning the width with its bar after
// it; the most recently docked one sits at the edge. A bottom tool likewise from the bottom.
TEST_F(DockingLayout, TopAndBottomToolsFromTheEdgeInward)
{
    DftTestHost host(300, 400);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pInner = new DftTestTool(kDftResizable, host.hWnd, kDftSideTop, 120, 40, 0, 10);
    auto* pOuter = new DftTestTool(kDftResizable, host.hWnd, kDftSideTop, 120, 30, 0, 20);
    auto* pBottom = new DftTestTool(kDftResizable, host.hWnd, kDftSideBottom, 120, 25, 0, 15);
    ASSERT_TRUE(pList->AddTool(pInner, kDftSideTop, nullptr));
    ASSERT_TRUE(pList->AddTool(pOuter, kDftSideTop, nullptr));
    ASSERT_TRUE(pList->AddTool(pBottom, kDftSideBottom, nullptr));
    RECT rc{0, 0, 300, 400};
    pList->FitTopBottom(&rc);
    ExpectRect(ToolRect(pOuter), 0, 0, 300, 30, "the newest top tool at the edge");
    ExpectRect(BarRect(*pList, pOuter), 0, 30, 300, 30 + kTreeBar, "its bar after it");
    ExpectRect(ToolRect(pInner), 0, 35, 300, 75, "the older one inside it");
    ExpectRect(BarRect(*pList, pInner), 0, 75, 300, 80, "and its bar");
    ExpectRect(ToolRect(pBottom), 0, 375, 300, 400, "the bottom tool at the bottom edge");
    ExpectRect(BarRect(*pList, pBottom), 0, 370, 300, 375, "its bar above it");
    ExpectRect(rc, 0, 80, 300, 370, "the document area");
    EXPECT_EQ(pList->m_nAreaHeight, 290);
    EXPECT_NE(GetWindowLongA(pInner->GetWindow(), GWL_STYLE) & WS_VISIBLE, 0) << "a laid-out tool is shown";
    RECT rcDock{};
    pInner->GetDockArea(&rcDock);
    ExpectRect(rcDock, 0, 35, 300, 400, "the inner tool's dock area: what remained when it was laid out");
}

// When the chains do not fit, the top chain gives way first, then the bottom chain, never below
// their minimums; the document area may become negative.
TEST_F(DockingLayout, TheTopChainGivesWayFirstThenTheBottom)
{
    struct ROW {
        const char* name;
        int avail;
        int inner, outer, bottom;   // node heights after the layout
        int area;
    };
    const ROW rows[] = {
        {"everything fits", 300, 45, 35, 30, 190},
        {"the top chain absorbs the shortage", 100, 35, 35, 30, 0},
        {"the top chain at its minimum, then the bottom chain", 50, 15, 25, 20, -10},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DftTestHost host(300, 400);
        DftList* pList = EngGetDftList(host.hWnd, TRUE);
        ASSERT_NE(pList, nullptr);
        // Node heights 45, 35, 30 with minimums 15, 25, 20 (bars of 5 included).
        auto* pInner = new DftTestTool(kDftResizable, host.hWnd, kDftSideTop, 100, 40, 0, 10);
        auto* pOuter = new DftTestTool(kDftResizable, host.hWnd, kDftSideTop, 100, 30, 0, 20);
        auto* pBottom = new DftTestTool(kDftResizable, host.hWnd, kDftSideBottom, 100, 25, 0, 15);
        pList->AddTool(pInner, kDftSideTop, nullptr);
        pList->AddTool(pOuter, kDftSideTop, nullptr);
        pList->AddTool(pBottom, kDftSideBottom, nullptr);
        RECT rc{0, 0, 300, row.avail};
        pList->FitTopBottom(&rc);
        EXPECT_EQ(pInner->GetHeight() + kTreeBar, row.inner);
        EXPECT_EQ(pOuter->GetHeight() + kTreeBar, row.outer);
        EXPECT_EQ(pBottom->GetHeight() + kTreeBar, row.bottom);
        EXPECT_EQ(pList->m_nAreaHeight, row.area);
        EXPECT_EQ(rc.bottom - rc.top, row.area);
    }
}

// A left tool whose window is hidden takes no width and its bar is hidden; the tools inside it
// are still laid out. Shown again, it takes the edge and its bar comes back.
TEST_F(DockingLayout, AHiddenLeftToolTakesNoRoom)
{
    DftTestHost host(400, 300);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    DftTestTool inner(kDftResizable, host.hWnd, kDftSideLeft, 50, 10, 10, 0);
    DftTestTool outer(kDftResizable, host.hWnd, kDftSideLeft, 40, 10, 10, 0);
    DftTestTool right(kDftResizable, host.hWnd, kDftSideRight, 30, 10, 10, 0);
    pList->AddTool(&inner, kDftSideLeft, nullptr);
    pList->AddTool(&outer, kDftSideLeft, nullptr);
    pList->AddTool(&right, kDftSideRight, nullptr);
    ShowWindow(outer.GetWindow(), SW_HIDE);
    RECT rc{0, 0, 400, 300};
    pList->FitLeftRight(&rc);
    EXPECT_EQ(GetWindowLongA(BarOf(*pList, &outer)->window, GWL_STYLE) & WS_VISIBLE, 0) << "the hidden tool's bar is hidden";
    ExpectRect(ToolRect(&inner), 0, 0, 50, 300, "the inner tool takes the edge the hidden one left");
    ExpectRect(BarRect(*pList, &inner), 50, 0, 55, 300, "its bar after it");
    ExpectRect(ToolRect(&right), 370, 0, 400, 300, "the right tool at the right edge");
    ExpectRect(rc, 55, 0, 365, 300, "the document area");
    EXPECT_EQ(pList->m_nAreaWidth, 310);

    ShowWindow(outer.GetWindow(), SW_SHOWNA);
    rc = RECT{0, 0, 400, 300};
    pList->FitLeftRight(&rc);
    EXPECT_NE(GetWindowLongA(BarOf(*pList, &outer)->window, GWL_STYLE) & WS_VISIBLE, 0) << "shown again, so is its bar";
    ExpectRect(ToolRect(&outer), 0, 0, 40, 300, "the most recently docked tool at the edge");
    ExpectRect(ToolRect(&inner), 45, 0, 95, 300, "the older one inside it");
    EXPECT_EQ(rc.left, 100);
    // The list does not own left and right tools: they go with this scope, after the list.
    FrmFreeDftList(host.hWnd);
}

}  // namespace
