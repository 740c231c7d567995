// barkeys.cpp: the bar controls' subclass procedures, the bar command filter, Alt+Shift
// mnemonics, focus steps and PaneNext.
#include "frame/featbar/barkeys.h"

#include "platform/win/rect.h"
#include "cmdnumbers.h"
#include "core/appseams.h"
#include "core/linkwnd.h"
#include "core/predispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/ctlpaintseams.h"
#include "frame/dftlist.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/bararea.h"
#include "frame/featbar/barmenu.h"
#include "frame/featbar/bartips.h"
#include "frame/featbar/editorbar.h"
#include "frame/featbar/featbar.h"
#include "frame/seams.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/maker/wres/resnames.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// FrmBarCommandFilter returns this for a command it leaves alone and 0 for one it has dealt with.
constexpr int kBarGoOn = -93;
constexpr WPARAM kHelpQuery = 0x1002;
constexpr BYTE kHelpFlagClear = 0x40;
constexpr UINT kMsgEditCharacters = 0x841;   // the maker's edit: open its characters dialog
constexpr UINT kMsgEditCancel = 0x83E;       // the maker's edit: Escape
// The busy bit alone makes the command filter step aside; with kAppStateBusyBars set as well, the
// filter goes on working.
constexpr DWORD kAppStateBusy = 0x02;
constexpr DWORD kAppStateBusyBars = 0x10;
// Bit 24 of a key message's lParam, which marks the separate arrow, Home, End and Delete keys as
// distinct from those on the numeric pad.
constexpr LPARAM kExtendedKey = 0x01000000;
constexpr UINT kBarHyphenA = 0x8113;
constexpr UINT kBarHyphenB = 0x8114;

// The program-wide focus state of the bars.
HWND g_hBarFocus = nullptr;       // the control that last took the focus
BOOL g_fBarFocus = FALSE;         // a bar control has the focus
// Set around the handling of one WM_ENABLE, so that a second one arriving meanwhile takes the
// ordinary path and does not draw the disabled text again.
BOOL g_fInEnable = FALSE;         // a static's WM_ENABLE is being handled

struct CLASSKIND {
    const char* pszClass;
    UINT uKind;
};
// The whole class name must match, in either case of letters. A class that is not listed gets kind
// 0: such a control is still subclassed and can still be a focus step, but gets no special
// treatment.
constexpr CLASSKIND kClassKinds[] = {
    {"button", kBarCtlButton},         {"static", kBarCtlStatic},         {"QMstatic100", kBarCtlStatic},
    {"edit", kBarCtlEdit},             {"WinEd100", kBarCtlEdit},         {"combobox", kBarCtlComboBox},
    {"QMcombo100", kBarCtlComboBox},      {"QMPUpK100", kBarCtlPopupUp},     {"QMPUpICONK100", kBarCtlPopupUp},
    {"QMPDownK100", kBarCtlPopupDown}, {"QMPDownICONK100", kBarCtlPopupDown},
    {"QMpopoutbutton.7.32", kBarCtlPopout},
};

// A control going away takes its own procedure back and leaves the area's list of subclassed
// controls.
void ForgetSubclass(HWND hArea, HWND hWnd, WNDPROC pfnOld)
{
    // The old procedure goes back before WM_DESTROY is passed on, so later messages of the dying
    // window reach it directly. The caller must already hold pfnOld, because the pair is gone
    // after this.
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
    if (BARAREA* pArea = FrmBarArea(hArea)) {
        std::erase_if(pArea->subclassed, [hWnd](const auto& pr) { return pr.first == hWnd; });
        // The window word repeats the size of the list, so each change of the list has to store it
        // again.
        SetWindowWord(hArea, kFrmAreaWordPairs, static_cast<WORD>(pArea->subclassed.size()));
    }
}

LRESULT CALLBACK FrmBarControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FrmBarComboEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

bool IsAreaClass(HWND hWnd)
{
    char sz[32] = "";
    // The buffer starts empty, so a failing call compares unequal. A longer class name is cut to
    // 31 characters, which cannot turn it into the 13 characters of the area's class.
    GetClassNameA(hWnd, sz, sizeof sz);
    return strcasecmp(sz, kFrmBarAreaClass) == 0;
}

// The bar area above a control: the first "BCWindowClass" window up its parents.
HWND AreaAbove(HWND hWnd)
{
    // The walk starts at the parent, so a control may lie more than one level down: from a combo
    // box's edit it goes to the combo box and then to the area.
    for (HWND h = hWnd != nullptr ? GetParent(hWnd) : nullptr; h != nullptr; h = GetParent(h))
        if (IsAreaClass(h))
            return h;
    return nullptr;
}

