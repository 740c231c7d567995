// dftlist.cpp: the docking list of a host window (adding, removing, moving and handing over
// tools, relaying state codes and messages, the two layout passes) and the selection end that
// tells the current window's list.
#include "frame/dftlist.h"

#include "cmdnumbers.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "frame/dftool.h"
#include "frame/docwndinfo.h"
#include "frame/dftpane.h"
#include "frame/dfttracker.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/win/rect.h"
#include "platform/win/winuser.h"

#include <new>

namespace {

// The chain a side's nodes hang on: the root's link that leads outward on that side.
DftNodeBase* DftNodeBase::*DftOutwardLink(int nSide)
{
    switch (nSide) {
    case kDftSideTop: return &DftNodeBase::m_pUp;
    case kDftSideBottom: return &DftNodeBase::m_pDown;
    case kDftSideLeft: return &DftNodeBase::m_pLeft;
    default: return &DftNodeBase::m_pRight;
    }
}

DftNodeBase* DftNodeBase::*DftInwardLink(int nSide)
{
    switch (nSide) {
    case kDftSideTop: return &DftNodeBase::m_pDown;
    case kDftSideBottom: return &DftNodeBase::m_pUp;
    case kDftSideLeft: return &DftNodeBase::m_pRight;
    default: return &DftNodeBase::m_pLeft;
    }
}

bool DftIsDockSide(int nSide)
{
    return nSide == kDftSideTop || nSide == kDftSideBottom || nSide == kDftSideLeft || nSide == kDftSideRight;
}

// Whether the window itself is shown, whatever its parents are.
bool DftHasVisibleStyle(HWND hWnd)
{
    return (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The outermost node of the chain that starts at pFirst (which may be null).
DftNodeBase* DftOutermost(DftNodeBase* pFirst, DftNodeBase* DftNodeBase::*outward)
{
    if (pFirst == nullptr)
        return nullptr;
    DftNodeBase* p = pFirst;
    while (p->*outward != nullptr)
        p = p->*outward;
    return p;
}

}  // namespace

DftList::DftList(HWND hHost, HINSTANCE hInstance, BOOL fFloatOnly)
    : m_hWnd(hHost), m_hInstance(hInstance), m_fFloatOnly(fFloatOnly)
{
    RECT rc{};
    GetClientRect(hHost, &rc);
    m_nAreaHeight = rc.bottom - rc.top;
    m_nAreaWidth = rc.right - rc.left;
}

DftList::~DftList()
{
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pUp, &DftNodeBase::m_pDown}) {
        while (this->*outward != nullptr) {
            auto* pNode = static_cast<DftNode*>(this->*outward);
            pNode->Unlink();
            SimpleDfTool* pTool = pNode->m_pTool;
            --m_cTools;
            delete pTool;
            delete pNode;
        }
    }
    // Left and right tools belong to their creators; only their nodes (and bars) go.
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pLeft, &DftNodeBase::m_pRight}) {
        while (this->*outward != nullptr) {
            auto* pNode = static_cast<DftNode*>(this->*outward);
            pNode->Unlink();
            delete pNode;
        }
    }
    while (m_pFloating != nullptr) {
        SimpleDfTool* pTool = m_pFloating->tool;
        DestroyPane(pTool);
        --m_cTools;
        delete pTool;
    }
}

// ---- The root's share of the tree: the document area ----

int DftList::GetHeight() { return m_nAreaHeight; }
int DftList::GetMinHeight() { return 0; }
int DftList::SetHeight(int cy) { return cy > 0 ? cy : 0; }
int DftList::GetWidth() { return m_nAreaWidth; }
int DftList::GetMinWidth() { return 0; }
int DftList::SetWidth(int cx) { return cx > 0 ? cx : 0; }

// ---- Layout ----

