// checkstate.cpp: the list of commands with a check state and the rule of each.
#include "bars/linkseams.h"
#include "bars/checkstate.h"

#include "bars/bartable.h"
#include "bars/menus.h"
#include "boxes/hidden/hiddentext.h"
#include "cmdnumbers.h"
#include "codes/outline.h"
#include "codes/outlinecmds.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "display/viewstate.h"
#include "docwnd/quickformat.h"
#include "docwnd/shadowcursor.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/spans.h"
#include "frame/assistant/vantelmgr.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/seams.h"
#include "tables/tblpos.h"
#include "tables/tblrows.h"
#include "tables/toolkeyseams.h"
#include "tools/asyougo.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr WORD kCmdNoRule = 0x8B73;
constexpr WORD kCmdWindowFirst = 0xFF00;
constexpr WORD kCmdWindowLast = 0xFF08;
constexpr WORD kCmdOutlineShowHideBody2 = 0x8602;
constexpr UINT kWindowMenuId = 0xA61E;

// The commands with a check state, in no particular order; sorted on the first question.
std::array<WORD, 102> g_awCheckable = {
    kCmdHypertext, kCmdMacroRecordStartDlg, kCmdMacroPlayDlg, kCmdTemplateMacroPlayDlg,
    kCmdTemplateMacroRecordStartDlg, kCmdMacroRecordQuick, kCmdFontHiddenToggle, kCmdViewPage, kCmdViewTwoPage,
    kCmdQuickFormatToggle, kCmdPowerBarShow, kCmdShowGraphics, kCmdShowSymbols, kCmdHideBars, kCmdJustifyAll,
    kCmdMacroEditControlBar, kCmdTableFormulaCBar, kCmdTableAutoFormulaEntry, kCmdStatusBarShow, kCmdJustifyLeft,
    kCmdJustifyRight, kCmdJustifyCenter, kCmdJustifyFull, kCmdPageZoomFull, kCmdMacroPause, kCmdRulerBarShow,
    kCmdShowHiddenText, kCmdTableGridLinesToggle, kCmdTableRowColIndicators, kCmdOutlineBodyTextToggle,
    kCmdEquationPaletteToggle, kCmdButtonBarShowToggle, kCmdTypeoverKey, kCmdCreateBoxToggle, kCmdViewDraft,
    kCmdBoldKey, kCmdFontUnderlineToggle, kCmdFontDoubleUnderlineToggle, kCmdFontItalicToggle,
    kCmdFontRedlineToggle, kCmdFontStrikeoutToggle, kCmdFontOutlineToggle, kCmdFontShadowToggle,
    kCmdFontSmallCapsToggle, kCmdFontSuperscriptToggle, kCmdFontSubscriptToggle, kCmdFontFineToggle,
    kCmdFontSmallToggle, kCmdFontLargeToggle, kCmdFontVeryLargeToggle, kCmdFontExtraLargeToggle, kCmdRevealCodes,
    kCmdTemplateMacroEditControlBar, kCmdToggleToolTips, kCmdPowerZoom, kCmdBlockProtectToggle, kCmdSpellAsYouGo,
    kCmdHighlightToggle, kCmdHighlightPrint, kCmdHighlightRemove, kCmdShadowCursorShow, kCmdIntPubZoom,
    kCmdTableDragToCreate, kCmdProofReadGrammar, kCmdProofReadAsYouGoOff, kCmdOmniguide, kCmdApplicationBarShow,
    kCmdShowSGMLTree, kCmdTableJoinCellTool, kCmdTableSplitRowTool, kCmdTableSplitColumnTool, kCmdTableToolsDlg,
    kCmdPropOutlShowHideBody, kCmdOutlineShowHideBody2, kCmdPropOutlShowIcons, kCmdPowerOutlineMru,
    kCmdPowerBulletMru, kCmdPromptAsYouGoSwitch, kCmdTableCellLockToggle, kCmdPrintPreview,
    kCmdTableHeaderRowToggle, kCmdTableDisableLocksToggle, kCmdSmartShapeLines, kCmdSmartShapeBasic,
    kCmdSmartShapeArrow, kCmdSmartShapeFlowchart, kCmdSmartShapeCallouts, kCmdSmartShapeStars,
    kCmdSmartShapeActions, kCmdSmartShapes, kCmdVisualBasicMode, kCmdTableSplitColumnsAndRowsTool, kCmdNoRule,
    0xFF00, 0xFF01, 0xFF02, 0xFF03, 0xFF04, 0xFF05, 0xFF06, 0xFF07, 0xFF08,
};
bool g_fCheckListNeedsSort = true;
int g_cCheckListSorts = 0;