// The area's direct child that is or holds hWnd.
HWND BarControlOf(HWND hArea, HWND hWnd)
{
    // For a combo box's edit this gives the combo box, for a direct child the child itself.
    // Callers must test hArea on their own: with a null one the walk ends at the topmost window,
    // whose parent is null too, and returns that.
    for (HWND h = hWnd; h != nullptr; h = GetParent(h))
        if (GetParent(h) == hArea)
            return h;
    return nullptr;
}

// Null when the area has no record or the window is not in its list; both subclass procedures then
// fall back to DefWindowProcA.
WNDPROC PreviousProc(HWND hArea, HWND hWnd)
{
    const BARAREA* pArea = FrmBarArea(hArea);
    if (pArea == nullptr)
        return nullptr;
    for (const auto& [h, pfn] : pArea->subclassed)
        if (h == hWnd)
            return pfn;
    return nullptr;
}

void Subclass(BARAREA& area, HWND hWnd, WNDPROC pfnNew)
{
    // A null window is passed over, so callers can hand in the result of a search, such as
    // ComboEditOf, without testing it.
    if (hWnd == nullptr)
        return;
    const auto pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNew)));
    area.subclassed.emplace_back(hWnd, pfnOld);
}

// Null for a combo box that has no edit among its children.
HWND ComboEditOf(HWND hCombo)
{
    for (HWND h = GetWindow(hCombo, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        if (FrmClassifyBarControl(h) & kBarCtlEdit)
            return h;
    return nullptr;
}

bool IsComboEdit(HWND hWnd)
{
    const HWND hParent = hWnd != nullptr ? GetParent(hWnd) : nullptr;
    // Both kinds are tested, because an edit placed directly in the bar is no combo edit and has
    // no list to drop.
    return hParent != nullptr && (FrmClassifyBarControl(hWnd) & kBarCtlEdit) != 0 &&
           (FrmClassifyBarControl(hParent) & kBarCtlComboBox) != 0;
}

// Request 0x1002 of the link message: the help topic of the bar, or of the bar's control, cut
// to the topic field and always ended.
LRESULT AnswerHelpQuery(HWND hWnd, LINKHELPREQ* pReq)
{
    const WORD wBar = FrmCurrentFeatureBarId();
    if (pReq == nullptr || wBar == 0)
        return 0;
    const FEATUREBAR* pBar = FrmFindFeatureBar(wBar);
    // A bar may name its template in wValue; with 0 there, the bar's own id serves as the template
    // number.
    const UINT uTemplate = pBar != nullptr && pBar->wValue != 0 ? pBar->wValue : wBar;
    // The size the sender filled in must cover both the topic and the flags before either is
    // written; a shorter record is left untouched and answered with 0.
    if (pReq->cbSize < offsetof(LINKHELPREQ, szTopic) + sizeof pReq->szTopic || pReq->cbSize < offsetof(LINKHELPREQ, bFlags) + 1)
        return 0;
    char szDialog[kWresNameMax + 1] = "";
    char szControl[kWresNameMax + 1] = "";
    (void)WresGetDialogName(uTemplate, szDialog, sizeof szDialog);
    int nId = GetDlgCtrlID(hWnd);
    // The window asked may be an inner one, such as a pop-up's button, without a name under its
    // own id. The parent's id is tried then, and if that has no name either, the topic is the
    // dialog name alone.
    if (WresGetControlName(uTemplate, static_cast<UINT>(nId), szControl, sizeof szControl) == 0 && GetParent(hWnd) != nullptr) {
        nId = GetDlgCtrlID(GetParent(hWnd));
        (void)WresGetControlName(uTemplate, static_cast<UINT>(nId), szControl, sizeof szControl);
    }
    if (szControl[0] == 0)
        std::snprintf(pReq->szTopic, sizeof pReq->szTopic, "%s", szDialog);
    else
        std::snprintf(pReq->szTopic, sizeof pReq->szTopic, "%s %s", szDialog, szControl);
    pReq->bFlags &= static_cast<BYTE>(~kHelpFlagClear);
    return 1;
}

// What every subclassed control does for a message first; true when the message is swallowed.
bool ControlMessage(HWND hArea, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* plr)
{
    // The tracker runs before the switch, so it also sees the messages swallowed below.
    FrmBarTipTracker(hWnd, uMsg, wParam);
    switch (uMsg) {
    case WM_SETFOCUS:
        g_hBarFocus = hWnd;
        g_fBarFocus = TRUE;
        // The filter is on just while a subclassed control has the focus. Moving between two
        // controls takes it off at WM_KILLFOCUS and puts it on again at the WM_SETFOCUS that
        // follows.
        FrmSetBarCommandFilter(TRUE);
        return false;
    case WM_KILLFOCUS:
        // g_hBarFocus is kept, so FrmLastBarFocus can still name the control after the focus has
        // left.
        g_fBarFocus = FALSE;
        FrmSetBarCommandFilter(FALSE);
        return false;
    case WM_CHAR: {
        // A control that asks for characters, such as an edit, keeps its typing. For the others a
        // plain character is tried as a mnemonic just like WM_SYSCHAR, though FrmBarMnemonic still
        // wants Shift down.
        const auto uCode = static_cast<UINT>(SendMessageA(hWnd, WM_GETDLGCODE, 0, 0));
        if ((uCode & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) != 0)
            return false;
        [[fallthrough]];
    }
    case WM_SYSCHAR:
        if (FrmBarMnemonic(hWnd, static_cast<UINT>(wParam))) {
            *plr = 0;
            return true;
        }
        return false;
    case WM_LBUTTONDOWN:
        // The capture brings the release here even when the mouse has left the button. A pop-up's
        // inner button is not a direct child of the area, so its own procedure handles the mouse
        // alone.
        if ((FrmClassifyBarControl(hWnd) & kBarCtlButton) != 0 && GetParent(hWnd) == hArea)
            SetCapture(hWnd);
        return false;
    case WM_LBUTTONUP: {
        if ((FrmClassifyBarControl(hWnd) & kBarCtlButton) == 0 || GetParent(hWnd) != hArea || GetCapture() != hWnd)
            return false;
        // The release is swallowed below and does not reach the button's own procedure, so the
        // click has to be announced from here. It is posted, not sent, so the command runs after
        // this message is finished.
        ReleaseCapture();
        RECT rc{};
        GetClientRect(hWnd, &rc);
        // Under capture the position can lie left of or above the control. The signed cast keeps
        // that: a low word of 0xFFFB becomes -5 and falls outside the rectangle, where 65531 would
        // be a false position.
        const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        if (PtInRect(&rc, pt))
            PostMessageA(hArea, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), BN_CLICKED), reinterpret_cast<LPARAM>(hWnd));
        else
            FrmBarFocusToDocument();
        *plr = 0;
        return true;
    }
    case WM_RBUTTONUP: {
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        // The menu wants the point in the area's coordinates, so it goes from the control's client
        // area to the screen and back into the area.
        ClientToScreen(hWnd, &pt);
        ScreenToClient(hArea, &pt);
        (void)DftApplyStateOf(GetParent(hArea), 1);
        FrmShowBarMenu(hArea, pt);
        *plr = 0;
        return true;
    }
    default:
        // The test for 0 keeps WM_NULL from being taken for the link message if that message's
        // number is 0.
        if (uMsg != 0 && uMsg == WutlLinkHelpMessage() && wParam == kHelpQuery) {
            *plr = AnswerHelpQuery(hWnd, reinterpret_cast<LINKHELPREQ*>(lParam));
            // A query answered with 0 is not swallowed but goes on to the control's previous
            // procedure.
            return *plr != 0;
        }
        return false;
    }
}

