// fontlists.cpp: the owner-drawn recent-fonts, face and element lists of the property bar, and
// how an entry of the recent fonts is applied.
#include "bars/propbar/fontlists.h"

#include "bars/featprev/featprev.h"
#include "bars/propbar/quickfonts.h"
#include "bars/propbar/recentfaces.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "dialogs/21/facelistseams.h"
#include "tools/faceenum.h"
#include "dialogs/21/pointsize.h"
#include "display/screen/decorate.h"
#include "engine/engstate.h"
#include "engine/fontsel.h"
#include "format/fonts/fontdoc.h"
#include "platform/maker/oft/oftenum.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/dcwindow.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Each holds one window procedure for its whole kind of list. The list procedures pass it the
// messages they do not answer; while it is null those go to DefWindowProcA instead.
WNDPROC g_pfnBarQuickFontListFormer = nullptr;
WNDPROC g_pfnBarElementListFormer = nullptr;

namespace {

constexpr UINT_PTR kBarPreviewTimer = CFeaturePreview::kTimerId;
constexpr DWORD kApplyDropList = CFeaturePreview::kApplyDropList;
// The shadow's copies and the redline colour of an entry.
constexpr COLORREF kShadowFar = 0xC0C0C0;
constexpr COLORREF kShadowNear = 0x808080;
constexpr COLORREF kRedlineColor = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;
// The underline styles and the dash patterns of styles 1 to 4.
enum : BYTE { kUlSolid = 0, kUlDotted = 1, kUlDashDotDot = 4, kUlWave = 5, kUlThick = 6 };
// Indexed by style minus kUlDotted, so the order must follow the styles and there must be one
// pattern for each of styles 1 to 4: style 3 takes the third.
constexpr DWORD kUlPatterns[] = {0x555555, 0x111111, 0x145145, 0x151515};
// The character sets of double-byte texts.
constexpr BYTE kDoubleByteSets[] = {128, 129, 134, 136};
constexpr int kListExtraWidth = 8;
constexpr int kListExtraHeight = 2;
// The element list's text: 2 pixels after the icon; drawn single-line, centred vertically.
constexpr int kElementTextGap = 2;

// A null answer has two meanings: an index out of range, and the extra item that stands right
// after the last font. With 5 fonts, 0 to 4 give records and 5 gives null, which the callers treat
// as the extra item. The count is capped so that it can never index past the array.
const QUICKFONT* Entry(int i)
{
    if (i < 0 || i >= std::min<int>(g_quickFonts.cFonts, kQuickFontsMax))
        return nullptr;
    return &g_quickFonts.aFonts[i];
}

COLORREF TextColorOf(const QUICKFONT& qf)
{
    return RGB(qf[kQfColor], qf[kQfColor + 1], qf[kQfColor + 2]);
}

// The text is copied before the resource string is given back, so the caller owns the result. A
// text that cannot be loaded comes back empty.
std::string LoadText(UINT uText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    std::string s = psz != nullptr ? psz : "";
    WresFreeString(psz);
    return s;
}

// Sends a command with a single integer parameter. Nothing is sent when the token refuses the
// parameter count or the value, and the caller is not told.
void SendInteger(WORD wCommand, LONG l)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) != 0 && tok.SetParamInteger(0, l) != 0)
        (void)tok.Send();
}

// An item's height in the font: its text height and external leading.
int FontItemHeight(HDC hdc, HFONT hFont)
{
    // With a null font the measure is taken in whatever font the DC already holds. Otherwise the
    // font is taken out again before returning, so the caller may delete it at once.
    HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    TEXTMETRICA tm{};
    (void)GetTextMetricsA(hdc, &tm);
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    return tm.tmHeight + tm.tmExternalLeading;
}

// The row height WM_MEASUREITEM answers. The extra item uses the list's own font, which belongs to
// the list and is not deleted; an entry's font is made for this one measure and deleted here.
int EntryHeight(HDC hdc, HWND hList, int i)
{
    if (Entry(i) == nullptr)
        return FontItemHeight(hdc, reinterpret_cast<HFONT>(SendMessageA(hList, WM_GETFONT, 0, 0)));
    HFONT hFont = BarQuickFontMakeFont(i);
    const int cy = FontItemHeight(hdc, hFont);
    if (hFont != nullptr)
        DeleteObject(hFont);
    return cy;
}

