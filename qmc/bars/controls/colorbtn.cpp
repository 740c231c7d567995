// colorbtn.cpp: the property bar's colour buttons: their windows, the colour their faces show,
// and the colour commands their picks send, with the live preview around them.
#include "bars/controls/colorbtn.h"

#include "bars/checkstate.h"
#include "bars/controls/glb.h"
#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/exec.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/undoback.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "format/fonts/cursorstate.h"
#include "frame/dockseams.h"
#include "graphics/gfxseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/win/wingdi.h"
#include "tables/tblnav.h"
#include "tables/tbllines.h"

#include <cstring>
#include <vector>

namespace {

inline constexpr WORD kQueryLineColor = 0x422E;
inline constexpr WORD kQueryDropShadow = 0x422F;
inline constexpr COLORREF kShadowGrey = 0x909090;
inline constexpr DWORD kPreviewOptions = 0x120;   // opened by a colour button, from the bar
inline constexpr DWORD kHighlightCheckOn = 0x10000000;
// The fill queries of an open fill after its style (envFill): the fore and back red (green,
// blue and shading follow each).
inline constexpr WORD kQueryFillForeRed = 0x406F;
inline constexpr WORD kQueryFillBackRed = 0x4073;

struct FACEROW {
    WORD wCommand;
    int nFace;
};
constexpr FACEROW kFaces[] = {
    {kCmdPowerColor, 4},
    {kCmdHighlightToggle, 8},
    {kCmdPowerObjectBackColor, 2},
    {kCmdPowerShadowColor, 6},
    {kCmdPowerLineColor, 3},
    {kCmdPowerObjectForeColor, 1},
    {kCmdPowerTableForegroundFillColorMru, 1},
    {kCmdPowerTableBackgroundFillColorMru, 2},
    {kCmdPowerEditLineColor, 7},
};

COLORREF Rgb(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r | (g << 8) | (b << 16));
}

// Cells of an engine query as integers; empty when the query answers nothing.
std::vector<LONG> QueryCells(WORD wQuery)
{
    int cCells = 0;
    TOKENPARAM* p = TokRunEnvQuery(wQuery, nullptr, 0, &cCells);
    std::vector<LONG> cells;
    for (int i = 0; p != nullptr && i < cCells; ++i)
        cells.push_back(p[i].GetValue());
    (void)EngParamArrayFree(p);
    return cells;
}

bool PreviewExists()
{
    return g_pFeaturePreview != nullptr;
}

bool UndoSuppressed()
{
    return PreviewExists() && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateBoxContext) != 0;
}

int SendUser(CQMToken& tok)
{
    tok.SetInternal(kTokOriginUser);
    return tok.Send();
}

// A command whose enumeration cells from iFirst hold red, green and blue (and more bytes), sent
// as the user's or, with fBox, as a box command.
void SendBytes(WORD wCommand, UINT cCells, UINT iFirst, std::initializer_list<BYTE> bytes, bool fBox = false)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(cCells) == 0)
        return;
    UINT i = iFirst;
    for (BYTE b : bytes)
        (void)tok.SetParamEnum(i++, b);
    if (!fBox) {
        (void)SendUser(tok);
        return;
    }
    tok.SetInternal(kTokOriginUser);
    (void)GfxSendTokenRecordResult(&tok);
}


// A box command (GfxSendTokenRecordResult), with one integer cell unless lState is negative.
void SendBoxState(WORD wCommand, LONG lState)
{
    CQMToken tok(wCommand);
    tok.SetInternal(kTokOriginUser);
    if (lState >= 0 && (tok.SetParamCount(1) == 0 || tok.SetParamInteger(0, lState) == 0))
        return;
    (void)GfxSendTokenRecordResult(&tok);
}

