// gditext.cpp: drawing text: TextOut and ExtTextOut (alignment, current position, opaque
// and clip rectangles, width arrays, rotated fonts, underline and strike-out), DrawText, and
// glyph outlines (quadratic or cubic) and glyph bitmaps (one bit or gray levels a pixel). Glyphs are drawn anti-aliased through cairo's FreeType faces at whole-pixel
// positions that the measuring calls compute, so a text lands exactly where its extent says.
#include "platform/win/gditext.h"

#include "platform/win/codepage.h"
#include "platform/win/fontmatch.h"
#include "platform/win/gdiint.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

struct VEC {
    double x, y;
};

// Paints a quadrilateral (device coordinates) with a solid pixel value.
void FillQuad(GDISURF& s, const VEC (&q)[4], uint32_t px)
{
    std::vector<POINT> pts;
    // Whole-pixel corners keep unrotated boxes exact; the polygon scan handles the rest.
    for (const VEC& v : q)
        pts.push_back(POINT{static_cast<LONG>(std::lround(v.x)), static_cast<LONG>(std::lround(v.y))});
    PAINTSRC src;
    src.kind = PAINTSRC::Solid;
    src.fg = px;
    GdiPaintSpans(s, GdiPolygonSpans({pts}, WINDING), src, R2_COPYPEN);
}