namespace {

// One axis of the host: its two chains, the first of which gives way first.
struct DFTAXIS {
    DftNodeBase* DftNodeBase::*first;
    DftNodeBase* DftNodeBase::*second;
    int (DftNodeBase::*chainFirst)();
    int (DftNodeBase::*minFirst)();
    int (DftNodeBase::*fitFirst)(int);
    int (DftNodeBase::*chainSecond)();
    int (DftNodeBase::*minSecond)();
    int (DftNodeBase::*fitSecond)(int);
};

constexpr DFTAXIS kDftAxisTopBottom{
    &DftNodeBase::m_pUp,          &DftNodeBase::m_pDown,           &DftNodeBase::ChainHeightTop,
    &DftNodeBase::ChainMinHeightTop, &DftNodeBase::FitChainTop,     &DftNodeBase::ChainHeightBottom,
    &DftNodeBase::ChainMinHeightBottom, &DftNodeBase::FitChainBottom};
constexpr DFTAXIS kDftAxisLeftRight{
    &DftNodeBase::m_pLeft,        &DftNodeBase::m_pRight,          &DftNodeBase::ChainWidthLeft,
    &DftNodeBase::ChainMinWidthLeft, &DftNodeBase::FitChainLeft,    &DftNodeBase::ChainWidthRight,
    &DftNodeBase::ChainMinWidthRight, &DftNodeBase::FitChainRight};

// When the two chains of an axis do not fit in nAvail, the first chain gives way down to its
// minimum, then the second; neither goes below its minimum, so the document area may end up
// negative.
void DftFitChains(DftList& list, const DFTAXIS& a, int nAvail)
{
    DftNodeBase* pFirst = list.*a.first;
    DftNodeBase* pSecond = list.*a.second;
    int t = pFirst != nullptr ? (pFirst->*a.chainFirst)() : 0;
    const int b = pSecond != nullptr ? (pSecond->*a.chainSecond)() : 0;
    if (nAvail >= t + b)
        return;
    if (pFirst != nullptr) {
        const int tm = (pFirst->*a.minFirst)();
        if (tm < t && nAvail >= b + tm) {
            (pFirst->*a.fitFirst)(nAvail - b);
            return;
        }
        if (tm < t)
            t = (pFirst->*a.fitFirst)(tm);
    }
    if (pSecond == nullptr)
        return;
    const int bm = (pSecond->*a.minSecond)();
    if (bm < b)
        (pSecond->*a.fitSecond)(nAvail < t + bm ? bm : nAvail - t);
}

}  // namespace

void DftList::FitTopBottom(RECT* prcArea)
{
    const int nAvail = prcArea->bottom - prcArea->top;
    if (m_pUp == nullptr && m_pDown == nullptr) {
        m_nAreaHeight = nAvail;
        return;
    }
    DftFitChains(*this, kDftAxisTopBottom, nAvail);
    // Outermost first: each node takes its room from the edge of what is left.
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pUp, &DftNodeBase::m_pDown}) {
        const int nSide = outward == &DftNodeBase::m_pUp ? kDftSideTop : kDftSideBottom;
        for (DftNodeBase* p = DftOutermost(this->*outward, outward); p != nullptr && p != this;
             p = p->*DftInwardLink(nSide))
            static_cast<DftNode*>(p)->Layout(prcArea);
    }
    m_nAreaHeight = prcArea->bottom - prcArea->top;
}

void DftList::FitLeftRight(RECT* prcArea)
{
    const int nAvail = prcArea->right - prcArea->left;
    if (m_pLeft == nullptr && m_pRight == nullptr) {
        m_nAreaWidth = nAvail;
        return;
    }
    DftFitChains(*this, kDftAxisLeftRight, nAvail);
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pLeft, &DftNodeBase::m_pRight}) {
        const int nSide = outward == &DftNodeBase::m_pLeft ? kDftSideLeft : kDftSideRight;
        for (DftNodeBase* p = DftOutermost(this->*outward, outward); p != nullptr && p != this;
             p = p->*DftInwardLink(nSide)) {
            auto* pNode = static_cast<DftNode*>(p);
            DftTrackerBar* pBar = pNode->m_pSplitter;
            const bool bBarShown = pBar != nullptr && DftHasVisibleStyle(pBar->window);
            // A hidden tool takes no room, and neither does its bar.
            if (!DftHasVisibleStyle(pNode->m_pTool->GetWindow())) {
                if (bBarShown)
                    pBar->Hide();
                continue;
            }
            if (pBar != nullptr && !bBarShown)
                pBar->Show();
            pNode->Layout(prcArea);
        }
    }
    m_nAreaWidth = prcArea->right - prcArea->left;
}

// ---- Adding and removing ----

