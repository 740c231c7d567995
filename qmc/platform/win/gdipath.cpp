// gdipath.cpp: paths. Between BeginPath and EndPath the line and shape calls add figures to
// the DC's path (in device units, flattened to lines) in place of drawing; a finished path is
// then stroked, filled, made the clip or a region, and is used up by doing so. Stroking and
// filling are in gdishape.cpp with the pens they draw with; SelectClipPath is in gdiregion.cpp.
#include "platform/win/dcwindow.h"
#include "platform/win/gdiint.h"

void GdiPathMoveTo(DCOBJ& dc, POINT ptDev)
{
    // A figure of one point draws nothing; the move that made it is replaced.
    if (dc.path.bFigureOpen && dc.path.figs.back().pts.size() == 1) {
        dc.path.figs.back().pts[0] = ptDev;
        return;
    }
    dc.path.figs.push_back(PATHFIG{{ptDev}, false});
    dc.path.bFigureOpen = true;
}

void GdiPathLineTo(DCOBJ& dc, POINT ptFrom, const std::vector<POINT>& ptsDev)
{
    if (!dc.path.bFigureOpen)
        GdiPathMoveTo(dc, ptFrom);
    std::vector<POINT>& pts = dc.path.figs.back().pts;
    pts.insert(pts.end(), ptsDev.begin(), ptsDev.end());
}

void GdiPathAddFigure(DCOBJ& dc, const std::vector<POINT>& ptsDev, bool bClosed)
{
    if (ptsDev.empty())
        return;
    if (dc.path.bFigureOpen && dc.path.figs.back().pts.size() == 1)
        dc.path.figs.pop_back();
    dc.path.figs.push_back(PATHFIG{ptsDev, bClosed});
    // A closed figure ends; lines drawn after it start a figure of their own.
    dc.path.bFigureOpen = !bClosed;
}

bool GdiPathRegion(DCOBJ& dc, REGION* pRgn)
{
    if (dc.path.state != PATHSTATE::Closed) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return false;
    }
    // Every figure encloses its area as if it were closed.
    std::vector<std::vector<POINT>> polys;
    for (const PATHFIG& f : dc.path.figs)
        if (f.pts.size() > 2)
            polys.push_back(f.pts);
    *pRgn = GdiRegionFromSpans(GdiPolygonSpans(polys, dc.st.nPolyFill));
    return true;
}

BOOL WINAPI BeginPath(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfBeginPath, {}))
        return TRUE;
    return GdiWithDc(hdc, FALSE, [](DCOBJ& dc) {
        // A path begun again drops the one there was.
        dc.path = PATHREC{};
        dc.path.state = PATHSTATE::Open;
        return TRUE;
    });
}

BOOL WINAPI EndPath(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfEndPath, {}))
        return TRUE;
    return GdiWithDc(hdc, FALSE, [](DCOBJ& dc) {
        if (dc.path.state != PATHSTATE::Open) {
            SetLastError(ERROR_CAN_NOT_COMPLETE);
            return FALSE;
        }
        dc.path.state = PATHSTATE::Closed;
        dc.path.bFigureOpen = false;
        return TRUE;
    });
}

BOOL WINAPI AbortPath(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfAbortPath, {}))
        return TRUE;
    return GdiWithDc(hdc, FALSE, [](DCOBJ& dc) {
        dc.path = PATHREC{};
        return TRUE;
    });
}

BOOL WINAPI CloseFigure(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfCloseFigure, {}))
        return TRUE;
    return GdiWithDc(hdc, FALSE, [](DCOBJ& dc) {
        if (dc.path.state != PATHSTATE::Open || !dc.path.bFigureOpen) {
            SetLastError(ERROR_CAN_NOT_COMPLETE);
            return FALSE;
        }
        dc.path.figs.back().bClosed = true;
        dc.path.bFigureOpen = false;
        return TRUE;
    });
}

HRGN WINAPI PathToRegion(HDC hdc)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    REGION rgn;
    if (!GdiPathRegion(*pDc, &rgn))
        return nullptr;
    pDc->path = PATHREC{};
    return GdiHrgnFromRegion(rgn);
}
