// dfttree.cpp: the layout tree's chain sums, the fit that shares a size along a chain, and the
// placing of one docked tool and its splitter bar.
#include "frame/dfttree.h"

#include "frame/dftool.h"
#include "frame/dfttracker.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

// One direction of the tree: the link that leads outward, and the size operations of its axis.
struct DFTCHAINDIR {
    // Pointers to virtual members still dispatch on the object, so DftNode's overrides run even
    // though the tables name DftNodeBase.
    DftNodeBase* DftNodeBase::*outward;
    int (DftNodeBase::*size)();
    int (DftNodeBase::*minSize)();
    int (DftNodeBase::*setSize)(int);
    int (DftNodeBase::*chain)();
    int (DftNodeBase::*fit)(int);
};

// The five operations must belong to the same axis and direction as the link: DftFitChain mixes
// their results in one sum, and fit must lead back to the same chain.
constexpr DFTCHAINDIR kDftDirTop{&DftNodeBase::m_pUp, &DftNodeBase::GetHeight, &DftNodeBase::GetMinHeight,
                                 &DftNodeBase::SetHeight, &DftNodeBase::ChainHeightTop,
                                 &DftNodeBase::FitChainTop};
constexpr DFTCHAINDIR kDftDirBottom{&DftNodeBase::m_pDown, &DftNodeBase::GetHeight, &DftNodeBase::GetMinHeight,
                                    &DftNodeBase::SetHeight, &DftNodeBase::ChainHeightBottom,
                                    &DftNodeBase::FitChainBottom};
constexpr DFTCHAINDIR kDftDirLeft{&DftNodeBase::m_pLeft, &DftNodeBase::GetWidth, &DftNodeBase::GetMinWidth,
                                  &DftNodeBase::SetWidth, &DftNodeBase::ChainWidthLeft,
                                  &DftNodeBase::FitChainLeft};
constexpr DFTCHAINDIR kDftDirRight{&DftNodeBase::m_pRight, &DftNodeBase::GetWidth, &DftNodeBase::GetMinWidth,
                                   &DftNodeBase::SetWidth, &DftNodeBase::ChainWidthRight,
                                   &DftNodeBase::FitChainRight};

// The sum of a size over a node and every node outward of it.
int DftChainSum(DftNodeBase* pNode, DftNodeBase* DftNodeBase::*outward, int (DftNodeBase::*size)())
{
    // A link left null ends the walk, so the outermost node counts as a chain of one.
    int nSum = 0;
    for (DftNodeBase* p = pNode; p != nullptr; p = p->*outward)
        nSum += (p->*size)();
    return nSum;
}

// Shares n among pNode and the nodes outward of it; answers the total they take then. The node
// nearest the document absorbs the change alone while it can stay at or above its minimum;
// otherwise it goes to its minimum and the rest is shared outward.
int DftFitChain(DftNodeBase* pNode, const DFTCHAINDIR& d, int n)
{
    // With nothing further out to share with, the last node takes all of n, and its setter applies
    // the minimum.
    DftNodeBase* pOuter = pNode->*d.outward;
    if (pOuter == nullptr)
        return (pNode->*d.setSize)(n);
    // A node that keeps its size takes its current size off n, and the nodes beyond it divide the
    // rest.
    if (pNode->KeepsSizeInFit()) {
        const int nOwn = (pNode->*d.size)();
        return (pOuter->*d.fit)(n - nOwn) + nOwn;
    }
    // Outer nodes are first counted at their present sizes. With an inner node of minimum 40 and
    // an outer one at 50, n = 120 leaves 70 for the inner node and the outer one is not touched; n
    // = 80 would leave 30, so the inner node goes to 40 and the outer one is fitted to 40.
    const int nOuter = (pOuter->*d.chain)();
    if (n - nOuter >= (pNode->*d.minSize)())
        return nOuter + (pNode->*d.setSize)(n - nOuter);
    (pNode->*d.setSize)((pNode->*d.minSize)());
    // Read back rather than taken as the minimum, because DftNode's setters leave a tool without
    // kDftResizable at the size it has.
    const int nOwn = (pNode->*d.size)();
    return (pOuter->*d.fit)(n - nOwn) + nOwn;
}

}  // namespace