LRESULT CALLBACK FrmBarControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The area and the previous procedure are looked up again for each message, so the area's list
    // is the one place that holds them; nothing is stored on the control.
    const HWND hArea = AreaAbove(hWnd);
    const WNDPROC pfnOld = PreviousProc(hArea, hWnd);
    if (pfnOld == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // Destruction is handled before anything else. The local pfnOld is still valid after
    // ForgetSubclass has dropped the pair, and the last focus must not name a dead window.
    if (uMsg == WM_DESTROY) {
        ForgetSubclass(hArea, hWnd, pfnOld);
        if (g_hBarFocus == hWnd)
            g_hBarFocus = nullptr;
        return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
    }
    const bool fStatic = (FrmClassifyBarControl(hWnd) & kBarCtlStatic) != 0;
    if (uMsg == WM_ENABLE && fStatic && wParam == FALSE && !g_fInEnable) {
        g_fInEnable = TRUE;
        // The previous procedure runs first, so the disabled look is drawn over whatever it
        // painted.
        const LRESULT lr = CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
        DlgDrawDisabledStatic(hWnd);
        g_fInEnable = FALSE;
        return lr;
    }
    // Each repaint by the previous procedure brings back its own look, so a disabled static is
    // drawn over again after every WM_PAINT.
    if (uMsg == WM_PAINT && fStatic && !IsWindowEnabled(hWnd)) {
        const LRESULT lr = CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
        DlgDrawDisabledStatic(hWnd);
        return lr;
    }
    LRESULT lr = 0;
    if (ControlMessage(hArea, hWnd, uMsg, wParam, lParam, &lr))
        return lr;
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

// Serves the edit inside a combo box, whose parent is the combo box and not the area. Plain
// WM_CHAR goes to the edit untouched, so Shift with a letter types a capital; only WM_SYSCHAR is
// tried as a mnemonic.
LRESULT CALLBACK FrmBarComboEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const HWND hArea = AreaAbove(hWnd);
    const WNDPROC pfnOld = PreviousProc(hArea, hWnd);
    if (pfnOld == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_DESTROY) {
        ForgetSubclass(hArea, hWnd, pfnOld);
        return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
    }
    if (uMsg == WM_RBUTTONUP) {
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        (void)FrmCancelBarTip();
        ClientToScreen(hWnd, &pt);
        ScreenToClient(hArea, &pt);
        (void)DftApplyStateOf(GetParent(hArea), 1);
        FrmShowBarMenu(hArea, pt);
        // The previous procedure does not see the release, so the edit cannot open a menu of its
        // own beside the bar's.
        return 0;
    }
    FrmBarTipTracker(hWnd, uMsg, wParam);
    if (uMsg == WM_SYSCHAR && FrmBarMnemonic(hWnd, static_cast<UINT>(wParam)))
        return 0;
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

void SendKey(HWND hWnd, UINT uVk, bool fExtended)
{
    // The low word is a repeat count of 1 and bits 16 to 23 hold the scan code. For VK_HOME with
    // scan code 0x47 this gives 0x00470001, and 0x01470001 with the extended bit.
    LPARAM lParam = 1 | static_cast<LPARAM>((MapVirtualKeyA(uVk, 0) & 0xFF) << 16);
    if (fExtended)
        lParam |= kExtendedKey;
    SendMessageA(hWnd, WM_KEYDOWN, uVk, lParam);
}

// The commands the filter turns into keys, and how.
enum class BARACT { Cut, Copy, Paste, Key, KeyExt, CtrlKey, Hyphen };
// uVk counts only for Key, KeyExt and CtrlKey; the other actions have their messages fixed in
// RunKeyRow and leave it 0.
struct BARKEYROW {
    WORD wCmd;
    BARACT act;
    UINT uVk;
};
// The filter takes the first row that matches, and looks here before its own switch, so a command
// listed here would not reach a case there. Moving and selecting commands share a key, and no
// Shift is sent with it.
constexpr BARKEYROW kKeyRows[] = {
    {kCmdCut, BARACT::Cut, 0}, {kCmdEditCut, BARACT::Cut, 0},
    {kCmdCopy, BARACT::Copy, 0}, {kCmdEditCopy, BARACT::Copy, 0},
    {kCmdEditPaste, BARACT::Paste, 0},
    {kCmdSelectDelete, BARACT::KeyExt, VK_DELETE}, {68, BARACT::KeyExt, VK_DELETE},
    {kCmdDeleteCharNext, BARACT::KeyExt, VK_DELETE},
    {38, BARACT::KeyExt, VK_END}, {43, BARACT::KeyExt, VK_END}, {kCmdSelectDocBottom, BARACT::KeyExt, VK_END},
    {kCmdPosDocBottom, BARACT::KeyExt, VK_END}, {kCmdSelectLineVeryEnd, BARACT::KeyExt, VK_END},
    {kCmdPosLineEnd, BARACT::KeyExt, VK_END}, {kCmdSelectLineEnd, BARACT::KeyExt, VK_END},
    {39, BARACT::KeyExt, VK_HOME}, {42, BARACT::KeyExt, VK_HOME}, {kCmdSelectDocVeryTop, BARACT::KeyExt, VK_HOME},
    {kCmdSelectLineVeryBegin, BARACT::KeyExt, VK_HOME}, {kCmdPosLineBeg, BARACT::KeyExt, VK_HOME},
    {kCmdSelectLineBegin, BARACT::KeyExt, VK_HOME}, {kCmdPosDocTop, BARACT::KeyExt, VK_HOME},
    {kCmdSelectDocTop, BARACT::KeyExt, VK_HOME},
    {kCmdMoveRight, BARACT::KeyExt, VK_RIGHT}, {52, BARACT::KeyExt, VK_RIGHT}, {kCmdPosCharNext, BARACT::KeyExt, VK_RIGHT},
    {kCmdSelectCharNext, BARACT::KeyExt, VK_RIGHT}, {kCmdSelectWordNext, BARACT::KeyExt, VK_RIGHT},
    {kCmdPosWordNext, BARACT::KeyExt, VK_RIGHT},
    {kCmdMoveLeft, BARACT::KeyExt, VK_LEFT}, {53, BARACT::KeyExt, VK_LEFT}, {kCmdPosCharPrevious, BARACT::KeyExt, VK_LEFT},
    {kCmdSelectCharPrevious, BARACT::KeyExt, VK_LEFT}, {kCmdSelectWordPrevious, BARACT::KeyExt, VK_LEFT},
    {kCmdPosWordPrevious, BARACT::KeyExt, VK_LEFT},
    {kCmdMoveDown, BARACT::KeyExt, VK_DOWN}, {kCmdSelectLineDown, BARACT::KeyExt, VK_DOWN},
    {kCmdPosLineDown, BARACT::KeyExt, VK_DOWN},
    {kCmdMoveUp, BARACT::KeyExt, VK_UP}, {kCmdSelectLineUp, BARACT::KeyExt, VK_UP}, {kCmdPosLineUp, BARACT::KeyExt, VK_UP},
    {56, BARACT::Key, VK_NEXT}, {60, BARACT::Key, VK_NEXT}, {kCmdPosScreenDown, BARACT::Key, VK_NEXT},
    {kCmdPosPageNext, BARACT::Key, VK_NEXT}, {kCmdSelectScreenDown, BARACT::Key, VK_NEXT},
    {kCmdSelectPageNext, BARACT::Key, VK_NEXT},
    {57, BARACT::Key, VK_PRIOR}, {61, BARACT::Key, VK_PRIOR}, {kCmdPosPagePrevious, BARACT::Key, VK_PRIOR},
    {kCmdPosScreenUp, BARACT::Key, VK_PRIOR}, {kCmdSelectScreenUp, BARACT::Key, VK_PRIOR},
    {kCmdSelectPagePrevious, BARACT::Key, VK_PRIOR},
    {69, BARACT::Key, VK_BACK}, {kCmdDeleteCharPrevious, BARACT::Key, VK_BACK},
    {71, BARACT::CtrlKey, VK_BACK}, {kCmdDeleteWord, BARACT::CtrlKey, VK_BACK},
    {kCmdDeleteToEndOfLine, BARACT::CtrlKey, VK_DELETE},
    {kCmdSoftHyphen, BARACT::Hyphen, 0}, {kCmdMinusSign, BARACT::Hyphen, 0}, {kBarHyphenA, BARACT::Hyphen, 0},
    {kBarHyphenB, BARACT::Hyphen, 0}, {kCmdHyphen, BARACT::Hyphen, 0},
};

void RunKeyRow(HWND hFocus, const BARKEYROW& row)
{
    switch (row.act) {
    case BARACT::Cut: SendMessageA(hFocus, WM_CUT, 0, 0); break;
    case BARACT::Copy: SendMessageA(hFocus, WM_COPY, 0, 0); break;
    case BARACT::Paste: SendMessageA(hFocus, WM_PASTE, 0, 0); break;
    case BARACT::Key: SendKey(hFocus, row.uVk, false); break;
    case BARACT::KeyExt: SendKey(hFocus, row.uVk, true); break;
    case BARACT::CtrlKey:
        SendKey(hFocus, VK_CONTROL, false);
        SendKey(hFocus, row.uVk, false);
        break;
    case BARACT::Hyphen:
        SendKey(hFocus, VK_OEM_MINUS, false);
        // A key message sent straight to the window does not pass through TranslateMessage, so no
        // WM_CHAR would follow by itself; the '-' is sent separately.
        SendMessageA(hFocus, WM_CHAR, '-', 1 | static_cast<LPARAM>((MapVirtualKeyA(VK_OEM_MINUS, 0) & 0xFF) << 16));
        break;
    }
}

// The mnemonic of a control text: the character after its first single '&', else 0.
char MnemonicOf(const char* psz)
{
    for (const char* p = psz; *p != 0; ++p) {
        if (*p != '&')
            continue;
        // A double '&' stands for a printed one and is stepped over as a pair: "Cut && &Paste"
        // gives 'P'. A lone '&' at the very end gives 0, the same as no mnemonic.
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return p[1];
    }
    return 0;
}

// The control a mnemonic names, visiting every control of the area once from the first; a space
// (cSought 0) finds the first pop-up down control.
HWND FindMnemonicControl(HWND hArea, char cSought, bool fSpace)
{
    for (HWND h = GetWindow(hArea, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        const UINT uKind = FrmClassifyBarControl(h);
        if (fSpace) {
            if (uKind & kBarCtlPopupDown)
                return h;
            continue;
        }
        // Edits and combo boxes are passed over, since their text is content and not a label. The
        // close button is left out whatever its text.
        if ((uKind & (kBarCtlButton | kBarCtlStatic | kBarCtlPopupDown)) == 0 || GetDlgCtrlID(h) == kFrmBarCloseButton)
            continue;
        char sz[256] = "";
        GetWindowTextA(h, sz, sizeof sz);
        const char c = MnemonicOf(sz);
        // The test for 0 keeps a control without a mnemonic from matching. The casts matter
        // because tolower is undefined for negative values, which characters above 0x7F have where
        // char is signed.
        if (c == 0 || std::tolower(static_cast<unsigned char>(c)) != std::tolower(static_cast<unsigned char>(cSought)))
            continue;
        // A static is the label of the control after it, so that one is meant. When the static is
        // the last child this is null, and FrmBarMnemonic treats it as not found.
        if (uKind & kBarCtlStatic)
            return GetWindow(h, GW_HWNDNEXT);
        return h;
    }
    return nullptr;
}

}  // namespace

UINT FrmClassifyBarControlClass(const char* pszClass)
{
    if (pszClass == nullptr)
        return 0;
    for (const CLASSKIND& k : kClassKinds)
        if (strcasecmp(pszClass, k.pszClass) == 0)
            return k.uKind;
    return 0;
}

// Gives 0 for a null window or when the class name cannot be read, so callers can test the bits
// without checking the handle first.
UINT FrmClassifyBarControl(HWND hCtl)
{
    if (hCtl == nullptr)
        return 0;
    char sz[64] = "";
    GetClassNameA(hCtl, sz, sizeof sz);
    return FrmClassifyBarControlClass(sz);
}

BOOL FrmSubclassBarControls(HWND hArea)
{
    BARAREA* pArea = FrmBarArea(hArea);
    if (pArea == nullptr)
        return FALSE;
    // Old pairs must go first. A control subclassed twice would be listed once with its real
    // procedure and once with ours, and FrmUnsubclassBarControls, restoring in list order, would
    // end by putting ours back.
    FrmUnsubclassBarControls(hArea);
    for (HWND h = GetWindow(hArea, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        const UINT uKind = FrmClassifyBarControl(h);
        if (uKind & (kBarCtlPopupUp | kBarCtlPopupDown)) {
            // For a pop-up it is the inner button, not the pop-up window, that gets the procedure.
            // That is why AreaAbove and BarControlOf may have to climb more than one level.
            Subclass(*pArea, DBMGetPopupButton(h), FrmBarControlProc);
            continue;
        }
        Subclass(*pArea, h, FrmBarControlProc);
        // A combo box with an edit takes two entries in the list, itself and the edit, each with
        // its own procedure.
        if (uKind & kBarCtlComboBox)
            Subclass(*pArea, ComboEditOf(h), FrmBarComboEditProc);
    }
    SetWindowWord(hArea, kFrmAreaWordPairs, static_cast<WORD>(pArea->subclassed.size()));
    return TRUE;
}

void FrmUnsubclassBarControls(HWND hArea)
{
    BARAREA* pArea = FrmBarArea(hArea);
    if (pArea == nullptr)
        return;
    for (const auto& [h, pfn] : pArea->subclassed)
        if (IsWindow(h))
            SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
    pArea->subclassed.clear();
    SetWindowWord(hArea, kFrmAreaWordPairs, 0);
}

// Works on the current document window and does nothing when that has no bar data.
void FrmSetBarCommandFilter(BOOL fOn)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->featureBars == nullptr)
        return;
    if (!fOn) {
        FrmRemoveBarCommandFilter(pInfo);
        return;
    }
    // A non-null dwFilter means the filter is registered, so repeated calls do not register it
    // twice.
    if (pInfo->featureBars->dwFilter == nullptr)
        pInfo->featureBars->dwFilter = AppRegisterTaskCallback(FrmBarCommandFilter, 0, nullptr);
}

