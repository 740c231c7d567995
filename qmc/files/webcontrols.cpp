// webcontrols.cpp: drawing web controls where the display meets their codes: each element is a
// picture of its HTML control in the box the formatter made room for (its bottom on the bottom
// of the text line), drawn with GDI on the display's current device context in the system's
// colours, and an applet is shown as its window over the box.
#include "files/webdraw.h"

#include "display/screen/screenctx.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/htmlelement.h"
#include "files/formfieldseams.h"
#include "files/webapplets.h"
#include "files/webbrowser.h"
#include "files/webcodes.h"
#include "format/fmtstate.h"
#include "frame/draw3d.h"
#include "frame/panelayout.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>

namespace {

// Bitmaps of the language resource library and their cells.
constexpr WORD kWebBitmapRadio = 7472;
constexpr WORD kWebBitmapCheck = 7473;
constexpr WORD kWebBitmapForm = 7477;
constexpr WORD kWebBitmapHidden = 7478;
constexpr UINT kWebStringSubmit = 3123;
constexpr UINT kWebStringReset = 3124;
constexpr COLORREF kWebKeyGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kWebKeyWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr int kWebDropButton = 12;   // the drop-down button's width, pixels

// The three bevel pens are shared by the button and field drawing. WebCreateControlPens makes them
// on first need, and they keep the system colours of that moment until WebFreeControlPens drops
// them.
HPEN g_hWebPen3DLight = nullptr;
HPEN g_hWebPenHighlight = nullptr;
HPEN g_hWebPenShadow = nullptr;

HPEN WebBlackPen()
{
    return static_cast<HPEN>(GetStockObject(BLACK_PEN));
}

// Draws a connected line through the points, which must number at least one because the first is
// read unchecked. LineTo leaves out its end pixel, so callers give a last point one step beyond
// the last pixel they want.
void WebLine(HDC hdc, HPEN hPen, std::initializer_list<POINT> points)
{
    const HGDIOBJ hOld = SelectObject(hdc, hPen);
    auto it = points.begin();
    MoveToEx(hdc, it->x, it->y, nullptr);
    for (++it; it != points.end(); ++it)
        LineTo(hdc, it->x, it->y);
    SelectObject(hdc, hOld);
}

// GetSysColorBrush returns a brush the system owns, so it is not deleted here. FillRect leaves out
// the right and bottom edges of rc.
void WebFill(HDC hdc, const RECT& rc, int nColor)
{
    FillRect(hdc, &rc, GetSysColorBrush(nColor));
}

RECT WebShrink(RECT rc, int d)
{
    InflateRect(&rc, -d, -d);
    return rc;
}

// The text of a value attribute as 8-bit text.
std::string WebText(const CHTMLElement& e, DWORD dwAttr)
{
    // A missing attribute and an empty one both come back as an empty string. A caller that must
    // tell them apart asks GetAnsiText itself, as Draw does for button labels.
    std::string s;
    return e.GetAnsiText(dwAttr, &s) ? s : std::string();
}

// Text colour, background mode and alignment are the caller's to set; only the font is selected
// and put back here. DT_NOPREFIX makes an ampersand show as itself instead of underlining the next
// letter.
void WebDrawText(HDC hdc, const std::string& s, RECT rc, UINT uFormat, int nFont)
{
    if (s.empty())
        return;
    const HGDIOBJ hOld = SelectObject(hdc, WebGetControlFont(nFont));
    DrawTextA(hdc, s.c_str(), int(s.size()), &rc, uFormat | DT_NOPREFIX);
    SelectObject(hdc, hOld);
}

// The first option of a list whose flags hold "selected", else its first option; null without
// options.
const CHTMLElement* WebShownOption(const CHTMLElement& e)
{
    const CHTMLElement* pFirst = nullptr;
    for (const auto& pChild : e.m_children) {
        if (pChild->m_dwId != kWebElemOption)
            continue;
        if ((pChild->GetFlags(kWebAttrFlags) & kWebFlagSelected) != 0)
            return pChild.get();
        if (pFirst == nullptr)
            pFirst = pChild.get();
    }
    return pFirst;
}

// The text an option shows: its text runs joined with blanks, else its name.
std::string WebOptionText(const CHTMLElement& option)
{
    // The joined text is a separate allocation, so it is copied into the string and released
    // before returning. A run that exists but is empty still counts, and the name is then not
    // used.
    if (char* psz = WebJoinTextChildren(option.m_children, " "); psz != nullptr) {
        std::string s = psz;
        WebFreeJoinedText(psz);
        return s;
    }
    return WebText(option, kWebAttrName);
}

// A vertical scroll bar along the right of rc (ending cyLess above its bottom) with its two
// buttons; answers its left edge.
LONG WebVScrollBar(HDC hdc, const RECT& rc, int cyLess)
{
    // The bar's width also serves as the height of both buttons, which makes them square. A cyLess
    // above 0 leaves the corner free for a horizontal bar.
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const RECT rcBar{rc.right - cx, rc.top, rc.right, rc.bottom - cyLess};
    WebFill(hdc, rcBar, COLOR_BTNHIGHLIGHT);
    RECT rcUp{rcBar.left, rcBar.top, rcBar.right, rcBar.top + cx};
    RECT rcDown{rcBar.left, rcBar.bottom - cx, rcBar.right, rcBar.bottom};
    WebDrawButtonFace(hdc, rcUp, 1, TRUE, nullptr);
    WebDrawButtonFace(hdc, rcDown, 2, TRUE, nullptr);
    return rcBar.left;
}

void WebHScrollBar(HDC hdc, const RECT& rc, int cxLess)
{
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    const RECT rcBar{rc.left, rc.bottom - cy, rc.right - cxLess, rc.bottom};
    WebFill(hdc, rcBar, COLOR_BTNHIGHLIGHT);
    RECT rcLeft{rcBar.left, rcBar.top, rcBar.left + cy, rcBar.bottom};
    RECT rcRight{rcBar.right - cy, rcBar.top, rcBar.right, rcBar.bottom};
    WebDrawButtonFace(hdc, rcLeft, 3, TRUE, nullptr);
    WebDrawButtonFace(hdc, rcRight, 4, TRUE, nullptr);
}

}  // namespace

