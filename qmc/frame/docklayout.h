// docklayout.h: the docked toolbars of the main frame, laid out in rows along the four sides of
// its client area inside the frame's one layout pass.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

// The in-place container's border negotiation, as the docked bars' layout uses it.
class IFrmInPlaceBorder {
public:
    virtual ~IFrmInPlaceBorder() = default;
    // TRUE when the container grants the widths (left, top, right, bottom in the rectangle).
    virtual BOOL RequestBorderSpace(const RECT& rcWidths) = 0;
    virtual void SetBorderSpace(const RECT& rcWidths) = 0;
};

// The bars of the first kBarSlots records that are created and shown are sized, filed by side
// and row, their rows renumbered from 1 and the sides' row counts stored; with an in-place
// container (pInPlace) its border space is asked for first (refused: an empty border, nothing
// moves). Every docked bar is moved through the deferred-position pass, floating bars are only
// told the dock areas; *prc shrinks by the room the four sides take. Answers the new handle
// (hdwp unchanged when no bar is present or the container refused).
HDWP FrmLayoutDockedBars(BARTABLE& table, RECT* prc, HDWP hdwp, IFrmInPlaceBorder* pInPlace);