void FrmRemoveBarCommandFilter(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->featureBars == nullptr || pInfo->featureBars->dwFilter == nullptr)
        return;
    TASKCALLBACK* pTask = pInfo->featureBars->dwFilter;
    // The field is cleared before the call, so a removal that comes in again meanwhile finds
    // nothing left to unregister.
    pInfo->featureBars->dwFilter = nullptr;
    AppUnregisterTaskCallback(pTask);
}

// Works while the focus is in a bar. Editing commands become messages to the focused window, and
// commands for Tab, Enter, Cancel and the like act on the bar itself; anything else is handed back
// with kBarGoOn.
int FrmBarCommandFilter(CQMToken* pToken)
{
    const HWND hFocus = GetFocus();
    if (hFocus == nullptr)
        return kBarGoOn;
    const DWORD dwState = AppInputStateFlags();
    if ((dwState & kAppStateBusy) != 0 && (dwState & kAppStateBusyBars) == 0)
        return kBarGoOn;
    const HWND hArea = FrmEditorBarsActive() ? FrmEditorBarDialog() : FrmCurrentBarArea();
    const HWND hParent = GetParent(hFocus);
    // The focus counts as in the bar when it is on a child of the area or one level deeper, which
    // covers a combo box's edit and a pop-up's button.
    if (hArea == nullptr || (hParent != hArea && (hParent == nullptr || GetParent(hParent) != hArea))) {
        // The focus left the bar without a subclassed control hearing of it.
        g_fBarFocus = FALSE;
        // This unregisters the filter from inside its own call, so nothing after it may rely on
        // dwFilter.
        FrmSetBarCommandFilter(FALSE);
        return kBarGoOn;
    }
    const WORD wCmd = pToken->m_wNumber;
    for (const BARKEYROW& row : kKeyRows) {
        if (row.wCmd == wCmd) {
            RunKeyRow(hFocus, row);
            return 0;
        }
    }
    // From here on hCtl is the control standing directly in the area, while hFocus may be a window
    // inside it.
    const HWND hCtl = BarControlOf(hArea, hFocus);
    const UINT uKind = FrmClassifyBarControl(hCtl);
    switch (wCmd) {
    case kCmdTab:
    case kCmdTabKey:
        FrmBarFocusStep(FALSE);
        return 0;
    case kCmdShiftTabKey:
        FrmBarFocusStep(TRUE);
        return 0;
    case kCmdHardReturn:
    case kCmdEnterKey:
    case kCmdHardReturnInsert: {
        HWND hTarget = hCtl;
        // Enter on a button, a static or a combo edit reports that control. From any other, such
        // as a plain edit, it reports the IDOK button, or the control itself when the bar has
        // none.
        if ((uKind & (kBarCtlButton | kBarCtlStatic)) == 0 && !IsComboEdit(hFocus))
            if (const HWND hOk = GetDlgItem(hArea, IDOK); hOk != nullptr)
                hTarget = hOk;
        SendMessageA(hArea, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hTarget), BN_CLICKED), reinterpret_cast<LPARAM>(hTarget));
        FrmBarFocusToDocument();
        return 0;
    }
    case kCmdFileOpenDlg:
    case kCmdPosCellUp:
    case kCmdPosCellDown:
        if (IsComboEdit(hFocus)) {
            const HWND hCombo = GetParent(hFocus);
            // The list is toggled: dropped when closed, closed when dropped.
            const BOOL fDropped = static_cast<BOOL>(SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0));
            SendMessageA(hCombo, CB_SHOWDROPDOWN, !fDropped, 0);
        } else if (uKind & (kBarCtlPopupUp | kBarCtlPopupDown)) {
            // The pop-up gets the command its inner button would send, which FrmActivateBarControl
            // imitates in the same way.
            SendMessageA(hCtl, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hFocus)), reinterpret_cast<LPARAM>(hFocus));
        }
        return 0;
    case kCmdQMCharactersDlg:
        if ((FrmClassifyBarControl(hFocus) & kBarCtlEdit) != 0) {
            SendMessageA(hFocus, kMsgEditCharacters, 0, 0);
            SetFocus(hFocus);
        } else {
            FrmBarFocusStep(TRUE);
        }
        return 0;
    case kCmdSetCancel:
        // An edit hears of the cancel while it still has the focus; only afterwards does the focus
        // go back to the document.
        if ((FrmClassifyBarControl(hFocus) & kBarCtlEdit) != 0)
            SendMessageA(hFocus, kMsgEditCancel, VK_ESCAPE,
                         static_cast<LPARAM>(((MapVirtualKeyA(VK_ESCAPE, 0) & 0xFF) << 16) | 1));
        FrmBarFocusToDocument();
        return 0;
    default:
        return kBarGoOn;
    }
}

