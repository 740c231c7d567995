// boxes_doc.cpp: the status boxes of the document: font, printer, signature, table and column,
// combined position; the insertion point's position they and the position query read; and the
// factory of every kind.
#include "frame/appbar/boxes.h"

#include "core/appinit.h"
#include "core/exec.h"
#include "core/settings.h"
#include "core/token.h"
#include "dialogs/21/measuretext.h"
#include "dialogs/21/pointsize.h"
#include "display/viewstate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/fontsel.h"
#include "engine/inplacetext.h"
#include "engine/markers.h"
#include "engine/nametable.h"
#include "engine/signstate.h"
#include "engine/stepping.h"
#include "engine/tablectxseams.h"
#include "engine/textutil.h"
#include "engine/tokenparam.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/fonts/cursorstate.h"
#include "format/insgeom.h"
#include "frame/docwndinfo.h"
#include "frame/draw3d.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/ctl/disablebmp.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "tables/calc/fmltext.h"
#include "tables/recalc.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Read by Format for a cell's leading text. TokRunEnvQuery answers an array of cells for it, which
// the caller frees with EngParamArrayFree.
constexpr WORD kEnvCellText = 16776;       // the system variable of the cell's text
constexpr WORD kEnvVariableValue = 16738;  // the system variable of the current variable
constexpr UINT kTableBoxDrawFlags = 4228;  // no prefix, tabs expanded, centred vertically
// The same number as kCmdSignatureCreateDlg (0x85EA = 34282). UpdateEnabled asks about this
// command, whichever of the two signature commands a click would send.
constexpr WORD kCmdSignatureUpdateDlg = 34282;

// Appends an 8-bit text to a 16-bit one of room cchRoom (with the terminator), cut to fit.
void DocAppendWide(LPWSTR16 pwz, UINT cchRoom, const char* psz)
{
    // The text must already be terminated, since the append starts at its present end. That lets
    // Format build one line from many calls, each with the same total room.
    UINT n = wstrlen(pwz);
    // One place is kept for the terminator: with room 127 and 126 characters standing, n + 1 is
    // 127 and nothing more goes in. The cast through BYTE stops a char such as 0xE9 from being
    // sign-extended to 0xFFE9.
    for (; *psz != '\0' && n + 1 < cchRoom; ++psz)
        pwz[n++] = WCHAR16(BYTE(*psz));
    pwz[n] = 0;
}

// The 16-bit counterpart, with the same bound: an overlong text is cut at the room, and an empty
// one leaves the target as it was.
void DocAppendWide(LPWSTR16 pwz, UINT cchRoom, LPCWSTR16 pwzAdd)
{
    UINT n = wstrlen(pwz);
    for (; *pwzAdd != 0 && n + 1 < cchRoom; ++pwzAdd)
        pwz[n++] = *pwzAdd;
    pwz[n] = 0;
}

// Without a current document the answer is null, just as for a document that has no signature
// state, so callers have one null case to handle.
SIGNSTATE* DocCurrentSignStateDefault()
{
    return g_eng.pDocCur != nullptr ? g_eng.pDocCur->pSignState : nullptr;
}

// Which of the three signature pictures a state shows: 0 good, 1 untrusted only, 2 problem.
int DocSignPicture(const SIGNSTATE& state)
{
    // Either certificate pointer is enough. Without one the picture is 2, even when the status is
    // 0.
    const bool bCertificate = state.pSigner != nullptr || state.pSigning != nullptr;
    // The full success is tested first; after it, the untrusted bit alone decides between pictures
    // 1 and 2, whatever other status bits are set. The results index the picture pairs of
    // CSignatureBox, in the order of kIds in LoadBitmaps.
    if (bCertificate && state.status == 0)
        return 0;
    if (bCertificate && (state.status & kSigStatusOnlyUntrusted))
        return 1;
    return 2;
}

}  // namespace

// Format, DrawIcon and Click all read the state through this pointer, so a replacement changes the
// text, the picture and the command together.
SIGNSTATE* (*g_pfnFrmCurrentSignState)() = DocCurrentSignStateDefault;

// ---- Font ----

CFontBox::CFontBox()
    : CStatusBox(kStatusBoxTextMode), m_wFont(0xFFFF), m_wSize(0), m_wAttrs(0), m_crText(0), m_hFont(nullptr),
      m_wFontAttrs(0)
{
}

// The font belongs to the box. Paint restores the context before it returns, so the font is no
// longer selected there when it is deleted.
CFontBox::~CFontBox()
{
    if (m_hFont != nullptr)
        DeleteObject(m_hFont);
}

// Compares the engine's current font with the values last shown. 0 means nothing changed; 1 means
// the new values are stored and the text is marked for formatting. The m_bNeedsFormat test lets a
// marked box through even when the font is the same.
int CFontBox::Refresh()
{
    const ENGCURFONT& cur = g_eng.curFont;
    if (cur.iEntry == m_wFont && cur.wSize == m_wSize && cur.wAttrs == m_wAttrs && !m_bNeedsFormat)
        return 0;
    m_wFont = cur.iEntry;
    m_wSize = cur.wSize;
    m_wAttrs = cur.wAttrs;
    m_bNeedsFormat = TRUE;
    return 1;
}