// The entries' heights and widths in their own fonts, the extra item last.
void MeasureEntries(HWND hList, std::vector<int>* pHeights, int* pcxWidest)
{
    const HDC hdc = GetDC(hList);
    const int cFonts = std::min<int>(g_quickFonts.cFonts, kQuickFontsMax);
    int cxWidest = 0;
    // Runs one step past the last font on purpose: the step at cFonts measures the extra item, so
    // the vector gets cFonts + 1 heights in the order of the rows.
    for (int i = 0; i <= cFonts; ++i) {
        const bool fExtra = i == cFonts;
        HFONT hFont = fExtra ? nullptr : BarQuickFontMakeFont(i);
        HGDIOBJ hOld = SelectObject(hdc, hFont != nullptr ? hFont : reinterpret_cast<HFONT>(SendMessageA(hList, WM_GETFONT, 0, 0)));
        const std::string text = fExtra ? LoadText(kStrQuickFontMore) : BarQuickFontText(i);
        SIZE size{};
        (void)GetTextExtentPoint32A(hdc, text.c_str(), int(text.size()), &size);
        TEXTMETRICA tm{};
        (void)GetTextMetricsA(hdc, &tm);
        // The entry's font has to leave the DC before DeleteObject, since GDI does not free a font
        // that is still selected.
        SelectObject(hdc, hOld);
        if (hFont != nullptr)
            DeleteObject(hFont);
        pHeights->push_back(tm.tmHeight + tm.tmExternalLeading);
        cxWidest = std::max<int>(cxWidest, size.cx);
    }
    ReleaseDC(hList, hdc);
    if (pcxWidest != nullptr)
        *pcxWidest = cxWidest;
}

void DrawUnderline(HDC hdc, const QUICKFONT& qf, LONG x0, LONG x1, LONG y, COLORREF crText)
{
    const BYTE bStyle = qf[kQfUnderline];
    // The fourth colour byte says whether the underline follows the text. A thick underline
    // ignores that byte and takes the stored colour anyway. A redline entry turns the stored
    // colour to red, but an underline that follows the text keeps the colour the caller passed.
    const bool fOwnColor = qf[kQfUnderlineColor + 3] != kQfUnderlineTextColor || bStyle == kUlThick;
    COLORREF cr = crText;
    if (fOwnColor)
        cr = (QfWord(qf, kQfAttrs) & kQfAttrRedline) != 0
                 ? kRedlineColor
                 : RGB(qf[kQfUnderlineColor], qf[kQfUnderlineColor + 1], qf[kQfUnderlineColor + 2]);
    const int nWidth = bStyle == kUlThick ? 2 : 1;
    HPEN hPen = CreatePen(PS_SOLID, nWidth, cr);
    HBRUSH hBrush = CreateSolidBrush(cr);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    // Styles 1 to 4 are drawn from the pattern table and style 5 as a wave. The other values,
    // unknown ones included, end in the plain line below, which is 2 pixels wide for the thick
    // style and 1 otherwise.
    if (bStyle >= kUlDotted && bStyle <= kUlDashDotDot) {
        DspDrawPatternLine(hdc, x0, y, x1, y, 1, kUlPatterns[bStyle - kUlDotted]);
    } else if (bStyle == kUlWave) {
        DspDrawWaveLine(hdc, x0, y, x1, y, 0, 2, 1);
    } else {
        MoveToEx(hdc, x0, y, nullptr);
        LineTo(hdc, x1, y);
    }
    // Pen and brush are both put back before they are deleted, because a GDI object must not be
    // deleted while a DC holds it.
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hBrush);
    DeleteObject(hPen);
}