BOOL TextOutCore(HDC hdc, int x, int y, UINT options, const RECT* lprect, const std::u32string& text,
                 const std::vector<int>* pDxDev)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    DCOBJ& dc = *pDc;
    REALFONT* pFont = GdiDcFont(dc);
    if (pFont == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    REALFONT& f = *pFont;
    // FIXME: text in an open path adds no glyph outlines to it; it is left out of the path.
    if (GdiPathOpen(dc))
        return TRUE;
    GDISURF s;
    if (!GdiSurfBegin(dc, s))
        return FALSE;

    const UINT align = dc.st.uTextAlign;
    const bool bUpdateCp = (align & TA_UPDATECP) != 0;
    const POINT ref = GdiLpToDp(dc, bUpdateCp ? dc.st.ptCur : POINT{x, y});
    std::vector<int> adv;
    long total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        adv.push_back(pDxDev != nullptr && i < pDxDev->size() ? (*pDxDev)[i] : GdiCharAdvance(dc, f, text[i]));
        total += adv.back();
    }
    // Along the baseline and down from it, on the screen (y grows downwards). The world
    // transform turns the baseline with everything else.
    const double th = f.dEscapement + GdiXfAngle(dc);
    const VEC dir{std::cos(th), -std::sin(th)};
    const VEC down{std::sin(th), std::cos(th)};
    double h = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        h = -total / 2.0;
    else if (align & TA_RIGHT)
        h = -static_cast<double>(total);
    double v = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        v = 0;
    else if (align & TA_BOTTOM)
        v = -f.descent;
    else
        v = f.ascent;  // TA_TOP
    const VEC o{ref.x + dir.x * h + down.x * v, ref.y + dir.y * h + down.y * v};
    auto at = [&](double along, double below) {
        return VEC{o.x + dir.x * along + down.x * below, o.y + dir.y * along + down.y * below};
    };

    // The opaque rectangle comes first and is not limited by the clip rectangle.
    if ((options & ETO_OPAQUE) && lprect != nullptr && GdiXfTurns(dc)) {
        const RECT& r = *lprect;
        VEC q[4];
        const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        for (int i = 0; i < 4; ++i)
            GdiLpToDpF(dc, corners[i].x, corners[i].y, &q[i].x, &q[i].y);
        FillQuad(s, q, GdiPixelFromColor(dc, s, dc.st.crBk));
    } else if ((options & ETO_OPAQUE) && lprect != nullptr) {
        const RECT rc = GdiLrToDr(dc, *lprect);
        SPANS spans;
        const LONG lim = kGdiCoordLimit;
        for (LONG yy = std::max(rc.top, -lim); yy < std::min(rc.bottom, lim); ++yy)
            spans.push_back(SPAN{static_cast<int>(yy), static_cast<int>(std::clamp(rc.left, -lim, lim)),
                                 static_cast<int>(std::clamp(rc.right, -lim, lim))});
        PAINTSRC bk;
        bk.kind = PAINTSRC::Solid;
        bk.fg = GdiPixelFromColor(dc, s, dc.st.crBk);
        GdiPaintSpans(s, spans, bk, R2_COPYPEN);
    }
    if ((options & ETO_CLIPPED) && lprect != nullptr) {
        RECT rc = GdiLrToDr(dc, *lprect);
        OffsetRect(&rc, s.org.x, s.org.y);
        s.clip = RgnCombine(s.clip, RgnFromRect(rc), RGNOP::And);
    }
    // OPAQUE mode fills the text's cells with the background colour.
    if (dc.st.nBkMode == OPAQUE && total > 0) {
        const VEC box[4] = {at(0, -f.ascent), at(total, -f.ascent), at(total, f.descent), at(0, f.descent)};
        FillQuad(s, box, GdiPixelFromColor(dc, s, dc.st.crBk));
    }

    const uint32_t textPx = GdiPixelFromColor(dc, s, dc.st.crText);
    if (!text.empty() && !s.clip.IsEmpty()) {
        // A vector page takes the text as text: glyphs of the embedded face, and the
        // characters they stand for, so that the page's text can be found and copied.
        cairo_t* cr = s.vec;
        if (cr != nullptr) {
            cairo_save(cr);
        } else {
            cairo_surface_mark_dirty(s.surf);
            cr = cairo_create(s.surf);
        }
        for (const RECT& rc : s.clip.rects)
            cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, ((textPx >> 16) & 0xFF) / 255.0, ((textPx >> 8) & 0xFF) / 255.0,
                             (textPx & 0xFF) / 255.0);
        cairo_font_options_t* fo = cairo_font_options_create();
        // A monochrome bitmap takes no grey; elsewhere text is smoothed.
        cairo_font_options_set_antialias(fo, s.bMono || !f.bAntialias ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, fo);
        cairo_font_options_destroy(fo);
        cairo_set_font_face(cr, f.cface);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, f.ppem * f.sx, f.ppem);
        cairo_set_font_matrix(cr, &m);
        cairo_translate(cr, o.x + s.org.x, o.y + s.org.y);
        cairo_rotate(cr, -th);
        std::vector<cairo_glyph_t> glyphs;
        double pen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            glyphs.push_back(cairo_glyph_t{FontGlyphIndex(f, text[i]), pen, 0});
            pen += adv[i];
        }
        if (s.vec != nullptr) {
            std::string utf8;
            std::vector<cairo_text_cluster_t> clusters;
            for (const char32_t ch : text) {
                const size_t n0 = utf8.size();
                // cairo refuses a string that is not UTF-8 (and then draws nothing more).
                PlatAppendUtf8(utf8, ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF) ? char32_t(0xFFFD) : ch);
                clusters.push_back(cairo_text_cluster_t{static_cast<int>(utf8.size() - n0), 1});
            }
            cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                                   static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                                   cairo_text_cluster_flags_t(0));
            cairo_restore(cr);
        } else {
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            cairo_destroy(cr);
            cairo_surface_flush(s.surf);
        }
    }
    if (f.bUnderline && total > 0) {
        const VEC q[4] = {at(0, f.ulPos), at(total, f.ulPos), at(total, f.ulPos + f.ulThick), at(0, f.ulPos + f.ulThick)};
        FillQuad(s, q, textPx);
    }
    if (f.bStrikeOut && total > 0) {
        const VEC q[4] = {at(0, -f.stPos), at(total, -f.stPos), at(total, -f.stPos + f.stThick), at(0, -f.stPos + f.stThick)};
        FillQuad(s, q, textPx);
    }
    if (bUpdateCp) {
        // Left-aligned text leaves the position at its end, right-aligned at its start.
        double move = 0;
        if ((align & TA_CENTER) != TA_CENTER)
            move = (align & TA_RIGHT) ? -static_cast<double>(total) : static_cast<double>(total);
        const POINT endDev{static_cast<LONG>(std::lround(ref.x + dir.x * move)),
                           static_cast<LONG>(std::lround(ref.y + dir.y * move))};
        dc.st.ptCur = GdiDpToLp(dc, endDev);
    }
    GdiSurfEnd(s, RECT{0, 0, s.cx, s.cy});
    return TRUE;
}