// Builds face, style and size into one line, then makes the drawing font again if the attributes
// changed. Size is in 1/3600 inch, so a point is 3600 / 72 = 50 units and 600 is 12 points.
int CFontBox::Format()
{
    m_bNeedsFormat = FALSE;
    std::string s;
    // 0xFFFF is the constructor's "no font yet" entry. With it, or without a document, the names
    // are left out, but a nonzero size is still written.
    if (m_wFont != 0xFFFF && g_eng.pDocCur != nullptr) {
        std::u16string face, style;
        (void)DspGetFontFaceNames(m_wFont, &face, &style);
        // The zeroed array supplies the terminator, as the copy loop stops one place short of the
        // end. The 8-bit buffer allows three bytes for each 16-bit character.
        WCHAR16 wz[kStatusBoxTextSize] = {};
        char sz[kStatusBoxTextSize * 3] = "";
        for (size_t i = 0; i < face.size() && i + 1 < kStatusBoxTextSize; ++i)
            wz[i] = WCHAR16(face[i]);
        Q6wzToazN(sz, wz, sizeof sz - 1);
        s = sz;
        // A face without a style name gets no trailing space. The buffer sz is reused here, which
        // is possible because s already holds a copy of the face.
        if (!style.empty()) {
            WCHAR16 wzStyle[kStatusBoxTextSize] = {};
            for (size_t i = 0; i < style.size() && i + 1 < kStatusBoxTextSize; ++i)
                wzStyle[i] = WCHAR16(style[i]);
            Q6wzToazN(sz, wzStyle, sizeof sz - 1);
            s += std::string(" ") + sz;
        }
    }
    if (m_wSize != 0)
        s += " " + DlgFormatPointSize(m_wSize) + FrmBoxLoadString(kIdsFontBoxPoints, 20);
    FrmBoxSetText(this, s);
    // The box's own font follows the attributes: bold, italic, strike-out.
    if (m_hFont == nullptr || m_wFontAttrs != m_wAttrs) {
        // The old font has to go before its handle is overwritten, or it would leak. A change of
        // face or size alone does not come here: only the attributes shape this font.
        if (m_hFont != nullptr)
            DeleteObject(m_hFont);
        // Starts from the stock interface font, so its face and height stay and only weight, slant
        // and strike-out follow the text. The stock object is just read and is not deleted.
        LOGFONTA lf{};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfWeight = (m_wAttrs & 0x1000) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (m_wAttrs & 0x0100) ? 1 : 0;
        lf.lfStrikeOut = (m_wAttrs & 0x2000) ? 1 : 0;
        m_hFont = CreateFontIndirectA(&lf);
        m_wFontAttrs = m_wAttrs;
    }
    return 1;
}

// Icon mode is left to the base class. In text mode the box draws itself, because its own font,
// colour, shadow and underlines come from the attributes at the insertion point.
void CFontBox::Paint(HDC hdc, const RECT* pRect)
{
    if (m_nMode == kStatusBoxIconMode) {
        CStatusBox::Paint(hdc, pRect);
        return;
    }
    RECT rcBox;
    if (pRect != nullptr)
        rcBox = *pRect;
    else
        GetRect(&rcBox, POINT{});
    // The frame is drawn only for a rectangle passed in by the caller, and style 1 stands for no
    // frame. Without a rectangle the box's own one is used and only the text is painted.
    if (pRect != nullptr && m_wFrameStyle != 1)
        FrmDrawFrame3D(hdc, m_wFrameStyle, WORD(rcBox.left), WORD(rcBox.top), WORD(rcBox.right - rcBox.left),
                       WORD(rcBox.bottom - rcBox.top));
    RECT rcText = {rcBox.left + 2, rcBox.top, rcBox.right - 2, rcBox.bottom};
    // The saved state covers the clip region, font, colours and pen selected below. Both ways out
    // must restore it, or the two-pixel inset clip would also cut what is drawn next in this
    // context.
    const int nSaved = SaveDC(hdc);
    IntersectClipRect(hdc, rcText.left, rcText.top, rcText.right, rcText.bottom);
    SelectObject(hdc, m_hFont != nullptr ? HGDIOBJ(m_hFont) : GetStockObject(ANSI_VAR_FONT));
    SetBkMode(hdc, TRANSPARENT);
    // Attribute 0x0400 overrides the box's colour with red. The underlines further down use the
    // same colour, even when the box is disabled.
    const COLORREF crText = (m_wAttrs & 0x0400) ? RGB(255, 0, 0) : m_crText;
    const UINT uFlags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if (m_wAttrs & 0x0200) {
        // Shadowed: grey one pixel higher, then the colour one pixel right and down.
        RECT rcShadow = rcText;
        OffsetRect(&rcShadow, 0, -1);
        SetTextColor(hdc, RGB(0x80, 0x80, 0x80));
        DrawTextA(hdc, m_szText, -1, &rcShadow, uFlags);
        // Moving rcText itself, not a copy, makes the underline computed from it below follow the
        // shifted text.
        OffsetRect(&rcText, 1, 1);
    }
    if (m_bEnabled) {
        SetTextColor(hdc, crText);
        DrawTextA(hdc, m_szText, -1, &rcText, uFlags);
    } else {
        DrawEmbossed(hdc, rcText);
    }
    if (m_wAttrs & (0x4000 | 0x0800)) {
        // Underlined at the ascent, as wide as the text but never past the box; doubled 2 lower.
        TEXTMETRICA tm{};
        GetTextMetricsA(hdc, &tm);
        SIZE size{};
        GetTextExtentPointA(hdc, m_szText, int(std::strlen(m_szText)), &size);
        int cx = size.cx;
        if (cx > rcText.right - rcText.left)
            cx = rcText.right - rcText.left;
        // DT_VCENTER centres the text, so the baseline is found the same way: in a box 20 high
        // with a font 16 high and ascent 13, it lies (20 - 16) / 2 + 13 = 15 below the top.
        const int yBase = rcText.top + (rcText.bottom - rcText.top - tm.tmHeight) / 2 + tm.tmAscent;
        HPEN hPen = CreatePen(PS_SOLID, 1, crText);
        SelectObject(hdc, hPen);
        MoveToEx(hdc, rcText.left, yBase, nullptr);
        LineTo(hdc, rcText.left + cx, yBase);
        // 0x4000 alone gives one line. 0x0800 gives the second as well, with or without 0x4000.
        if (m_wAttrs & 0x0800) {
            MoveToEx(hdc, rcText.left, yBase + 2, nullptr);
            LineTo(hdc, rcText.left + cx, yBase + 2);
        }
        // The context is restored first because a pen that is still selected cannot be deleted.
        RestoreDC(hdc, nSaved);
        DeleteObject(hPen);
        return;
    }
    RestoreDC(hdc, nSaved);
}

void CFontBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdFontDlg);
}

// The box is enabled as the command its click sends is, so both must name the same command.
BOOL CFontBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdFontDlg);
    return m_bEnabled;
}

int CFontBox::Kind()
{
    return kStatusBoxFont;
}

// A fixed sample of thirteen wide letters keeps the box's width from changing with the font name;
// Paint clips longer text.
int CFontBox::Measure(HDC hdc)
{
    return MeasureText(hdc, "WWWWWWWWWWWWW");
}

// ---- Printer ----

CPrinterBox::CPrinterBox() : CStatusBox(kStatusBoxIconMode), m_szShortName{} {}

int CPrinterBox::Refresh()
{
    return m_bNeedsFormat;
}

// Fills two texts from the printer name: the plain one for the box and, in m_szShortName, the one
// with doubled backslashes that GetText answers.
int CPrinterBox::Format()
{
    const std::string strNone = FrmBoxLabel(FrmBoxLoadString(kIdsPrinterBoxNone, 255), 0);
    const char* pszName = g_eng.fontSel.curPrinterName;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    const size_t cchName = strnlen(pszName, sizeof g_eng.fontSel.curPrinterName);
    if (cchName == 0) {
        FrmBoxSetText(this, strNone);
    } else if (cchName < kStatusBoxTextSize) {
        FrmBoxSetText(this, std::string(pszName, cchName));
        // The short name doubles every backslash, bounded by its member: a doubled form that
        // does not fit is cut before the pair (or the UTF-8 sequence) that would not fit.
        size_t n = 0;
        for (size_t i = 0; i < cchName;) {
            size_t cb = 1;
            const BYTE b = BYTE(pszName[i]);
            // The lead byte gives the length of a UTF-8 sequence: 0xF0 and above four bytes, 0xE0
            // three, 0xC0 two, anything lower one. The sequence is then copied whole or not at
            // all.
            if (b >= 0xF0)
                cb = 4;
            else if (b >= 0xE0)
                cb = 3;
            else if (b >= 0xC0)
                cb = 2;
            // A sequence broken off at the end of the name is taken as the bytes that are left, so
            // the copy stays inside the name.
            if (i + cb > cchName)
                cb = cchName - i;
            const size_t cbOut = pszName[i] == '\\' ? 2 : cb;
            // One byte is kept for the terminator. With room for one more byte, a backslash ends
            // the loop because its pair needs two, while a plain letter would still go in.
            if (n + cbOut > kStatusBoxTextSize - 1)
                break;
            if (pszName[i] == '\\') {
                m_szShortName[n++] = '\\';
                m_szShortName[n++] = '\\';
            } else {
                std::memcpy(m_szShortName + n, pszName + i, cb);
                n += cb;
            }
            i += cb;
        }
        m_szShortName[n] = '\0';
    }
    m_bNeedsFormat = FALSE;
    return 1;
}

// Formats first if marked, because m_szShortName is filled only by Format. The pointer leads into
// the box itself, so a later Format changes the text behind it.
const void* CPrinterBox::GetText(BOOL* pfWide)
{
    if (m_bNeedsFormat)
        Format();
    if (pfWide != nullptr)
        *pfWide = FALSE;
    return m_szShortName;
}

void CPrinterBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdOldPrinterSelectDlg);
}

BOOL CPrinterBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdOldPrinterSelectDlg);
    return m_bEnabled;
}

int CPrinterBox::Kind()
{
    return kStatusBoxPrinter;
}

int CPrinterBox::Measure(HDC hdc)
{
    return MeasureString(hdc, kIdsPrinterBoxSample);
}

// ---- Signature ----

