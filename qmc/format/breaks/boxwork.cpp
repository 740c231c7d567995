// boxwork.cpp: setting up the formatter's work record of a box layout.
#include "format/breaks/boxwork.h"

#include "format/breaks/boxplace.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/columndef.h"

#include <algorithm>
#include <cstring>

SHORT FmtBoxCentreIn(SHORT a, SHORT b, WORD s)
{
    return SHORT(a + (b - a + 1) / 2 - SHORT(s / 2) + 1);
}

void FmtBoxWorkSetup(BOXLAYOUTWORK* pWork, BYTE bAnchor, SHORT reqX, SHORT reqY, WORD wWidth,
    WORD wHeight, BYTE fWidthFromContent, BYTE fHeightFromContent)
{
    std::memset(pWork, 0, sizeof(*pWork));
    BOXLAYOUTWORK& w = *pWork;
    w.bAnchor = bAnchor;
    w.reqX = reqX;
    w.reqY = reqY;
    w.reqWidth = wWidth == 0 ? 1 : wWidth;
    w.reqHeight = wHeight == 0 ? 1 : wHeight;
    w.width = w.reqWidth;
    w.height = w.reqHeight;
    w.fWidthFromContent = fWidthFromContent;
    w.fHeightFromContent = fHeightFromContent;
    w.aSkip[0] = 0;
    w.aSkip[1] = 0;
    FMTBOXAREA area{0, 0, 0x7FFF, 0x7FFF};
    (void)FmtBoxRefArea(&area);
    auto clip = [](LONG l) { return SHORT(std::clamp<LONG>(l, -0x8000, 0x7FFF)); };
    w.areaLeft = clip(area.left);
    w.areaTop = clip(area.top);
    w.areaRight = clip(area.right);
    w.areaBottom = clip(area.bottom);

    const FMTSTATE& f = g_fmt;
    BOXLAYOUTLINE& l = w.line;
    l.lineLeft = SHORT(f.wLimitLeft);
    l.lineRight = SHORT(f.wLimitRight);
    l.marginLeft = SHORT(f.wColLeft);
    l.marginRight = SHORT(f.wColRight);
    l.hPos = SHORT(f.wLimitLeft + f.lineWidth);
    // The second line-top figure is the page view's, the one the page's box entries are measured
    // in (a character box stands on its line by it); the first is the other views'.
    l.lineTop1 = SHORT(f.vPos2);
    l.lineTop2 = SHORT(f.vPos);
    // The page's box entries are in the page view's measure whatever the window shows.
    l.bViewKind = kFmtBoxPageViewKind;
    l.lineAscent = f.lineAscent;
    l.lineDescent = f.lineDescent;
    l.lineHeight = WORD(f.lineRec.heightPage);
    l.fixedHeight = f.settings.wLineHeight;
    l.fontAscent = f.fontAscent;
    l.fontDescent = f.fontDescent;
    l.minLineHeight = f.minHeight;
    // The narrowest span worth flowing text into beside a box: a quarter inch.
    l.minSpan = 300;
    l.cItems = f.lineChars;
    l.iCurrentBox = kBoxNoEntry;
    const BYTE cCols = std::min<BYTE>(g_fmtPg.colCount, kBoxLayoutMaxColumns);
    if (g_fmtPg.colType != 0 && cCols != 0) {
        WORD awEdges[2 * 64] = {};
        FmtColumnEdges(awEdges, f.wColLeft, LONG(f.wColRight) - f.wColLeft);
        l.cColumns = cCols;
        for (int i = 0; i < 2 * cCols; ++i)
            l.aColEdges[i] = SHORT(awEdges[i]);
    }
}

void FmtBoxOuterSize(BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    if (w.fWidthFromContent != 0)
        w.width = WORD(w.contentWidth + w.aBorder[0] + w.aBorder[2] + w.aInside[0] + w.aInside[2]);
    if (w.fHeightFromContent != 0)
        w.height = WORD(w.contentHeight + w.aBorder[1] + w.aBorder[3] + w.aInside[1] + w.aInside[3]);
}