// Width arrays of the 8-bit and 16-bit calls have one entry per byte or unit; a character of
// several takes the sum of its entries. The characters' places are converted, not their widths:
// each advance is the distance between consecutive places in device pixels, so a scale that
// shrinks the widths (a page drawn smaller than its units) rounds each place once and the run
// ends where its widths add up to, instead of gaining or losing the rounding of every character.
std::vector<int> DxToDevice(HDC hdc, const INT* lpDx, const std::vector<int>& units)
{
    std::vector<int> out;
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    size_t k = 0;
    long long sum = 0;
    long long devPrev = 0;
    for (int n : units) {
        for (int j = 0; j < n; ++j)
            sum += lpDx[k++];
        const int mag = static_cast<int>(std::min<long long>(sum < 0 ? -sum : sum, 0x7FFFFFFF));
        const long long dev = pDc != nullptr ? GdiLenToDevX(*pDc, mag) : mag;
        const long long devNow = sum < 0 ? -dev : dev;
        out.push_back(static_cast<int>(devNow - devPrev));
        devPrev = devNow;
    }
    return out;
}

// Records a text call on a metafile DC: its width array (one entry per unit) and then its
// c units of cbUnit bytes. True when hdc is a metafile DC.
bool MetaTextOut(HDC hdc, WORD op, int x, int y, UINT options, const RECT* lprect, const void* pText, UINT c,
                 size_t cbUnit, const INT* lpDx)
{
    GDI_LOCK;
    MFRECORDER* pMf = GdiMetaRecorder(hdc);
    if (pMf == nullptr)
        return false;
    const RECT rc = lprect != nullptr ? *lprect : RECT{0, 0, 0, 0};
    std::vector<BYTE> data;
    if (lpDx != nullptr)
        for (UINT i = 0; i < c; ++i)
            for (int k = 0; k < 4; ++k)
                data.push_back(static_cast<BYTE>(static_cast<uint32_t>(lpDx[i]) >> (8 * k)));
    const BYTE* p = static_cast<const BYTE*>(pText);
    for (UINT i = 0; i < c; ++i) {
        // 16-bit units are written low byte first, whatever the machine.
        if (cbUnit == 2) {
            const WCHAR w = static_cast<const WCHAR*>(pText)[i];
            data.push_back(static_cast<BYTE>(w & 0xFF));
            data.push_back(static_cast<BYTE>(w >> 8));
            continue;
        }
        data.push_back(p[i]);
    }
    GdiMetaRecord(*pMf, op,
                  {x, y, static_cast<LONG>(options), lprect != nullptr ? 1 : 0, rc.left, rc.top, rc.right, rc.bottom,
                   static_cast<LONG>(c), lpDx != nullptr ? 1 : 0},
                  data.data(), data.size());
    return true;
}

}  // namespace

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                        const INT* lpDx)
{
    if (c > 0 && lpString == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (MetaTextOut(hdc, kMfExtTextOutW, x, y, options, lprect, lpString, c, sizeof(WCHAR), lpDx))
        return TRUE;
    std::vector<int> units;
    const std::u32string text = GdiDecodeW(lpString, static_cast<int>(std::min<UINT>(c, 0x7FFFFFFF)), &units);
    if (lpDx == nullptr)
        return TextOutCore(hdc, x, y, options, lprect, text, nullptr);
    const std::vector<int> dx = DxToDevice(hdc, lpDx, units);
    return TextOutCore(hdc, x, y, options, lprect, text, &dx);
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                        const INT* lpDx)
{
    if (c > 0 && lpString == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (MetaTextOut(hdc, kMfExtTextOutA, x, y, options, lprect, lpString, c, 1, lpDx))
        return TRUE;
    std::vector<int> units;
    const std::u32string text = GdiDecodeA(lpString, static_cast<int>(std::min<UINT>(c, 0x7FFFFFFF)), &units);
    if (lpDx == nullptr)
        return TextOutCore(hdc, x, y, options, lprect, text, nullptr);
    const std::vector<int> dx = DxToDevice(hdc, lpDx, units);
    return TextOutCore(hdc, x, y, options, lprect, text, &dx);
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    if (c < 0)
        return FALSE;
    return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c)
{
    if (c < 0)
        return FALSE;
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

// ---- DrawText ----

namespace {

struct DTLINE {
    std::string text;    // without prefix marks
    int iUnderline = -1; // byte offset of the character a '&' marks
};

// Takes the '&' prefixes out of a line: "&&" is a plain '&', "&x" underlines x.
DTLINE StripPrefix(const std::string& s, bool bNoPrefix)
{
    DTLINE l;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!bNoPrefix && s[i] == '&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != '&')
                l.iUnderline = static_cast<int>(l.text.size());
        }
        l.text += s[i];
    }
    return l;
}

int WidthOf(HDC hdc, const std::string& s, UINT format)
{
    SIZE sz{0, 0};
    std::string t = s;
    if (format & DT_EXPANDTABS) {
        // Tabs stop every eight average character widths.
        TEXTMETRICA tm{};
        GetTextMetricsA(hdc, &tm);
        const int stop = std::max<LONG>(1, tm.tmAveCharWidth * 8);
        int w = 0;
        size_t start = 0;
        for (size_t i = 0; i <= t.size(); ++i) {
            if (i < t.size() && t[i] != '\t')
                continue;
            GetTextExtentPoint32A(hdc, t.data() + start, static_cast<int>(i - start), &sz);
            w += sz.cx;
            if (i < t.size())
                w = (w / stop + 1) * stop;
            start = i + 1;
        }
        return w;
    }
    GetTextExtentPoint32A(hdc, t.data(), static_cast<int>(t.size()), &sz);
    return sz.cx;
}

// Breaks a paragraph into lines no wider than cx at spaces; a word wider than the line stays
// whole on its own line, as DrawText leaves it.
std::vector<std::string> WrapWords(HDC hdc, const std::string& para, int cx, UINT format)
{
    std::vector<std::string> lines;
    std::string cur;
    size_t i = 0;
    while (i <= para.size()) {
        size_t j = para.find(' ', i);
        if (j == std::string::npos)
            j = para.size();
        const std::string word = para.substr(i, j - i);
        const std::string trial = cur.empty() ? word : cur + " " + word;
        if (!cur.empty() && WidthOf(hdc, StripPrefix(trial, format & DT_NOPREFIX).text, format) > cx) {
            lines.push_back(cur);
            cur = word;
        } else {
            cur = trial;
        }
        i = j + 1;
    }
    lines.push_back(cur);
    return lines;
}

}  // namespace

BOOL WINAPI DrawStateA(HDC hdc, HBRUSH /*hbrFore*/, DRAWSTATEPROC /*qfnCallBack*/, LPARAM lData, WPARAM wData, int x,
                       int y, int cx, int cy, UINT uFlags)
{
    const UINT uKind = uFlags & 0x000F;
    const UINT uState = uFlags & 0x7FF0;
    const auto* psz = reinterpret_cast<LPCSTR>(lData);
    if ((uKind != DST_TEXT && uKind != DST_PREFIXTEXT) || (uState != DSS_NORMAL && uState != DSS_DISABLED) ||
        psz == nullptr || GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int cch = wData != 0 ? int(wData) : int(std::strlen(psz));
    const UINT uFormat = DT_SINGLELINE | DT_NOCLIP | (uKind == DST_TEXT ? DT_NOPREFIX : 0);
    if (cx == 0 || cy == 0) {
        RECT rcMeasure{0, 0, 0, 0};
        (void)DrawTextA(hdc, psz, cch, &rcMeasure, uFormat | DT_CALCRECT);
        cx = rcMeasure.right;
        cy = rcMeasure.bottom;
    }
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = GetTextColor(hdc);
    BOOL fDone = TRUE;
    auto draw = [&](int dx, COLORREF cr) {
        RECT rc{x + dx, y + dx, x + dx + cx, y + dx + cy};
        SetTextColor(hdc, cr);
        fDone = fDone && DrawTextA(hdc, psz, cch, &rc, uFormat) != 0;
    };
    if (uState == DSS_DISABLED) {
        draw(1, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(0, GetSysColor(COLOR_BTNSHADOW));
    } else {
        draw(0, crOld);
    }
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    return fDone;
}

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    if (lprc == nullptr || lpchText == nullptr || GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string all = cchText < 0 ? std::string(lpchText) : std::string(lpchText, static_cast<size_t>(cchText));
    TEXTMETRICA tm{};
    if (!GetTextMetricsA(hdc, &tm))
        return 0;
    const int lineH = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int cxBox = lprc->right - lprc->left;

    std::vector<std::string> raw;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char ch : all)
            if (ch != '\r' && ch != '\n')
                one += ch;
        raw.push_back(one);
    } else {
        size_t i = 0;
        while (i <= all.size()) {
            size_t j = all.find('\n', i);
            if (j == std::string::npos)
                j = all.size();
            std::string para = all.substr(i, j - i);
            if (!para.empty() && para.back() == '\r')
                para.pop_back();
            if (format & DT_WORDBREAK) {
                for (std::string& l : WrapWords(hdc, para, cxBox, format))
                    raw.push_back(std::move(l));
            } else {
                raw.push_back(para);
            }
            if (j == all.size())
                break;
            i = j + 1;
        }
    }
    std::vector<DTLINE> lines;
    int maxW = 0;
    for (const std::string& r : raw) {
        lines.push_back(StripPrefix(r, (format & DT_NOPREFIX) != 0));
        maxW = std::max(maxW, WidthOf(hdc, lines.back().text, format));
    }
    const int totalH = lineH * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        lprc->right = lprc->left + maxW;
        lprc->bottom = lprc->top + totalH;
        return totalH;
    }
    int y = lprc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = lprc->top + (lprc->bottom - lprc->top - lineH) / 2;
        else if (format & DT_BOTTOM)
            y = lprc->bottom - lineH;
    }
    const int saved = SaveDC(hdc);
    SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    if (!(format & DT_NOCLIP))
        IntersectClipRect(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    for (const DTLINE& l : lines) {
        const int w = WidthOf(hdc, l.text, format);
        int x = lprc->left;
        if (format & DT_CENTER)
            x = lprc->left + (cxBox - w) / 2;
        else if (format & DT_RIGHT)
            x = lprc->right - w;
        if (format & DT_EXPANDTABS) {
            // Each tab-separated piece is drawn at its tab stop.
            size_t start = 0;
            for (size_t i = 0; i <= l.text.size(); ++i) {
                if (i < l.text.size() && l.text[i] != '\t')
                    continue;
                const int xPiece = x + WidthOf(hdc, l.text.substr(0, start), format);
                TextOutA(hdc, xPiece, y, l.text.data() + start, static_cast<int>(i - start));
                start = i + 1;
            }
        } else {
            TextOutA(hdc, x, y, l.text.data(), static_cast<int>(l.text.size()));
        }
        if (l.iUnderline >= 0 && !(format & DT_HIDEPREFIX)) {
            const int x0 = x + WidthOf(hdc, l.text.substr(0, static_cast<size_t>(l.iUnderline)), format);
            const int x1 = x + WidthOf(hdc, l.text.substr(0, static_cast<size_t>(l.iUnderline) + 1), format);
            HBRUSH hbr = CreateSolidBrush(GetTextColor(hdc));
            RECT rcUl{x0, y + tm.tmAscent + 1, x1, y + tm.tmAscent + 2};
            FillRect(hdc, &rcUl, hbr);
            DeleteObject(hbr);
        }
        y += lineH;
    }
    RestoreDC(hdc, saved);
    return totalH;
}