CSignatureBox::CSignatureBox() : CStatusBox(kStatusBoxIconMode), m_ahBitmaps{} {}

CSignatureBox::~CSignatureBox()
{
    DeleteGdiObjects();
}

// Each handle is cleared after deletion, so a second call does nothing and LoadBitmaps can fill
// the array again.
void CSignatureBox::DeleteGdiObjects()
{
    for (HBITMAP& hbm : m_ahBitmaps) {
        if (hbm != nullptr)
            DeleteObject(hbm);
        hbm = nullptr;
    }
}

// Fills only empty slots, so repeated calls cost little, and a picture that failed to load is
// tried again at the next draw.
BOOL CSignatureBox::LoadBitmaps()
{
    static constexpr UINT kIds[3] = {kSignBitmapGood, kSignBitmapUntrusted, kSignBitmapProblem};
    const HINSTANCE hRes = AfxGetResourceHandle();
    for (int i = 0; i < 3; ++i) {
        // Pictures stand in pairs: for i = 1 (untrusted) the normal one is slot 2 and the disabled
        // one slot 3. DrawIcon computes the same index.
        HBITMAP& hNormal = m_ahBitmaps[2 * i];
        HBITMAP& hGrey = m_ahBitmaps[2 * i + 1];
        if (hNormal == nullptr)
            hNormal = LoadBitmapA(hRes, MAKEINTRESOURCEA(kIds[i]));
        // The disabled picture is derived from the normal one and needs its size, so it can be
        // made only once the normal one is loaded.
        if (hGrey == nullptr && hNormal != nullptr) {
            BITMAP bm{};
            if (GetObjectA(hNormal, sizeof bm, &bm) != 0)
                hGrey = CtlCreateDisableBitmap(bm.bmWidth, bm.bmHeight, hNormal, kStatusBoxKeyColour, 0);
        }
    }
    for (HBITMAP hbm : m_ahBitmaps)
        if (hbm == nullptr)
            return FALSE;
    return TRUE;
}

// Does not compare anything: every refresh marks the text and asks for a repaint, so a change in
// the signature state needs no notice to the box.
int CSignatureBox::Refresh()
{
    m_bNeedsFormat = TRUE;
    return 1;
}

int CSignatureBox::Format()
{
    // The order decides the text. Status 0 with a certificate is good before valid is looked at;
    // after that valid == 0 counts as no signature, and only then does the untrusted bit separate
    // "untrusted" from "problem".
    const SIGNSTATE* pState = g_pfnFrmCurrentSignState();
    UINT uId;
    if (pState == nullptr)
        uId = kIdsSignNone;
    else if (pState->status == 0 && (pState->pSigner != nullptr || pState->pSigning != nullptr))
        uId = kIdsSignGood;
    else if (pState->valid == 0)
        uId = kIdsSignNone;
    else if (pState->status & kSigStatusOnlyUntrusted)
        uId = kIdsSignUntrusted;
    else
        uId = kIdsSignProblem;
    LoadText(uId);
    m_bNeedsFormat = FALSE;
    return 1;
}

void CSignatureBox::DrawIcon(HDC hdc, int nKind)
{
    const SIGNSTATE* pState = g_pfnFrmCurrentSignState();
    // Without a valid signature the base class draws the box's ordinary icon, and no signature
    // picture needs to be loaded.
    if (pState == nullptr || pState->valid == 0) {
        CStatusBox::DrawIcon(hdc, nKind);
        return;
    }
    // All six pictures must exist, even though one is drawn. If any is missing, the icon is left
    // out.
    if (!LoadBitmaps())
        return;
    // Untrusted (1) in a disabled box gives 2 * 1 + 1 = 3. The greying is already in that picture,
    // which is why fDisabled is FALSE in the call below.
    const HBITMAP hbm = m_ahBitmaps[2 * DocSignPicture(*pState) + (m_bEnabled ? 0 : 1)];
    // A latched box shows its picture one pixel further right and down, so that it looks pressed.
    const int p = (m_wFrameStyle & kFrm3DLatched) ? 1 : 0;
    FrmDrawBitmapCell(hdc, m_x + p + 1, m_y + p + 1, hbm, 0, 0, kStatusBoxCellWidth, kStatusBoxCellHeight,
                      kStatusBoxKeyColour, /*fDisabled=*/FALSE, /*fInvert=*/GetSysColor(COLOR_WINDOW) == 0);
}

void CSignatureBox::Click(int /*nMouseFlag*/)
{
    const SIGNSTATE* pState = g_pfnFrmCurrentSignState();
    // A valid signature opens the dialog about it; with none, the click leads to creating one.
    FrmSendBoxCommand(pState != nullptr && pState->valid != 0 ? kCmdSignatureDlg : kCmdSignatureCreateDlg);
}

BOOL CSignatureBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdSignatureUpdateDlg);
    return m_bEnabled;
}

int CSignatureBox::Kind()
{
    return kStatusBoxSignature;
}

int CSignatureBox::Measure(HDC hdc)
{
    return MeasureText(hdc, "WWWWWWWWWWWWWWWWW");
}

// ---- Table and column ----