// Paints one row in the order background, shadow, text, lines, each over the one before. It looks
// the entry up by row number, so the rows must stand in the order of g_quickFonts. The DC's text
// colour and background mode are restored at the end.
void DrawQuickFontItem(HWND hList, const DRAWITEMSTRUCT& di)
{
    // A change of focus alone needs no repaint here and does not restart the preview timer. An
    // item number of -1, which Windows sends for an empty list, is dropped too.
    if ((di.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0 || int(di.itemID) < 0)
        return;
    const HDC hdc = di.hDC;
    const bool fSelected = (di.itemState & ODS_SELECTED) != 0;
    const QUICKFONT* pqf = Entry(int(di.itemID));
    // 1. The colours: an entry coloured like the window takes the window-text colour, unless both
    // are white.
    COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF crBack = GetSysColor(COLOR_WINDOW);
    // A selected row uses the system's highlight pair whatever colour the entry has; otherwise an
    // entry's own colour could vanish against the highlight.
    if (fSelected) {
        crText = GetSysColor(COLOR_HIGHLIGHTTEXT);
        crBack = GetSysColor(COLOR_HIGHLIGHT);
    } else if (pqf != nullptr) {
        crText = TextColorOf(*pqf);
        if (crText == crBack && crText != kWhite)
            crText = GetSysColor(COLOR_WINDOWTEXT);
    }
    RECT rc = di.rcItem;
    HBRUSH hbrBack = CreateSolidBrush(crBack);
    FillRect(hdc, &rc, hbrBack);
    DeleteObject(hbrBack);
    // The text must be drawn transparently: in opaque mode each pass would fill its own background
    // and wipe out the shadow copies beneath it.
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = SetTextColor(hdc, crText);
    if (pqf == nullptr) {
        // 4. The extra item.
        const std::string text = LoadText(kStrQuickFontMore);
        (void)DrawTextA(hdc, text.c_str(), int(text.size()), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else {
        // 2. The entry in its own font, with its shadow.
        const WORD wAttrs = QfWord(*pqf, kQfAttrs);
        const std::string text = BarQuickFontText(int(di.itemID));
        HFONT hFont = BarQuickFontMakeFont(int(di.itemID));
        HGDIOBJ hOldFont = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
        // Redline red replaces the entry's colour only while the row is not selected; on the
        // highlight the text keeps the highlight text colour.
        const COLORREF crEntry = (wAttrs & kQfAttrRedline) != 0 && !fSelected ? kRedlineColor : crText;
        // The shadow lies up and to the left, the lighter copy 2 pixels away first, then the
        // darker one 1 pixel away, and the text last so that it stays on top. Clipping to the row
        // keeps the shifted copies out of the neighbouring rows.
        if ((wAttrs & kQfAttrShadow) != 0) {
            SetTextColor(hdc, kShadowFar);
            (void)ExtTextOutA(hdc, rc.left - 2, rc.top - 2, ETO_CLIPPED, &rc, text.c_str(), UINT(text.size()), nullptr);
            SetTextColor(hdc, kShadowNear);
            (void)ExtTextOutA(hdc, rc.left - 1, rc.top - 1, ETO_CLIPPED, &rc, text.c_str(), UINT(text.size()), nullptr);
        }
        SetTextColor(hdc, crEntry);
        (void)ExtTextOutA(hdc, rc.left, rc.top, ETO_CLIPPED, &rc, text.c_str(), UINT(text.size()), nullptr);
        // 3. Its lines, from the text's left end to its right end.
        SIZE size{};
        (void)GetTextExtentPoint32A(hdc, text.c_str(), int(text.size()), &size);
        TEXTMETRICA tm{};
        (void)GetTextMetricsA(hdc, &tm);
        // Text wider than the row is clipped, so its lines stop at the row's edge as well: a text
        // 180 wide in a row from 0 to 150 gets lines ending at 150.
        const LONG xEnd = std::min<LONG>(rc.left + size.cx, rc.right);
        if ((wAttrs & kQfAttrStrikeout) != 0) {
            HPEN hPen = CreatePen(PS_SOLID, 1, crEntry);
            HGDIOBJ hOldPen = SelectObject(hdc, hPen);
            // The strikeout runs through the middle of the row, not of the letters: a row from 20
            // to 40 gets it at 30.
            const LONG yMid = (rc.top + rc.bottom) / 2;
            MoveToEx(hdc, rc.left, yMid, nullptr);
            LineTo(hdc, xEnd, yMid);
            SelectObject(hdc, hOldPen);
            DeleteObject(hPen);
        }
        if ((wAttrs & (kQfAttrUnderline | kQfAttrDoubleUnderline)) != 0) {
            // The text is drawn with its top at the row's top, so adding the ascent gives the
            // baseline. The double underline repeats the same style 2 pixels lower.
            DrawUnderline(hdc, *pqf, rc.left, xEnd, rc.top + tm.tmAscent, crEntry);
            if ((wAttrs & kQfAttrDoubleUnderline) != 0)
                DrawUnderline(hdc, *pqf, rc.left, xEnd, rc.top + tm.tmAscent + 2, crEntry);
        }
        if (hOldFont != nullptr)
            SelectObject(hdc, hOldFont);
        if (hFont != nullptr)
            DeleteObject(hFont);
    }
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    // 5. Resting on an item previews it.
    (void)hList;
    // Painting a row sets the preview's wait going afresh, so the timer fires only once the
    // selection has stopped moving. BarQuickFontListProc then applies the entry selected at that
    // moment.
    if (g_pFeaturePreview != nullptr)
        g_pFeaturePreview->RestartTimer();
}

}  // namespace

// Builds the row's text as face, blank and point size. The extra item gives an empty string, so
// callers load its text themselves.
std::string BarQuickFontText(int iEntry)
{
    const QUICKFONT* pqf = Entry(iEntry);
    if (pqf == nullptr)
        return std::string();
    const char* pszFace = reinterpret_cast<const char*>(pqf->data() + kQfFace);
    // The length is bounded by the field, as a face name that fills it completely has no
    // terminating zero.
    std::string face(pszFace, strnlen(pszFace, kQfFaceBytes));
    return face + " " + DlgFormatPointSize(QfWord(*pqf, kQfSize));
}

// Makes the font a row is shown in; the caller owns it and must delete it. Null for the extra item
// or when no font could be made, so callers check before selecting or deleting.
HFONT BarQuickFontMakeFont(int iEntry)
{
    const QUICKFONT* pqf = Entry(iEntry);
    if (pqf == nullptr)
        return nullptr;
    LOGFONTA lf{};
    const char* pszFace = reinterpret_cast<const char*>(pqf->data() + kQfFace);
    if (COFTEnumFonts::FindFace(pszFace) == 0) {
        // A face the library does not know is shown in the stock variable-pitch font.
        if (GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof lf, &lf) == 0)
            return nullptr;
    } else {
        // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the
        // name always ends in a zero.
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    }
    // Entries above 24 points are shown at 24 points: min(size, 1200) ÷ 3 in 1/1200 inch.
    const LONG lUnits = std::min<WORD>(QfWord(*pqf, kQfSize), kBarQuickFontShownMax) / 3;
    const HDC hdcScreen = GetDC(nullptr);
    const int nDpiY = GetDeviceCaps(hdcScreen, LOGPIXELSY);
    ReleaseDC(nullptr, hdcScreen);
    // Adding 600 rounds to the nearest pixel, and the minus sign asks for the height of the
    // characters rather than of the cell. A 12-point entry has size 600, so 200 units; at 96 dots
    // per inch (200 * 96 + 600) / 1200 gives 16, and lfHeight is -16.
    lf.lfHeight = -LONG((lUnits * nDpiY + 600) / 1200);
    const WORD wAttrs = QfWord(*pqf, kQfAttrs);
    lf.lfWeight = (wAttrs & kQfAttrBold) != 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (wAttrs & kQfAttrItalic) != 0 ? TRUE : FALSE;
    lf.lfCharSet = (*pqf)[kQfCharSet];
    lf.lfPitchAndFamily = (*pqf)[kQfPitchFamily];
    lf.lfOutPrecision = (*pqf)[kQfPrecision];
    return CreateFontIndirectA(&lf);
}

// Turns an entry into the commands that set it. Both a final choice and the preview timer come
// through here, so what the preview shows is what the choice applies.
void BarApplyQuickFontEntry(int iEntry)
{
    const QUICKFONT* pqf = Entry(iEntry);
    // 1. The extra item opens the font dialog and nothing else.
    if (pqf == nullptr) {
        CQMToken dlg(kCmdFontDlg);
        (void)dlg.Send();
        return;
    }
    const QUICKFONT& qf = *pqf;
    // 2. With double-byte text, which font the commands change.
    if (g_eng.bAsianMode != 0) {
        const BYTE bSet = qf[kQfCharSet];
        const bool fDouble = std::find(std::begin(kDoubleByteSets), std::end(kDoubleByteSets), bSet) != std::end(kDoubleByteSets);
        // Sent for single-byte character sets as well, with 0, so that the mode left by an earlier
        // entry does not carry over to this one.
        SendInteger(kBarCmdSecondFontMode, fDouble ? 1 : 0);
    }
    // 3. An underline colour of its own; cell 0 (ColorName) stays empty.
    if (qf[kQfUnderlineColor + 3] != kQfUnderlineTextColor) {
        CQMToken color(kCmdUnderlineColor);
        // Five parameters for four values: the colour's bytes go into cells 1 to 4.
        if (color.SetParamCount(5) != 0) {
            for (UINT i = 0; i < 4; ++i)
                (void)color.SetParamEnum(1 + i, qf[kQfUnderlineColor + i]);
            (void)color.Send();
        }
    }
    // 4. The underline style.
    SendInteger(kCmdUnderlineStyle, qf[kQfUnderline]);
    // 5. The font: face, size, colour, type and the attributes 7 to 15 that are set.
    std::vector<UINT> attrs;
    const WORD wAttrs = QfWord(qf, kQfAttrs);
    // The numbers sent are bit positions, not masks: attributes 0x0180 give 7 and 8, so the
    // command gets 6 + 2 = 8 parameters. Bits below 7 are not sent.
    for (UINT n = 7; n <= 15; ++n)
        if ((wAttrs & (1u << n)) != 0)
            attrs.push_back(n);
    // One command carries the whole font: face in 0, size in 1, the colour bytes in 2 to 4, the
    // type in 5 and the attributes from 6 on. The size goes out divided by three, so 600 becomes
    // 200.
    CQMToken font(kCmdQuickFontEx);
    if (font.SetParamCount(UINT(6 + attrs.size())) == 0)
        return;
    const char* pszFace = reinterpret_cast<const char*>(qf.data() + kQfFace);
    // One cell more than the name is long and filled with zeros; the conversion is given the
    // length without that last cell.
    std::vector<WCHAR16> face(strnlen(pszFace, kQfFaceBytes) + 1, 0);
    (void)Q6azTowzN(face.data(), pszFace, UINT(face.size() - 1));
    (void)font.SetParamString(0, face.data());
    (void)font.SetParamTypeX(1, QfWord(qf, kQfSize) / 3);
    for (UINT i = 0; i < 3; ++i)
        (void)font.SetParamEnum(2 + i, qf[kQfColor + i]);
    (void)font.SetParamInteger(5, qf[kQfFontType]);
    for (size_t i = 0; i < attrs.size(); ++i)
        (void)font.SetParamInteger(UINT(6 + i), LONG(attrs[i]));
    (void)font.Send();
}

// The selected row number is used directly as the entry number, which relies on the list being
// filled in entry order. Without a selection nothing is applied.
void BarApplyQuickFont(HWND hList)
{
    const LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR)
        return;
    BarApplyQuickFontEntry(int(i));
}

