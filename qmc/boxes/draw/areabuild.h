// areabuild.h: a drawing area built from a border record and a fill: the border's side line
// styles loaded for the drawing (a style shared by several sides loaded once, by the border
// context's BoxLoadBorderStyles) and freed with it, and the room the border takes on each side.
#pragma once

#include "boxes/attrs/borderdata.h"
#include "boxes/draw/borderdraw.h"
#include "codes/borderctx.h"

struct FILLSTYLE;
struct LINESTYLEREC;

class BOXAREABUILD {
public:
    // The area of pData (null: no border) with the fill pFill (null: none). The border is copied,
    // so the caller may change the copy (Border()) for this drawing only. With fSeparator the
    // separator line is loaded too.
    BOXAREABUILD(const BORDERDATA* pData, const FILLSTYLE* pFill, bool fSeparator = true);
    ~BOXAREABUILD();
    BOXAREABUILD(const BOXAREABUILD&) = delete;
    BOXAREABUILD& operator=(const BOXAREABUILD&) = delete;

    [[nodiscard]] BOXDRAWAREA& Area() { return m_area; }
    // The copy of the border the area draws; meaningful only when the area has a border.
    [[nodiscard]] BORDERDATA& Border() { return m_border; }
    // The room between the rectangle's edge and the area inside the border on side s (kBd*):
    // outside spacing, the shadow on its sides, the line style's width and the inside spacing.
    // With bToLines only the outside spacing and the shadow: where the lines begin.
    [[nodiscard]] LONG Inset(UINT s, bool bToLines) const;

private:
    BOXDRAWAREA m_area{};
    BORDERDATA m_border{};
    // The side styles, loaded and freed by the border drawing context's rules; the separator's
    // line is its extra style.
    BORDERCTX m_ctx{};
};