CTableColBox::CTableColBox()
    : CSwitchLockBox(kStatusBoxIconMode), m_wzText{}, m_bStateFlags(0), m_wItem(0), m_wModeWord(0), m_wVarKey(0),
      m_wCellRow(0), m_wCellColumn(0), m_bTableState(0), m_bTableFormat(0), m_wCellWord(0), m_bTextColumn(0),
      m_cTextColumns(0)
{
}

int CTableColBox::Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc)
{
    // Forgets the variable shown, so that after a new layout a current variable compares as
    // changed in the next Refresh or Format.
    m_wVarKey = 0;
    return CStatusBox::Place(x, y, nFixedWidth, nHeight, hdc);
}

// Takes a fresh table context and compares it field by field with the one shown. Whenever the
// answer is 1 the box is also left marked, so that the next GetText formats it.
int CTableColBox::Refresh()
{
    ENGTABLECONTEXT ctx{};
    EngTableContextForStatus(&ctx);
    int nResult = 0;
    // Setting the mark here is enough for a result of 1: it makes the state-flag test below true
    // and rules out the early return.
    if (ctx.wVarKey != m_wVarKey) {
        m_wVarKey = ctx.wVarKey;
        m_bNeedsFormat = TRUE;
    }
    if (ctx.wModeWord != m_wModeWord) {
        m_wModeWord = ctx.wModeWord;
        nResult = 1;
    }
    if (ctx.wItem != m_wItem || (m_bNeedsFormat && ctx.wItem != 0)) {
        m_wItem = ctx.wItem;
        nResult = 1;
    }
    if (ctx.bStateFlags != m_bStateFlags || m_bNeedsFormat) {
        m_bStateFlags = ctx.bStateFlags;
        nResult = 1;
    }
    // A variable's value can change while its key stays the same, so the box asks for formatting
    // on every refresh as long as a variable is current.
    if (m_wVarKey != 0)
        nResult = 1;
    const bool bSame = ctx.wCellRow == m_wCellRow && ctx.wCellColumn == m_wCellColumn &&
                       ctx.bTextColumn == m_bTextColumn && ctx.cTextColumns == m_cTextColumns &&
                       ctx.bTableState == m_bTableState && ctx.wCellWord == m_wCellWord &&
                       ctx.bTableFormat == m_bTableFormat;
    // Reached with the cell and column unchanged. A change in mode, item or state flags still has
    // to mark the text, which the comparisons above did not do.
    if (bSame && !m_bNeedsFormat) {
        if (nResult)
            m_bNeedsFormat = TRUE;
        return nResult;
    }
    m_wCellRow = ctx.wCellRow;
    m_wCellColumn = ctx.wCellColumn;
    m_bTextColumn = ctx.bTextColumn;
    m_cTextColumns = ctx.cTextColumns;
    m_bTableState = ctx.bTableState;
    m_wCellWord = ctx.wCellWord;
    m_bTableFormat = ctx.bTableFormat;
    m_bNeedsFormat = TRUE;
    return 1;
}

// Picks one of the six labels by testing bits in a fixed order: 0x40 gives label 4, 0x11 label 2,
// 0x10 alone label 3, 0x01 label 0, 0x02 label 1, and none of them label 5. Since 0x10 is tested
// before 0x02, the word 0x12 gives label 3.
int CTableColBox::FormatModeWord()
{
    const std::string s = FrmBoxLoadString(kIdsTableBoxModes, 255);
    int n;
    if (m_wModeWord & 0x40)
        n = 4;
    else if (m_wModeWord & 0x10)
        n = (m_wModeWord & 0x01) ? 2 : 3;
    else if (m_wModeWord & 0x01)
        n = 0;
    else if (m_wModeWord & 0x02)
        n = 1;
    else
        n = 5;
    // The 16-bit text is shown when the 8-bit one is empty, so it is cleared to keep an older cell
    // text from reappearing if the label comes out empty.
    m_wzText[0] = 0;
    FrmBoxSetText(this, FrmBoxLabel(s, n));
    m_bNeedsFormat = FALSE;
    return 1;
}

int CTableColBox::FormatFallback()
{
    m_wzText[0] = 0;
    FrmBoxSetText(this, FrmBoxLabel(FrmBoxLoadString(kIdsTableBoxFallback, 64), (m_bStateFlags & 1) ? 1 : 0));
    m_bNeedsFormat = FALSE;
    return 1;
}

int CTableColBox::FormatItem()
{
    const std::string s = FrmBoxLoadString(kIdsTableBoxItem, 255);
    m_wzText[0] = 0;
    // A nonzero item becomes the first label with the number joined to it; zero takes the second
    // label without a number.
    if (m_wItem != 0)
        FrmBoxSetText(this, FrmBoxLabel(s, 0) + std::to_string(m_wItem));
    else
        FrmBoxSetText(this, FrmBoxLabel(s, 1));
    m_bNeedsFormat = FALSE;
    return 1;
}