void WebCreateControlPens()
{
    // Each pen is tested on its own, so repeated calls make only what is missing. Drawing code
    // calls this before its first WebLine with one of these pens.
    if (g_hWebPen3DLight == nullptr)
        g_hWebPen3DLight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    if (g_hWebPenHighlight == nullptr)
        g_hWebPenHighlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    if (g_hWebPenShadow == nullptr)
        g_hWebPenShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
}

void WebFreeControlPens()
{
    // Setting each handle to null after deletion lets the next WebCreateControlPens make the pens
    // again, in the system colours then in force. WebLine puts the old pen back after use, so none
    // stays selected in a device context.
    for (HPEN* p : {&g_hWebPen3DLight, &g_hWebPenHighlight, &g_hWebPenShadow}) {
        if (*p != nullptr)
            DeleteObject(*p);
        *p = nullptr;
    }
}

void FilFreeWebDrawingObjects()
{
    WebFreeControlFonts();
    WebFreeControlPens();
    FilFreeAppletHost();
}

int WebFreeDrawingObjects()
{
    FilFreeWebDrawingObjects();
    WebFreeBrowseLibrary();
    return 1;
}

// Only direct text runs that yield text are joined, with the separator between them: "a" and "b"
// with "\r\n" give "a\r\nb". Answers null when there is no such run. Otherwise the caller owns the
// buffer and must hand it to WebFreeJoinedText.
char* WebJoinTextChildren(const std::vector<std::unique_ptr<CHTMLElement>>& siblings, LPCSTR pszSeparator)
{
    std::string s;
    // A flag is kept rather than testing s for emptiness, because an empty first run must still be
    // followed by a separator and must still give a non-null result.
    bool bAny = false;
    for (const auto& p : siblings) {
        std::string strRun;
        if (p->m_dwId != kWebElemTextRun || !p->GetAnsiText(kWebAttrRunText, &strRun))
            continue;
        if (bAny)
            s += pszSeparator;
        s += strRun;
        bAny = true;
    }
    if (!bAny)
        return nullptr;
    char* psz = new char[s.size() + 1];
    std::copy(s.begin(), s.end(), psz);
    psz[s.size()] = '\0';
    return psz;
}

void WebFreeJoinedText(char* psz)
{
    delete[] psz;
}