// The whole table's fill colour (red, green, blue, shading), the fore (fBack false) or back one,
// read inside a table border edit that is closed again unsaved; false when the table has no
// fill. The insertion point comes back.
bool WholeTableFillColor(bool fBack, BYTE abColor[4])
{
    FmtGotoSavedMark();
    const BYTE hHere = EngMarkSave();
    SendBoxState(kCmdTableBorderEditBegin, -1);
    bool fFill = !QueryCells(kCmdEnvFill).empty();
    const WORD wFirst = fBack ? kQueryFillBackRed : kQueryFillForeRed;
    for (int i = 0; i < 4 && fFill; ++i) {
        const std::vector<LONG> cell = QueryCells(WORD(wFirst + i));
        fFill = !cell.empty();
        if (fFill)
            abColor[i] = BYTE(cell[0]);
    }
    SendBoxState(kCmdTableBorderEditEnd, 0);
    EngMarkReturn(hHere);
    (void)FmtRefreshAtCursor(0);
    return fFill;
}

// The colour a table fill button shows: the fill colour the selected cells share, or the whole
// table's; black (fore) or white (back) when they differ or have none.
COLORREF TableFillButtonColor(bool fBack)
{
    const COLORREF rgbNone = fBack ? 0xFFFFFF : 0x000000;
    if (!TblInTable())
        return rgbNone;
    BYTE ab[4] = {};
    const bool fShared = TblWholeTableSelected() ? WholeTableFillColor(fBack, ab) : TblSelectedCellsFillColor(fBack, ab);
    return fShared ? Rgb(ab[0], ab[1], ab[2]) : rgbNone;
}

}  // namespace

int BarColorFaceType(WORD wCommand)
{
    for (const FACEROW& row : kFaces)
        if (row.wCommand == wCommand)
            return row.nFace;
    return 0;
}

LRESULT BarCreateColorButton(const BARNOTIFY* pNotify, BARINFO* pBar)
{
    if (pNotify == nullptr || pNotify->pControl == nullptr)
        return 1;
    BARCONTROL& control = *pNotify->pControl;
    const WORD wCommand = pNotify->wCommand != 0 ? pNotify->wCommand : control.wCommand;
    const int cy = control.cyHeight;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | kGlbStyleColor42;
    if (wCommand == kCmdHighlightToggle)
        dwStyle |= kGlbStyleShiftPress;
    else if (wCommand == kCmdPowerLineColor)
        dwStyle |= kGlbStyleExtra;
    const HWND hWnd = CreateWindowExA(0, kGlbClass, "", dwStyle, 0, 0, cy + kBarCustomExtraWidth, cy,
                                      pNotify->hdr.hwndFrom, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(wCommand)),
                                      AfxGetInstanceHandle(), nullptr);
    if (hWnd != nullptr) {
        SendMessageA(hWnd, kGlbMsgNotifyWindow, 0, reinterpret_cast<LPARAM>(g_hWndMain));
        SendMessageA(hWnd, kGlbMsgFaceType, WPARAM(BarColorFaceType(wCommand)), 0);
        if (wCommand == kCmdHighlightToggle)
            SendMessageA(hWnd, kGlbMsgButtonMode, 1, 2);
    }
    control.hWnd = hWnd;
    BARCTLINFO info;
    info.wCommand = wCommand;
    info.wKind = control.wKind;
    info.hWnd = hWnd;
    (void)BarRefreshColorButton(pBar, int(pNotify->lParam), &info);
    return 1;
}

