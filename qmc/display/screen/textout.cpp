// textout.cpp: one run of text on the screen with its face passes, backgrounds, proofing marks,
// visible spaces and decoration lines.
#include "display/screen/textout.h"

#include "display/screen/decorate.h"
#include "display/screen/screenctx.h"
#include "display/screen/symbols.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "format/fonts/placechars.h"
#include "frame/panelayout.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/charset.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

BYTE g_dspDecorState;

namespace {

HPEN s_hSpellPen;
HPEN s_hGrammarPen;

constexpr COLORREF kTxtRed = RGB(255, 0, 0);
constexpr DWORD kTxtPaletteRelative = 0x02000000;
constexpr int kTxtBoldWeight = 700;

// A point in pixels.
struct TXTPT {
    LONG x;
    LONG y;
};

// (a, b) along and across the baseline turned by the page: a along the run, b downwards.
TXTPT TxtTurn(LONG lAngle, LONG a, LONG b)
{
    TXTPT p{};
    VwTurnOffset(lAngle, a, b, &p.x, &p.y);
    return p;
}

// Whether the bytes at i start a space: 0x20, or the double-byte space of the font's set.
bool TxtIsSpace(const BYTE* pb, UINT cb, UINT i, BYTE bCharSet, bool fLead)
{
    if (!fLead)
        return pb[i] == 0x20;
    if (i + 1 >= cb)
        return false;
    const BYTE b0 = pb[i];
    const BYTE b1 = pb[i + 1];
    switch (bCharSet) {
    case 128: return b0 == 0x81 && b1 == 0x40;
    case 129:
    case 134: return b0 == 0xA1 && b1 == 0xA1;
    case 136: return b0 == 0xA1 && b1 == 0x40;
    default: return false;
    }
}

// The proofing pen, made on first use and kept; null when it cannot be made.
HPEN TxtProofingPen(bool fSpelling)
{
    if (fSpelling) {
        if (s_hSpellPen == nullptr)
            s_hSpellPen = CreatePen(PS_SOLID, 1, 0x0000FF);
        return s_hSpellPen;
    }
    if (s_hGrammarPen == nullptr) {
        const COLORREF cr = GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0) ? 0xFFFF00 : 0xFF0000;
        s_hGrammarPen = CreatePen(PS_SOLID, 1, cr);
    }
    return s_hGrammarPen;
}

// Rising strokes every 4 pixels from left to right at y, the last shortened to what remains;
// laid downwards from top to bottom at x for a page turned by a quarter or three.
void TxtProofingStrokes(HDC hdc, const RECT& box, int q)
{
    if (q == 1 || q == 3) {
        const LONG x = box.left - 2;
        for (LONG y = box.top; y < box.bottom; y += 4) {
            const LONG l = std::min<LONG>(3, box.bottom - y);
            MoveToEx(hdc, x, y, nullptr);
            LineTo(hdc, x - l, y + l);
        }
        return;
    }
    const LONG y = box.bottom + 2;
    for (LONG x = box.left; x < box.right; x += 4) {
        const LONG l = std::min<LONG>(3, box.right - x);
        MoveToEx(hdc, x, y, nullptr);
        LineTo(hdc, x + l, y - l);
    }
}

// A point a pixels along text turned by its own angle (tenths of a degree) and b across it
// (downwards from the baseline).
TXTPT TxtAlongText(TXTPT base, SHORT nAngle, double a, double b)
{
    const double r = nAngle * std::numbers::pi / 1800.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return TXTPT{base.x + static_cast<LONG>(std::lround(a * c + b * s)),
                 base.y + static_cast<LONG>(std::lround(-a * s + b * c))};
}

// Dashes of 3 pixels every 4 along text turned by its own angle (tenths of a degree), 2 pixels
// below its baseline; past 90 degrees the angle counts as 360 less it, the dashes 4 pixels
// further out.
void TxtProofingDashes(HDC hdc, TXTPT base, LONG lLen, SHORT nAngle)
{
    LONG a = ((nAngle % 3600) + 3600) % 3600;
    LONG lBelow = 2;
    if (a > 900) {
        a = 3600 - a;
        lBelow += 4;
    }
    for (LONG l = 0; l < lLen; l += 4) {
        const TXTPT p0 = TxtAlongText(base, static_cast<SHORT>(a), static_cast<double>(l), static_cast<double>(lBelow));
        const TXTPT p1 = TxtAlongText(base, static_cast<SHORT>(a), static_cast<double>(std::min<LONG>(l + 3, lLen)),
                                      static_cast<double>(lBelow));
        MoveToEx(hdc, p0.x, p0.y, nullptr);
        LineTo(hdc, p1.x, p1.y);
    }
}