// The attribute bit of each font toggle (bit n: attribute n at the cursor).
struct FONTTOGGLE {
    WORD wCommand;
    WORD wBit;
};
constexpr FONTTOGGLE kFontToggles[] = {
    {kCmdFontExtraLargeToggle, 0x0001}, {kCmdFontVeryLargeToggle, 0x0002}, {kCmdFontLargeToggle, 0x0004},
    {kCmdFontSmallToggle, 0x0008}, {kCmdFontFineToggle, 0x0010}, {kCmdFontSuperscriptToggle, 0x0020},
    {kCmdFontSubscriptToggle, 0x0040}, {kCmdFontOutlineToggle, 0x0080}, {kCmdFontItalicToggle, 0x0100},
    {kCmdFontShadowToggle, 0x0200}, {kCmdFontRedlineToggle, 0x0400}, {kCmdFontDoubleUnderlineToggle, 0x0800},
    {kCmdBoldKey, 0x1000}, {kCmdFontStrikeoutToggle, 0x2000}, {kCmdFontUnderlineToggle, 0x4000},
    {kCmdFontSmallCapsToggle, 0x8000},
};
// Underline's check reads both underline bits of its own word.
constexpr WORD kUnderlineBits = 0x4800;

DWORD OnOff(bool fOn)
{
    return fOn ? kBarCheckOn : kBarCheckOff;
}
DWORD Radio(bool fSelected)
{
    return fSelected ? kBarCheckRadioOn : kBarCheckRadioOff;
}

// Whether the active window's title equals the text of window-list item wCommand.
bool WindowItemIsActive(WORD wCommand, HWND hFrame)
{
    std::string strItem;
    if (hFrame == nullptr || !BarWindowListItemTitle(wCommand, &strItem))
        return false;
    char szTitle[256] = {};
    (void)GetWindowTextA(hFrame, szTitle, int(sizeof szTitle));
    return strItem == szTitle;
}

}  // namespace

BOOL BarWindowListItemTitle(WORD wCommand, std::string* pstrTitle)
{
    if (pstrTitle == nullptr || g_hQmidAppMenu == nullptr)
        return FALSE;
    const HMENU hWindowMenu = QmidMenuGetWindowsHMENU(g_hQmidAppMenu, kWindowMenuId, 0);
    if (hWindowMenu == nullptr)
        return FALSE;
    char szItem[256] = {};
    if (GetMenuStringA(hWindowMenu, wCommand, szItem, int(sizeof szItem), MF_BYCOMMAND) <= 0)
        return FALSE;
    // The window list numbers its items ("&1 name"): the title follows the number.
    std::string strItem = szItem;
    if (strItem.size() > 3 && strItem[0] == '&' && strItem[2] == ' ')
        strItem.erase(0, 3);
    *pstrTitle = strItem;
    return TRUE;
}

WORD BarFontToggleBit(WORD wCommand)
{
    for (const FONTTOGGLE& t : kFontToggles)
        if (t.wCommand == wCommand)
            return t.wBit;
    return 0;
}

BOOL BarIsCheckableCommand(WORD wCommand)
{
    if (g_fCheckListNeedsSort) {
        std::sort(g_awCheckable.begin(), g_awCheckable.end());
        g_fCheckListNeedsSort = false;
        ++g_cCheckListSorts;
    }
    return std::binary_search(g_awCheckable.begin(), g_awCheckable.end(), wCommand) ? TRUE : FALSE;
}

int BarCheckListSorts()
{
    return g_cCheckListSorts;
}

