// barobjlayout.cpp: the layout operations of a live bar, answered by its component. The frame's
// layout pass asks each docked bar how thick it is for the length of its side and then moves the
// bar window there; a horizontal bar wraps its rows at the width it is given.
#include "bars/bartable.h"

#include "platform/maker/qmid/barwnd/barwnd.h"

#include <algorithm>

namespace {

// The bar window's size as its component laid it out; 0 by 0 without a window.
SIZE BarWindowSize(IBarWindow* pBar)
{
    BARWNDINFO info;
    if (pBar == nullptr || pBar->GetBarInfo(&info) != S_OK || info.hWnd == nullptr)
        return SIZE{0, 0};
    return SIZE{info.rcScreen.right - info.rcScreen.left, info.rcScreen.bottom - info.rcScreen.top};
}

WORD ClampExtent(LONG l)
{
    return WORD(std::clamp<LONG>(l, 0, 0xFFFF));
}

}  // namespace

// A bar on a left or right side is one column whatever its height: its width is the column's.
WORD CBarObjectLayout::ExtentForHeight(WORD /*cy*/)
{
    return ClampExtent(BarWindowSize(m_object.pBar).cx);
}

// The bar wraps its rows at the width first, so the height it answers is the one it will draw at.
WORD CBarObjectLayout::ExtentForWidth(WORD cx)
{
    IBarWindow* pBar = m_object.pBar;
    if (pBar == nullptr)
        return 0;
    RECT rcWidth{0, 0, LONG(cx), 0};
    (void)pBar->SendBarMessage(kQmidBarMsgSetWidth, &rcWidth);
    return ClampExtent(BarWindowSize(pBar).cy);
}

// The rows were wrapped when the extent was asked and the frame moves the window to its place,
// so the component has nothing more to set from the extents.
void CBarObjectLayout::SetHeightFromExtent(WORD /*cy*/) {}
void CBarObjectLayout::SetWidthFromExtent(WORD /*cx*/) {}

// The component docks by its style word and keeps no dock areas: a bar is not dragged from one
// side to another here, so the areas have no use in it.
void CBarObjectLayout::SetDockArea(UINT /*uMessage*/, const RECT& /*rcArea*/) {}