WORD BarRefreshColorButton(BARINFO* /*pBar*/, int /*iControl*/, const BARCTLINFO* pInfo)
{
    if (pInfo == nullptr)
        return 0;
    const WORD wCommand = pInfo->wCommand;
    const HWND hWnd = pInfo->hWnd;
    COLORREF rgb = kBarColorGrey;
    WORD wState = wCommand;
    switch (wCommand) {
    case kCmdPowerColor: {
        // The formatter's state at the insertion point holds the colour in force there; while
        // text is selected the button shows the colour at the selection's start, as the font
        // boxes show its font.
        const BYTE* p = g_eng.doc.wSelection != 0 ? FmtSelectionStartState().abColor : g_fmt.settings.abTextColor;
        rgb = Rgb(p[0], p[1], p[2]);
        break;
    }
    case kCmdHighlightToggle: {
        const BOOL fOn = (BarQueryCommandCheckNumber(kCmdHighlightToggle) & kHighlightCheckOn) != 0 ? TRUE : FALSE;
        if (hWnd != nullptr && (SendMessageA(hWnd, kGlbMsgGetButtonState, 0, 0) != 0) != (fOn != FALSE))
            SendMessageA(hWnd, kGlbMsgButtonState, fOn, 0);
        rgb = Rgb(g_appHighlight.abColor[0], g_appHighlight.abColor[1], g_appHighlight.abColor[2]);
        break;
    }
    case kCmdPowerShadowColor: {
        const std::vector<LONG> cells = QueryCells(kQueryDropShadow);
        if (cells.size() > 5)
            rgb = Rgb(BYTE(cells[3]), BYTE(cells[4]), BYTE(cells[5]));
        if (rgb == kBarColorGrey)
            rgb = kShadowGrey;
        break;
    }
    case kCmdPowerLineColor: {
        const std::vector<LONG> cells = QueryCells(kQueryLineColor);
        if (cells.size() > 2)
            rgb = Rgb(BYTE(cells[0]), BYTE(cells[1]), BYTE(cells[2]));
        break;
    }
    case kCmdPowerTableForegroundFillColorMru:
    case kCmdPowerTableBackgroundFillColorMru:
        rgb = TableFillButtonColor(wCommand == kCmdPowerTableBackgroundFillColorMru);
        wState = kCmdTableLineFillDlg;
        break;
    case kCmdPowerObjectBackColor:
    case kCmdPowerObjectForeColor:
    case kCmdPowerEditLineColor:
        // FIXME: the edited box's fill record and the graphics-line record come with the box
        // and graphics editing work; until then the grey stays.
        break;
    default:
        return wCommand;
    }
    if (hWnd != nullptr)
        SendMessageA(hWnd, kGlbMsgSetColorPtr, 0, reinterpret_cast<LPARAM>(&rgb));
    return wState;
}

void BarSendColorCommand(WORD wCommand, COLORREF rgbTagged)
{
    const BYTE r = GetRValue(rgbTagged), g = GetGValue(rgbTagged), b = GetBValue(rgbTagged);
    switch (wCommand) {
    case kCmdHighlightToggle:
        SendBytes(kCmdHighlightColor, 4, 0, {r, g, b, g_appHighlight.bShade});
        return;
    case kCmdPowerObjectBackColor:
        SendBytes(kCmdFillColors, 10, 6, {r, g, b});
        SendBoxState(kCmdBoxUpdateDisplay, -1);
        return;
    case kCmdPowerObjectForeColor:
        SendBytes(kCmdFillColors, 10, 1, {r, g, b});
        SendBoxState(kCmdBoxUpdateDisplay, -1);
        return;
    case kCmdPowerShadowColor:
        SendBytes(kCmdObjectImageDropShadow, 8, 4, {r, g, b});
        return;
    case kCmdPowerLineColor: {
        CQMToken tok(kCmdObjectImageLineColor);
        if (tok.SetParamCount(1) != 0 && tok.SetParamTypeF(0, LONG(rgbTagged)) != 0)
            (void)SendUser(tok);
        return;
    }
    case kCmdPowerTableForegroundFillColorMru:
    case kCmdPowerTableBackgroundFillColorMru:
        BarApplyTableFillColor(wCommand, rgbTagged);
        return;
    case kCmdPowerEditLineColor:
        // FIXME: the graphics-line record is applied with the graphics editing work; nothing is
        // sent until then.
        return;
    default:
        SendBytes(kCmdTextColor, 4, 1, {r, g, b});
        return;
    }
}

void BarApplyTableFillColor(WORD wCommand, COLORREF rgb)
{
    if (!TblInTable())
        return;
    const bool fBack = wCommand == kCmdPowerTableBackgroundFillColorMru;
    const BYTE r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    // The fill's colour keeps its shading; only its red, green and blue change.
    const UINT iFirst = fBack ? 6 : 1;
    if (!TblWholeTableSelected()) {
        // Colours belong to a fill: a cell that follows the table's fill or has none gets none.
        WORD wFill = 0;
        BYTE abFore[4] = {}, abBack[4] = {};
        if (!TblCurrentCellFill(&wFill, abFore, abBack))
            return;
        SendBytes(kCmdTableCellFillColors, 10, iFirst, {r, g, b, fBack ? abBack[3] : abFore[3]});
        CQMToken format(kCmdTableFormat);
        (void)SendUser(format);
        return;
    }
    BYTE abColor[4] = {};
    if (!WholeTableFillColor(fBack, abColor))
        return;
    SendBoxState(kCmdTableBorderEditBegin, -1);
    SendBytes(kCmdFillColors, 10, iFirst, {r, g, b, abColor[3]}, /*fBox=*/true);
    SendBoxState(kCmdTableBorderEditEnd, 1);
}