// Draws the underline of [a, b) along the baseline from base (pixels along the run).
void TxtUnderline(const VIEWSTATE* pView, TXTPT base, LONG a, LONG b, TXTPT off, UINT flags)
{
    if (b <= a)
        return;
    // Text turned by its own angle: the stretch starts along the turned baseline, and the line
    // drawer turns its length.
    if (pView->draw.textAngle != 0) {
        const TXTPT p0 = TxtAlongText(base, pView->draw.textAngle, a, 0);
        (void)DspDrawTextLine(p0.x, p0.y, p0.x + (b - a), p0.y, off.x, off.y, flags);
        return;
    }
    const LONG lAngle = pView->draw.pageAngle;
    const TXTPT p0 = TxtTurn(lAngle, a, 0);
    const TXTPT p1 = TxtTurn(lAngle, b, 0);
    (void)DspDrawTextLine(base.x + p0.x, base.y + p0.y, base.x + p1.x, base.y + p1.y, off.x, off.y, flags);
}

}  // namespace

void DspFreeProofingPens()
{
    if (s_hSpellPen != nullptr)
        DeleteObject(s_hSpellPen);
    if (s_hGrammarPen != nullptr)
        DeleteObject(s_hGrammarPen);
    s_hSpellPen = nullptr;
    s_hGrammarPen = nullptr;
}

CDspRunFont::CDspRunFont()
{
    const VIEWSTATE* v = DspScreenView();
    const HDC hdc = DspTextDC();
    if (v == nullptr || hdc == nullptr || v->draw.curFont == nullptr)
        return;
    const HFONT hFont = oftdocGetFontHandle(nullptr, v->draw.curFont);
    if (hFont == nullptr)
        return;
    m_hdc = hdc;
    m_hOld = SelectObject(hdc, hFont);
}

CDspRunFont::~CDspRunFont()
{
    if (m_hdc != nullptr && m_hOld != nullptr)
        SelectObject(m_hdc, m_hOld);
}

bool DspRunToPlatformText(const BYTE* pb, UINT cb, const int* pnAdvances, std::string* pText,
                          std::vector<int>* pAdvances)
{
    pText->clear();
    pAdvances->clear();
    bool fChanged = false;
    auto put = [&](char32_t u, int nAdvance) {
        // UTF-8, the advance on the first byte.
        char buf[3];
        int n = 0;
        if (u < 0x80) {
            buf[n++] = char(u);
        } else if (u < 0x800) {
            buf[n++] = char(0xC0 | (u >> 6));
            buf[n++] = char(0x80 | (u & 0x3F));
        } else {
            buf[n++] = char(0xE0 | (u >> 12));
            buf[n++] = char(0x80 | ((u >> 6) & 0x3F));
            buf[n++] = char(0x80 | (u & 0x3F));
        }
        for (int k = 0; k < n; ++k) {
            pText->push_back(buf[k]);
            pAdvances->push_back(k == 0 ? nAdvance : 0);
        }
    };
    for (UINT i = 0; i < cb;) {
        const BYTE b = pb[i];
        if (b >= kDspRunSetLeadFirst && b <= kDspRunSetLeadLast && i + 1 < cb) {
            const char32_t u = CsToUnicode(WCHAR16((b << 8) | pb[i + 1]));
            if (u != 0 && u <= 0xFFFF) {
                put(u, pnAdvances[i] + pnAdvances[i + 1]);
                fChanged = true;
                i += 2;
                continue;
            }
        }
        if (b >= 0x80) {
            // A byte of the upper half stands for its Latin-1 character, as the platform reads
            // a byte that starts no UTF-8 sequence.
            put(char32_t(b), pnAdvances[i]);
            fChanged = true;
        } else {
            pText->push_back(char(b));
            pAdvances->push_back(pnAdvances[i]);
        }
        ++i;
    }
    return fChanged;
}

