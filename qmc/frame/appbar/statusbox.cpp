// statusbox.cpp: the status boxes' base: placing, measuring, painting the frame, the text and
// the icon, the enabled test, the shared icon strips, and the name and hint tables of the kinds.
#include "frame/appbar/statusbox.h"

#include "frame/appbar/boxes.h"

#include "core/availability.h"
#include "core/token.h"
#include "frame/draw3d.h"
#include "platform/afx/winapp.h"
#include "platform/maker/ctl/disablebmp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <cstring>

namespace {

// The constructor, destructor and SetMode keep this count in step with m_nMode, so code that
// writes m_nMode directly would upset it. FrmFreeStatusBoxStrips reads it to decide whether the
// strips may go.
int s_cIconBoxes = 0;              // boxes in icon mode, over every box alive
HBITMAP s_hStrip = nullptr;        // bitmap 7370, loaded on first need
HBITMAP s_hDisabledStrip = nullptr;
int s_cxStrip = 0;                 // the strip's width and its height / 19
int s_cyStripCell = 0;

// Loads the strip and makes its grey copy, once, when the resource library has it.
void StatusBoxLoadStrips()
{
    // The normal strip's handle doubles as the loaded mark. A failed load leaves it null, so the
    // next icon box placed tries again.
    if (s_hStrip != nullptr)
        return;
    // Null when the resource library is not there: the boxes then draw no icons.
    s_hStrip = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kStatusBoxStripBitmap));
    if (s_hStrip == nullptr)
        return;
    BITMAP bm{};
    if (GetObjectA(s_hStrip, sizeof bm, &bm) == 0)
        return;
    s_cxStrip = bm.bmWidth;
    s_cyStripCell = bm.bmHeight / kStatusBoxKinds;
    // The grey copy is made at the strip's own size, so DrawIcon can use the same cell offsets in
    // either bitmap.
    s_hDisabledStrip = CtlCreateDisableBitmap(bm.bmWidth, bm.bmHeight, s_hStrip, kStatusBoxKeyColour, 0);
}

// The name and hint strings of kinds 0 to 18.
constexpr UINT kStatusBoxNames[kStatusBoxKinds] = {2464, 2469, 2465, 5922, 2463, 2468, 2470, 2471, 2472, 2473,
                                                   2474, 2475, 2462, 2476, 2477, 2478, 2479, 2466, 2467};
constexpr UINT kStatusBoxHints[kStatusBoxKinds] = {2483, 2488, 2484, 2493, 2482, 2487, 2489, 2490, 2491, 2492,
                                                   2494, 2495, 2481, 2496, 2497, 2498, 2499, 2485, 2486};

}  // namespace

// The width of 50 and the height of 10 only stand in until Place stores real ones. Needs format
// starts set, so the first GetText builds the text.
CStatusBox::CStatusBox(int nMode)
    : m_nMode(nMode),
      m_bNeedsFormat(TRUE),
      m_wFrameStyle(1),
      m_bEnabled(TRUE),
      m_szText{},
      m_x(0),
      m_y(0),
      m_nFixedWidth(kStatusBoxAutoWidth),
      m_nMeasuredWidth(50),
      m_nHeight(10)
{
    if (nMode == kStatusBoxIconMode)
        ++s_cIconBoxes;
}

CStatusBox::~CStatusBox()
{
    // Tests the mode the box has now, which SetMode may have changed since it was made.
    if (m_nMode == kStatusBoxIconMode)
        --s_cIconBoxes;
}

// With an automatic width this calls the derived class's Measure, so hdc must already hold the
// font the text will be drawn in.
int CStatusBox::Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc)
{
    m_x = x;
    m_nFixedWidth = nFixedWidth;
    m_nMeasuredWidth = nFixedWidth == kStatusBoxAutoWidth ? Measure(hdc) : nFixedWidth;
    if (m_nMode != kStatusBoxIconMode) {
        m_nHeight = nHeight;
        m_y = y;
        return m_y;
    }
    StatusBoxLoadStrips();
    // An icon is centred in the height given, but a bar lower than an icon keeps it at the top.
    m_nHeight = kStatusBoxIconHeight;
    // In a height of 25 the icon starts (25 - 17) / 2 = 4 pixels below y. In a height of 10 the
    // division gives -3, and the test below brings it back to y.
    m_y = y + (nHeight - kStatusBoxIconHeight) / 2;
    if (m_y < y)
        m_y = y;
    return m_y;
}