// Asks the engine for the current variable's value and writes it as 16-bit text. If the query
// answers nothing, both texts end up empty.
int CTableColBox::FormatVariable()
{
    m_wzText[0] = 0;
    int cCells = 0;
    if (TOKENPARAM* pCells = TokRunEnvQuery(kEnvVariableValue, nullptr, 0, &cCells); pCells != nullptr) {
        if (cCells >= 1 && pCells[0].IsString()) {
            DocAppendWide(m_wzText, kTableBoxTextChars + 1, static_cast<LPCWSTR16>(pCells[0].GetPointer()));
            // Only the first cell's value is shown; the extra text tells the user that more cells
            // follow.
            if (cCells > 1)
                DocAppendWide(m_wzText, kTableBoxTextChars + 1, FrmBoxLoadString(kIdsTableBoxMore, 20).c_str());
        } else if (cCells >= 1 && pCells[0].IsIntType()) {
            // An integer value is shown by name: its low byte selects the cached string, and a
            // null answer leaves the text empty.
            if (LPCSTR psz = EngGetCachedString(UINT(pCells[0].GetValue() & 0xFF)))
                DocAppendWide(m_wzText, kTableBoxTextChars + 1, psz);
        }
        EngParamArrayFree(pCells);
    }
    // An empty 8-bit text is the signal for GetText and DrawText to use m_wzText.
    m_szText[0] = '\0';
    m_bNeedsFormat = FALSE;
    return 1;
}

// Chooses what to show by rank: mode bit 0x02, state bit 0, merge item, variable, table cell, text
// column, and last the mode or fallback label. The table state and variable key are read afresh,
// but the mode word, item and state flags are those of the last Refresh.
int CTableColBox::Format()
{
    ENGTABLECONTEXT ctx{};
    EngTableContextForStatus(&ctx);
    m_bTableState = ctx.bTableState;
    if (ctx.wVarKey != m_wVarKey) {
        m_wVarKey = ctx.wVarKey;
        m_bNeedsFormat = TRUE;
    }
    if (m_wModeWord & 0x02)
        return FormatModeWord();
    if (m_bStateFlags & 1)
        return FormatFallback();
    if (m_wItem != 0)
        return FormatItem();
    if (m_wVarKey != 0)
        return FormatVariable();
    const std::string strLabels = FrmBoxLoadString(kIdsTableBoxCell, 256);
    // Without the label string neither a cell nor a column can be named, so the box falls back as
    // it does outside tables.
    if (strLabels.empty())
        return m_wModeWord != 0 ? FormatModeWord() : FormatFallback();
    m_szText[0] = '\0';
    m_wzText[0] = 0;
    const std::string strCell = FrmBoxLabel(strLabels, 0);
    const std::string strColumn = FrmBoxLabel(strLabels, 1);
    constexpr UINT cchRoom = kTableBoxTextChars + 1;
    // Either bit leads to the cell's text and value, but only 0x01 adds the label and address. The
    // line then reads: text, space, label, space, address, an optional asterisk, " = ", value.
    if (m_bTableState & 0x41) {
        int cCells = 0;
        if (TOKENPARAM* pCells = TokRunEnvQuery(kEnvCellText, nullptr, 0, &cCells); pCells != nullptr) {
            if (cCells >= 1 && pCells[0].IsString())
                DocAppendWide(m_wzText, cchRoom, static_cast<LPCWSTR16>(pCells[0].GetPointer()));
            // The text was copied into m_wzText by the append, so the array it came from can be
            // freed here.
            EngParamArrayFree(pCells);
        }
        if (m_bTableState & 0x01) {
            DocAppendWide(m_wzText, cchRoom, " ");
            if (m_bTableFormat & 0x40)
                DocAppendWide(m_wzText, cchRoom, "\"");
            DocAppendWide(m_wzText, cchRoom, strCell.c_str());
            DocAppendWide(m_wzText, cchRoom, " ");
            WCHAR16 wzRef[kEngCellAddressChars] = {};
            LPWSTR16 pwzRef = wzRef;
            // The row is kept as row + 1, so a stored 3 is passed as index 2. The mask keeps the
            // 14 bits of the word that hold the column.
            EngFormatCellAddress(int(m_wCellRow) - 1, m_wCellColumn & 0x3FFF, &pwzRef,
                                 (m_bTableFormat & 0x80) ? 3u : 0u, 0, 0);
            DocAppendWide(m_wzText, cchRoom, wzRef);
            if (ctx.wTableFlagWord & 0x04)
                DocAppendWide(m_wzText, cchRoom, "*");
        }
        // The value or the formula, cut so that the whole stays within the box's 126 characters.
        WCHAR16* pwzWork = new (std::nothrow) WCHAR16[897]();
        // If the work buffer cannot be had, the value is dropped and the text and address gathered
        // so far still stand.
        if (pwzWork != nullptr) {
            // The formula is shown only when it is cached and flag 0x02 is clear; otherwise the
            // formatted value is. The buffer starts zeroed, so if no value was written the append
            // below adds nothing.
            if (!ctx.fFormulaCached || (ctx.bFormulaFlags & 0x02)) {
                if (CalcFormatCellValue(pwzWork, 897))
                    DocAppendWide(m_wzText, cchRoom, " = ");
            } else {
                WCHAR16 wzFormula[896] = {};
                // The sizes fit together: the '+' plus up to 895 formula characters and the
                // terminator make 897, the size of pwzWork.
                CalcFormulaText(wzFormula, 895);
                pwzWork[0] = '+';
                pwzWork[1] = 0;
                DocAppendWide(pwzWork, 897, wzFormula);
                DocAppendWide(m_wzText, cchRoom, " = ");
            }
            DocAppendWide(m_wzText, cchRoom, pwzWork);
            delete[] pwzWork;
        }
        m_bNeedsFormat = FALSE;
        return 1;
    }
    // A column number is shown only when there is more than one column and the insertion point's
    // column is known (not 0).
    if (m_cTextColumns > 1 && m_bTextColumn != 0) {
        FrmBoxSetText(this, strColumn + std::to_string(m_bTextColumn));
        m_bNeedsFormat = FALSE;
        return 1;
    }
    return m_wModeWord != 0 ? FormatModeWord() : FormatFallback();
}

