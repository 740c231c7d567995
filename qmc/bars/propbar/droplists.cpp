// droplists.cpp: the property bar's drop-down lists and combo boxes: filling and marking them
// when they open, placing the recent-fonts list, sending their choices, taking over the combo
// boxes, and the captions and box texts.
#include "bars/propbar/droplists.h"

#include "bars/bartable.h"
#include "bars/checkstate.h"
#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "bars/propbar/fontlists.h"
#include "bars/propbar/listentry.h"
#include "bars/propbar/menubuttons.h"
#include "codes/docvars.h"
#include "dialogs/21/stylecombo.h"
#include "dialogs/23/numfmtname.h"
#include "cmdnumbers.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "platform/maker/qstr/convert.h"
#include "engine/engstate.h"
#include "format/breaks/lineend.h"
#include "format/fonts/fontboxes.h"
#include "commands/attributes.h"
#include "tables/tblnav.h"
#include "tables/ui/numlist.h"
#include "tables/ui/tbllists.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/tablepicker.h"
#include "frame/seams.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "engine/pfxcontext.h"
#include "platform/win/codepage.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The attribute list: its 18 texts (3628 normal to 3645 hidden) and their toggle commands.
constexpr UINT kStrAttrFirst = 3628;
constexpr int kAttrEntries = 18;
constexpr UINT kStrAttrNormal = 3628;
// Web-page display: text 5284 goes in at entry 8 (marked like shadow); four entries go.
constexpr UINT kStrAttrWebShadow = 5284;
constexpr int kAttrWebShadowAt = 8;
constexpr UINT kAttrWebGone[] = {3636, 3632, 3635, 3637};
constexpr UINT kStrAttrShadow = 3636;
// The table list's texts and the justification list's.
constexpr UINT kStrTableFirst = 3600;
constexpr UINT kStrTableLast = 3604;
constexpr UINT kStrJustifyFirst = 5381;
constexpr UINT kStrJustifyLast = 5383;
constexpr UINT kStrBoxOrderFirst = 3652;
constexpr UINT kStrBoxOrderLast = 3657;
constexpr WORD kCmdBoxOrderList = 0x8694;
constexpr WORD kCmdVariablesList = 0x86B8;
// The menu-library state bit that marks a checked command.
constexpr DWORD kCheckOn = 0x10000000;
// Captions.
constexpr UINT kStrCaptionColor = 3586;
constexpr UINT kStrCaptionTableIn = 5462;
constexpr UINT kStrCaptionTable = 3489;
constexpr UINT kStrCaptionLayouts = 3588;
constexpr UINT kStrCaptionCodes = 3589;
constexpr DWORD kFlagOpenedByBar = CFeaturePreview::kOpenBarList;

// The toggles of the attribute entries 3629 to 3645 in list order.
constexpr WORD kAttrToggles[kAttrEntries - 1] = {
    kCmdBoldKey,           kCmdFontItalicToggle,    kCmdFontUnderlineToggle, kCmdFontDoubleUnderlineToggle,
    kCmdFontStrikeoutToggle, kCmdFontRedlineToggle, kCmdFontOutlineToggle,   kCmdFontShadowToggle,
    kCmdFontSmallCapsToggle, kCmdFontSubscriptToggle, kCmdFontSuperscriptToggle, kCmdFontFineToggle,
    kCmdFontSmallToggle,   kCmdFontLargeToggle,     kCmdFontVeryLargeToggle, kCmdFontExtraLargeToggle,
    kCmdFontHiddenToggle,
};

std::string DropText(UINT uText)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    std::string s = psz != nullptr ? psz : "";
    WresFreeString(psz);
    return s;
}

// The former procedures of the controls taken over, one per kind, kept from the first control.
struct FORMERPROCS {
    WNDPROC pfnElements = nullptr;
    WNDPROC pfnPrompt = nullptr;
};
FORMERPROCS g_formerProcs;

void Subclass(HWND hWnd, WNDPROC pfnNew, WNDPROC* ppfnFormer)
{
    const auto pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNew)));
    if (*ppfnFormer == nullptr && pfnOld != pfnNew)
        *ppfnFormer = pfnOld;
}

bool InWebView()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->fileFormat == kFileFormatWebView;
}