namespace {

// Shrinks a node about to dock on nSide to what the host can spare there (the document area and
// every tool of that axis above its minimum), never below its own minimum, and appends it at the
// outer end of its chain.
void DftDockNode(DftList& list, DftNode* pNode, int nSide)
{
    const bool bVertical = nSide == kDftSideTop || nSide == kDftSideBottom;
    int nSlack = 0;
    if (bVertical) {
        DftNodeBase* pOther = nSide == kDftSideTop ? list.m_pDown : list.m_pUp;
        nSlack = nSide == kDftSideTop ? list.ChainHeightTop() - list.ChainMinHeightTop()
                                      : list.ChainHeightBottom() - list.ChainMinHeightBottom();
        if (pOther != nullptr)
            nSlack += nSide == kDftSideTop ? pOther->ChainHeightBottom() - pOther->ChainMinHeightBottom()
                                           : pOther->ChainHeightTop() - pOther->ChainMinHeightTop();
        if (nSlack < pNode->GetHeight())
            pNode->SetHeight(nSlack);
    } else {
        DftNodeBase* pOther = nSide == kDftSideLeft ? list.m_pRight : list.m_pLeft;
        nSlack = nSide == kDftSideLeft ? list.ChainWidthLeft() - list.ChainMinWidthLeft()
                                       : list.ChainWidthRight() - list.ChainMinWidthRight();
        if (pOther != nullptr)
            nSlack += nSide == kDftSideLeft ? pOther->ChainWidthRight() - pOther->ChainMinWidthRight()
                                            : pOther->ChainWidthLeft() - pOther->ChainMinWidthLeft();
        if (nSlack < pNode->GetWidth())
            pNode->SetWidth(nSlack);
    }
    DftNodeBase* DftNodeBase::*outward = DftOutwardLink(nSide);
    DftNodeBase* pLast = DftOutermost(&list, outward);
    pLast->*outward = pNode;
    pNode->*DftInwardLink(nSide) = pLast;
    pNode->*outward = nullptr;
}

// The node of pTool in the chain of nSide, or null.
DftNode* DftFindNode(DftList& list, SimpleDfTool* pTool, int nSide)
{
    if (!DftIsDockSide(nSide))
        return nullptr;
    DftNodeBase* DftNodeBase::*outward = DftOutwardLink(nSide);
    for (DftNodeBase* p = list.*outward; p != nullptr; p = p->*outward) {
        auto* pNode = static_cast<DftNode*>(p);
        if (pNode->m_pTool == pTool)
            return pNode;
    }
    return nullptr;
}

// Takes pTool out of its chain (the node deleted, the tool kept) or its pane (destroyed).
// Answers whether the list held it.
bool DftTakeOut(DftList& list, SimpleDfTool* pTool)
{
    const int nSide = pTool->GetSide();
    if (nSide == kDftSideFloat)
        return list.DestroyPane(pTool) != FALSE;
    DftNode* pNode = DftFindNode(list, pTool, nSide);
    if (pNode == nullptr)
        return false;
    pNode->Unlink();
    delete pNode;
    return true;
}

// Whether the list holds pTool, in a chain or a pane.
bool DftHolds(DftList& list, SimpleDfTool* pTool)
{
    const int nSide = pTool->GetSide();
    if (nSide == kDftSideFloat)
        return list.FindPane(pTool) != nullptr;
    return DftFindNode(list, pTool, nSide) != nullptr;
}

void DftRedraw(HWND hWnd, BOOL fOn)
{
    SendMessageA(hWnd, WM_SETREDRAW, fOn, 0);
}

}  // namespace