const void* CTableColBox::GetText(BOOL* pfWide)
{
    if (m_bNeedsFormat)
        Format();
    // The 8-bit text wins whenever it is not empty. The caller must read pfWide to know which kind
    // of characters the pointer leads to.
    const BOOL fWide = m_szText[0] == '\0';
    if (pfWide != nullptr)
        *pfWide = fWide;
    return fWide ? static_cast<const void*>(m_wzText) : m_szText;
}

void CTableColBox::DrawText(HDC hdc, RECT* pRect)
{
    if (m_szText[0] != '\0') {
        CStatusBox::DrawText(hdc, pRect);
        return;
    }
    TpiWzDrawText(hdc, m_wzText, pRect, kTableBoxDrawFlags);
}

// In mode 0x02 the click does nothing. Otherwise it opens the dialog for what surrounds the
// insertion point, merge item first, then style, table and columns. While typeover is on no dialog
// is considered, so the click turns typeover off.
void CTableColBox::Click(int /*nMouseFlag*/)
{
    if (m_wModeWord & 0x02)
        return;
    ENGTABLECONTEXT ctx{};
    EngTableContextForStatus(&ctx);
    const bool bTypeover = g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTypeover & kEngTypeoverOn);
    WORD wCommand = 0;
    if (!bTypeover) {
        if (m_wItem != 0)
            wCommand = kCmdMergeCodesDlg;
        else if (ctx.wStyleValue != 0)
            wCommand = kCmdStylesListDlg;
        else if (m_bTableState & 0x03)
            wCommand = kCmdTableFormatDlg;
        else if (ctx.bColumnFlag != 0)
            wCommand = kCmdColumnDefineDlg;
    }
    if (wCommand != 0) {
        FrmSendBoxCommand(wCommand);
        return;
    }
    // Otherwise the click switches typeover.
    CQMToken token{WORD(0x026F)};
    token.SetParamCount(1);
    // The parameter is the wanted state, not a toggle: 0 when typeover is on now, 1 when it is
    // off.
    token.SetParamInteger(0, bTypeover ? 0 : 1);
    FrmSendBoxCommand(&token);
}

int CTableColBox::Kind()
{
    return kStatusBoxTableCol;
}

int CTableColBox::Measure(HDC hdc)
{
    return MeasureString(hdc, kIdsTableBoxSample);
}

// ---- Combined position ----

CCombinedPosBox::CCombinedPosBox()
    : CStatusBox(kStatusBoxTextMode), m_wPage(0), m_lVertical(0), m_lHorizontal(0), m_wPageCopy(0), m_lSampleH(0),
      m_lSampleV(0)
{
}

// Samples the position into m_lSampleH and m_lSampleV and compares it with the one shown; only a
// difference in page or position, or a set mark, leads to a new text.
int CCombinedPosBox::Refresh()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const BOOL fPageView = pInfo != nullptr && pInfo->view != nullptr && pInfo->view->wViewMode == kVwViewPage;
    FrmGetInsertionPosition(&m_lSampleH, &m_lSampleV, fPageView);
    const WORD wPage = g_engCursorState.wPage;
    m_wPageCopy = wPage;
    if (wPage == m_wPage && m_lSampleV == m_lVertical && m_lSampleH == m_lHorizontal && !m_bNeedsFormat)
        return 0;
    m_wPage = wPage;
    m_lVertical = m_lSampleV;
    m_lHorizontal = m_lSampleH;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CCombinedPosBox::Format()
{
    m_bNeedsFormat = FALSE;
    const std::string s = FrmBoxLoadString(kIdsPositionLabels, 64);
    if (s.empty()) {
        m_szText[0] = '\0';
        return 1;
    }
    // The unit is read at each formatting and not kept in the box. The positions are in 1/1200
    // inch, so 2400 is two inches.
    const int nUnit = g_eng.bStatusUnits;
    FrmBoxSetText(this, FrmBoxLabel(s, 0) + std::to_string(m_wPage) + FrmBoxLabel(s, 1) + DlgFormatMeasure(m_lVertical, nUnit) +
                         FrmBoxLabel(s, 2) + DlgFormatMeasure(m_lHorizontal, nUnit));
    return 1;
}

void CCombinedPosBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdPosGoToDlg);
}

BOOL CCombinedPosBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdPosGoToDlg);
    return m_bEnabled;
}

int CCombinedPosBox::Kind()
{
    return kStatusBoxPosition;
}