DWORD BarCommandCheckOf(WORD wCommand, const BARCHECKSTATE& s)
{
    if (!BarIsCheckableCommand(wCommand))
        return 0;
    if (const WORD wBit = BarFontToggleBit(wCommand); wBit != 0 && wCommand != kCmdFontUnderlineToggle)
        return OnOff((s.wAttributes & wBit) != 0);
    const bool fViewFlag = (s.bViewFlags & 0x01) != 0;
    switch (wCommand) {
    case kCmdViewDraft: return Radio(!s.fTwoPagePanes && s.bViewMode == kVwViewDraft);
    case kCmdViewPage: return Radio(!s.fTwoPagePanes && s.bViewMode == kVwViewPage);
    case kCmdViewTwoPage: return Radio(!fViewFlag && s.fTwoPagePanes);
    case kCmdPageZoomFull: return OnOff(!fViewFlag && !s.fTwoPagePanes && s.wFullPageZoom != 0);
    case kCmdJustifyLeft: return OnOff(s.nJustification == 0);
    case kCmdJustifyRight: return OnOff(s.nJustification == 3);
    case kCmdJustifyCenter: return OnOff(s.nJustification == 2);
    case kCmdJustifyFull: return OnOff(s.nJustification == 1);
    case kCmdJustifyAll: return OnOff(s.nJustification == 4);
    case kCmdFontUnderlineToggle: return OnOff((s.wUnderline & kUnderlineBits) != 0);
    case kCmdButtonBarShowToggle: return OnOff(s.fAnyToolbarShown != FALSE);
    case kCmdPowerBarShow: return OnOff(s.fPropertyBarShown != FALSE);
    case kCmdStatusBarShow:
    case kCmdApplicationBarShow: return OnOff(s.fAppBarVisible != FALSE);
    case kCmdToggleToolTips: return OnOff(s.fToolTips != FALSE);
    case kCmdRulerBarShow: return OnOff(s.fRulerShown != FALSE);
    case kCmdRevealCodes: return OnOff(s.fRevealCodes != FALSE);
    case kCmdSpellAsYouGo: return Radio(s.nProofMode == 1);
    case kCmdProofReadGrammar: return Radio(s.nProofMode == 2);
    case kCmdProofReadAsYouGoOff: return Radio(s.nProofMode == 0);
    case kCmdPrintPreview: return OnOff(s.fPrintPreview != FALSE);
    case kCmdTableJoinCellTool: return OnOff((s.bTableTools & 0x02) != 0);
    case kCmdTableSplitRowTool: return OnOff((s.bTableTools & 0x04) != 0);
    case kCmdTableSplitColumnTool: return OnOff((s.bTableTools & 0x08) != 0);
    case kCmdTableSplitColumnsAndRowsTool: return OnOff((s.bTableTools & 0x10) != 0);
    case kCmdHighlightRemove:
        return !s.fSelection && !s.fHighlightMode ? kBarCheckAvailableOnly : kBarCheckOff;
    case kCmdNoRule: return kBarCheckNoRule;
    default: break;
    }
    if (wCommand >= kCmdWindowFirst && wCommand <= kCmdWindowLast)
        return OnOff(WindowItemIsActive(wCommand, s.hActiveDocFrame));
    return OnOff(s.on.count(wCommand) != 0);
}

