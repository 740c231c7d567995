// gdifont.cpp: font objects and what a DC reports about its font: text metrics, character
// widths, ABC widths, text extents and the face name. Texts of the 8-bit calls are UTF-8
// (the program's 8-bit code page); a byte that does not start valid UTF-8 stands for itself.
#include "platform/win/fontmatch.h"
#include "platform/win/gdiint.h"
#include "platform/win/gditext.h"

#include <algorithm>
#include <cstring>

// ---- Texts ----

std::u32string GdiDecodeA(LPCSTR psz, int c, std::vector<int>* pUnits)
{
    std::u32string out;
    if (psz == nullptr || c <= 0)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(psz);
    for (int i = 0; i < c;) {
        const unsigned char b = p[i];
        int n = 0;
        char32_t ch = b;
        // The payload bits of the lead byte start the character and n counts the bytes still to
        // come. For C3 A9, n is 1 and ch starts as 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
        if (b >= 0xC2 && b <= 0xDF) { n = 1; ch = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) { n = 2; ch = b & 0x0F; }
        else if (b >= 0xF0 && b <= 0xF4) { n = 3; ch = b & 0x07; }
        bool bValid = n > 0;
        for (int k = 1; bValid && k <= n; ++k) {
            // The length test comes first, so nothing at or past c is read. A sequence cut off by
            // the end of the text counts as invalid.
            if (i + k >= c || (p[i + k] & 0xC0) != 0x80) {
                bValid = false;
                break;
            }
            ch = (ch << 6) | (p[i + k] & 0x3F);
        }
        // Only the lead byte is used up here, and decoding starts afresh at the byte after it: E9
        // 41 gives U+00E9 and then 'A'.
        if (!bValid) {
            n = 0;
            ch = b;
        }
        out.push_back(ch);
        // One entry per character, so the entries add up to c. GetTextExtentExPointA relies on
        // this to turn character positions back into byte positions.
        if (pUnits != nullptr)
            pUnits->push_back(n + 1);
        i += n + 1;
    }
    return out;
}

// Decodes UTF-16, with pUnits receiving 2 for a surrogate pair and 1 otherwise. A null text or a c
// of 0 or less gives an empty result and leaves pUnits untouched; there is no search for a
// terminator, so -1 means empty as well.
std::u32string GdiDecodeW(LPCWSTR psz, int c, std::vector<int>* pUnits)
{
    std::u32string out;
    if (psz == nullptr || c <= 0)
        return out;
    for (int i = 0; i < c;) {
        const char16_t u = psz[i];
        // The bound on i + 1 must precede the read of the second unit. D83D DE00 becomes 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < c && psz[i + 1] >= 0xDC00 && psz[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(psz[i + 1]) - 0xDC00));
            if (pUnits != nullptr)
                pUnits->push_back(2);
            i += 2;
            continue;
        }
        // A surrogate without its partner is kept as it stands and counts as one unit.
        out.push_back(u);
        if (pUnits != nullptr)
            pUnits->push_back(1);
        ++i;
    }
    return out;
}

// Realises the DC's selected font at device size, working the size out anew on each call so that
// it follows the current mapping. Gives null when the DC's font handle leads to no font object.
REALFONT* GdiDcFont(DCOBJ& dc)
{
    FONTOBJ* pFont = GdiFont(dc.st.hFont);
    if (pFont == nullptr)
        return nullptr;
    const LONG h = pFont->lf.lfHeight;
    // The sign is taken off for the conversion and put back afterwards, because in a LOGFONT a
    // negative height means the character height and a positive one the cell height.
    int nDevH = h < 0 ? -GdiLenToDevY(dc, -h) : GdiLenToDevY(dc, h);
    // The stock fonts are sized in points, so they grow with the display's resolution.
    if (pFont->bStock)
        nDevH = static_cast<int>(static_cast<long long>(nDevH) * GdiDcDpiY(dc) / 96);
    // Height 0 is a default size in points, so it follows the device's resolution.
    const int nDefault = h == 0 ? 16 * GdiDcDpiY(dc) / 96 : 0;
    // For height 0 the default replaces nDevH altogether, so the stock font scaling above cannot
    // apply the resolution a second time. The default is 16 pixels at 96 dpi and 24 at 144.
    return FontRealize(pFont->lf, h == 0 ? nDefault : nDevH, GdiLenToDevX(dc, std::abs(pFont->lf.lfWidth)));
}

// Advance in device pixels including the DC's extra character spacing. The extent calls use this;
// the width and ABC calls take FontAdvance alone and so leave the spacing out.
int GdiCharAdvance(DCOBJ& dc, REALFONT& f, char32_t ch)
{
    return FontAdvance(f, ch) + GdiLenToDevX(dc, dc.st.nCharExtra) * (dc.st.nCharExtra < 0 ? -1 : 1);
}