// Nothing is measured or repainted here. A box placed with a fixed width of 80 has 80 as its
// measured width too, so going back to -1 still answers 80 until the next measuring.
void CStatusBox::SetFixedWidth(int nWidth)
{
    m_nFixedWidth = nWidth;
}

void CStatusBox::SetFrameStyle(WORD wStyle)
{
    m_wFrameStyle = wStyle;
}

void CStatusBox::GetRect(RECT* pRect, POINT /*pt*/)
{
    pRect->left = m_x;
    pRect->top = m_y;
    pRect->right = m_x + Width();
    pRect->bottom = m_y + m_nHeight;
}

int CStatusBox::Width()
{
    return m_nFixedWidth != kStatusBoxAutoWidth ? m_nFixedWidth : m_nMeasuredWidth;
}

int CStatusBox::GetFixedWidth()
{
    return m_nFixedWidth;
}

const void* CStatusBox::GetText(BOOL* pfWide)
{
    // Formatting is put off until the text is asked for. It must come before the return, or the
    // caller would read the text from before the last change.
    if (m_bNeedsFormat)
        Format();
    if (pfWide != nullptr)
        *pfWide = FALSE;
    return m_szText;
}

void CStatusBox::Paint(HDC hdc, const RECT* pRect)
{
    // Style 1 draws no frame, and without a rectangle none is drawn in any style; the text then
    // falls back on the box's own rectangle.
    if (pRect != nullptr && m_wFrameStyle != 1)
        FrmDrawFrame3D(hdc, m_wFrameStyle, WORD(pRect->left), WORD(pRect->top), WORD(pRect->right - pRect->left),
                       WORD(pRect->bottom - pRect->top));
    if (m_nMode == kStatusBoxIconMode) {
        DrawIcon(hdc, Kind());
        return;
    }
    RECT rcBox;
    if (pRect != nullptr)
        rcBox = *pRect;
    else
        GetRect(&rcBox, POINT{});
    RECT rcText = {rcBox.left + 6, rcBox.top, rcBox.right - 6, rcBox.bottom};
    // A latched box shifts its text one pixel right and down, as DrawIcon does with the icon, so
    // that it looks pushed in.
    if (m_wFrameStyle & kFrm3DLatched)
        OffsetRect(&rcText, 1, 1);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF crOld;
    if (m_bEnabled) {
        crOld = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawText(hdc, &rcText);
    } else {
        // Embossed: the highlight one pixel down and right, the shadow over it in place.
        RECT rcLight = rcText;
        OffsetRect(&rcLight, 1, 1);
        // The context's own colour is kept from this first call only. The later change to the
        // shadow colour must not overwrite crOld, or the highlight would be left in the context.
        crOld = SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawText(hdc, &rcLight);
        SetTextColor(hdc, GetSysColor(COLOR_BTNSHADOW));
        DrawText(hdc, &rcText);
    }
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
}

void CStatusBox::DrawIcon(HDC hdc, int nKind)
{
    // The strip is chosen by the enabled flag, so the cell is drawn with fDisabled off: the grey
    // look is already in the bitmap.
    const HBITMAP hStrip = m_bEnabled ? s_hStrip : s_hDisabledStrip;
    if (hStrip == nullptr)
        return;
    const int p = (m_wFrameStyle & kFrm3DLatched) ? 1 : 0;
    // Kind 3, for example, starts at offset 3 * 16 = 48 in the strip. The picture is inverted when
    // the system's window colour is black.
    FrmDrawBitmapCell(hdc, m_x + p + 1, m_y + p + 1, hStrip, 0, nKind * kStatusBoxCellPitch, kStatusBoxCellWidth,
                      kStatusBoxCellHeight, kStatusBoxKeyColour, /*fDisabled=*/FALSE,
                      /*fInvert=*/GetSysColor(COLOR_WINDOW) == 0);
}