// ---- DftNodeBase ----

DftNodeBase::~DftNodeBase() = default;

int DftNodeBase::ChainHeightTop() { return DftChainSum(this, &DftNodeBase::m_pUp, &DftNodeBase::GetHeight); }
int DftNodeBase::ChainHeightBottom() { return DftChainSum(this, &DftNodeBase::m_pDown, &DftNodeBase::GetHeight); }
int DftNodeBase::ChainMinHeightTop() { return DftChainSum(this, &DftNodeBase::m_pUp, &DftNodeBase::GetMinHeight); }
int DftNodeBase::ChainMinHeightBottom()
{
    return DftChainSum(this, &DftNodeBase::m_pDown, &DftNodeBase::GetMinHeight);
}
int DftNodeBase::ChainWidthLeft() { return DftChainSum(this, &DftNodeBase::m_pLeft, &DftNodeBase::GetWidth); }
int DftNodeBase::ChainWidthRight() { return DftChainSum(this, &DftNodeBase::m_pRight, &DftNodeBase::GetWidth); }
int DftNodeBase::ChainMinWidthLeft() { return DftChainSum(this, &DftNodeBase::m_pLeft, &DftNodeBase::GetMinWidth); }
int DftNodeBase::ChainMinWidthRight()
{
    return DftChainSum(this, &DftNodeBase::m_pRight, &DftNodeBase::GetMinWidth);
}

// The answer can exceed cy, so a caller must go by the answer. Two resizable nodes with minimums
// 40 and 30 fitted to 50 take 40 + 30 = 70.
int DftNodeBase::FitChainTop(int cy) { return DftFitChain(this, kDftDirTop, cy); }
int DftNodeBase::FitChainBottom(int cy) { return DftFitChain(this, kDftDirBottom, cy); }
int DftNodeBase::FitChainLeft(int cx) { return DftFitChain(this, kDftDirLeft, cx); }
int DftNodeBase::FitChainRight(int cx) { return DftFitChain(this, kDftDirRight, cx); }

bool DftNodeBase::KeepsSizeInFit()
{
    return false;
}

// ---- DftNode ----

DftNode::DftNode(SimpleDfTool* pTool, HWND hHost, HINSTANCE hInstance) : m_pTool(pTool)
{
    SetParent(pTool->GetWindow(), hHost);
    // Without a bar m_pSplitter stays null, which the thickness methods count as 0 and Layout
    // tests for.
    if ((pTool->GetFlags() & kDftResizable) == 0)
        return;
    const int nSide = pTool->GetSide();
    const BOOL fVertical = nSide == kDftSideLeft || nSide == kDftSideRight;
    m_pSplitter = new DftTrackerBar(hHost, hInstance, this, fVertical, /*nThickness=*/0);
}

// The destructor does not unlink: a node still in a chain needs Unlink first, or its neighbours
// keep pointing at it.
DftNode::~DftNode()
{
    delete m_pSplitter;
}

int DftNode::ThicknessH() const
{
    return m_pSplitter != nullptr ? m_pSplitter->thicknessH : 0;
}

int DftNode::ThicknessW() const
{
    return m_pSplitter != nullptr ? m_pSplitter->thicknessW : 0;
}

int DftNode::GetHeight()
{
    return ThicknessH() + m_pTool->GetHeight();
}

int DftNode::GetMinHeight()
{
    return ThicknessH() + m_pTool->GetMinHeight();
}

// A tool that is not resizable keeps its size: the answer is its minimum, as a fit counts it.
int DftNode::SetHeight(int cy)
{
    const int nMin = GetMinHeight();
    if ((m_pTool->GetFlags() & kDftResizable) == 0)
        return nMin;
    // cy covers tool and bar together. With a bar of 4 and a tool minimum of 30, a cy of 20
    // becomes 34, the tool gets 30 and the answer is 34.
    cy = std::max(cy, nMin);
    m_pTool->SetHeight(cy - ThicknessH());
    return cy;
}

