// webdraw.cpp: measuring web controls. Fixed sizes are document units; sizes that follow a text
// are measured in pixels on the screen and turned into document units with the current view's
// horizontal factor and the document's vertical factor.
#include "files/webdraw.h"

#include "display/viewpos.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "files/htmlelement.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>

namespace {

// Works out how much room a web control takes in the document and keeps the two fonts used for
// controls. CHTMLElement::GetSize picks a helper by element id; the helper reads the element's
// attributes and either uses fixed document units or measures text in pixels. Pixel results pass
// through WebDocX and WebDocY, so they depend on the view current at the time of the call. Text is
// measured through WebTextExtent with font 1, which WebGetControlFont makes on first use and
// caches in these globals until WebFreeControlFonts clears them.
HFONT g_hWebFont1 = nullptr;
HFONT g_hWebFont2 = nullptr;
bool g_bWebFont1Made = false;   // the font was made here (not a stock font) and is deleted at exit
bool g_bWebFont2Made = false;

// Fixed sizes in document units.
constexpr WORD kWebFormWidth = 320;
constexpr WORD kWebFormHeight = 240;
constexpr WORD kWebCharWidth = 120;       // one visible character of a text line
constexpr WORD kWebDefaultChars = 20;
constexpr WORD kWebLineHeight = 300;
constexpr WORD kWebCheckSize = 200;
constexpr WORD kWebButtonWidth = 720;     // a button without a value
constexpr WORD kWebButtonHeight = 350;
constexpr WORD kWebHiddenWidth = 240;
constexpr WORD kWebHiddenHeight = 200;
constexpr WORD kWebWideDefault = 2400;    // lists, text areas and applets without a size
constexpr WORD kWebOptionHeight = 220;
constexpr WORD kWebAreaColumn = 117;
constexpr WORD kWebAreaRow = 260;
constexpr WORD kWebAreaHeight = 1000;
constexpr WORD kWebAppletHeight = 270;
// Added once to each axis, so it is the total for both sides together, not 12 pixels per side.
constexpr int kWebButtonPad = 12;         // pixels around a button's text
constexpr int kWebListPad = 13;           // pixels beside a list's widest option
// Pixels added once to the height of the whole list, not per row.
constexpr int kWebListRowsPad = 8;

WORD WebDocX(LONG lPixels)
{
    return WORD(VwMulViewUnit(lPixels));
}

// Without a current view one unit is a pixel, as VwMulViewUnit has it.
WORD WebDocY(LONG lPixels)
{
    // EngMulDocUnit needs a view, so this test has to come before the call.
    if (g_dsp.pView == nullptr)
        return WORD(lPixels);
    return EngMulDocUnit(g_dsp.pView, WORD(lPixels));
}

// The extent of a text in font 1 on the screen, in pixels.
SIZE WebTextExtent(const WEBWSTRING& text)
{
    // Stays 0 by 0 when no screen DC can be had; callers then get just their padding.
    SIZE size{0, 0};
    const HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return size;
    const HGDIOBJ hOld = SelectObject(hdc, WebGetControlFont(1));
    std::string s;
    // The ANSI measuring call takes bytes, so each 16-bit unit from 0x80 up is measured as one
    // question mark; the width of such text is an approximation.
    for (WCHAR16 c : text)
        s.push_back(c < 0x80 ? char(c) : '?');
    (void)GetTextExtentPoint32A(hdc, s.c_str(), int(s.size()), &size);
    // The cached font must be out of the DC before the DC is released, since the font outlives it
    // and is deleted later.
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    return size;
}

void WebInputSize(const CHTMLElement& e, WORD* pcx, WORD* pcy)
{
    switch (e.InputType()) {
    case kWebInputText:
    case kWebInputPassword: {
        // A size of 0 counts as absent: 20 characters of 120 units give 2400, while a size of 10
        // gives 1200.
        const DWORD dwChars = e.GetNumber(kWebAttrSize);
        *pcx = WORD(kWebCharWidth * (dwChars != 0 ? dwChars : kWebDefaultChars));
        *pcy = kWebLineHeight;
        return;
    }
    case kWebInputCheckBox:
    case kWebInputRadio: *pcx = *pcy = kWebCheckSize; return;
    case kWebInputSubmit:
    case kWebInputReset: {
        WEBWSTRING value;
        if (!e.GetWideText(kWebAttrValue, &value)) {
            *pcx = kWebButtonWidth;
            *pcy = kWebButtonHeight;
            return;
        }
        // The button grows with its label: a text 40 by 13 pixels becomes 52 by 25 pixels before
        // conversion.
        const SIZE size = WebTextExtent(value);
        *pcx = WebDocX(size.cx + kWebButtonPad);
        *pcy = WebDocY(size.cy + kWebButtonPad);
        return;
    }
    case kWebInputHidden:
        *pcx = kWebHiddenWidth;
        *pcy = kWebHiddenHeight;
        return;
    // An input element without a known type ends here; WebInsertLegacyCode relies on this for
    // buttons and hidden fields that have no text.
    default: *pcx = *pcy = 0; return;
    }
}

void WebListSize(const CHTMLElement& e, WORD* pcx, WORD* pcy)
{
    // At least one row is counted, so a list without a size still gets a height.
    const DWORD dwRows = std::max<DWORD>(e.GetNumber(kWebAttrSize), 1);
    LONG cxWidest = 0;
    LONG cyTallest = 0;
    bool bAnyText = false;
    for (const auto& pChild : e.m_children) {
        WEBWSTRING text;
        // Only an option's name attribute is measured; an option whose text is held just in a
        // text-run child is passed over.
        if (pChild->m_dwId != kWebElemOption || !pChild->GetWideText(kWebAttrName, &text))
            continue;
        bAnyText = true;
        const SIZE size = WebTextExtent(text);
        cxWidest = std::max<LONG>(cxWidest, size.cx);
        cyTallest = std::max<LONG>(cyTallest, size.cy);
    }
    // With no measurable option the size is fixed: 4 rows give 2400 by 880 units. Otherwise 4 rows
    // of 13 pixels give 4 * 13 + 8 = 60 pixels.
    if (!bAnyText) {
        *pcx = kWebWideDefault;
        *pcy = WORD(dwRows * kWebOptionHeight);
        return;
    }
    *pcx = WebDocX(cxWidest + GetSystemMetrics(SM_CXVSCROLL) + kWebListPad);
    *pcy = WebDocY(LONG(dwRows) * cyTallest + kWebListRowsPad);
}

void WebTextAreaSize(const CHTMLElement& e, WORD* pcx, WORD* pcy)
{
    // Each axis falls back on its own. The scroll bar is converted from pixels before the column
    // or row units are added: 20 columns give 2340 units plus the bar's width.
    const DWORD dwColumns = e.GetNumber(kWebAttrColumns);
    const DWORD dwRows = e.GetNumber(kWebAttrRows);
    *pcx = dwColumns == 0 ? kWebWideDefault : WORD(WebDocX(GetSystemMetrics(SM_CXVSCROLL)) + kWebAreaColumn * dwColumns);
    *pcy = dwRows == 0 ? kWebAreaHeight : WORD(WebDocY(GetSystemMetrics(SM_CYHSCROLL)) + kWebAreaRow * dwRows);
}

// The n-th 32-bit value of an attribute (its margins), 0 when there is none.
LONG WebNthNumber(const CHTMLElement& e, DWORD dwAttr, size_t n)
{
    const CHTMLAttribute* pAttr = e.FindAttribute(dwAttr);
    if (pAttr == nullptr || pAttr->Values().size() <= n)
        return 0;
    return LONG(pAttr->Values()[n]->GetNumber());
}

void WebAppletSize(const CHTMLElement& e, WORD* pcx, WORD* pcy)
{
    // These are pixels, and 0 selects the fixed default. The margin counts on both sides: width
    // 100 with margin 5 gives 100 + 10 + 2 = 112 pixels.
    const LONG lWidth = LONG(e.GetNumber(kWebAttrAreaWidth));
    const LONG lHeight = LONG(e.GetNumber(kWebAttrAreaHeight));
    *pcx = lWidth == 0 ? kWebWideDefault : WebDocX(lWidth + 2 * WebNthNumber(e, kWebAttrMargins, 0) + 2);
    *pcy = lHeight == 0 ? kWebAppletHeight : WebDocY(lHeight + 2 * WebNthNumber(e, kWebAttrMargins, 1));
}

} // namespace

