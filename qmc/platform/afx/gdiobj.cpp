// gdiobj.cpp: the drawing objects, their handles and the maps from handles to objects.
#include "platform/afx/gdiobj.h"

#include "platform/afx/dc.h"
#include "platform/afx/except.h"

#include <memory>
#include <unordered_map>

// Wraps GDI handles in objects and keeps, per thread, two maps from handle to object. Apart from
// stock objects, a Create call passes the handle GDI returns to Attach, which enters it in the
// permanent map; on a null handle Attach answers FALSE, which the pen and brush constructors turn
// into a resource exception. FromHandle looks in the permanent map first and otherwise finds or
// makes a temporary object. DeleteObject and the destructor go through Detach, so the map entry
// goes before the handle does. Temporary objects share that destructor, so their handle is set to
// null before they are destroyed.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace {

// Handles and their objects, per thread like the windows'.
struct GDIMAPS {
    // The objects are not owned here; Detach, which the destructor reaches through DeleteObject,
    // takes the entry out.
    std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
    // The map owns these objects but not the GDI handles inside them.
    std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
};

GDIMAPS& GdiMaps()
{
    // An object attached on one thread is unknown to FromHandle on another, which makes a
    // temporary there instead.
    thread_local GDIMAPS t_maps;
    return t_maps;
}

} // namespace

template <class T>
T* CGdiObject::FromHandleAs(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    GDIMAPS& maps = GdiMaps();
    // The cast is unchecked, so the object attached to the handle must really be a T.
    if (const auto it = maps.permanent.find(hObject); it != maps.permanent.end())
        return static_cast<T*>(it->second);
    // The lookup inserts an empty slot for a new handle, and the reference lets the code below
    // fill it in place.
    std::unique_ptr<CGdiObject>& pTemp = maps.temporary[hObject];
    // A temporary of the wrong kind is replaced. After CGdiObject::FromHandle(h) made a plain
    // CGdiObject, CPen::FromHandle(h) puts a CPen in its place and the earlier pointer is dead;
    // the other way round the CPen is kept, since it is a CGdiObject too.
    if (pTemp == nullptr || dynamic_cast<T*>(pTemp.get()) == nullptr) {
        // The assignment below destroys the old object, whose destructor would delete the GDI
        // object if the handle were still in it.
        if (pTemp != nullptr)
            pTemp->m_hObject = nullptr;
        pTemp = std::make_unique<T>();
        pTemp->m_hObject = hObject;
    }
    return static_cast<T*>(pTemp.get());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return FromHandleAs<CGdiObject>(hObject); }
CPen* CPen::FromHandle(HPEN hPen) { return FromHandleAs<CPen>(hPen); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return FromHandleAs<CBrush>(hBrush); }
CFont* CFont::FromHandle(HFONT hFont) { return FromHandleAs<CFont>(hFont); }
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return FromHandleAs<CBitmap>(hBitmap); }
CRgn* CRgn::FromHandle(HRGN hRgn) { return FromHandleAs<CRgn>(hRgn); }
CPalette* CPalette::FromHandle(HPALETTE hPalette) { return FromHandleAs<CPalette>(hPalette); }

void CGdiObject::DeleteTempMap()
{
    // Temporary objects never own their handles.
    GDIMAPS& maps = GdiMaps();
    // The handles must be cleared before the map is, or each destructor would delete a GDI object
    // that belongs to someone else.
    for (auto& [h, p] : maps.temporary)
        p->m_hObject = nullptr;
    maps.temporary.clear();
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // This test is how a failed GDI creation becomes the FALSE of the Create methods; the object
    // is left as it was.
    if (hObject == nullptr)
        return FALSE;
    GDIMAPS& maps = GdiMaps();
    // From now on the handle has a permanent object, so its temporary goes, emptied first to keep
    // the handle alive. Pointers that FromHandle gave out earlier for this handle are no longer
    // valid.
    if (const auto it = maps.temporary.find(hObject); it != maps.temporary.end()) {
        it->second->m_hObject = nullptr;
        maps.temporary.erase(it);
    }
    maps.permanent[hObject] = this;
    m_hObject = hObject;
    return TRUE;
}

// Gives the handle up without deleting it; the caller becomes responsible for it. Answers null
// when there was none.
HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr) {
        GDIMAPS& maps = GdiMaps();
        // Another object may have attached the same handle since and taken over the entry; that
        // entry must stay.
        if (const auto it = maps.permanent.find(hObject); it != maps.permanent.end() && it->second == this)
            maps.permanent.erase(it);
    }
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, so no map entry outlives the handle, whose value GDI may give to a new
    // object. This object is empty afterwards whatever GDI answers.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return GetObjectA(m_hObject, nCount, lpObject); }
UINT CGdiObject::GetObjectType() const { return UINT(::GetObjectType(m_hObject)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects belong to GDI: attached for use, never deleted by us.
    const HGDIOBJ hObject = GetStockObject(nIndex);
    if (hObject == nullptr)
        return FALSE;
    // Stored without Attach, so the permanent map gets no entry and FromHandle does not lead back
    // to this object.
    m_hObject = hObject;
    return TRUE;
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
// The bitmap pointer is read at once and must not be null.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) { return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject))); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont) { return Attach(CreateFontIndirectA(lpLogFont)); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                              nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) { return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3)); }
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) { return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode)); }
// GDI changes an existing region here, so one of the Create methods must have succeeded before.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

// The result is written into this object's region, which must already exist; a region made by
// CreateRectRgn(0, 0, 0, 0) will do. pRgn2 may be null, as CopyRgn passes it, because RGN_COPY
// reads the first source alone.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject),
                        pRgn2 == nullptr ? nullptr : static_cast<HRGN>(pRgn2->m_hObject), nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject)); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect); }

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors)
{
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}