// ---- Font objects ----

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf)
{
    if (lplf == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_unique<FONTOBJ>();
    p->lf = *lplf;
    // The caller's name may fill the whole array without a terminator, so the last element is
    // forced to zero.
    p->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // The handle table takes over ownership of the object.
    return static_cast<HFONT>(GdiInsert(std::move(p)));
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf)
{
    if (lplf == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTW lfw{};
    // Both structures have the same layout up to the face name, so one copy covers all the numeric
    // fields and only the name needs decoding.
    std::memcpy(&lfw, lplf, offsetof(LOGFONTA, lfFaceName));
    // The search is bounded because the name may fill its array without a terminator.
    const size_t n = strnlen(lplf->lfFaceName, LF_FACESIZE);
    const std::u32string face = GdiDecodeA(lplf->lfFaceName, static_cast<int>(n), nullptr);
    // Stopping one short of the array keeps the final zero from the initialisation. A character
    // above U+FFFF becomes a single '?', so each character takes exactly one element.
    for (size_t i = 0; i < face.size() && i < LF_FACESIZE - 1; ++i)
        lfw.lfFaceName[i] = static_cast<WCHAR>(face[i] <= 0xFFFF ? face[i] : u'?');
    return CreateFontIndirectW(&lfw);
}

namespace {

// The fields CreateFontA and CreateFontW fill alike: all but the face name, which is left empty.
template <class LOGFONTX>
LOGFONTX LogFontOf(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                   DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                   DWORD iQuality, DWORD iPitchAndFamily)
{
    // Zeroing everything matters to the callers: they copy at most LF_FACESIZE - 1 elements of the
    // name and rely on the rest being zero as its terminator.
    LOGFONTX lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    // Comparing with 0 before narrowing keeps any nonzero flag set: 0x100 gives 1, where a bare
    // cast to BYTE would give 0.
    lf.lfItalic = static_cast<BYTE>(bItalic != 0);
    lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    return lf;
}

}  // namespace

HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                         DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName)
{
    LOGFONTW lf = LogFontOf<LOGFONTW>(cHeight, cWidth, cEscapement, cOrientation, cWeight, bItalic, bUnderline,
                                      bStrikeOut, iCharSet, iOutPrecision, iClipPrecision, iQuality,
                                      iPitchAndFamily);
    // A null name skips the loop and leaves the face name empty.
    for (int i = 0; pszFaceName != nullptr && i < LF_FACESIZE - 1 && pszFaceName[i] != 0; ++i)
        lf.lfFaceName[i] = pszFaceName[i];
    return CreateFontIndirectW(&lf);
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                         DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    LOGFONTA lf = LogFontOf<LOGFONTA>(cHeight, cWidth, cEscapement, cOrientation, cWeight, bItalic, bUnderline,
                                      bStrikeOut, iCharSet, iOutPrecision, iClipPrecision, iQuality,
                                      iPitchAndFamily);
    if (pszFaceName != nullptr)
        std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

// ---- Metrics ----

namespace {

// Runs f with the DC and its realised font; FALSE when either is missing.
template <class F>
BOOL WithFont(HDC hdc, F f)
{
    // The lock is held until f returns, so the DC and font references passed to f are used
    // entirely under it.
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    REALFONT* pFont = GdiDcFont(*pDc);
    if (pFont == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The result of f becomes the result of the call; f must set the last error itself if it wants
    // one.
    return f(*pDc, *pFont);
}

// Converts device pixels to logical units in place, so it must run exactly once on freshly filled
// metrics. Fields are converted one by one; where that rounds, tmHeight may differ from tmAscent
// plus tmDescent.
void MetricsToLogical(const DCOBJ& dc, TEXTMETRICW* ptm)
{
    ptm->tmHeight = GdiDevToLenY(dc, ptm->tmHeight);
    ptm->tmAscent = GdiDevToLenY(dc, ptm->tmAscent);
    ptm->tmDescent = GdiDevToLenY(dc, ptm->tmDescent);
    ptm->tmInternalLeading = GdiDevToLenY(dc, ptm->tmInternalLeading);
    ptm->tmExternalLeading = GdiDevToLenY(dc, ptm->tmExternalLeading);
    ptm->tmAveCharWidth = GdiDevToLenX(dc, ptm->tmAveCharWidth);
    ptm->tmMaxCharWidth = GdiDevToLenX(dc, ptm->tmMaxCharWidth);
    // These are resolutions and not lengths, so the mapping does not apply to them.
    ptm->tmDigitizedAspectX = ptm->tmDigitizedAspectY = GdiLogPixelsY();
}

BOOL ExtentOf(HDC hdc, const std::u32string& text, LPSIZE psizl)
{
    if (psizl == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithFont(hdc, [&](DCOBJ& dc, REALFONT& f) {
        long w = 0;
        for (char32_t ch : text)
            w += GdiCharAdvance(dc, f, ch);
        // The sum is converted once, at the end, so rounding does not pile up. With two pixels to
        // a unit, ten advances of 7 pixels give 70 / 2 = 35, not ten times a rounded 3.5.
        psizl->cx = GdiDevToLenX(dc, static_cast<int>(w));
        // The height comes from the font alone, so an empty text still reports a full line height
        // with a width of 0.
        psizl->cy = GdiDevToLenY(dc, f.ascent + f.descent);
        return TRUE;
    });
}

BOOL WidthsOf(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    // The range includes both ends, so the buffer needs iLast - iFirst + 1 entries: 95 for 0x20 to
    // 0x7E. The order test comes before the unsigned subtraction, which would wrap for a reversed
    // range.
    if (lpBuffer == nullptr || iLast < iFirst || iLast - iFirst > 0x10FFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithFont(hdc, [&](DCOBJ& dc, REALFONT& f) {
        for (UINT c = iFirst; c <= iLast; ++c)
            lpBuffer[c - iFirst] = GdiDevToLenX(dc, FontAdvance(f, c));
        return TRUE;
    });
}

BOOL AbcOf(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    if (lpABC == nullptr || wLast < wFirst || wLast - wFirst > 0x10FFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithFont(hdc, [&](DCOBJ& dc, REALFONT& f) {
        for (UINT c = wFirst; c <= wLast; ++c) {
            const int adv = FontAdvance(f, c);
            long l26 = 0, r26 = 0;
            // A character without ink, such as a space, keeps these values: its whole advance is
            // reported as abcC.
            ABC abc{0, 0, adv};
            if (FontInkExtent(f, c, &l26, &r26) && r26 > l26) {
                // The ink's whole pixels: from the one its left edge falls in to the one its
                // right edge ends in.
                const int a = static_cast<int>(l26 >= 0 ? l26 / 64 : -((-l26 + 63) / 64));
                // Ink bounds are in 64ths of a pixel. Division truncates toward zero, hence the
                // separate rounding of a negative left edge above. With l26 = -10, r26 = 400 and
                // an advance of 7: a = -1, right = 7, abcB = 8, abcC = 0.
                const int right = static_cast<int>((r26 + 63) / 64);
                abc.abcA = a;
                abc.abcB = static_cast<UINT>(std::max(1, right - a));
                // abcC is whatever remains, so the three parts add up to the advance in device
                // pixels. It goes negative when the ink reaches past the advance.
                abc.abcC = adv - a - static_cast<int>(abc.abcB);
            }
            // Negative parts are converted by magnitude and get their sign back afterwards.
            lpABC[c - wFirst] = ABC{GdiDevToLenX(dc, std::abs(abc.abcA)) * (abc.abcA < 0 ? -1 : 1),
                                    static_cast<UINT>(GdiDevToLenX(dc, static_cast<int>(abc.abcB))),
                                    GdiDevToLenX(dc, std::abs(abc.abcC)) * (abc.abcC < 0 ? -1 : 1)};
        }
        return TRUE;
    });
}

}  // namespace

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm)
{
    if (lptm == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithFont(hdc, [&](DCOBJ& dc, REALFONT& f) {
        // This fills in device pixels, so it has to come before the conversion.
        FontTextMetrics(f, lptm);
        MetricsToLogical(dc, lptm);
        return TRUE;
    });
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm)
{
    TEXTMETRICW tmw;
    if (lptm == nullptr || !GetTextMetricsW(hdc, &tmw)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The layouts agree only up to tmFirstChar: from there the wide structure holds 16-bit
    // characters, which shift everything behind them. The remaining fields are therefore set by
    // name.
    std::memcpy(lptm, &tmw, offsetof(TEXTMETRICA, tmFirstChar));
    lptm->tmFirstChar = 0x20;
    lptm->tmLastChar = 0xFF;
    lptm->tmDefaultChar = 0x1F;
    lptm->tmBreakChar = 0x20;
    lptm->tmItalic = tmw.tmItalic;
    lptm->tmUnderlined = tmw.tmUnderlined;
    lptm->tmStruckOut = tmw.tmStruckOut;
    lptm->tmPitchAndFamily = tmw.tmPitchAndFamily;
    lptm->tmCharSet = tmw.tmCharSet;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    return ExtentOf(hdc, GdiDecodeA(lpString, c, nullptr), psizl);
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl)
{
    return ExtentOf(hdc, GdiDecodeW(lpString, c, nullptr), psizl);
}

BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    return GetTextExtentPoint32A(hdc, lpString, c, psizl);
}

namespace {

// Extents of a decoded text whose characters took units[i] bytes or 16-bit units each.
BOOL ExtentEx(HDC hdc, const std::u32string& text, const std::vector<int>& units, int nMaxExtent, LPINT lpnFit,
              LPINT lpnDx, LPSIZE lpSize)
{
    return WithFont(hdc, [&](DCOBJ& dc, REALFONT& f) {
        long w = 0;
        int nFit = 0;
        int iByte = 0;
        bool bFits = true;
        for (size_t i = 0; i < text.size(); ++i) {
            w += GdiCharAdvance(dc, f, text[i]);
            const int wLog = GdiDevToLenX(dc, static_cast<int>(w));
            // The limit is tested against the running width in logical units, and a negative limit
            // means none. Once a character fails, bFits stays false, so a later character cannot
            // count even if negative spacing shrinks the width again. nFit moves by whole
            // characters: 'a' plus a two-byte character gives 1, then 3.
            if (bFits && (nMaxExtent < 0 || wLog <= nMaxExtent))
                nFit = iByte + units[i];
            else
                bFits = false;
            // Every byte of a character reports the extent up to that character's end.
            for (int k = 0; k < units[i]; ++k, ++iByte)
                if (lpnDx != nullptr)
                    lpnDx[iByte] = wLog;
        }
        if (lpnFit != nullptr)
            *lpnFit = nFit;
        // The size covers the whole text, including what lies beyond nMaxExtent.
        lpSize->cx = GdiDevToLenX(dc, static_cast<int>(w));
        lpSize->cy = GdiDevToLenY(dc, f.ascent + f.descent);
        return TRUE;
    });
}

}  // namespace

BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                  LPINT lpnDx, LPSIZE lpSize)
{
    // ExtentEx writes to lpSize unchecked, so null must be stopped here. A length of 0 is valid
    // and reports a fit of 0.
    if (lpSize == nullptr || cchString < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<int> units;
    const std::u32string text = GdiDecodeA(lpszString, cchString, &units);
    return ExtentEx(hdc, text, units, nMaxExtent, lpnFit, lpnDx, lpSize);
}

BOOL WINAPI GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                  LPINT lpnDx, LPSIZE lpSize)
{
    if (lpSize == nullptr || cchString < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<int> units;
    // Fit and extents count 16-bit units here, so a surrogate pair fills two entries of lpnDx with
    // the same value.
    const std::u32string text = GdiDecodeW(lpszString, cchString, &units);
    return ExtentEx(hdc, text, units, nMaxExtent, lpnFit, lpnDx, lpSize);
}

BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    // The values are taken as code points and not as bytes to decode, so 0xE9 measures U+00E9,
    // just as in the wide call.
    return WidthsOf(hdc, iFirst, iLast, lpBuffer);
}

BOOL WINAPI GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    return WidthsOf(hdc, iFirst, iLast, lpBuffer);
}

BOOL WINAPI GetCharWidth32W(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    return WidthsOf(hdc, iFirst, iLast, lpBuffer);
}

BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    return AbcOf(hdc, wFirst, wLast, lpABC);
}

BOOL WINAPI GetCharABCWidthsW(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    return AbcOf(hdc, wFirst, wLast, lpABC);
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName)
{
    int nResult = 0;
    // The result of WithFont can be ignored: nResult stays 0 on each failing path.
    WithFont(hdc, [&](DCOBJ&, REALFONT& f) {
        const std::string& s = f.strReportedFace;
        // A null buffer asks for the size needed, terminator included, whatever c is.
        if (lpName == nullptr) {
            nResult = static_cast<int>(s.size()) + 1;
            return TRUE;
        }
        if (c <= 0)
            return FALSE;
        // One byte is kept for the terminator, which the returned count includes: "Arial" with c =
        // 4 gives "Ari" and returns 4.
        const size_t n = std::min(s.size(), static_cast<size_t>(c - 1));
        std::memcpy(lpName, s.data(), n);
        lpName[n] = 0;
        nResult = static_cast<int>(n) + 1;
        return TRUE;
    });
    return nResult;
}

int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName)
{
    // Three UTF-8 bytes per element are enough for a full face name of characters up to U+FFFF.
    char sz[LF_FACESIZE * 3] = {};
    if (GetTextFaceA(hdc, sizeof(sz), sz) == 0)
        return 0;
    const std::u32string face = GdiDecodeA(sz, static_cast<int>(std::strlen(sz)), nullptr);
    // The size is counted after decoding, since the byte count from GetTextFaceA would be too
    // large for names outside ASCII.
    if (lpName == nullptr)
        return static_cast<int>(face.size()) + 1;
    if (c <= 0)
        return 0;
    const size_t n = std::min(face.size(), static_cast<size_t>(c - 1));
    for (size_t i = 0; i < n; ++i)
        lpName[i] = static_cast<WCHAR>(face[i] <= 0xFFFF ? face[i] : u'?');
    lpName[n] = 0;
    return static_cast<int>(n) + 1;
}
