// dc.cpp: CDC's handle, maps and drawing calls.
#include "platform/afx/dc.h"

#include <memory>
#include <unordered_map>

// Ties CDC objects to GDI device contexts through two per-thread maps and forwards drawing calls
// to GDI with the stored handle. Attach enters an object in the permanent map and Detach takes it
// out; FromHandle looks there first and otherwise makes a temporary wrapper, which lasts until
// DeleteTempMap runs or the same handle is attached. The destructor deletes whatever DC the object
// still holds, so code that drops a wrapper without ending its DC must clear m_hDC first. The
// drawing members need a DC attached beforehand and hand GDI's own result back to the caller.
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// The permanent map only points at objects owned elsewhere, while the temporary map owns its
// wrappers and destroys them on erase or clear.
struct DCMAPS {
    std::unordered_map<HDC, CDC*> permanent;
    std::unordered_map<HDC, std::unique_ptr<CDC>> temporary;
};

// Each thread has its own maps, so a CDC attached on one thread is unknown to FromHandle on
// another, which would make a temporary there. Attach and Detach of one object therefore belong on
// the same thread.
DCMAPS& DcMaps()
{
    thread_local DCMAPS t_maps;
    return t_maps;
}

} // namespace

// A repeated call with the same handle answers the same object while its map entry lasts. Null
// gives null and adds no entry.
CDC* CDC::FromHandle(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    DCMAPS& maps = DcMaps();
    if (const auto it = maps.permanent.find(hDC); it != maps.permanent.end())
        return it->second;
    // Indexing inserts an empty slot for a handle not seen before, so one lookup serves both
    // finding and adding; a null slot means the wrapper must still be made.
    std::unique_ptr<CDC>& pTemp = maps.temporary[hDC];
    if (pTemp == nullptr) {
        pTemp = std::make_unique<CDC>();
        pTemp->m_hDC = hDC;
    }
    return pTemp.get();
}

void CDC::DeleteTempMap()
{
    DCMAPS& maps = DcMaps();
    // The handles belong to someone else. Without clearing them first, clear() would run ~CDC on
    // each wrapper and delete DCs still in use.
    for (auto& [h, p] : maps.temporary)
        p->m_hDC = nullptr;
    maps.temporary.clear();
}

// Runs after a derived class's destructor, so a class whose DC must go back to a window has to
// leave m_hDC null by then, or the DC is deleted here.
CDC::~CDC()
{
    if (m_hDC != nullptr)
        DeleteDC();
}

// Call it on an object that holds no DC: the previous handle is neither released nor taken out of
// the map here. A null handle answers FALSE and changes nothing, which lets callers pass a failed
// creation straight in.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    DCMAPS& maps = DcMaps();
    // A temporary wrapper for this handle gives way to the attached object, so pointers FromHandle
    // gave out for it earlier are dead afterwards. Its handle is cleared before the erase, because
    // its destructor would otherwise delete the very DC being attached.
    if (const auto it = maps.temporary.find(hDC); it != maps.temporary.end()) {
        it->second->m_hDC = nullptr;
        maps.temporary.erase(it);
    }
    maps.permanent[hDC] = this;
    m_hDC = hDC;
    return TRUE;
}

// Hands the DC to the caller, who must now delete or release it; answers null if there was none.
HDC CDC::Detach()
{
    const HDC hDC = m_hDC;
    if (hDC != nullptr) {
        DCMAPS& maps = DcMaps();
        // The entry is removed only if it names this object, since a later Attach of the same
        // handle to another CDC replaces it and that entry must survive.
        if (const auto it = maps.permanent.find(hDC); it != maps.permanent.end() && it->second == this)
            maps.permanent.erase(it);
    }
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach runs before the GDI call, so the map has dropped the handle by the time GDI may reuse
    // its value for a new DC, and the destructor finds nothing left to delete.
    return ::DeleteDC(Detach());
}

// A null pDC asks for a memory DC matching the screen. If GDI fails, Attach receives null and the
// answer is FALSE.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC == nullptr ? nullptr : pDC->m_hDC));
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->m_hObject))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->m_hObject))); }
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->m_hObject))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->m_hObject))); }
// A region becomes the clip region, of which GDI keeps its own copy; the result is the kind of
// region, not the object selected before.
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject)); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject)); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(::SelectObject(m_hDC, GetStockObject(nIndex))); }

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->m_hObject), bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(GetCurrentObject(m_hDC, OBJ_BRUSH))); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(GetCurrentObject(m_hDC, OBJ_FONT))); }

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }

// GDI delivers the old origin through its last parameter, so the caller can keep it and pass it
// back later to restore the mapping.
CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint ptOld;
    ::SetViewportOrgEx(m_hDC, x, y, &ptOld);
    return ptOld;
}

CPoint CDC::GetViewportOrg() const
{
    CPoint pt;
    ::GetViewportOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    CPoint ptOld;
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &ptOld);
    return ptOld;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint ptOld;
    ::SetWindowOrgEx(m_hDC, x, y, &ptOld);
    return ptOld;
}

CPoint CDC::GetWindowOrg() const
{
    CPoint pt;
    ::GetWindowOrgEx(m_hDC, &pt);
    return pt;
}

// Extents take effect only in the MM_ISOTROPIC and MM_ANISOTROPIC mapping modes, so SetMapMode
// comes first. With a window extent of 100 and a viewport extent of 200, one logical unit spans
// two device units.
CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize sizeOld;
    ::SetViewportExtEx(m_hDC, cx, cy, &sizeOld);
    return sizeOld;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize sizeOld;
    ::SetWindowExtEx(m_hDC, cx, cy, &sizeOld);
    return sizeOld;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }

CPoint CDC::MoveTo(int x, int y)
{
    CPoint ptOld;
    ::MoveToEx(m_hDC, x, y, &ptOld);
    return ptOld;
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

CPoint CDC::GetCurrentPosition() const
{
    CPoint pt;
    ::GetCurrentPositionEx(m_hDC, &pt);
    return pt;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject)); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject)); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text output of nothing fills its rectangle with the background colour.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // The right and bottom edges are exclusive: x = 10 and cx = 20 give 10 to 30, filling columns
    // 10 to 29. A negative size puts the strip before the starting edge, which Draw3dRect uses.
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left strips stop one short, leaving the top right and bottom left corners to the
    // second colour. For x = 10, y = 10, cx = 20, cy = 10 they cover columns 10 to 28 and rows 10
    // to 18.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 starts at the outer edge and reaches back one pixel: in the same example from
    // 30 to 29, which is column 29. The bottom strip likewise lands on row 19. The background
    // colour is left as clrBottomRight.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject), nWidth, nHeight);
}

BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject)); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // The source may be null for raster operations that read no source, such as PATCOPY or
    // BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC == nullptr ? nullptr : pSrcDC->m_hDC, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC == nullptr ? nullptr : pSrcDC->m_hDC, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, const int* lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // A count of -1 lets GDI find the terminating null itself. With DT_CALCRECT nothing is drawn
    // and lpRect is resized to fit the text, hence the writable rectangle.
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    CSize size;
    ::GetTextExtentPointA(m_hDC, lpszString, nCount, &size);
    return size;
}

BOOL CDC::GetTextMetrics(TEXTMETRICA* lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFaceA(m_hDC, nCount, lpszFacename); }

// Null removes the clip region, so drawing reaches the whole surface again; the SelectObject form
// for regions needs a real object.
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn == nullptr ? nullptr : static_cast<HRGN>(pRgn->m_hObject)); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