int DftNode::GetWidth()
{
    return ThicknessW() + m_pTool->GetWidth();
}

int DftNode::GetMinWidth()
{
    return ThicknessW() + m_pTool->GetMinWidth();
}

// Works as SetHeight does, on the other axis: a tool that is not resizable is left alone and its
// minimum is the answer.
int DftNode::SetWidth(int cx)
{
    const int nMin = GetMinWidth();
    if ((m_pTool->GetFlags() & kDftResizable) == 0)
        return nMin;
    cx = std::max(cx, nMin);
    m_pTool->SetWidth(cx - ThicknessW());
    return cx;
}

bool DftNode::KeepsSizeInFit()
{
    // Tests the whole flags word, not just kDftResizable: a tool with some other flag set is not
    // passed over, and its setters then answer the minimum.
    return m_pTool->GetFlags() == 0;
}

// The node's own links are not cleared, so a second call after the chain has changed would write
// old neighbours back into it.
void DftNode::Unlink()
{
    if (m_pUp != nullptr)
        m_pUp->m_pDown = m_pDown;
    if (m_pDown != nullptr)
        m_pDown->m_pUp = m_pUp;
    if (m_pLeft != nullptr)
        m_pLeft->m_pRight = m_pRight;
    if (m_pRight != nullptr)
        m_pRight->m_pLeft = m_pLeft;
}

// Each call takes its room from the edge *prcArea has at that moment, so a chain must be laid out
// from its outermost node inward.
void DftNode::Layout(RECT* prcArea)
{
    // The tool gets the area before its own room is taken off, and before its size is read below.
    m_pTool->OnLaidOut(*prcArea);
    RECT r = *prcArea;
    switch (m_pTool->GetSide()) {
    case kDftSideTop:
        // Uses the tool's own height, not the node's GetHeight, which would count the bar twice.
        // From a top of 0, a tool of 50 and a bar of 4 put the tool at 0 to 50, the bar at 50 and
        // the new top at 54.
        r.bottom = r.top + m_pTool->GetHeight();
        m_pTool->SetRect(r);
        prcArea->top = r.bottom;
        if (m_pSplitter != nullptr) {
            m_pSplitter->Place(prcArea->top);
            prcArea->top += ThicknessH();
        }
        break;
    case kDftSideBottom:
        r.top = r.bottom - m_pTool->GetHeight();
        m_pTool->SetRect(r);
        prcArea->bottom = r.top;
        if (m_pSplitter != nullptr) {
            // Here the bar's thickness comes off before Place, the reverse of the top case, since
            // Place is given the bar's upper edge. From a bottom of 600, a tool of 50 starts at
            // 550 and a bar of 4 at 546.
            prcArea->bottom -= ThicknessH();
            m_pSplitter->Place(prcArea->bottom);
        }
        break;
    case kDftSideLeft:
        r.right = r.left + m_pTool->GetWidth();
        m_pTool->SetRect(r);
        prcArea->left = r.right;
        if (m_pSplitter != nullptr) {
            m_pSplitter->Place(prcArea->left);
            prcArea->left += ThicknessW();
        }
        break;
    case kDftSideRight:
        r.left = r.right - m_pTool->GetWidth();
        m_pTool->SetRect(r);
        prcArea->right = r.left;
        if (m_pSplitter != nullptr) {
            // As at the bottom, the subtraction comes first so that Place gets the bar's left
            // edge.
            prcArea->right -= ThicknessW();
            m_pSplitter->Place(prcArea->right);
        }
        break;
    default:
        break;
    }
    // Shown only after the rectangles are set, so that the windows do not appear at their former
    // places.
    m_pTool->Show();
    if (m_pSplitter != nullptr)
        m_pSplitter->Show();
}