// nArrow 0 gives a plain button, 1 to 4 an arrow up, down, left or right. The face is filled
// first, then the edges are laid over it, and the arrow or text comes last.
void WebDrawButtonFace(HDC hdc, RECT rc, int nArrow, BOOL /*fRaised*/, LPCSTR pszText)
{
    WebCreateControlPens();
    WebFill(hdc, WebShrink(rc, 1), COLOR_BTNFACE);
    const LONG x = rc.left, y = rc.top, r = rc.right, b = rc.bottom;
    // Arrow buttons get an extra light line on the outer top and left edge, so d moves the
    // highlight one pixel inward to keep it from covering that line.
    int d = 0;
    if (nArrow != 0) {
        WebLine(hdc, g_hWebPen3DLight, {{x, b - 1}, {x, y}, {r - 1, y}});
        d = 1;
    }
    WebLine(hdc, g_hWebPenHighlight, {{x + d, b - 1 - d}, {x + d, y + d}, {r - 1 - d, y + d}});
    // Drawn after the light lines, so the black edge takes the shared corner pixels. Ending at y -
    // 1 makes the right edge include the pixel at y.
    WebLine(hdc, WebBlackPen(), {{x, b - 1}, {r - 1, b - 1}, {r - 1, y - 1}});
    WebLine(hdc, g_hWebPenShadow, {{x + 1, b - 2}, {r - 2, b - 2}, {r - 2, y}});
    if (nArrow != 0) {
        const bool bVertical = nArrow == 1 || nArrow == 2;
        // The arrow's size follows the system's scroll bar metric, not rc. A metric of 17 gives k
        // = 6 and 6 / 3 + 1 = 3 rows, 3, 5 and 7 pixels wide; 16 gives k = 5, where the remainder
        // 2 adds a row and the result is again 3.
        const int k = (bVertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL)) - 11;
        const int nRows = std::max(0, k / 3 + 1 + (k % 3 == 2 ? 1 : 0));
        const LONG cx = (x + r) / 2;
        const LONG cy = (y + b) / 2;
        const HGDIOBJ hOld = SelectObject(hdc, WebBlackPen());
        for (int i = 0; i < nRows; ++i) {
            // Row i is 2i + 3 pixels wide, the tip (row 0... made narrowest) at the centre line.
            const int w = 2 * i + 3;
            // Centres the rows on the button: with 3 rows off runs -1, 0, 1. Up and left add it,
            // so the narrow row comes first; down and right subtract it, which turns the arrow
            // round.
            const int off = i - nRows / 2;
            switch (nArrow) {
            case 1: MoveToEx(hdc, cx - w / 2, cy + off, nullptr); LineTo(hdc, cx + w / 2 + 1, cy + off); break;
            case 2: MoveToEx(hdc, cx - w / 2, cy - off, nullptr); LineTo(hdc, cx + w / 2 + 1, cy - off); break;
            case 3: MoveToEx(hdc, cx + off, cy - w / 2, nullptr); LineTo(hdc, cx + off, cy + w / 2 + 1); break;
            default: MoveToEx(hdc, cx - off, cy - w / 2, nullptr); LineTo(hdc, cx - off, cy + w / 2 + 1); break;
            }
        }
        SelectObject(hdc, hOld);
    }
    if (pszText != nullptr && pszText[0] != '\0') {
        const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        const int nOldMode = SetBkMode(hdc, TRANSPARENT);
        WebDrawText(hdc, pszText, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, 1);
        SetBkMode(hdc, nOldMode);
        SetTextColor(hdc, crOld);
    }
}

// The bitmap holds cCells cells of equal width side by side, and cell iCell is drawn at its own
// size in the centre of rc. A bitmap 26 wide with 2 cells has cells of 13; in a box 20 wide the
// cell starts 3 pixels from the left.
void WebDrawBitmapControl(HDC hdc, const RECT& rc, WORD wBitmap, int cCells, int iCell, BOOL fFill)
{
    const HBITMAP hbm = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(wBitmap));
    if (hbm == nullptr)
        return;
    BITMAP bm{};
    // The cell count is checked before it is used as a divisor. The bitmap is deleted below
    // whether or not anything was drawn.
    if (GetObjectA(hbm, sizeof(bm), &bm) != 0 && cCells > 0) {
        const int cx = bm.bmWidth / cCells;
        const int cy = bm.bmHeight;
        const int x = rc.left + (rc.right - rc.left - cx) / 2;
        const int y = rc.top + (rc.bottom - rc.top - cy) / 2;
        // The fill stays one pixel inside the cell's edges and must come before the cell, which is
        // drawn over it.
        if (fFill)
            WebFill(hdc, RECT{x + 1, y + 1, x + cx - 1, y + cy - 1}, COLOR_WINDOW);
        (void)FrmDrawBitmapCell(hdc, x, y, hbm, iCell * cx, 0, cx, cy, kWebKeyGrey, FALSE, FALSE);
    }
    DeleteObject(hbm);
}