int CCombinedPosBox::Measure(HDC hdc)
{
    // An icon needs no room for text, so an empty string is measured. In text mode missing labels
    // give width 0.
    if (m_nMode == kStatusBoxIconMode)
        return MeasureText(hdc, "");
    const std::string s = FrmBoxLoadString(kIdsPositionLabels, 64);
    if (s.empty())
        return 0;
    const std::string strSuffix = DlgUnitSuffix(g_eng.bStatusUnits);
    // The width comes from a sample with all three labels, a two-digit page and two measures, so
    // it stays steady as the insertion point moves. The unit suffix is added twice, once for each
    // measure.
    return MeasureText(hdc, (FrmBoxLabel(s, 0) + FrmBoxLabel(s, 1) + FrmBoxLabel(s, 2) + "88 88.88 8.88" + strSuffix + strSuffix)
                                .c_str());
}

// ---- The insertion point's position ----

void FrmGetInsertionPosition(LONG* plX, LONG* plY, BOOL fPageView)
{
    // The saved mark is visited first, because the geometry and cursor calls that follow work from
    // the current position.
    FmtGotoSavedMark();
    FMTINSERTGEOM geom{};
    FmtInsertionGeometry(&geom);
    if (geom.fBeyondFormatted) {
        // The line is formatted to its end first so that its positions are known.
        const BYTE hMark = EngMarkSaveBefore();
        (void)EngForwardToLineEnd();
        EngMarkReturn(hMark);
        // The first geometry was taken before the line was formatted, so it is read again once the
        // mark has brought the position back.
        FmtInsertionGeometry(&geom);
    }
    LONG x = FmtCursorX();
    // In column types other than 0, 1 and 4 the cursor's x lacks the column's own offset, which is
    // added here.
    if (geom.fColumns && geom.bColumnType != 0 && geom.bColumnType != 1 && geom.bColumnType != 4)
        x += geom.lColumnOffset;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    // The caller's wish alone is not enough: the current window must also be in page view.
    // Otherwise the position is given as in the other views.
    const bool bPageView = fPageView && pInfo != nullptr && pInfo->view != nullptr &&
                           pInfo->view->wViewMode == kVwViewPage;
    // A box's text typed in place shows the page's positions: its own are from the box's text
    // room, which stands on the parent's page where the box does.
    LONG xRoom = 0, yRoom = 0, lParentPageTop = 0;
    const bool fInPlace = EngInPlaceRoomOnPage(&xRoom, &yRoom, &lParentPageTop, bPageView);
    x += xRoom;
    // Outside page view the line's y is used directly, with the room offset added for text typed
    // in place.
    if (!bPageView) {
        *plX = x;
        *plY = geom.lY + yRoom;
        return;
    }
    LONG lLeft = 0, lWidth = 0, lPos = 0;
    FmtColumnExtent(&lLeft, &lWidth, &lPos);
    const WORD wEditState = (g_eng.pDocCur != nullptr ? g_eng.pDocCur : &g_eng.doc)->wEditState;
    // The caret's place (lPos) already stands in the box on the parent's page in the view: the
    // page's top that comes off it is that page's.
    const LONG lPageTopOffset = fInPlace ? lParentPageTop : geom.lPageTopOffset;
    // Turns a place in the view into one on the page: with lPos 5000, page top 3000 and lPageTop
    // 1200 the result is 5000 - 3000 + 1200 = 3200. In edit states 10 and 11 the page top is not
    // taken off.
    LONG y = (wEditState == 10 || wEditState == 11) ? lPos : lPos - lPageTopOffset;
    *plX = x + geom.lPageLeft;
    *plY = y + geom.lPageTop;
}

// ---- The factory ----

CStatusBox* FrmCreateStatusBox(int nKind)
{
    // Makes a new box of the given kind, which the caller then owns. Null means either an unknown
    // kind or no memory, so the result must be tested. A new kind needs a case here before it can
    // be created.
    switch (nKind) {
    case kStatusBoxFont: return new (std::nothrow) CFontBox;
    case kStatusBoxSelect: return new (std::nothrow) CSelectBox;
    case kStatusBoxInsert: return new (std::nothrow) CInsertBox;
    case kStatusBoxDate: return new (std::nothrow) CDateBox;
    case kStatusBoxTableCol: return new (std::nothrow) CTableColBox;
    case kStatusBoxAlign: return new (std::nothrow) CAlignBox;
    case kStatusBoxZoom: return new (std::nothrow) CZoomBox;
    case kStatusBoxCapsLock: return new (std::nothrow) CCapsLockBox;
    case kStatusBoxNumLock: return new (std::nothrow) CNumLockBox;
    case kStatusBoxScrollLock: return new (std::nothrow) CScrollLockBox;
    case kStatusBoxPrinter: return new (std::nothrow) CPrinterBox;
    case kStatusBoxKeyboard: return new (std::nothrow) CKeyBoardBox;
    case kStatusBoxPosition: return new (std::nothrow) CCombinedPosBox;
    case kStatusBoxTime: return new (std::nothrow) CTimeBox;
    case kStatusBoxCurrentTag: return new (std::nothrow) CCurrentTagBox;
    case kStatusBoxLgcName: return new (std::nothrow) CLGCNameBox;
    case kStatusBoxCasper: return new (std::nothrow) CCasperBox;
    case kStatusBoxLanguage: return new (std::nothrow) CLanguageBox;
    case kStatusBoxSignature: return new (std::nothrow) CSignatureBox;
    default: return nullptr;
    }
}