BOOL DftList::AddTool(SimpleDfTool* pTool, int nSide, const POINT* ptPos)
{
    if (pTool == nullptr)
        return FALSE;
    if (nSide == kDftSideFloat || m_fFloatOnly || !DftIsDockSide(nSide)) {
        DftPane* pPane = CreatePane(pTool);
        if (pPane == nullptr)
            return FALSE;
        PlacePane(pPane, ptPos);
    } else {
        if (pTool->GetSide() != nSide)
            pTool->SetSide(nSide);
        // The host would otherwise paint the tool's new window half made.
        const bool bVisible = IsWindowVisible(m_hWnd) != FALSE;
        if (bVisible)
            DftRedraw(m_hWnd, FALSE);
        auto* pNode = new (std::nothrow) DftNode(pTool, m_hWnd, m_hInstance);
        if (bVisible) {
            DftRedraw(m_hWnd, TRUE);
            RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        if (pNode == nullptr)
            return FALSE;
        DftDockNode(*this, pNode, nSide);
        pTool->Show();
    }
    ++m_cTools;
    if (pTool->OnState(kDftStateAskFocus) == kDftAnsFocus) {
        m_fFocusInTool = TRUE;
        SetFocus(pTool->GetWindow());
    }
    return TRUE;
}

BOOL DftList::RemoveTool(SimpleDfTool* pTool)
{
    if (pTool == nullptr || m_cTools == 0)
        return FALSE;
    if (!DftHolds(*this, pTool))
        return FALSE;
    pTool->Hide();
    DftTakeOut(*this, pTool);
    --m_cTools;
    if (pTool->OnState(kDftStateAskFocus) == kDftAnsFocus)
        m_fFocusInTool = FALSE;
    return TRUE;
}

BOOL DftList::MoveTool(SimpleDfTool* pTool, int nSide, const POINT* ptPos)
{
    if (pTool == nullptr)
        return FALSE;
    if (nSide == pTool->GetSide())
        return TRUE;
    if (DftHolds(*this, pTool)) {
        pTool->Hide();
        DftTakeOut(*this, pTool);
        --m_cTools;
    }
    const HWND hTool = pTool->GetWindow();
    DftRedraw(hTool, FALSE);
    if (nSide == kDftSideFloat) {
        pTool->PrepareFloat();
        RECT rc{};
        pTool->GetFloatSize(&rc);
        const POINT pt = ptPos != nullptr ? *ptPos : POINT{0, 0};
        OffsetRect(&rc, pt.x - rc.left, pt.y - rc.top);
        pTool->SetRect(rc);
    }
    pTool->SetSide(nSide);
    DftRedraw(hTool, TRUE);
    InvalidateRect(hTool, nullptr, TRUE);
    return AddTool(pTool, nSide, ptPos);
}

void DftList::MoveFloating(SimpleDfTool* pTool, const POINT* ptPos)
{
    if (pTool == nullptr || pTool->GetSide() != kDftSideFloat)
        return;
    DftPane* pPane = FindPane(pTool);
    if (pPane != nullptr)
        MovePane(pPane, ptPos);
}

BOOL DftList::HandOverTools(HWND hOther, DWORD dwMask)
{
    const DWORD dwBits = dwMask & 0xFFFF;
    BOOL fMoved = FALSE;
    // Moves one tool; false when the other window can have no list.
    auto handOver = [&](SimpleDfTool* pTool, int nSide, const POINT* ptPos) {
        DftList* pOther = EngGetDftList(hOther, TRUE);
        if (pOther == nullptr)
            return false;
        RemoveTool(pTool);
        // The tool's host is now the other window: its drags, dock area and destructor ask
        // that window's list from here on.
        pTool->m_hOwner = hOther;
        pOther->AddTool(pTool, nSide, ptPos);
        pTool->OnState(kDftStateHandedOver);
        fMoved = TRUE;
        return true;
    };
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pUp, &DftNodeBase::m_pDown}) {
        DftNodeBase* pNext = nullptr;
        for (DftNodeBase* p = this->*outward; p != nullptr; p = pNext) {
            pNext = p->*outward;
            SimpleDfTool* pTool = static_cast<DftNode*>(p)->m_pTool;
            if ((pTool->GetFlags() & dwBits) == 0)
                continue;
            if (!handOver(pTool, pTool->GetSide(), nullptr))
                return fMoved;
        }
    }
    DftPane* pNext = nullptr;
    for (DftPane* pPane = m_pFloating; pPane != nullptr; pPane = pNext) {
        pNext = pPane->next;
        SimpleDfTool* pTool = pPane->tool;
        if ((pTool->GetFlags() & dwBits) == 0)
            continue;
        // Read where the pane's client area is before the pane goes.
        POINT pt{0, 0};
        ClientToScreen(pPane->window, &pt);
        if (!handOver(pTool, kDftSideFloat, &pt))
            return fMoved;
    }
    return fMoved;
}

// ---- Messages and states ----

BOOL DftList::PreTranslate(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pUp, &DftNodeBase::m_pDown}) {
        for (DftNodeBase* p = this->*outward; p != nullptr; p = p->*outward) {
            if (static_cast<DftNode*>(p)->m_pTool->PreTranslate(pMsg))
                return TRUE;
        }
    }
    for (DftPane* pPane = m_pFloating; pPane != nullptr; pPane = pPane->next) {
        if (pPane->tool->PreTranslate(pMsg))
            return TRUE;
    }
    return FALSE;
}

void DftList::ShowTool(HWND hWnd)
{
    for (DftPane* pPane = m_pFloating; pPane != nullptr; pPane = pPane->next) {
        if (pPane->tool->GetWindow() != hWnd)
            continue;
        ShowWindow(pPane->window, SW_SHOWNA);
        pPane->tool->Show();
    }
}

int DftList::GetSplitterThickness(HWND hWnd)
{
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pUp, &DftNodeBase::m_pDown}) {
        for (DftNodeBase* p = this->*outward; p != nullptr; p = p->*outward) {
            const auto* pNode = static_cast<DftNode*>(p);
            if (pNode->m_pTool->GetWindow() == hWnd)
                return pNode->ThicknessH();
        }
    }
    return 0;
}