// Both pointers must be valid. The outputs are zeroed first, so an element that is not a control
// reports no extent.
void CHTMLElement::GetSize(WORD* pcx, WORD* pcy) const
{
    *pcx = *pcy = 0;
    switch (m_dwId) {
    case kWebElemForm:
        *pcx = kWebFormWidth;
        *pcy = kWebFormHeight;
        return;
    case kWebElemInput: WebInputSize(*this, pcx, pcy); return;
    case kWebElemSelect: WebListSize(*this, pcx, pcy); return;
    case kWebElemTextArea: WebTextAreaSize(*this, pcx, pcy); return;
    case kWebElemAppletArea:
    case kWebElemApplet: WebAppletSize(*this, pcx, pcy); return;
    default: return;
    }
}

HFONT WebGetControlFont(int n)
{
    if (n == 1) {
        if (g_hWebFont1 != nullptr)
            return g_hWebFont1;
        const HDC hdc = GetDC(nullptr);
        const int nDpi = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
        if (hdc != nullptr)
            ReleaseDC(nullptr, hdc);
        // A negative height asks for character height without internal leading: at 96 dpi, 96 * 12
        // / 72 gives -16.
        g_hWebFont1 = CreateFontA(-(nDpi * 12 / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        g_bWebFont1Made = g_hWebFont1 != nullptr;
        // The stock font is cached too, so a failed creation is not tried again until the fonts
        // are freed; the flag stays false to keep it from being deleted.
        if (g_hWebFont1 == nullptr)
            g_hWebFont1 = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        return g_hWebFont1;
    }
    if (n == 2) {
        if (g_hWebFont2 != nullptr)
            return g_hWebFont2;
        const HDC hdc = GetDC(nullptr);
        const int nDpi = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
        if (hdc != nullptr)
            ReleaseDC(nullptr, hdc);
        // The integer division rounds down: at 96 dpi, 960 / 72 gives -13.
        g_hWebFont2 = CreateFontA(-(nDpi * 10 / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier");
        g_bWebFont2Made = g_hWebFont2 != nullptr;
        if (g_hWebFont2 == nullptr)
            g_hWebFont2 = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
        return g_hWebFont2;
    }
    return nullptr;
}

// Handles handed out earlier are no longer valid after this. Clearing handles and flags makes a
// second call harmless and lets a later WebGetControlFont build the fonts anew.
void WebFreeControlFonts()
{
    if (g_bWebFont1Made)
        DeleteObject(g_hWebFont1);
    if (g_bWebFont2Made)
        DeleteObject(g_hWebFont2);
    g_hWebFont1 = g_hWebFont2 = nullptr;
    g_bWebFont1Made = g_bWebFont2Made = false;
}