void DspTextOut(const BYTE* pb, UINT cb, int nAscent, int nDescent, int nStartAdjust, const int* pnAdvances,
                const LONG* plPositions, DWORD /*dwExtra*/)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr || pb == nullptr || cb == 0 || pnAdvances == nullptr || plPositions == nullptr)
        return;
    // Step 1: the text DC and the pen in pixels.
    const HDC hdc = DspTextDC();
    if (hdc == nullptr)
        return;
    VWDRAWSTATE& d = v->draw;
    const LONG lAngle = d.pageAngle;
    const int q = DspQuarterTurns(lAngle);
    const bool fTurnedText = d.textAngle != 0;
    const bool fOffscreen = (d.drawFlags & kVwDrawLineOffscreen) != 0;
    const bool fAltDC = (d.drawFlags & kVwDrawMemoryDC) != 0;
    LONG px = FrmScaleX(v, d.penX);
    LONG py = FrmScaleY(v, d.penY);

    // Step 2: clipping to the line and the caret's band, for unturned text in the window.
    UINT uOptions = 0;
    RECT rcClip{};
    if (!fTurnedText && !fOffscreen) {
        const VWRECT16& pl = d.pendingLine;
        if (pl.cx != 0 && pl.cy != 0) {
            const LONG l = pl.x + g_dspScreen.originX;
            const LONG t = pl.y + g_dspScreen.originY;
            rcClip = RECT{FrmScaleX(v, l), FrmScaleY(v, t), FrmScaleX(v, l + pl.cx), FrmScaleY(v, t + pl.cy)};
            uOptions = ETO_CLIPPED;
        }
        if ((g_dspScreen.screenFlags & kDspScrCaretShown) != 0) {
            LONG ox = 0;
            LONG oy = 0;
            VwTurnBack(lAngle, d.penX - g_dspScreen.originX, d.penY - g_dspScreen.originY, &ox, &oy);
            const LONG lHalf = v->textBandHalf;
            if (DspRectHitsCaret(-g_dspScreen.originX - 0x1000000, oy - lHalf, 0x2000000, 2 * lHalf))
                DspToggleCaret();
        }
    }

    // Step 3: the raise across the baseline and the start adjustment along it.
    const LONG lRaise = d.textRaise;
    const LONG lRaisePx = (q == 1 || q == 3) ? DspSnapToPixelXSigned(v, lRaise) : DspSnapToPixelYSigned(v, lRaise);
    const TXTPT raise = TxtTurn(lAngle, 0, -lRaisePx);
    const TXTPT adjust = TxtTurn(lAngle, nStartAdjust, 0);
    px += raise.x + adjust.x;
    py += raise.y + adjust.y;
    if (raise.x != 0 || raise.y != 0 || adjust.x != 0 || adjust.y != 0)
        MoveToEx(hdc, px, py, nullptr);
    const TXTPT base{px - raise.x, py - raise.y};   // the unraised baseline at the run's start

    // Step 4: the font's metrics.
    OFTMETRICS m{};
    QMFM qm{};
    CActualFont* pFont = d.curFont;
    const bool fMetrics = pFont != nullptr && pFont->Document() != nullptr &&
                          pFont->Document()->GetFontMetrics(pFont, &m, &qm, 0) != FALSE;
    const int nAscentMetric = fMetrics ? m.nAscent : nAscent;

    // Step 5: the face passes; the outline face wins over the simulated bold.
    const bool fOutline = (d.textFlags & kDspTfOutline) != 0;
    int cPasses = 1;
    TXTPT passStart{0, 0};
    TXTPT passStep{1, 0};
    if (fOutline) {
        cPasses = 3;
        passStart = TXTPT{-2, -2};
        passStep = TXTPT{1, 1};
    } else if (fMetrics && (qm.bFlags & kQmfmBold) != 0 && qm.wWeightClass < kTxtBoldWeight) {
        cPasses = 2;
        passStart = TXTPT{-1, 0};
    }

    LONG w = 0;
    for (UINT i = 0; i < cb; ++i)
        w += pnAdvances[i];

    // Step 6: the highlight background and the proofing marks, in the run's box.
    const WORD lf = d.lineFlags;
    const bool fHighlight = (lf & kDspLfHighlight) != 0;
    const bool fProofing = (lf & (kDspLfSpellMark | kDspLfGrammarMark)) != 0 && (lf & kDspLfProofingOff) == 0 &&
                           !g_dspScreenSettings.fSuppressProofing;
    if (fHighlight || fProofing) {
        const LONG lGrow = fOutline ? 2 : 0;
        LONG lLen = w + lGrow;
        if (v->decoLimit != kVwNoDecoLimit) {
            // The far end stops at the decoration limit along the run.
            const LONG lLimit = (q == 1 || q == 3) ? FrmScaleY(v, v->decoLimit) : FrmScaleX(v, v->decoLimit);
            const LONG lStart = (q == 1 || q == 3) ? base.y : base.x;
            const LONG lRoom = (q == 2 || q == 3) ? lStart - lLimit : lLimit - lStart;
            lLen = std::max<LONG>(0, std::min(lLen, lRoom));
        }
        const TXTPT c1 = TxtTurn(lAngle, 0, -nAscent);
        const TXTPT c2 = TxtTurn(lAngle, lLen, nDescent + lGrow);
        RECT box{base.x + std::min(c1.x, c2.x), base.y + std::min(c1.y, c2.y), base.x + std::max(c1.x, c2.x),
                 base.y + std::max(c1.y, c2.y)};
        if (fHighlight && !fTurnedText) {
            const DWORD c = d.fillColor1 & 0xFFFFFF;
            const RECT r{std::max<LONG>(0, box.left), std::max<LONG>(0, box.top), std::max<LONG>(0, box.right),
                         std::max<LONG>(0, box.bottom)};
            if (v->ops != nullptr && v->ops->FillRect != nullptr)
                (void)v->ops->FillRect(r.left, r.top, r.right, r.bottom, kTxtPaletteRelative | c);
        }
        if (fProofing) {
            const HPEN hPen = TxtProofingPen((lf & kDspLfSpellMark) != 0);
            if (hPen != nullptr) {
                const HGDIOBJ hOld = SelectObject(hdc, hPen);
                if (fTurnedText)
                    TxtProofingDashes(hdc, base, lLen, d.textAngle);
                else
                    TxtProofingStrokes(hdc, box, q);
                SelectObject(hdc, hOld);
            }
            MoveToEx(hdc, px, py, nullptr);
        }
    }

    // Step 7: the passes in their colours through the advance array.
    COLORREF crText = DspTextColor();
    if ((d.textFlags & kDspTfRedline) != 0 && !g_dspScreenSettings.fKeepRedlineColor)
        crText = kTxtRed;
    static constexpr COLORREF kOutlineGreys[2] = {RGB(192, 192, 192), RGB(128, 128, 128)};
    // The platform's text calls read UTF-8: the run's characters of the program's sets are
    // handed over as their Unicode characters (a double-byte font's run stays as it is).
    std::string platformText;
    std::vector<int> platformAdvances;
    const BYTE* pbOut = pb;
    UINT cbOut = cb;
    const int* pnOut = pnAdvances;
    if (!(fMetrics && DspDbcsCodePage(qm.bCharSet) != 0) &&
        DspRunToPlatformText(pb, cb, pnAdvances, &platformText, &platformAdvances)) {
        pbOut = reinterpret_cast<const BYTE*>(platformText.data());
        cbOut = UINT(platformText.size());
        pnOut = platformAdvances.data();
    }
    for (int iPass = 0; iPass < cPasses; ++iPass) {
        const LONG x = px + passStart.x + iPass * passStep.x;
        const LONG y = py + passStart.y + iPass * passStep.y;
        MoveToEx(hdc, x, y, nullptr);
        const COLORREF cr = fOutline && iPass < 2 ? kOutlineGreys[iPass] : crText;
        DspSetTextColorOnce(hdc, cr);
        ExtTextOutA(hdc, x, y, uOptions, uOptions != 0 ? &rcClip : nullptr, reinterpret_cast<LPCSTR>(pbOut),
                    cbOut, pnOut);
    }

    const BYTE bCharSet = fMetrics ? qm.bCharSet : 0;
    // Step 8: the visible spaces.
    if (g_dspScreenSettings.fShowSymbols && !g_dspScreenSettings.fOutputDevice) {
        int cyStrip = 0;
        const HDC hdcStrip = DspSelectSymbolStrip(q, &cyStrip);
        if (hdcStrip != nullptr) {
            const DWORD rop = DspSymbolRop(hdc);
            LONG lAlong = 0;
            for (UINT i = 0; i < cb; ++i) {
                const bool fLead = i + 1 < cb && DspIsLeadByteOfSet(bCharSet, pb[i]);
                const LONG lAdv = pnAdvances[i] + (fLead ? pnAdvances[i + 1] : 0);
                if (TxtIsSpace(pb, cb, i, bCharSet, fLead)) {
                    const LONG t = std::max<LONG>(1, std::min<LONG>(nAscent / 6, lAdv));
                    const LONG a = lAlong + (lAdv - t + 1) / 2;
                    const LONG b = -(nAscent - t + 1) / 2;
                    TXTPT corner{};
                    if (fTurnedText) {
                        // Along the text's own angle from the pen.
                        corner = TxtAlongText(TXTPT{px, py}, d.textAngle, a, b);
                    } else {
                        const TXTPT p1 = TxtTurn(lAngle, a, b);
                        const TXTPT p2 = TxtTurn(lAngle, a + t, b + t);
                        corner = TXTPT{px + std::min(p1.x, p2.x), py + std::min(p1.y, p2.y)};
                    }
                    StretchBlt(hdc, corner.x, corner.y, t, t, hdcStrip, kDspCellSpaceDot, 0, kDspSymbolCell, cyStrip,
                               rop);
                }
                lAlong += lAdv;
                if (fLead)
                    ++i;
            }
        }
    }

    // Step 9: the decoration state that the next run continues.
    const WORD tf = d.textFlags;
    if ((tf & kDspTfUnderlines) != 0) {
        const bool fRaisedRun = lRaise > 0 || (tf & kDspTfContinueDecor) != 0;
        if ((g_dspDecorState & kDspDecorDone) == 0)
            g_dspDecorState = fRaisedRun ? (kDspDecorDone | kDspDecorRaised) : kDspDecorDone;
        else if ((tf & 0x0020) == 0 && lRaise <= 0)
            g_dspDecorState = kDspDecorDone;
    } else {
        g_dspDecorState = 0;
    }

    // Step 10: underlines between the spaces (or under everything) and the strike-out.
    const TXTPT doubleOff = TxtTurn(lAngle, 0, 2);
    if ((tf & kDspTfUnderlines) != 0 && (lRaise <= 0 || (g_dspDecorState & kDspDecorRaised) != 0)) {
        const TXTPT ul = (g_dspDecorState & kDspDecorRaised) != 0 ? TXTPT{px, py} : base;
        const UINT flags = tf & kDspTfUnderlines;
        if ((lf & kDspLfUnderlineSpaces) != 0) {
            TxtUnderline(v, ul, 0, w, doubleOff, flags);
        } else {
            LONG lAlong = 0;
            LONG lStretch = -1;
            for (UINT i = 0; i < cb; ++i) {
                const bool fLead = i + 1 < cb && DspIsLeadByteOfSet(bCharSet, pb[i]);
                const LONG lAdv = pnAdvances[i] + (fLead ? pnAdvances[i + 1] : 0);
                if (!fLead && pb[i] == 0x20) {
                    if (lStretch >= 0)
                        TxtUnderline(v, ul, lStretch, lAlong, doubleOff, flags);
                    lStretch = -1;
                } else if (lStretch < 0) {
                    lStretch = lAlong;
                }
                lAlong += lAdv;
                if (fLead)
                    ++i;
            }
            if (lStretch >= 0)
                TxtUnderline(v, ul, lStretch, lAlong, doubleOff, flags);
        }
    }
    if ((tf & kDspTfStrikeout) != 0) {
        const LONG s = nAscentMetric / 2 - nAscentMetric / 10;
        TxtUnderline(v, base, 0, w, TxtTurn(lAngle, 0, -s), kDspTfStrikeout);
    }

    // Step 11: the pen at the run's end.
    TXTPT end{};
    if (fTurnedText) {
        const double a = d.textAngle * std::numbers::pi / 1800.0;
        end = TXTPT{px + static_cast<LONG>(std::lround(std::cos(a) * w)), py - static_cast<LONG>(std::lround(std::sin(a) * w))};
        if (q != 0)
            d.penX = VwPixelsToDocX(v, end.x);
        d.penY = VwPixelsToDocY(v, end.y);
    } else {
        const TXTPT along = TxtTurn(lAngle, w, 0);
        end = TXTPT{px + along.x, py + along.y};
        const LONG lLast = plPositions[cb - 1];
        switch (q) {
        case 0: d.penX = lLast; break;
        case 1: d.penY += lLast; break;
        case 2: d.penX -= lLast; break;
        default: d.penY -= lLast; break;
        }
    }
    MoveToEx(hdc, end.x, end.y, nullptr);
    if (!fAltDC)
        DspSetTextColorOnce(hdc, DspTextColor());
}