BOOL FrmBarMnemonic(HWND hWnd, UINT uChar)
{
    // Shift is required for every mnemonic, also for those that arrive as WM_SYSCHAR with Alt.
    if ((GetKeyState(VK_SHIFT) & 0x8000) == 0)
        return FALSE;
    HWND hArea = FrmEditorBarsActive() ? FrmEditorBarDialog() : FrmCurrentBarArea();
    if (hArea == nullptr && hWnd != nullptr)
        hArea = AreaAbove(hWnd);
    // The shown word is read only when the editor bars are off, since the window is then a bar
    // area and not the editor bar's dialog.
    if (hArea == nullptr || (!FrmEditorBarsActive() && GetWindowWord(hArea, kFrmAreaWordShown) == 0))
        return FALSE;
    // The key decides: with Shift down a digit key types a sign, yet it names its digit.
    const SHORT nScan = uChar < 0x80 ? VkKeyScanA(static_cast<CHAR>(uChar)) : -1;
    // The low byte of the scan result is the virtual key. On a US keyboard Shift+1 gives '!',
    // which scans to 0x0131; the low byte 0x31 is '1', so a control marked "&1" is found. A result
    // of -1 leaves the character itself to be sought.
    const UINT uVk = nScan != -1 ? LOBYTE(nScan) : 0;
    char cSought = static_cast<char>(uChar);
    bool fSpace = false;
    if (uVk >= '0' && uVk <= '9')
        cSought = static_cast<char>(uVk);
    else if (uVk == VK_OEM_MINUS)
        cSought = '-';
    else if (uVk == VK_SPACE)
        fSpace = true;
    const HWND hFound = FindMnemonicControl(hArea, cSought, fSpace);
    if (hFound == nullptr)
        return FALSE;
    // A disabled control gives FALSE here, so the caller does not swallow the character.
    return FrmActivateBarControl(hArea, hFound);
}