int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    if (lpchText == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int n = cchText >= 0 ? cchText : static_cast<int>(std::char_traits<char16_t>::length(lpchText));
    // The 8-bit calls take UTF-8, so the text goes through them unchanged in meaning.
    std::string utf8;
    for (char32_t ch : GdiDecodeW(lpchText, n, nullptr))
        PlatAppendUtf8(utf8, ch);
    return DrawTextA(hdc, utf8.data(), static_cast<int>(utf8.size()), lprc, format);
}

// ---- Glyph outlines ----

namespace {

FIXED ToFixed(double v)
{
    const long f = std::lround(v * 65536.0);
    FIXED r;
    r.value = static_cast<SHORT>(f >> 16);
    r.fract = static_cast<WORD>(f & 0xFFFF);
    return r;
}

double FromFixed(FIXED f) { return f.value + f.fract / 65536.0; }

// Writes a FreeType outline as polygon records: each contour a TTPOLYGONHEADER followed by
// line and quadratic (or cubic) curve records, points in 16.16 pixels with y upwards.
std::vector<BYTE> NativeOutline(const FT_Outline& o)
{
    std::vector<BYTE> out;
    auto put = [&out](const void* p, size_t n) {
        const auto* b = static_cast<const BYTE*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto pfx = [](const FT_Vector& v) { return POINTFX{ToFixed(v.x / 64.0), ToFixed(v.y / 64.0)}; };
    int first = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        const int last = o.contours[c];
        const int n = last - first + 1;
        if (n < 2) {
            first = last + 1;
            continue;
        }
        auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[first + (i % n)]); };
        auto pt = [&](int i) { return o.points[first + (i % n)]; };
        // Start at an on-curve point; a contour of only control points starts between two.
        int start = 0;
        while (start < n && tag(start) != FT_CURVE_TAG_ON)
            ++start;
        FT_Vector startPt;
        if (start == n) {
            startPt = FT_Vector{(pt(0).x + pt(1).x) / 2, (pt(0).y + pt(1).y) / 2};
            start = 0;
        } else {
            startPt = pt(start);
        }
        const size_t hdrAt = out.size();
        TTPOLYGONHEADER hdr{0, TT_POLYGON_TYPE, pfx(startPt)};
        put(&hdr, sizeof(hdr));
        int i = 1;
        while (i <= n) {
            const int t = tag(start + i);
            const WORD type = t == FT_CURVE_TAG_ON ? TT_PRIM_LINE : (t == FT_CURVE_TAG_CONIC ? TT_PRIM_QSPLINE : TT_PRIM_CSPLINE);
            std::vector<POINTFX> pts;
            if (type == TT_PRIM_LINE) {
                while (i <= n && tag(start + i) == FT_CURVE_TAG_ON)
                    pts.push_back(pfx(i == n ? startPt : pt(start + i))), ++i;
            } else {
                // Control points run until an on-curve point (or the start again) ends them.
                while (i <= n && tag(start + i) != FT_CURVE_TAG_ON && i < n)
                    pts.push_back(pfx(pt(start + i))), ++i;
                pts.push_back(pfx(i >= n ? startPt : pt(start + i)));
                ++i;
            }
            const WORD cpfx = static_cast<WORD>(pts.size());
            put(&type, sizeof(type));
            put(&cpfx, sizeof(cpfx));
            put(pts.data(), pts.size() * sizeof(POINTFX));
        }
        const DWORD cb = static_cast<DWORD>(out.size() - hdrAt);
        std::memcpy(out.data() + hdrAt, &cb, sizeof(cb));
        first = last + 1;
    }
    return out;
}