LRESULT BarCustomControlEvent(const GLBNOTIFY* pNotify)
{
    if (pNotify == nullptr)
        return 0;
    const GLBNOTIFY& n = *pNotify;
    const HWND hWnd = n.hdr.hwndFrom;
    const WORD wCommand = WORD(n.hdr.idFrom);
    int nCode = int(n.hdr.code);
    const bool fIndex = n.wIndex != kGlbNoIndex;
    bool fApplied = false;
    // 1 and 2: the preview.
    switch (nCode) {
    case kPalEvOpening:
        (void)EngUndoBegin(hWnd, kPreviewOptions);
        break;
    case kGlbNotifyTimer:
        if (!fIndex) {
            if (PreviewExists())
                g_pFeaturePreview->VwKillTimer();
            return 0;
        }
        if (PreviewExists())
            (void)g_pFeaturePreview->BeginApply(LONG(n.dwColor), 0);
        fApplied = true;
        break;
    case kPalEvHover:
    case kPalEvHoverOff:
        if (fIndex) {
            if (PreviewExists())
                g_pFeaturePreview->RestartTimer();
            return 0;
        }
        if (PreviewExists())
            g_pFeaturePreview->VwKillTimer();
        if (!UndoSuppressed()) {
            (void)EngUndoBackTo(EngPreviewUndoMark(), TRUE);
            return 0;
        }
        nCode = kGlbNotifyTimer;
        (void)g_pFeaturePreview->BeginApply(-1, CFeaturePreview::kApplyPalette);
        fApplied = true;
        break;
    case kPalEvChoose:
    case kGlbNotifyPicked:
        (void)BarEndFeaturePreview();
        nCode = kGlbNotifyPicked;
        break;
    case kPalEvListReach:
        if (fIndex && PreviewExists())
            g_pFeaturePreview->RestartTimer();
        break;
    case kPalEvClosed:
        if (UndoSuppressed()) {
            nCode = kGlbNotifyTimer;
            (void)g_pFeaturePreview->BeginApply(-1, CFeaturePreview::kApplyPaletteEnd);
            fApplied = true;
            break;
        }
        (void)EngUndoBackTo(EngPreviewUndoMark(), FALSE);
        (void)BarEndFeaturePreview();
        return 0;
    default:
        break;
    }
    // 3. The face of the highlight button.
    if (nCode == kPalEvFaceIn || nCode == kPalEvFaceOut) {
        CQMToken tok(kCmdHighlightToggle);
        (void)SendUser(tok);
        FrmRestoreDocFocus();
    }
    // 4. The colour itself.
    if (nCode == kGlbNotifyTimer || nCode == kGlbNotifyPicked) {
        BarSendColorCommand(wCommand, n.dwColor);
        if (nCode == kGlbNotifyPicked)
            FrmRestoreDocFocus();
    }
    // 5. The apply step's close.
    if (fApplied && PreviewExists()) {
        CFeaturePreview& fp = *g_pFeaturePreview;
        fp.EndApply((fp.m_dwState & CFeaturePreview::kApplyPalette) != 0 ? DWORD(CFeaturePreview::kApplyPalette) : 0);
        if ((fp.m_dwState & CFeaturePreview::kApplyPaletteEnd) != 0)
            (void)BarEndFeaturePreview();
    }
    return 0;
}

LRESULT BarCustomControlNotify(const NMHDR* pHeader)
{
    if (pHeader == nullptr || pHeader->hwndFrom == nullptr)
        return 0;
    // Only a graphic list box sends the colour record; any other window's header is too short.
    char szClass[16] = {};
    if (GetClassNameA(pHeader->hwndFrom, szClass, sizeof szClass) == 0 || std::strcmp(szClass, kGlbClass) != 0)
        return 0;
    return BarCustomControlEvent(reinterpret_cast<const GLBNOTIFY*>(pHeader));
}