void CStatusBox::DrawText(HDC hdc, RECT* pRect)
{
    DrawTextA(hdc, m_szText, -1, pRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

int CStatusBox::MeasureText(HDC hdc, LPCSTR psz)
{
    if (m_nMode == kStatusBoxIconMode) {
        m_nMeasuredWidth = kStatusBoxIconWidth;
        return m_nMeasuredWidth;
    }
    SIZE size{};
    GetTextExtentPointA(hdc, psz, int(std::strlen(psz)), &size);
    // A text 38 pixels wide gives 38 + 12 = 50, which leaves the 6 pixels that Paint keeps free on
    // each side.
    m_nMeasuredWidth = size.cx + kStatusBoxTextMargin;
    return m_nMeasuredWidth;
}

int CStatusBox::MeasureString(HDC hdc, UINT uId)
{
    if (m_nMode == kStatusBoxIconMode) {
        m_nMeasuredWidth = kStatusBoxIconWidth;
        return m_nMeasuredWidth;
    }
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    if (psz == nullptr)
        return 0;
    // The copy lets the loaded string be freed before measuring. strncpy writes no terminator when
    // the string fills the count, hence the extra byte set by hand.
    char sz[kStatusBoxTextSize + 1];
    std::strncpy(sz, psz, kStatusBoxTextSize);
    sz[kStatusBoxTextSize] = '\0';
    WresFreeString(psz);
    return MeasureText(hdc, sz);
}

int CStatusBox::SetMode(int nMode)
{
    // Only a real change touches the count, so setting the same mode twice is harmless. The box is
    // neither measured nor placed again here, and the strips are loaded by Place.
    if (nMode != m_nMode) {
        if (nMode == kStatusBoxIconMode)
            ++s_cIconBoxes;
        else
            --s_cIconBoxes;
        m_nMode = nMode;
    }
    return m_nMode;
}

// Asks whether the command is available without sending it. Only the flag changes; the repaint is
// left to the caller.
void CStatusBox::UpdateFromCommand(UINT uCommand)
{
    CQMToken token{WORD(uCommand)};
    m_bEnabled = TokCheckAvailable(&token) != 0;
}

void CStatusBox::LoadText(UINT uId)
{
    // Cleared first, so a missing string leaves an empty text and not the previous one.
    m_szText[0] = '\0';
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    if (psz == nullptr)
        return;
    std::strncpy(m_szText, psz, kStatusBoxTextSize - 1);
    m_szText[kStatusBoxTextSize - 1] = '\0';
    WresFreeString(psz);
}

int CStatusBox::IconBoxCount()
{
    return s_cIconBoxes;
}

HBITMAP CStatusBox::IconStrip()
{
    return s_hStrip;
}

HBITMAP CStatusBox::DisabledIconStrip()
{
    return s_hDisabledStrip;
}

void FrmFreeStatusBoxStrips(BOOL fForce)
{
    if (!fForce && s_cIconBoxes > 0)
        return;
    if (s_hStrip != nullptr)
        DeleteObject(s_hStrip);
    if (s_hDisabledStrip != nullptr)
        DeleteObject(s_hDisabledStrip);
    // The handles must go back to null: StatusBoxLoadStrips takes a non-null handle as loaded, and
    // DrawIcon would draw from a deleted bitmap.
    s_hStrip = nullptr;
    s_hDisabledStrip = nullptr;
    s_cxStrip = 0;
    s_cyStripCell = 0;
}

int FrmSendBoxCommand(CQMToken* pToken)
{
    pToken->SetInternal(kTokOriginProgram);
    return pToken->Send();
}

// The token lives on this function's stack, so it lasts only until Send returns.
int FrmSendBoxCommand(WORD wCommand)
{
    CQMToken token(wCommand);
    return FrmSendBoxCommand(&token);
}

UINT FrmStatusBoxNameId(int nKind)
{
    // The range test guards the table index; 19, the number that stands for every box, answers 0
    // too.
    return nKind >= 0 && nKind < kStatusBoxKinds ? kStatusBoxNames[nKind] : 0;
}

UINT FrmStatusBoxHintId(int nKind)
{
    return nKind >= 0 && nKind < kStatusBoxKinds ? kStatusBoxHints[nKind] : 0;
}

std::string FrmBoxLoadString(UINT uId, size_t cchMax)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uId);
    if (psz == nullptr)
        return {};
    std::string s(psz);
    WresFreeString(psz);
    if (s.size() > cchMax)
        s.resize(cchMax);
    return s;
}

// Answers the n-th non-empty part of a comma-separated list, counted from 0. Runs of commas count
// as one separator: in "Ln,,Col" part 1 is "Col", and part 2 gives an empty string.
std::string FrmBoxLabel(const std::string& s, int n)
{
    int k = 0;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ',')
            ++i;
        if (i >= s.size())
            break;
        size_t end = s.find(',', i);
        if (end == std::string::npos)
            end = s.size();
        if (k++ == n)
            return s.substr(i, end - i);
        i = end;
    }
    return {};
}

// Keeps at most 63 bytes and the terminator, cutting longer text. The needs-format flag is left as
// it was, so clearing it is up to the caller.
void FrmBoxSetText(CStatusBox* pBox, const std::string& s)
{
    std::strncpy(pBox->m_szText, s.c_str(), kStatusBoxTextSize - 1);
    pBox->m_szText[kStatusBoxTextSize - 1] = '\0';
}