// The list window of a notification's control; null without one.
HWND ListOf(const BARNOTIFY* pNotify)
{
    return pNotify != nullptr && pNotify->pControl != nullptr ? pNotify->pControl->hWnd : nullptr;
}

// The entry whose item data has these low 16 bits; -1 for none.
int EntryOf(HWND hList, WORD wData)
{
    const LRESULT n = SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
        if (LOWORD(SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0)) == wData)
            return int(i);
    return -1;
}

void MarkAttributes(HWND hList)
{
    BOOL afMarks[kAttrEntries] = {};
    BarAttributeMarks(afMarks);
    for (int i = 0; i < kAttrEntries; ++i) {
        const int iEntry = EntryOf(hList, WORD(kStrAttrFirst + i));
        if (iEntry >= 0)
            (void)SendMessageA(hList, kBarListSetMark, afMarks[i], iEntry);
    }
    if (!InWebView())
        return;
    // The web page's shadow entry stands at 8, marked like shadow; four entries have no meaning
    // on a web page.
    (void)BarListAddString(hList, kStrAttrWebShadow, kAttrWebShadowAt, 0);
    (void)SendMessageA(hList, kBarListSetMark, afMarks[kStrAttrShadow - kStrAttrFirst], kAttrWebShadowAt);
    for (UINT uGone : kAttrWebGone)
        BarListForItem(hList, WORD(uGone), LB_DELETESTRING);
}

// The table button without a selection opens the size picker under the pointer.
void OpenTablePicker(const BARNOTIFY* pNotify)
{
    IBarWindow* pObject = QmidBarFromWindow(pNotify->hdr.hwndFrom);
    RECT rc{};
    if (pObject == nullptr || pObject->GetControlRect(int(pNotify->lParam), &rc) != S_OK)
        return;
    (void)FrmDropTablePicker(pNotify->hdr.hwndFrom, rc);
}

// Calls fn with the window of every live control of command wCommand on every bar (each bar
// found through its window, as the placing and the controls' commands find it).
template <class FN>
void ForEachControlOf(WORD wCommand, FN fn)
{
    for (int iSlot = 0; iSlot < kBarRecords; ++iSlot) {
        BARINFO& bar = BarTable().aBars[iSlot];
        IBarWindow* pObject = bar.hWnd != nullptr && IsWindow(bar.hWnd) ? QmidBarFromWindow(bar.hWnd) : nullptr;
        BARWNDINFO info{};
        if (pObject == nullptr || pObject->GetBarInfo(&info) != S_OK)
            continue;
        for (DWORD i = 0; i < info.cItems; ++i) {
            BARCTLINFO c{};
            if (pObject->GetControlInfo(int(i), &c) == S_OK && c.wCommand == wCommand && c.hWnd != nullptr &&
                IsWindow(c.hWnd))
                fn(c.hWnd);
        }
    }
}

// The table speed-format list: the entry for no style, the style in force when it is a named
// one that exists, then the predefined styles, each with its number as item data (45 the named style).
constexpr BYTE kSpeedFormatNone = 127;
constexpr BYTE kSpeedFormatNamed = 45;

std::string Utf8Of(const std::u16string& w)
{
    return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(w.c_str()), w.size());
}

std::u16string Utf16Of(const std::string& s)
{
    const int cch = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), nullptr, 0);
    std::u16string w(size_t(cch > 0 ? cch : 0), u'\0');
    if (cch > 0)
        (void)MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), reinterpret_cast<WCHAR*>(w.data()), cch);
    return w;
}

void AddSpeedFormat(HWND hList, const std::u16string& name, BYTE bNumber)
{
    const std::string text = Utf8Of(name);
    const LRESULT i = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (i >= 0)
        (void)SendMessageA(hList, LB_SETITEMDATA, WPARAM(i), LPARAM(bNumber));
}