// Writes a FreeType outline as polygon records with every curve cubic: each contour a
// TTPOLYGONHEADER, then runs of lines (TT_PRIM_LINE) and of cubic Beziers (TT_PRIM_CSPLINE,
// three points per curve: two controls and the end). A quadratic piece from p0 through
// control c to p1 is the cubic with controls p0 + 2/3 (c - p0) and p1 + 2/3 (c - p1), which
// traces the same curve.
struct BEZIERWRITER {
    std::vector<BYTE> out;
    size_t hdrAt = 0;          // where the open contour's header is
    WORD runType = 0;          // the record being extended, 0 when none is open
    size_t runAt = 0;          // where that record starts
    FT_Vector cur{0, 0};       // the pen, in 26.6 pixels

    static POINTFX Pfx(double x, double y) { return POINTFX{ToFixed(x / 64.0), ToFixed(y / 64.0)}; }
    void Put(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        out.insert(out.end(), b, b + n);
    }
    void CloseContour()
    {
        if (out.size() == hdrAt)
            return;
        const DWORD cb = static_cast<DWORD>(out.size() - hdrAt);
        std::memcpy(out.data() + hdrAt, &cb, sizeof(cb));
    }
    // Adds points to the open record of this type, or opens one.
    void Add(WORD type, std::initializer_list<POINTFX> pts)
    {
        if (runType != type) {
            runType = type;
            runAt = out.size();
            const WORD zero = 0;
            Put(&type, sizeof(type));
            Put(&zero, sizeof(zero));
        }
        for (const POINTFX& p : pts)
            Put(&p, sizeof(p));
        WORD cpfx;
        std::memcpy(&cpfx, out.data() + runAt + 2, sizeof(cpfx));
        cpfx = static_cast<WORD>(cpfx + pts.size());
        std::memcpy(out.data() + runAt + 2, &cpfx, sizeof(cpfx));
    }
    static int MoveTo(const FT_Vector* to, void* user)
    {
        auto& w = *static_cast<BEZIERWRITER*>(user);
        w.CloseContour();
        w.hdrAt = w.out.size();
        w.runType = 0;
        TTPOLYGONHEADER hdr{0, TT_POLYGON_TYPE, Pfx(to->x, to->y)};
        w.Put(&hdr, sizeof(hdr));
        w.cur = *to;
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user)
    {
        auto& w = *static_cast<BEZIERWRITER*>(user);
        w.Add(TT_PRIM_LINE, {Pfx(to->x, to->y)});
        w.cur = *to;
        return 0;
    }
    static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user)
    {
        auto& w = *static_cast<BEZIERWRITER*>(user);
        const double c1x = w.cur.x + 2.0 / 3.0 * (c->x - w.cur.x), c1y = w.cur.y + 2.0 / 3.0 * (c->y - w.cur.y);
        const double c2x = to->x + 2.0 / 3.0 * (c->x - to->x), c2y = to->y + 2.0 / 3.0 * (c->y - to->y);
        w.Add(TT_PRIM_CSPLINE, {Pfx(c1x, c1y), Pfx(c2x, c2y), Pfx(to->x, to->y)});
        w.cur = *to;
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        auto& w = *static_cast<BEZIERWRITER*>(user);
        w.Add(TT_PRIM_CSPLINE, {Pfx(c1->x, c1->y), Pfx(c2->x, c2->y), Pfx(to->x, to->y)});
        w.cur = *to;
        return 0;
    }
};