BOOL FrmActivateBarControl(HWND hArea, HWND hCtl)
{
    if (hCtl == nullptr || !IsWindowEnabled(hCtl))
        return FALSE;
    SetFocus(hCtl);
    const UINT uKind = FrmClassifyBarControl(hCtl);
    if (uKind & kBarCtlButton) {
        // The low four style bits hold the button type. Push and owner-drawn buttons are clicked;
        // check boxes and radio buttons just get the focus.
        const DWORD dwType = static_cast<DWORD>(GetWindowLongA(hCtl, GWL_STYLE)) & 0x0F;
        if (dwType == BS_PUSHBUTTON || dwType == BS_DEFPUSHBUTTON || dwType == BS_OWNERDRAW)
            SendMessageA(hArea, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCtl), BN_CLICKED), reinterpret_cast<LPARAM>(hCtl));
    } else if (uKind & kBarCtlPopupDown) {
        const HWND hButton = DBMGetPopupButton(hCtl);
        SendMessageA(hCtl, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hButton)), reinterpret_cast<LPARAM>(hButton));
    } else if (uKind & kBarCtlPopout) {
        SendMessageA(hCtl, WM_LBUTTONDOWN, 0, 0);
    }
    return TRUE;
}

void FrmBarFocusStep(BOOL fBackwards)
{
    const HWND hFocus = GetFocus();
    const HWND hArea = AreaAbove(hFocus);
    const HWND hCtl = BarControlOf(hArea, hFocus);
    // The area is tested only here, after BarControlOf has run, because that function gives a
    // window even for a null area.
    if (hArea == nullptr || hCtl == nullptr)
        return;
    const UINT uStep = fBackwards ? GW_HWNDPREV : GW_HWNDNEXT;
    HWND h = hCtl;
    for (;;) {
        h = GetWindow(h, uStep);
        // The siblings are finite, so the loop ends here at the latest. The control at the other
        // end is not tested for being a static or disabled.
        if (h == nullptr) {
            // Past the end the row wraps round to its other end, taken as it is.
            h = GetWindow(GetWindow(hArea, GW_CHILD), fBackwards ? GW_HWNDLAST : GW_HWNDFIRST);
            break;
        }
        if ((FrmClassifyBarControl(h) & kBarCtlStatic) == 0 && IsWindowEnabled(h))
            break;
    }
    if (h != nullptr)
        SetFocus(h);
}

BOOL FrmFeatureBarActive() { return g_fBarFocus; }
// Sets the flag alone; the command filter and the last focused control stay as they are.
void FrmSetFeatureBarActive(BOOL fActive) { g_fBarFocus = fActive; }
// May name a control that no longer has the focus; it turns null when that control is destroyed.
HWND FrmLastBarFocus() { return g_hBarFocus; }

// Switches the focus between the document and the shown bar. Coming from outside, it goes to the
// area's first child, whatever its kind.
int PaneNext(CQMToken* /*pToken*/)
{
    const HWND hArea = FrmCurrentBarArea();
    if (hArea == nullptr || GetWindowWord(hArea, kFrmAreaWordShown) == 0)
        return 0;
    const HWND hFocus = GetFocus();
    if (hFocus != nullptr && (hFocus == hArea || IsChild(hArea, hFocus)))
        FrmBarFocusToDocument();
    else if (const HWND hFirst = GetWindow(hArea, GW_CHILD); hFirst != nullptr)
        SetFocus(hFirst);
    return 0;
}