void OpenSpeedFormats(HWND hList)
{
    TBLCURRENTSTYLE& cur = g_tblCurrentStyle;
    TblUpdateCurrentStyle();
    (void)SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    AddSpeedFormat(hList, TblBuiltinStyleName(kSpeedFormatNone), kSpeedFormatNone);
    if (cur.bNumber == kSpeedFormatNamed && !cur.strName.empty() && TblFindBuiltinName(cur.strName) == kSpeedFormatNamed)
        AddSpeedFormat(hList, cur.strName, kSpeedFormatNamed);
    for (int n = 0; n <= kTblLastPredefinedStyle; ++n)
        AddSpeedFormat(hList, TblBuiltinStyleName(n), BYTE(n));
    // The entry of the style in force; a style the list does not hold is taken as none.
    LRESULT i = SendMessageA(hList, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(Utf8Of(cur.strName).c_str()));
    if (i == LB_ERR) {
        cur.bNumber = kSpeedFormatNone;
        cur.strName = TblBuiltinStyleName(kSpeedFormatNone);
        i = SendMessageA(hList, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(Utf8Of(cur.strName).c_str()));
    }
    (void)SendMessageA(hList, LB_SETCURSEL, WPARAM(i == LB_ERR ? 0 : i), 0);
}

// The entry chosen becomes the current table style and is applied with the attributes reset.
void PickSpeedFormat(HWND hList, LRESULT iEntry)
{
    const LRESULT cch = SendMessageA(hList, LB_GETTEXTLEN, WPARAM(iEntry), 0);
    if (cch <= 0)
        return;
    std::string text(size_t(cch) + 1, '\0');
    const LRESULT cchGot = SendMessageA(hList, LB_GETTEXT, WPARAM(iEntry), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(cchGot > 0 ? std::min(cchGot, cch) : 0));
    const std::u16string name = Utf16Of(text);
    std::u16string spelling;
    const int n = TblFindBuiltinName(name, &spelling);
    if (n < 0)
        return;
    TBLCURRENTSTYLE& cur = g_tblCurrentStyle;
    cur.bNumber = BYTE(n);
    cur.strName = n == kSpeedFormatNamed && !spelling.empty() ? spelling : name;
    (void)TblApplyChosenStyle(TRUE, FALSE, TRUE);
}

}  // namespace

// ---- Supporting operations ----

void BarSendToBarControls(WORD wCommand, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ForEachControlOf(wCommand, [&](HWND hWnd) { (void)SendMessageA(hWnd, uMsg, wParam, lParam); });
}

void BarListForItem(HWND hList, WORD wData, UINT uMsg)
{
    // From the end, so that a deletion leaves the entries still to visit where they were.
    for (LRESULT i = SendMessageA(hList, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i)
        if (LOWORD(SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0)) == wData)
            (void)SendMessageA(hList, uMsg, WPARAM(i), 0);
}

LRESULT BarListAddString(HWND hList, UINT uText, int nPos, DWORD dwData)
{
    const std::string text = DropText(uText);
    const LRESULT i = SendMessageA(hList, LB_INSERTSTRING, WPARAM(nPos), reinterpret_cast<LPARAM>(text.c_str()));
    if (i >= 0)
        (void)SendMessageA(hList, LB_SETITEMDATA, WPARAM(i), LOWORD(dwData) != 0 ? LPARAM(dwData) : LPARAM(uText));
    return i;
}

LRESULT BarComboAddString(HWND hCombo, UINT uText, int nPos, DWORD dwData)
{
    const std::string text = DropText(uText);
    const LRESULT i = SendMessageA(hCombo, CB_INSERTSTRING, WPARAM(nPos), reinterpret_cast<LPARAM>(text.c_str()));
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LOWORD(dwData) != 0 ? LPARAM(dwData) : LPARAM(uText));
    return i;
}

void BarFillListOnce(HWND hList, WORD wCommand)
{
    if (hList == nullptr || SendMessageA(hList, LB_GETCOUNT, 0, 0) != 0)
        return;
    UINT uFirst = 0;
    UINT uLast = 0;
    switch (wCommand) {
    case kCmdPowerAttributes: uFirst = kStrAttrFirst; uLast = kStrAttrFirst + kAttrEntries - 1; break;
    case kCmdPowerTable:
    case kCmdIntPubTable: uFirst = kStrTableFirst; uLast = kStrTableLast; break;
    case kCmdIntPubJustify: uFirst = kStrJustifyFirst; uLast = kStrJustifyLast; break;
    case kCmdBoxOrderList: uFirst = kStrBoxOrderFirst; uLast = kStrBoxOrderLast; break;
    case kCmdPowerTableNumericFormat: TblFillFormatTypeList(hList, TRUE); return;
    default: return;
    }
    for (UINT u = uFirst; u <= uLast; ++u)
        (void)BarListAddString(hList, u, -1, 0);
}