std::vector<BYTE> BezierOutline(FT_Outline& o)
{
    BEZIERWRITER w;
    FT_Outline_Funcs funcs{};
    funcs.move_to = &BEZIERWRITER::MoveTo;
    funcs.line_to = &BEZIERWRITER::LineTo;
    funcs.conic_to = &BEZIERWRITER::ConicTo;
    funcs.cubic_to = &BEZIERWRITER::CubicTo;
    if (FT_Outline_Decompose(&o, &funcs, &w) != 0)
        return {};
    w.CloseContour();
    return w.out;
}

constexpr size_t kMaxGlyphBitmapBytes = size_t(64) << 20;  // a transformation past this is refused

// Renders the (already transformed) outline into its black box: the box's top row first, each
// row padded to 4 bytes. GGO_BITMAP gives one bit a pixel, leftmost in the high bit, set where a
// pixel's centre is inside; the gray formats give a byte a pixel, the coverage scaled to 0..4,
// 0..16 or 0..64. Answers false when the box is too large to render.
bool GlyphBitmap(FT_Library lib, FT_Outline& o, const GLYPHMETRICS& gm, UINT format, std::vector<BYTE>* pOut)
{
    const bool bMono = format == GGO_BITMAP;
    const size_t stride = bMono ? ((static_cast<size_t>(gm.gmBlackBoxX) + 31) / 32) * 4
                                : ((static_cast<size_t>(gm.gmBlackBoxX) + 3) / 4) * 4;
    if (stride * gm.gmBlackBoxY > kMaxGlyphBitmapBytes)
        return false;
    pOut->assign(stride * gm.gmBlackBoxY, 0);
    if (o.n_points == 0)
        return true;
    // The box's bottom left corner becomes the bitmap's origin; FreeType's rows run from the
    // top when the pitch is positive.
    FT_Outline_Translate(&o, -static_cast<FT_Pos>(gm.gmptGlyphOrigin.x) * 64,
                         -(static_cast<FT_Pos>(gm.gmptGlyphOrigin.y) - static_cast<FT_Pos>(gm.gmBlackBoxY)) * 64);
    FT_Bitmap bm{};
    bm.rows = gm.gmBlackBoxY;
    bm.width = gm.gmBlackBoxX;
    bm.pitch = static_cast<int>(stride);
    bm.buffer = pOut->data();
    bm.pixel_mode = bMono ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
    bm.num_grays = bMono ? 2 : 256;
    if (FT_Outline_Get_Bitmap(lib, &o, &bm) != 0)
        return false;
    if (bMono)
        return true;
    // 2, 4 and 8 name the levels' bits squared: 4, 16 and 64 steps above zero.
    const unsigned levels = format == GGO_GRAY2_BITMAP ? 4 : (format == GGO_GRAY4_BITMAP ? 16 : 64);
    for (UINT y = 0; y < gm.gmBlackBoxY; ++y)
        for (UINT x = 0; x < gm.gmBlackBoxX; ++x) {
            BYTE& v = (*pOut)[y * stride + x];
            v = static_cast<BYTE>((v * levels + 127) / 255);
        }
    return true;
}

}  // namespace