void WebDrawRadioButton(HDC hdc, const RECT& rc, BOOL fChecked)
{
    const HBITMAP hbm = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kWebBitmapRadio));
    if (hbm == nullptr)
        return;
    BITMAP bm{};
    if (GetObjectA(hbm, sizeof(bm), &bm) != 0) {
        const int cx = bm.bmWidth / 2;
        const int cy = bm.bmHeight;
        const int x = rc.left + (rc.right - rc.left - cx) / 2;
        const int y = rc.top + (rc.bottom - rc.top - cy) / 2;
        // The background is a disc rather than a rectangle, so the corners around the round button
        // keep what was there. The null pen keeps Ellipse from adding an outline.
        const HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_WINDOW));
        const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Ellipse(hdc, x + 1, y + 1, x + cx - 1, y + cy - 1);
        SelectObject(hdc, hOldPen);
        SelectObject(hdc, hOldBrush);
        (void)FrmDrawBitmapCell(hdc, x, y, hbm, fChecked ? cx : 0, 0, cx, cy, kWebKeyWhite, FALSE, FALSE);
    }
    DeleteObject(hbm);
}

// nStyle 0 is a one-line field, 1 a text area with both scroll bars, 2 a drop-down list, and other
// values a list box. All share the sunken border, and the device context's text settings are put
// back at the end.
void CHTMLElement::DrawField(HDC hdc, RECT rc, int nStyle) const
{
    WebCreateControlPens();
    // Only these two styles have an outer light frame. Shrinking rc here moves the border, the
    // bars and the text inside it.
    if (nStyle == 0 || nStyle == 1) {
        const HBRUSH hLight = CreateSolidBrush(GetSysColor(COLOR_3DLIGHT));
        FrameRect(hdc, &rc, hLight);
        DeleteObject(hLight);
        rc = WebShrink(rc, 1);
    }
    WebFill(hdc, rc, COLOR_WINDOW);
    // The sunken border: two lines top-left, two bottom-right.
    const LONG x = rc.left, y = rc.top, r = rc.right, b = rc.bottom;
    WebLine(hdc, g_hWebPenShadow, {{x, b - 1}, {x, y}, {r, y}});
    WebLine(hdc, WebBlackPen(), {{x + 1, b - 2}, {x + 1, y + 1}, {r - 1, y + 1}});
    // The bottom and right lines come after the top and left ones and overwrite them where they
    // meet at the corners.
    WebLine(hdc, g_hWebPenHighlight, {{x, b - 1}, {r - 1, b - 1}, {r - 1, y - 1}});
    WebLine(hdc, g_hWebPen3DLight, {{x + 1, b - 2}, {r - 2, b - 2}, {r - 2, y}});
    const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // DrawText places its text correctly only with left and top alignment, and the display's
    // device context may hold another setting.
    const UINT uOldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    switch (nStyle) {
    case 0: WebDrawText(hdc, WebText(*this, kWebAttrValue), WebShrink(rc, 3), DT_LEFT | DT_VCENTER | DT_SINGLELINE, 1); break;
    case 1: {
        const RECT rcIn = WebShrink(rc, 2);
        const int cyH = GetSystemMetrics(SM_CYHSCROLL);
        // Each bar is shortened by the other's thickness, so they do not overlap and the bottom
        // right corner stays in the window colour.
        const LONG xBar = WebVScrollBar(hdc, rcIn, cyH);
        WebHScrollBar(hdc, rcIn, GetSystemMetrics(SM_CXVSCROLL));
        if (char* psz = WebJoinTextChildren(m_children, "\r\n"); psz != nullptr) {
            RECT rcText = WebShrink(rc, 3);
            // The text rectangle ends at the bars. DrawText clips to it, so long text cannot run
            // over them.
            rcText.right = xBar;
            rcText.bottom -= cyH;
            WebDrawText(hdc, psz, rcText, DT_LEFT | DT_WORDBREAK, 2);
            WebFreeJoinedText(psz);
        }
        break;
    }
    case 2: {
        const RECT rcIn = WebShrink(rc, 2);
        RECT rcButton{rcIn.right - kWebDropButton, rcIn.top, rcIn.right, rcIn.bottom};
        WebDrawButtonFace(hdc, rcButton, 2, TRUE, nullptr);
        // A list without options shows just the empty field and its button.
        if (const CHTMLElement* pOption = WebShownOption(*this); pOption != nullptr) {
            RECT rcText = rcIn;
            rcText.right = rcButton.left;
            WebDrawText(hdc, WebOptionText(*pOption), rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 1);
        }
        break;
    }
    default: {
        const RECT rcIn = WebShrink(rc, 2);
        const LONG xBar = WebVScrollBar(hdc, rcIn, 0);
        TEXTMETRICA tm{};
        // Font 1 is measured because WebDrawText draws the option lines below with the same font.
        const HGDIOBJ hOld = SelectObject(hdc, WebGetControlFont(1));
        GetTextMetricsA(hdc, &tm);
        SelectObject(hdc, hOld);
        // Should the metrics call fail, tm stays zero; a height of at least 1 keeps the lines
        // moving down.
        const LONG cyLine = std::max<LONG>(tm.tmHeight, 1);
        LONG yLine = rcIn.top;
        for (const auto& pChild : m_children) {
            // Options that would start at or below the bottom edge are passed over, as are
            // children that are not options. With 40 pixels of room and lines of 16, the third
            // line is cut to 32 through 40 and a fourth is not drawn.
            if (pChild->m_dwId != kWebElemOption || yLine >= rcIn.bottom)
                continue;
            RECT rcLine{rcIn.left + 1, yLine, xBar - 1, std::min(yLine + cyLine, rcIn.bottom)};
            // Each selected option is highlighted here, unlike the drop-down, which shows just the
            // first one.
            const bool bSelected = (pChild->GetFlags(kWebAttrFlags) & kWebFlagSelected) != 0;
            if (bSelected) {
                WebFill(hdc, rcLine, COLOR_HIGHLIGHT);
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            WebDrawText(hdc, WebOptionText(*pChild), rcLine, DT_LEFT | DT_SINGLELINE, 1);
            // The normal colour must return before the next option, which may not be selected.
            if (bSelected)
                SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            yLine += cyLine;
        }
        break;
    }
    }
    SetBkMode(hdc, nOldMode);
    SetTextAlign(hdc, uOldAlign);
    SetTextColor(hdc, crOld);
}

// Draws the element in a box of cx by cy document units at the view's pen, then moves the pen on
// by cx. Without a view or device context it returns and leaves the pen alone.
void CHTMLElement::Draw(WORD cx, WORD cy) const
{
    VIEWSTATE* v = g_dsp.pView;
    const HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr)
        return;
    // The codes that take no room draw nothing and leave the pen where it is.
    const bool bAppletStart = (m_dwId == kWebElemApplet || m_dwId == kWebElemAppletArea) && m_fEnd == 0;
    // Options are drawn by the list that holds them, and end codes of lists and applets have
    // nothing to show. The return must come before the pen advance at the end.
    if (m_dwId == kWebElemAppletParam || m_dwId == kWebElemOption ||
        ((m_dwId == kWebElemApplet || m_dwId == kWebElemAppletArea || m_dwId == kWebElemSelect) && m_fEnd != 0))
        return;
    const LONG xDoc = v->draw.penX;
    const LONG yBase = v->draw.penY;
    // The box hangs from the line's descent, not the baseline. With penY 1000, a descent of 60 and
    // cy 300, it reaches from 760 to 1060 before scaling to the device.
    const LONG yBottom = yBase + g_fmt.lineDescent;
    const RECT rc{FrmScaleX(v, xDoc), FrmScaleY(v, yBottom - cy), FrmScaleX(v, xDoc + cx), FrmScaleY(v, yBottom)};
    switch (m_dwId) {
    case kWebElemForm: WebDrawBitmapControl(hdc, rc, kWebBitmapForm, 2, m_fEnd != 0 ? 1 : 0, FALSE); break;
    case kWebElemInput:
        switch (InputType()) {
        case kWebInputText:
        case kWebInputPassword: DrawField(hdc, rc, 0); break;
        case kWebInputCheckBox:
            WebDrawBitmapControl(hdc, rc, kWebBitmapCheck, 2, (GetFlags(kWebAttrFlags) & kWebFlagChecked) != 0 ? 1 : 0,
                                 TRUE);
            break;
        case kWebInputRadio: WebDrawRadioButton(hdc, rc, (GetFlags(kWebAttrFlags) & kWebFlagChecked) != 0); break;
        case kWebInputSubmit:
        case kWebInputReset: {
            std::string s;
            // The standard label from the language resources is used only when GetAnsiText finds
            // no value.
            if (!GetAnsiText(kWebAttrValue, &s))
                s = WresLoadText(kWresModuleLanguage, InputType() == kWebInputSubmit ? kWebStringSubmit : kWebStringReset);
            WebDrawButtonFace(hdc, rc, 0, TRUE, s.c_str());
            break;
        }
        case kWebInputHidden: WebDrawBitmapControl(hdc, rc, kWebBitmapHidden, 1, 0, FALSE); break;
        // Other input types draw nothing, yet the pen still moves past their room.
        default: break;
        }
        break;
    // A size above 1 gives the open list box; a size of 1 or less gives the drop-down.
    case kWebElemSelect: DrawField(hdc, rc, GetNumber(kWebAttrSize) > 1 ? 3 : 2); break;
    case kWebElemTextArea: DrawField(hdc, rc, 1); break;
    default:
        if (bAppletStart) {
            RECT rcFill = rc;
            rcFill.left += 2;
            WebFill(hdc, rcFill, COLOR_WINDOW);
            // ShowApplet receives the box twice: rc scaled for the device, and a second rectangle
            // in unscaled units with pageY added to its vertical position.
            const LONG yDocBottom = yBase + v->draw.pageY + g_fmt.lineDescent;
            ShowApplet(rc, RECT{xDoc, yDocBottom - cy, xDoc + cx, yDocBottom});
        } else {
            WebFill(hdc, rc, COLOR_WINDOW);
            FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        break;
    }
    // The pen moves past the control, on the baseline.
    if (DspDrawOps() != nullptr && DspDrawOps()->PenAdvance != nullptr)
        (void)DspDrawOps()->PenAdvance(cx);
    else
        v->draw.penX += cx;
}

// Copies the web code at the reader into a buffer, rebuilds its element and draws it. The reader
// must stand just after the group byte; it is only peeked at.
void FilRegisterFormField(const CODEREADER* pReader)
{
    if (pReader == nullptr)
        return;
    // The whole code from its group byte: the size word after the subgroup counts it.
    const UINT cbCode = EngReaderPeekWordAt(pReader, 1);
    // The end of the text gives no size, and below 2 bytes there would be no subgroup for code[1]
    // to hold.
    if (cbCode == kReaderWordEnd || cbCode < 2)
        return;
    std::vector<BYTE> code(cbCode);
    code[0] = kWebCodeGroup;
    // The reader is already past the group byte, so byte i of the code lies at offset i - 1: the
    // subgroup at offset 0 goes to code[1]. A negative answer means the text ended inside the
    // code, and nothing is drawn.
    for (UINT i = 1; i < cbCode; ++i) {
        const int b = EngReaderPeekByteAt(pReader, LONG(i - 1));
        if (b < 0)
            return;
        code[i] = BYTE(b);
    }
    WORD cx = 0;
    WORD cy = 0;
    const std::unique_ptr<CHTMLElement> pElement = WebElementFromCodeBytes(code.data(), code.size(), &cx, &cy);
    if (pElement == nullptr)
        return;
    // An opaque element (a list, a text area) is drawn with the children its codes hold.
    if (code[1] == kWebSubStart && pElement->m_fEnd == 0 && pElement->IsOpaque())
        WebGatherChildrenFromReader(*pElement, pReader);
    // The children must be gathered before this, since DrawField takes its options and text lines
    // from them.
    pElement->Draw(cx, cy);
}