void BarSetBoxItemText(WORD wBox, const std::string& text)
{
    ForEachControlOf(wBox, [&](HWND hWnd) {
        // The user's typing and an open list keep what they show.
        const HWND hFocus = GetFocus();
        if (SendMessageA(hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0 || (hFocus != nullptr && (hFocus == hWnd || IsChild(hWnd, hFocus))))
            return;
        char szNow[kBarCaptionMax * 4 + 1] = {};
        (void)GetWindowTextA(hWnd, szNow, int(sizeof szNow));
        if (text != szNow)
            (void)SetWindowTextA(hWnd, text.c_str());
    });
}

void BarAttributeMarks(BOOL afMarks[kAttrEntries])
{
    // With a text selection outside a table the marks are the attributes on over the whole
    // selection (a mixed one is not marked); otherwise the check states at the insertion point.
    const bool fSelection = g_eng.pDocCur != nullptr && g_eng.doc.wSelection != 0 && !TblInTable();
    const WORD wCommon = fSelection ? EdtSelectionCommonAttrs() : 0;
    bool fAny = false;
    for (int i = 1; i < kAttrEntries; ++i) {
        const WORD wCommand = kAttrToggles[i - 1];
        if (fSelection)
            afMarks[i] = (wCommon & BarFontToggleBit(wCommand)) != 0 ? TRUE : FALSE;
        else
            afMarks[i] = (BarQueryCommandCheckNumber(wCommand) & kCheckOn) != 0 ? TRUE : FALSE;
        fAny = fAny || afMarks[i];
    }
    afMarks[0] = fAny ? FALSE : TRUE;
}

void BarRunFontPreview(bool fFaceBox)
{
    CFeaturePreview* pPreview = g_pFeaturePreview;
    const FNTBOXDRAWN& kept = g_fntBoxDrawn;
    if (pPreview == nullptr || (pPreview->m_dwState & CFeaturePreview::kStateShowing) == 0 || kept.iItem < 0 ||
        kept.hBox == nullptr || !IsWindow(kept.hBox))
        return;
    const LRESULT cch = SendMessageA(kept.hBox, CB_GETLBTEXTLEN, WPARAM(kept.iItem), 0);
    if (cch <= 0)
        return;
    std::string text(size_t(cch) + 1, '\0');
    (void)SendMessageA(kept.hBox, CB_GETLBTEXT, WPARAM(kept.iItem), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    (void)pPreview->BeginApply(kept.iItem, CFeaturePreview::kApplyDropList);
    if (fFaceBox) {
        std::vector<WCHAR16> wide(text.size() + 1, 0);
        (void)Q6azTowz(wide.data(), text.c_str());
        CQMToken tok(kCmdFont);
        if (tok.SetParamCount(1) != 0 && tok.SetParamString(0, wide.data()) != 0)
            (void)tok.Send();
    } else {
        const double dPoints = std::strtod(text.c_str(), nullptr);
        CQMToken tok(kCmdFontSize);
        if (dPoints > 0 && tok.SetParamCount(1) != 0 && tok.SetParamMeasure(0, LONG(dPoints * 1200 / 72 + 0.5)) != 0)
            (void)tok.Send();
    }
    pPreview->EndApply(CFeaturePreview::kApplyDropList);
}

// ---- The controls' commands ----

bool BarDropFromFace(const BARNOTIFY* pNotify)
{
    if (pNotify == nullptr || pNotify->pControl == nullptr || (pNotify->bFlags & kBarNotifyDropArrow) != 0)
        return false;
    const BARCONTROL& c = *pNotify->pControl;
    const bool fList = (c.wKind & kBarCtlCaption) != 0 && (c.wKind & (kBarCtlCombo | kBarCtlPalette | kBarCtlCustom)) == 0;
    if (!fList || c.hWnd == nullptr || pNotify->hdr.hwndFrom == nullptr)
        return false;
    (void)SendMessageA(pNotify->hdr.hwndFrom, kQmidBarMsgDropControl, WPARAM(pNotify->lParam), 0);
    return true;
}

int BarDropListCommand(CQMToken* pToken)
{
    if (pToken->m_cParams != 0)
        return kTokBadParam;
    // The property bar first, then the other bars, each only while it shows.
    for (int n = 0; n < kBarRecords; ++n) {
        const int iSlot = n == 0 ? kBarPropertySlot : (n <= kBarPropertySlot ? n - 1 : n);
        BARINFO& bar = BarTable().aBars[iSlot];
        if (bar.hWnd == nullptr || !IsWindow(bar.hWnd) || !IsWindowVisible(bar.hWnd))
            continue;
        IBarWindow* pObject = QmidBarFromWindow(bar.hWnd);
        int iControl = -1;
        if (pObject == nullptr || pObject->FindControl(pToken->m_wNumber, &iControl) != S_OK)
            continue;
        // What the drop does (a list, the size picker, a menu) is the control's; the bar's answer
        // says only whether it has a list of its own to show.
        (void)SendMessageA(bar.hWnd, kQmidBarMsgDropControl, WPARAM(iControl), 0);
        return 0;
    }
    return kTokFailed;
}

// ---- Notifications ----

LRESULT BarControlCreated(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    if (pNotify == nullptr || pNotify->wCommand != kCmdQuickFontList || pNotify->pControl == nullptr)
        return 1;
    const HWND hList = pNotify->pControl->hWnd;
    if (hList == nullptr)
        return 1;
    (void)SendMessageA(hList, kBarListQuickFontInit, 0, 0);
    Subclass(hList, BarQuickFontListProc, &g_pfnBarQuickFontListFormer);
    return g_pfnBarQuickFontListFormer != nullptr ? 1 : 0;
}

LRESULT BarSubclassCombo(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    if (pNotify == nullptr || pNotify->pControl == nullptr)
        return 0;
    BARCONTROL& c = *pNotify->pControl;
    const HWND hCombo = c.hWnd;
    switch (pNotify->wCommand) {
    case kCmdSGMLElementList:
        if (hCombo != nullptr)
            Subclass(hCombo, BarElementListProc, &g_pfnBarElementListFormer);
        c.dwMoreCommand = kCmdSGMLElementsDlg;
        return 1;
    case kCmdPromptAsYouGo:
        // FIXME: the prompt-as-you-go list's own procedure belongs to the dialog framework.
        c.dwMoreCommand = kCmdQMThesaurus;
        return 1;
    case kCmdPowerStyle:
        if (hCombo != nullptr) {
            Subclass(hCombo, DlgStyleComboProc, &g_pfnDlgStyleComboFormer);
            (void)DlgFillStyleCombo(hCombo, TRUE);
        }
        c.dwMoreCommand = kCmdStylesListDlg;
        return 1;
    case kCmdPowerSize:
    case kCmdPowerFont: {
        const bool fFace = pNotify->wCommand == kCmdPowerFont;
        if (hCombo != nullptr)
            Subclass(hCombo, fFace ? FntFaceComboProc : FntSizeComboProc,
                     fFace ? &g_pfnFntFaceBoxFormer : &g_pfnFntSizeBoxFormer);
        BARCTLINFO info{};
        info.wCommand = pNotify->wCommand;
        info.wKind = c.wKind;
        info.hWnd = hCombo;
        (void)FntRefreshComboText(nullptr, int(pNotify->lParam), &info);
        c.dwMoreCommand = kCmdFontDlg;
        return 1;
    }
    case kCmdPowerPageNumberingMru:
        return 1;
    default:
        return 0;
    }
}

LRESULT BarPlaceDropList(HWND hWndBar, LPARAM iControl)
{
    IBarWindow* pObject = QmidBarFromWindow(hWndBar);
    BARCTLINFO info{};
    if (pObject == nullptr || pObject->GetControlInfo(int(iControl), &info) != S_OK)
        return 0;
    if (info.wCommand == kCmdPowerAttributes)
        return kBarPlaceAttributes;
    if (info.wCommand != kCmdQuickFontList || info.hWnd == nullptr)
        return 0;
    RECT rc{};
    if (pObject->GetControlRect(int(iControl), &rc) != S_OK)
        return 0;
    const int cxScreen = GetSystemMetrics(SM_CXFULLSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYFULLSCREEN);
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    BarPlaceQuickFontList(info.hWnd, rc, cxScreen, cyScreen, &x, &y, &cx, &cy);
    (void)SetWindowPos(info.hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    return kBarPlacedByProgram;
}

void BarPlaceQuickFontList(HWND hList, const RECT& rcButton, int cxScreen, int cyScreen, int* px, int* py, int* pcx, int* pcy)
{
    const int X = rcButton.left;
    const int Y = rcButton.top;
    const int h = rcButton.bottom - rcButton.top;
    int H = 0;
    int W = 0;
    BarQuickFontExtent(hList, &H, &W);
    const int B = cyScreen - Y - h;
    int y = 0;
    if (B >= H) {
        y = Y + h;
    } else if (Y >= H) {
        y = Y - H;
    } else {
        // No room on either side: a scroll bar, and the entries that fit the larger room.
        W += GetSystemMetrics(SM_CXVSCROLL);
        BarQuickFontHeights(hList, &H, std::max(B, Y));
        y = Y <= B ? Y + h : Y - H;
    }
    int x = X;
    if (X < 0)
        x = 0;
    else if (cxScreen - X < W && W <= std::min(X + W, cxScreen))
        x = cxScreen - W;
    *px = x;
    *py = y;
    *pcx = W;
    *pcy = H;
}

BOOL BarOpenDropList(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    if (pNotify == nullptr || pNotify->pControl == nullptr)
        return TRUE;
    const BARCONTROL& c = *pNotify->pControl;
    if ((c.wKind & kBarCtlInert) != 0)
        return TRUE;
    const HWND hList = ListOf(pNotify);
    const WORD wCommand = pNotify->wCommand;
    // 2. The attribute lists are made again in web-page mode and after a web page's shorter list.
    if (wCommand == kCmdPowerAttributes && hList != nullptr &&
        (InWebView() || SendMessageA(hList, LB_GETCOUNT, 0, 0) < kAttrEntries))
        BarSendToBarControls(kCmdPowerAttributes, LB_RESETCONTENT, 0, 0);
    // 3. The fixed lists.
    BarFillListOnce(hList, wCommand);
    // 4. By command.
    switch (wCommand) {
    case kCmdPowerAttributes:
        if (FrmCurDocWnd() == nullptr || hList == nullptr)
            return TRUE;
        MarkAttributes(hList);
        return FALSE;
    case kCmdPowerTable:
    case kCmdIntPubTable:
        if (g_eng.doc.wSelection != 0) {
            const int i = hList != nullptr ? EntryOf(hList, WORD(kStrTableFirst)) : -1;
            if (i >= 0)
                (void)SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
            return FALSE;
        }
        OpenTablePicker(pNotify);
        return TRUE;
    case kCmdQuickFontList:
        if (hList == nullptr)
            return TRUE;
        BarFillRazazOvezo(hList);
        (void)EngUndoBegin(hList, kFlagOpenedByBar);
        return FALSE;
    case kCmdPowerLayouts:
    case kCmdPowerSGMLCodes:
        // FIXME: in XML mode the layout and code-display lists fill from the XML layer.
        if (hList != nullptr)
            (void)SendMessageA(hList, LB_RESETCONTENT, 0, 0);
        return TRUE;
    case kCmdPowerTableSpeedFormat:
        if (hList == nullptr)
            return TRUE;
        OpenSpeedFormats(hList);
        return FALSE;
    case kCmdVariablesList:
        // The document's variables, after the entry for none.
        if (hList == nullptr || PfxBoundArea() == nullptr)
            return TRUE;
        (void)StyVarFillDropList(hList);
        return FALSE;
    case kCmdPowerTableMenu:
    case kCmdPowerGraphicsMenu:
    case kCmdPowerSGMLMenu:
    case kCmdSelectTableMenu: {
        BARCTLINFO info{};
        IBarWindow* pObject = QmidBarFromWindow(pNotify->hdr.hwndFrom);
        if (pObject != nullptr)
            (void)pObject->GetControlInfo(int(pNotify->lParam), &info);
        BarShowMenuButton(pNotify, &info, nullptr);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

LRESULT BarListPick(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    const HWND hList = ListOf(pNotify);
    if (hList == nullptr)
        return 0;
    const LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR)
        return 0;
    const DWORD dwData = DWORD(SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0));
    switch (pNotify->wCommand) {
    case kCmdPowerAttributes:
    case kCmdPowerTable:
    case kCmdIntPubTable:
    case kCmdBoxOrderList:
    case kCmdIntPubJustify:   // applied as the justification palette's entries are
        (void)BarApplyListItem(LOWORD(dwData), HIWORD(dwData));
        break;
    case kCmdQuickFontList:
        (void)BarEndFeaturePreview();
        BarApplyQuickFont(hList);
        break;
    case kCmdVariablesList:
        // An entry other than the first (no variable) inserts the variable of its name.
        if (i > 0) {
            const LRESULT cch = SendMessageA(hList, LB_GETTEXTLEN, WPARAM(i), 0);
            std::string text(size_t(cch > 0 ? cch : 0) + 1, '\0');
            const LRESULT cchGot = cch > 0 ? SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data())) : 0;
            text.resize(size_t(cchGot > 0 ? std::min(cchGot, cch) : 0));
            const int cchWide = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0);
            std::u16string name(size_t(cchWide > 0 ? cchWide : 0), u'\0');
            if (cchWide > 0 &&
                MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), reinterpret_cast<WCHAR*>(name.data()), cchWide) == cchWide)
                (void)StyVarInsert(reinterpret_cast<LPCWSTR16>(name.c_str()));
        }
        break;
    case kCmdPowerTableNumericFormat:
        TblChooseFormatType(hList, TRUE);
        break;
    case kCmdPowerTableSpeedFormat:
        PickSpeedFormat(hList, i);
        break;
    default:
        break;   // FIXME: the XML lists.
    }
    return 0;
}

