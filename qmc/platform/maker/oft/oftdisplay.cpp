// oftdisplay.cpp: display fonts: the screen counterpart of an actual font, and GDI fonts made
// for display requests (the ruler's, the bars', the column headers').
#include "platform/maker/oft/internal.h"

#include <cstring>

CActualFont* COFTDocument::GetDisplayFont(CActualFont* pFont)
{
    if (pFont == nullptr)
        return nullptr;
    auto p = OFTFONTOPS::Clone(*pFont);
    OFTFONTOPS::Display(*p) = true;
    return Intern(std::move(p));
}

CActualFont* COFTDocument::GetZoomedFont(CActualFont* pFont, int nZoom, int nAngle)
{
    if (pFont == nullptr)
        return nullptr;
    const int nWant = nZoom > 0 ? nZoom : 100;
    const int nAngleWant = ((nAngle % 3600) + 3600) % 3600;
    if (pFont->m_bDisplay && pFont->m_nZoom == nWant && pFont->m_nAngle == nAngleWant)
        return pFont;
    auto p = OFTFONTOPS::Clone(*pFont);
    OFTFONTOPS::Display(*p) = true;
    p->m_nZoom = nWant;
    OFTFONTOPS::Angle(*p) = nAngleWant;
    return Intern(std::move(p));
}

void COFTDocument::DeleteZoomedFont(CActualFont* pFont)
{
    DeleteActualFont(pFont);
}

bool g_fOftDisplayFontFails = false;

// The GDI font falls back to fontconfig's answer for a face that is not installed, so the
// request always gives a font while any face is.
HFONT oftCreateDisplayFont(const LOGFONTA* pReq, int /*nCharSet*/, int /*nFlags*/, int /*nKind*/, TEXTMETRICA* ptm,
                           const char* pszFace)
{
    if (pReq == nullptr || g_fOftDisplayFontFails)
        return nullptr;
    LOGFONTA lf = *pReq;
    if (pszFace != nullptr && pszFace[0] != 0) {
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    HFONT hFont = CreateFontIndirectA(&lf);
    if (hFont == nullptr || ptm == nullptr)
        return hFont;
    HDC hdc = CreateCompatibleDC(nullptr);
    if (hdc == nullptr)
        return hFont;
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    GetTextMetricsA(hdc, ptm);
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return hFont;
}