DWORD WINAPI GetGlyphOutlineA(HDC hdc, UINT uChar, UINT fuFormat, GLYPHMETRICS* lpgm, DWORD cjBuffer, LPVOID pvBuffer,
                              const MAT2* lpmat2)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    REALFONT* pFont = pDc != nullptr ? GdiDcFont(*pDc) : nullptr;
    if (pFont == nullptr || lpgm == nullptr || lpmat2 == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return GDI_ERROR;
    }
    // Outlines are never hinted here, so GGO_UNHINTED changes nothing.
    const UINT format = fuFormat & ~static_cast<UINT>(GGO_GLYPH_INDEX | GGO_UNHINTED);
    if (format > GGO_GRAY8_BITMAP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return GDI_ERROR;
    }
    FT_Face face = pFont->ftMetrics;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pFont->ppem));
    const FT_UInt iGlyph = (fuFormat & GGO_GLYPH_INDEX) != 0 ? uChar : FT_Get_Char_Index(face, uChar);
    if (FT_Load_Glyph(face, iGlyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return GDI_ERROR;
    }
    FT_Outline& o = face->glyph->outline;
    const FT_Matrix m{static_cast<FT_Fixed>(std::lround(FromFixed(lpmat2->eM11) * 65536 * pFont->sx)),
                      static_cast<FT_Fixed>(std::lround(FromFixed(lpmat2->eM21) * 65536)),
                      static_cast<FT_Fixed>(std::lround(FromFixed(lpmat2->eM12) * 65536 * pFont->sx)),
                      static_cast<FT_Fixed>(std::lround(FromFixed(lpmat2->eM22) * 65536))};
    FT_Outline_Transform(&o, &m);
    FT_BBox bb;
    FT_Outline_Get_CBox(&o, &bb);
    const long l = bb.xMin >> 6, r = (bb.xMax + 63) >> 6, b = bb.yMin >> 6, t = (bb.yMax + 63) >> 6;
    lpgm->gmBlackBoxX = static_cast<UINT>(std::max(1L, r - l));
    lpgm->gmBlackBoxY = static_cast<UINT>(std::max(1L, t - b));
    lpgm->gmptGlyphOrigin = POINT{static_cast<LONG>(l), static_cast<LONG>(t)};
    const double adv = face->glyph->advance.x / 64.0 * pFont->sx;
    lpgm->gmCellIncX = static_cast<SHORT>(std::lround(adv * FromFixed(lpmat2->eM11)));
    lpgm->gmCellIncY = static_cast<SHORT>(std::lround(adv * FromFixed(lpmat2->eM12)));
    if (format == GGO_METRICS)
        return 0;
    std::vector<BYTE> data;
    if (format == GGO_NATIVE) {
        data = NativeOutline(o);
    } else if (format == GGO_BEZIER) {
        data = BezierOutline(o);
    } else if (!GlyphBitmap(face->glyph->library, o, *lpgm, format, &data)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return GDI_ERROR;
    }
    if (pvBuffer == nullptr || cjBuffer == 0)
        return static_cast<DWORD>(data.size());
    if (cjBuffer < data.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return GDI_ERROR;
    }
    std::memcpy(pvBuffer, data.data(), data.size());
    return static_cast<DWORD>(data.size());
}

DWORD WINAPI GetGlyphOutlineW(HDC hdc, UINT uChar, UINT fuFormat, GLYPHMETRICS* lpgm, DWORD cjBuffer, LPVOID pvBuffer,
                              const MAT2* lpmat2)
{
    return GetGlyphOutlineA(hdc, uChar, fuFormat, lpgm, cjBuffer, pvBuffer, lpmat2);
}