LRESULT BarListClosed(const BARNOTIFY* /*pNotify*/, BARINFO* /*pBar*/)
{
    (void)BarEndFeaturePreview();
    return 0;
}

WORD BarControlCaption(WORD wCommand, std::string* pCaption, bool* pfChange)
{
    *pfChange = true;
    switch (wCommand) {
    case kCmdPowerAttributes:
    case kCmdQuickFontList:
        *pfChange = false;
        return kCmdFontDlg;
    case kCmdPowerColor:
        *pCaption = DropText(kStrCaptionColor);
        return kCmdFontDlg;
    case kCmdPowerObjectBackColor:
    case kCmdPowerShadowColor:
    case kCmdPowerLineColor:
    case kCmdPowerObjectForeColor:
        *pCaption = DropText(kStrCaptionColor);
        return kCmdBoxWrapDlg;
    case kCmdPowerTable:
    case kCmdIntPubTable:
        *pCaption = DropText(FmtCursorInTable() ? kStrCaptionTableIn : kStrCaptionTable);
        return kCmdTableCreateDlg;
    case kCmdPowerLayouts:
        *pCaption = DropText(kStrCaptionLayouts);
        return kCmdSGMLSelectLayoutDlg;
    case kCmdPowerSGMLCodes:
        *pCaption = DropText(kStrCaptionCodes);
        return kCmdSGMLPreferences;
    case kCmdPowerTableMenu:
    case kCmdPowerGraphicsMenu:
    case kCmdPowerSGMLMenu:
    case kCmdSelectTableMenu:
        *pfChange = false;
        return wCommand;
    case kCmdPowerTableNumericFormat:
        // The current cell's number format; outside a cell the caption stays.
        *pCaption = DlgCellNumberFormatName();
        *pfChange = !pCaption->empty();
        return kCmdTableNumberTypeDlg;
    case kCmdPowerTableSpeedFormat:
        *pfChange = false;
        return kCmdTableExpertDlg;
    default:
        *pfChange = false;
        return 0;
    }
}

WORD BarRefreshControlText(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo)
{
    if (pInfo == nullptr)
        return 0;
    std::string caption;
    bool fChange = false;
    const WORD wState = BarControlCaption(pInfo->wCommand, &caption, &fChange);
    if (!fChange)
        return wState;
    // Captions are compared as 8-bit text, cut to 48 characters.
    if (caption.size() > kBarCaptionMax)
        caption.resize(kBarCaptionMax);
    if (std::strncmp(caption.c_str(), pInfo->szCaption, kBarCaptionMax) == 0)
        return wState;
    BARCTLINFO changed = *pInfo;
    std::memset(changed.szCaption, 0, sizeof changed.szCaption);
    std::memcpy(changed.szCaption, caption.data(), caption.size());
    if (pInfo->wCommand == kCmdPowerFont || pInfo->wCommand == kCmdPowerSize)
        return wState;
    if (IBarWindow* pObject = pBar != nullptr ? BarWindowObject(pBar) : nullptr; pObject != nullptr)
        (void)pObject->SetControlCaption(iControl, &changed, TRUE);
    return wState;
}