BARCHECKSTATE BarReadCheckState()
{
    BARCHECKSTATE s;
    s.bViewFlags = g_eng.doc.bViewFlags;
    // The attributes in force at the insertion point: the formatter's attribute word, which the
    // last command's refresh left standing at the cursor.
    if (g_eng.pDocCur != nullptr) {
        s.wAttributes = g_eng.doc.attrOnMask;
        s.wUnderline = g_eng.doc.attrOnMask;
    }
    s.fSelection = g_eng.pDocCur != nullptr && g_eng.doc.wSelection != 0;
    // The justification in force at the insertion point, from the cursor-state record the
    // last command's snapshot filled; a selection's common justification is not gathered, so
    // its items show no mark.
    if (g_eng.pDocCur != nullptr && !s.fSelection)
        s.nJustification = g_engCursorState.wJustify;
    const BARTABLE& table = BarTable();
    for (int i = 0; i < kBarPropertySlot; ++i)
        if (table.aBars[i].hWnd != nullptr && table.aBars[i].fShown != 0)
            s.fAnyToolbarShown = TRUE;
    s.fPropertyBarShown = table.aBars[kBarPropertySlot].fShown != 0;
    const HWND hAppBar = BarAppBarWindow();
    s.fAppBarVisible = hAppBar != nullptr && IsWindowVisible(hAppBar);
    if (g_barGfxStyles.afCreateBox[1])
        s.on.insert(kCmdCreateBoxToggle);
    if (g_eng.pDocCur != nullptr && (g_eng.doc.bTypeover & kEngTypeoverOn) != 0)
        s.on.insert(kCmdTypeoverKey);
    // Hidden text as the document shows it (the view flags' 0x02 hides it); bit 0x01 of the view
    // flags is the hypertext mode.
    s.fHiddenTextShown = g_eng.pDocCur != nullptr && BoxHiddenTextShown() ? TRUE : FALSE;
    if (s.fHiddenTextShown)
        s.on.insert(kCmdShowHiddenText);
    // The table gridlines follow the guides setting that TableGridLinesToggle switches.
    if ((g_eng.bTableGuides & kEngTableGuidesOn) != 0)
        s.on.insert(kCmdTableGridLinesToggle);
    s.fInTable = g_eng.pDocCur != nullptr && (g_eng.doc.bTableState & kEngTableIn) != 0 ? TRUE : FALSE;
    // The table's cell locks switched off, as its toggle reads them from the table in force.
    if (s.fInTable && (g_fmtTbl.tableFlags & kTblOptLocksOff) != 0)
        s.on.insert(kCmdTableDisableLocksToggle);
    // A block protection open at the insertion point (the formatter's block state).
    if (g_eng.pDocCur != nullptr && (g_fmt.settings.bProtect & kFmtBlockOpen) != 0)
        s.on.insert(kCmdBlockProtectToggle);
    // The join and split tools switched on (one at a time); QuickFormat while it copies.
    s.bTableTools = BYTE(TblSelectedTools());
    if (VwQuickFormatMode() != 0)
        s.on.insert(kCmdQuickFormatToggle);
    s.fAltTabMode = g_eng.fAltTabMode != 0 ? TRUE : FALSE;
    if ((g_eng.doc.bViewFlags & 0x01) != 0)
        s.on.insert(kCmdHypertext);
    // The shadow cursor's own on/off setting (its command and the registry value), and
    // hide-bars mode; both hold with or without a document.
    if (g_vwShadow.dwOn != 0)
        s.on.insert(kCmdShadowCursorShow);
    if (g_appHideBars.fActive)
        s.on.insert(kCmdHideBars);
    s.fPrintPreview = g_appPreview.fOn != 0;
    s.fToolTips = g_appEnvSettings.fDisplayQuicktips != 0;
    if (g_appTableSettings.fDragToCreate != 0)
        s.on.insert(kCmdTableDragToCreate);
    if (FrmAssistantManager() != nullptr)
        s.on.insert(kCmdOmniguide);
    // The outline's level icons (bit 0x02 of the outline display byte).
    if ((g_styOutline.bDisplay & 0x02) != 0)
        s.on.insert(kCmdPropOutlShowIcons);
    // The outline bar's body-text byte (its show/hide-body command flips it).
    if (g_bBodyShown != 0) {
        s.on.insert(kCmdPropOutlShowHideBody);
        s.on.insert(kCmdOutlineShowHideBody2);
    }
    // A macro being recorded checks the recording commands; a paused macro checks the pause.
    if ((MacState() & kMacRecording) != 0) {
        s.on.insert(kCmdMacroRecordStartDlg);
        s.on.insert(kCmdTemplateMacroRecordStartDlg);
        s.on.insert(kCmdMacroRecordQuick);
    }
    if (MacPaused())
        s.on.insert(kCmdMacroPause);
    // As-you-go proofing: grammar (which checks spelling too), spelling alone, or off.
    s.nProofMode = (g_prfAsYouGo.bMode & 0x02) != 0 ? 2 : (g_prfAsYouGo.bMode & 0x01) != 0 ? 1 : 0;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return s;
    s.hActiveDocFrame = pInfo->frameWnd;
    s.nDocumentKind = pInfo->documentKind;
    s.fTwoPagePanes = pInfo->facingPages != nullptr;
    if (pInfo->view != nullptr)
        s.bViewMode = BYTE(pInfo->view->wViewMode);
    s.wFullPageZoom = pInfo->fitZoom == kFitFullPage ? 1 : 0;
    s.fRulerShown = pInfo->rulerShown != 0;
    s.fRevealCodes = pInfo->showCodes != 0;
    if (pInfo->showSymbols != 0)
        s.on.insert(kCmdShowSymbols);
    // The window's design mode (its embedded controls are edited, not run).
    if (pInfo->switchLock != 0)
        s.on.insert(kCmdVisualBasicMode);
    if (pInfo->zoomDragMode != 0)
        s.on.insert(kCmdPowerZoom);
    // The table's row and column indicators laid out beside the window's text.
    if (pInfo->indicatorState == kIndicatorsShown)
        s.on.insert(kCmdTableRowColIndicators);
    if (pInfo->flags != nullptr) {
        s.fHighlightMode = pInfo->flags->highlighterMode != 0;
        if (pInfo->flags->highlighterMode != 0)
            s.on.insert(kCmdHighlightToggle);
        if (pInfo->flags->printHighlight != 0)
            s.on.insert(kCmdHighlightPrint);
    }
    return s;
}

DWORD BarQueryCommandCheckNumber(WORD wCommand)
{
    if (!BarIsCheckableCommand(wCommand))
        return 0;
    BARCHECKSTATE s = BarReadCheckState();
    // The cell's lock and the row's header flag are read from their codes: only when that item asks.
    if (wCommand == kCmdTableCellLockToggle && s.fInTable && TblIsCellLocked())
        s.on.insert(kCmdTableCellLockToggle);
    if (wCommand == kCmdTableHeaderRowToggle && s.fInTable && TblCurrentRowIsHeader())
        s.on.insert(kCmdTableHeaderRowToggle);
    return BarCommandCheckOf(wCommand, s);
}

DWORD BarQueryCommandCheck(const CQMToken* pToken)
{
    return pToken != nullptr ? BarQueryCommandCheckNumber(pToken->m_wNumber) : 0;
}