// Appends the texts to whatever the list holds, so a refill has to empty it first, as
// BarFillRazazOvezo does. The last pass adds the extra item.
void BarFillRazazOvezOtrings(HWND hList)
{
    const int cFonts = std::min<int>(g_quickFonts.cFonts, kQuickFontsMax);
    for (int i = 0; i <= cFonts; ++i) {
        const std::string text = i < cFonts ? BarQuickFontText(i) : LoadText(kStrQuickFontMore);
        (void)SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void BarFillRazazOvezo(HWND hList)
{
    // The fonts are loaded only while the count is 0; otherwise the list shows what g_quickFonts
    // holds already.
    if (g_quickFonts.cFonts == 0)
        (void)FntLoadRazazOvezo();
    (void)SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    BarFillRazazOvezOtrings(hList);
    (void)SendMessageA(hList, LB_SETCURSEL, 0, 0);
}

// Gives the height of the leading rows that fit whole into cyLimit, for a list that must be cut.
// Rows of 20, 20 and 30 with a limit of 60 go 2, 22, 42; the third would make 72, so the answer is
// 42. It stops at the first row that does not fit, since later ones cannot show without it.
void BarQuickFontHeights(HWND hList, int* pcy, int cyLimit)
{
    std::vector<int> heights;
    MeasureEntries(hList, &heights, nullptr);
    int cy = kListExtraHeight;
    for (int h : heights) {
        if (cy + h > cyLimit)
            break;
        cy += h;
    }
    *pcy = cy;
}

// The full size without a limit: the rows 20, 20 and 30 give 72 high, and the width is that of the
// widest text plus 8.
void BarQuickFontExtent(HWND hList, int* pcy, int* pcx)
{
    std::vector<int> heights;
    int cxWidest = 0;
    MeasureEntries(hList, &heights, &cxWidest);
    int cy = kListExtraHeight;
    for (int h : heights)
        cy += h;
    *pcy = cy;
    *pcx = cxWidest + kListExtraWidth;
}

// Windows sends the draw and measure messages to a control's parent, so this procedure depends on
// their being passed down to the list. They and the preview timer are answered here, the rest by
// the former procedure.
LRESULT CALLBACK BarQuickFontListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_DRAWITEM:
        DrawQuickFontItem(hWnd, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MEASUREITEM: {
        auto* pItem = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        const HDC hdc = GetDC(hWnd);
        pItem->itemHeight = UINT(EntryHeight(hdc, hWnd, int(pItem->itemID)));
        ReleaseDC(hWnd, hdc);
        return TRUE;
    }
    case WM_TIMER: {
        // Timers of another number, or one that fires when no preview exists, are left to the
        // former procedure.
        if (wParam != kBarPreviewTimer || g_pFeaturePreview == nullptr)
            break;
        // The entry the pointer rests on is applied as a preview; the extra item applies nothing.
        const LRESULT i = SendMessageA(hWnd, LB_GETCURSEL, 0, 0);
        // Nothing to preview, so the timer is stopped rather than left to fire again over the same
        // row.
        if (i == LB_ERR || Entry(int(i)) == nullptr) {
            g_pFeaturePreview->VwKillTimer();
            return 0;
        }
        (void)g_pFeaturePreview->BeginApply(LONG(i), kApplyDropList);
        // The commands must go out between BeginApply and EndApply, both called with the same
        // kind, so that they run as part of the preview and not as a final choice.
        BarApplyQuickFontEntry(int(i));
        g_pFeaturePreview->EndApply(kApplyDropList);
        return 0;
    }
    default:
        break;
    }
    return g_pfnBarQuickFontListFormer != nullptr ? CallWindowProcA(g_pfnBarQuickFontListFormer, hWnd, uMsg, wParam, lParam)
                                                   : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// ---- The face list and its recent faces ----

namespace {

// The test handed to BarLoadRecentFaces, by which it can ask whether a face is known to the font
// library. The context is not used.
bool FaceKnown(const char* pszFace, void* /*pContext*/)
{
    return COFTEnumFonts::FindFace(pszFace) != 0;
}

FNTDOCREC* FontRecord()
{
    return g_eng.fontSel.curFontRec;
}

}  // namespace

// Loads the recent faces once for each font record, guarded by its flag, then copies them into the
// engine's working list, which the other functions here read. Does nothing without a current
// record.
void BarEnsureRecentFaces()
{
    FNTDOCREC* pRec = FontRecord();
    if (pRec == nullptr || (pRec->flags & kFntDocFacesLoaded) != 0)
        return;
    (void)BarLoadRecentFaces(pRec->recentFaces, g_eng.fontSel.curPrinterName, FaceKnown, nullptr);
    pRec->flags |= kFntDocFacesLoaded;
    std::memcpy(g_eng.fontSel.curRecentFaces, pRec->recentFaces, sizeof g_eng.fontSel.curRecentFaces);
}

// Puts recent face n at row n. An empty slot, or a face the library gives no data for, is passed
// over.
void BarInsertRecentFace(HWND hCombo, int n)
{
    if (n < 0 || n >= kFntRecentFaces)
        return;
    const FNTRECENTFACE& f = g_eng.fontSel.curRecentFaces[n];
    OFTFACEDATA data;
    if (f.face == 0 || !COFTEnumFonts::GetFaceData(DWORD(f.face), &data))
        return;
    // CB_INSERTSTRING places the row exactly where asked even in a sorted box, which keeps the
    // recent faces ahead of the full list. A negative answer means no row was made, so no item
    // data may be set.
    const LRESULT i = SendMessageA(hCombo, CB_INSERTSTRING, WPARAM(n), reinterpret_cast<LPARAM>(data.strFace.c_str()));
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(f.face));
}

int BarFillFaceList(HWND hCombo, BOOL fScalableOnly)
{
    // Only an empty box is filled, so fScalableOnly has no effect on one filled before. The recent
    // faces go in after the enumeration, from slot 0 upward, so that each lands at its own row at
    // the top.
    if (SendMessageA(hCombo, CB_GETCOUNT, 0, 0) == 0) {
        (void)COFTEnumFonts::EnumTypeFaces(g_eng.fontSel.curFontDoc, FntFaceEnumCallback, hCombo,
                                           fScalableOnly ? kOftFaceFilterScalable : kOftFaceFilterAll);
        BarEnsureRecentFaces();
        for (int n = 0; n < kFntRecentFaces; ++n)
            BarInsertRecentFace(hCombo, n);
    }
    return DlgSelectCurrentFace(hCombo);
}

// Moves a face to the front of the recent ones, then copies the list to the font record and marks
// it changed. A zero handle is ignored.
void BarPromoteRecentFace(UINT_PTR hFace)
{
    if (hFace == 0)
        return;
    BarEnsureRecentFaces();
    FNTRECENTFACE* pFaces = g_eng.fontSel.curRecentFaces;
    // Starting at kFntRecentFaces means "not found"; the loop ends at the first match.
    int p = kFntRecentFaces;
    for (int i = 0; i < kFntRecentFaces && p == kFntRecentFaces; ++i)
        if (pFaces[i].face == hFace)
            p = i;
    // A face already in front changes nothing, so the record is not marked as changed.
    if (p == 0)
        return;
    // A face not among them pushes the last one out.
    p = std::min(p, kFntRecentFaces - 1);
    // Shifts the faces before slot p one place down, working from the back because the ranges
    // overlap. With A B C D and C chosen, p is 2 and the list becomes A A B D; writing C into slot
    // 0 then gives C A B D.
    std::copy_backward(pFaces, pFaces + p, pFaces + p + 1);
    FNTRECENTFACE first{};
    first.face = hFace;
    OFTFACEDATA data;
    if (COFTEnumFonts::GetFaceData(DWORD(hFace), &data))
        std::strncpy(first.name, data.strFace.c_str(), kFntRecentFaceChars);
    pFaces[0] = first;
    if (FNTDOCREC* pRec = FontRecord(); pRec != nullptr) {
        std::memcpy(pRec->recentFaces, pFaces, sizeof pRec->recentFaces);
        pRec->fFacesChanged = 1;
    }
}

// ---- The element list ----

int BarElementIconOf(DWORD dwData)
{
    if (dwData == 0)
        return -1;
    // Tested before the flag bits, so it wins over them: 0x2007FFC gives 4, not 0. The two lowest
    // bits do not matter, so 0x7FFC to 0x7FFF all match.
    if ((dwData & 0x7FFC) == 0x7FFC)
        return 4;
    // The flags are tried in a fixed order and the first one set decides: 0x6000000 has two of
    // them and gives 0.
    if ((dwData & 0x2000000) != 0)
        return 0;
    if ((dwData & 0x4000000) != 0)
        return 1;
    if ((dwData & 0x8000000) != 0)
        return 2;
    if ((dwData & 0x1000000) != 0)
        return 3;
    // Any other value names its icon itself; the strip has five, so a number outside them (and
    // anything with bit 0x10000000 left) shows none.
    if ((dwData & 0x10000000) != 0 || dwData >= DWORD(kBarElementIcons))
        return -1;
    // Zero was answered at the top, so what arrives here is a plain strip index from 1 up.
    return int(dwData);
}

LRESULT CALLBACK BarElementListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Answers that any two items rank equal, so item data never decides the order of the rows.
    if (uMsg == WM_COMPAREITEM)
        return 0;
    if (uMsg != WM_DRAWITEM)
        return g_pfnBarElementListFormer != nullptr ? CallWindowProcA(g_pfnBarElementListFormer, hWnd, uMsg, wParam, lParam)
                                                     : DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto& di = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (int(di.itemID) < 0)
        return 1;
    const bool fSelected = (di.itemState & ODS_SELECTED) != 0;
    RECT rc = di.rcItem;
    FillRect(di.hDC, &rc, GetSysColorBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int nOldMode = SetBkMode(di.hDC, TRANSPARENT);
    const COLORREF crOld = SetTextColor(di.hDC, GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const DWORD dwData = DWORD(SendMessageA(hWnd, CB_GETITEMDATA, di.itemID, 0));
    const int nIcon = BarElementIconOf(dwData);
    // The icon strip: five icons side by side. FIXME: blue pixels are to be transparent.
    RECT rcText = rc;
    if (nIcon >= 0) {
        HBITMAP hStrip = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kBarIconStripResource));
        BITMAP bm{};
        if (hStrip != nullptr && GetObjectA(hStrip, sizeof bm, &bm) != 0) {
            // The strip's width gives the width of one icon: 80 pixels make 16 each, and icon 3 is
            // copied from x = 48.
            const int cxIcon = bm.bmWidth / kBarElementIcons;
            const HDC hdcMem = CreateCompatibleDC(di.hDC);
            HGDIOBJ hOld = SelectObject(hdcMem, hStrip);
            // Centres the icon in the row: 16 high in a row from 40 to 60 starts at 42.
            const int y = rc.top + ((rc.bottom - rc.top) - bm.bmHeight) / 2;
            (void)BitBlt(di.hDC, rc.left, y, cxIcon, bm.bmHeight, hdcMem, nIcon * cxIcon, 0, SRCCOPY);
            // The bitmap has to leave the memory DC before the DC and then the bitmap are deleted.
            SelectObject(hdcMem, hOld);
            DeleteDC(hdcMem);
            // Only an icon actually drawn moves the text: 16 wide, it starts 18 pixels in. Without
            // an icon, or when the strip could not be loaded, the text starts at the row's left
            // edge.
            rcText.left += cxIcon + kElementTextGap;
        }
        if (hStrip != nullptr)
            DeleteObject(hStrip);
    }
    std::string text;
    const LRESULT cch = SendMessageA(hWnd, CB_GETLBTEXTLEN, di.itemID, 0);
    if (cch > 0) {
        // One character more than the reported length, as CB_GETLBTEXT writes a terminating zero
        // too.
        text.assign(size_t(cch) + 1, 0);
        (void)SendMessageA(hWnd, CB_GETLBTEXT, di.itemID, reinterpret_cast<LPARAM>(text.data()));
        // The reported length may be larger than the text itself, so the string is cut at its
        // terminating zero before its size is used for drawing.
        text.resize(std::strlen(text.c_str()));
    }
    (void)DrawTextA(di.hDC, text.c_str(), int(text.size()), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(di.hDC, crOld);
    SetBkMode(di.hDC, nOldMode);
    if ((di.itemAction & ODA_FOCUS) != 0)
        DrawFocusRect(di.hDC, &rc);
    return 1;
}
