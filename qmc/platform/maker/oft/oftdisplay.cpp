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