int DftList::ApplyState(int nCode)
{
    switch (nCode) {
    case kDftStateDocFocus:
        m_fFocusInTool = FALSE;
        break;
    case kDftStateShow:
        m_fPanesShown = TRUE;
        for (DftPane* pPane = m_pFloating; pPane != nullptr; pPane = pPane->next) {
            ShowWindow(pPane->window, SW_SHOWNA);
            pPane->tool->Show();
        }
        break;
    case kDftStateHide:
        m_fPanesShown = FALSE;
        for (DftPane* pPane = m_pFloating; pPane != nullptr; pPane = pPane->next) {
            pPane->tool->Hide();
            ShowWindow(pPane->window, SW_HIDE);
        }
        break;
    case kDftStateToolFocus:
        m_fFocusInTool = TRUE;
        break;
    default:
        break;
    }
    int nResult = kDftAnsNone;
    for (DftNodeBase* DftNodeBase::*outward : {&DftNodeBase::m_pUp, &DftNodeBase::m_pDown}) {
        DftNodeBase* pNext = nullptr;
        for (DftNodeBase* p = this->*outward; p != nullptr; p = pNext) {
            pNext = p->*outward;
            auto* pNode = static_cast<DftNode*>(p);
            SimpleDfTool* pTool = pNode->m_pTool;
            switch (pTool->OnState(nCode)) {
            case kDftAnsStop:
                return kDftAnsStop;
            case kDftAnsRemove:
                pNode->Unlink();
                --m_cTools;
                delete pTool;
                delete pNode;
                break;
            case kDftAnsFocus:
                m_fFocusInTool = TRUE;
                SetFocus(pTool->GetWindow());
                nResult = kDftAnsFocus;
                break;
            default:
                break;
            }
        }
    }
    DftPane* pNext = nullptr;
    for (DftPane* pPane = m_pFloating; pPane != nullptr; pPane = pNext) {
        pNext = pPane->next;
        SimpleDfTool* pTool = pPane->tool;
        switch (pTool->OnState(nCode)) {
        case kDftAnsStop:
            return kDftAnsStop;
        case kDftAnsRemove:
            DestroyPane(pTool);
            --m_cTools;
            delete pTool;
            break;
        case kDftAnsFocus:
            // A floating tool does not keep the focus the view just took.
            if (nCode == kDftStateViewFocus) {
                pTool->OnState(kDftStateDocFocus);
                m_fFocusInTool = FALSE;
                break;
            }
            m_fFocusInTool = TRUE;
            SetFocus(pTool->GetWindow());
            nResult = kDftAnsFocus;
            break;
        default:
            break;
        }
    }
    return nResult;
}

// ---- Host and selection services ----

void FrmFreeDftList(HWND hHost)
{
    DftList* pList = EngGetDftList(hHost, FALSE);
    if (pList == nullptr)
        return;
    // The host forgets the list first: the tools' destructors must find none to leave.
    SendMessageA(hHost, kFrmMsgDockingListStore, 0, 0);
    delete pList;
}

int DftApplyStateOf(HWND hHost, int nCode)
{
    DftList* pList = EngGetDftList(hHost, FALSE);
    return pList != nullptr ? pList->ApplyState(nCode) : 0;
}

void FrmEndSelection()
{
    if (g_eng.pDocCur != nullptr && g_eng.doc.wSelection != 0) {
        (void)TokSendIntegers(kCmdSelectOff, {});
        AppRequestIdleUiUpdate();
        AppRequestIdleUiUpdate();
        (void)DftApplyStateOf(FrmCurDocWnd(), kDftStateSelEnded);
    }
    g_eng.selBracket.fEndPending = 0;
}

DftList* FrmGetDftList(HWND hWnd, BOOL fCreate)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return nullptr;
    auto* pList = reinterpret_cast<DftList*>(SendMessageA(hWnd, kFrmMsgDockingList, 0, 0));
    if (pList != nullptr || !fCreate)
        return pList;
    // The window of a document active in place floats every tool.
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    const BOOL fFloatOnly = pInfo != nullptr && pInfo->inPlace != 0;
    pList = new (std::nothrow) DftList(hWnd, AfxGetInstanceHandle(), fFloatOnly);
    if (pList == nullptr)
        return nullptr;
    SendMessageA(hWnd, kFrmMsgDockingListStore, 0, reinterpret_cast<LPARAM>(pList));
    // A window that keeps no list would lose this one: it goes again.
    if (reinterpret_cast<DftList*>(SendMessageA(hWnd, kFrmMsgDockingList, 0, 0)) != pList) {
        delete pList;
        return nullptr;
    }
    return pList;
}

BOOL FrmDftPreTranslate(HWND hWndDoc, MSG* pMsg)
{
    DftList* pList = FrmGetDftList(hWndDoc, FALSE);
    return pList != nullptr && pList->PreTranslate(pMsg);
}
