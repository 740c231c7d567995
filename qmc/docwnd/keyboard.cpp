// keyboard.cpp: the document window's keyboard: typed characters converted to document
// characters and gathered in the type-ahead buffer, sent as one KeyType command per burst; Esc
// ending live drags; Enter as the EnterKey command; the lock and Shift keys; Alt mnemonics; the
// input-language change.
#include "cmdnumbers.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/quickformat.h"
#include "docwnd/inputseams.h"
#include "docwnd/keyboard.h"

#include "core/kbcharsets.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/balloons.h"
#include "docwnd/cursors.h"
#include "docwnd/screen.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "frame/apprepost.h"
#include "tables/tooljoin.h"
#include "engine/reformat.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "engine/windowglue.h"

namespace {

constexpr UINT kKeyEsc = 27;
constexpr WORD kCmdStylesCharNotice = 0x8272;
// The redraw word after a cancelled preview: its stop bit kept, the lines redrawn.
constexpr WORD kKeyRedrawKeep = 0x80;
constexpr WORD kKeyRedrawLines = 0x04;
// The keys the styles editor's dialog keeps for itself.
constexpr bool IsStylesEditorKey(UINT uKey)
{
    return uKey == 9 || uKey == 10 || uKey == 13 || uKey == 45;
}

bool MouseOverClient(HWND hWnd)
{
    POINT pt{};
    RECT rc{};
    if (!GetCursorPos(&pt) || !ScreenToClient(hWnd, &pt) || !GetClientRect(hWnd, &rc))
        return false;
    return PtInRect(&rc, pt) != FALSE;
}

// Esc during a live-preview drag or a ruler drag ends the drag; TRUE when it did (nothing is
// typed then).
bool EscEndsDrag()
{
    VWWNDSTATE& w = g_vwWnd;
    if ((w.dwFlags & kVwWndLivePreview) != 0) {
        if (EDTUNDOSTEP* pMark = EngCallHook(g_wndUpHooks.pfnCancelPreviewDrag, nullptr); pMark != nullptr)
            (void)EngCallHook(g_wndUpHooks.pfnUndoBackTo, 0, pMark, FALSE);
        VwKillTimer(w.hCurWnd, kVwTimerPreview);
        g_eng.redraw.flags = static_cast<WORD>((g_eng.redraw.flags & kKeyRedrawKeep) | kKeyRedrawLines);
        DspUpdateDisplay();
        return true;
    }
    return EngCallHook(g_wndUpHooks.pfnEndRulerDrag, FALSE) != FALSE;
}

// Sends the window a mouse move at the pointer, so that a table tool's cursor follows Shift.
void RepostToolMove(HWND hWnd)
{
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(hWnd, &pt);
    SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

// A table tool's cursor follows the key: the active tool shares a bit with the selected ones, it
// is not the join tool and no drag runs.
bool ToolFollowsKey()
{
    const WORD wActive = EngCallHook(g_wndUpHooks.pfnTblActiveTool, WORD(0));
    return (wActive & EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0))) != 0 && wActive != kTblToolJoin && (g_vwWnd.dwFlags & kVwWndDrag) == 0;
}

// Keys of the lock-key indicators.
constexpr bool IsLockKey(UINT uKey)
{
    return uKey == VK_CAPITAL || uKey == VK_NUMLOCK || uKey == VK_SCROLL;
}

// Whether a character set has a code page of its own in the keyboard's table.
bool CharsetHasCodePage(BYTE bCharset)
{
    for (const APPCHARSETROW& row : g_appCharsetRows)
        if (row.wCharset == bCharset && row.wCodePage != 0)
            return true;
    return false;
}

// Whether actual font wFont of the current document is a symbol font: its metrics name
// character set 2 and that set has no code page. An unreadable record is no symbol font.
bool IsSymbolFont(WORD wFont)
{
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    AFONTREC rec{};
    if (cache.actualList == nullptr || !DAMcopy(cache.actualList, wFont, &rec) || rec.font == nullptr)
        return false;
    COFTDocument* pDoc = rec.font->Document();
    QMFM q{};
    if (pDoc == nullptr || !pDoc->GetFontMetrics(rec.font, nullptr, &q, 0))
        return false;
    return q.bCharSet == SYMBOL_CHARSET && !CharsetHasCodePage(q.bCharSet);
}

// The code pages whose keys go through the double-byte step.
constexpr bool IsDbcsCodePage(WORD wCodePage)
{
    return wCodePage == 932 || wCodePage == 949 || wCodePage == 936 || wCodePage == 950;
}

}  // namespace

WCHAR16 VwKeyToDocChar(UINT uKey, bool* pfSpecial)
{
    *pfSpecial = false;
    const int i = g_iAppKeyboardCharset;
    if (i < 0 || i >= kAppCharsetRows)
        return static_cast<WCHAR16>(uKey);
    const APPCHARSETROW& row = g_appCharsetRows[i];
    if (uKey == 0x5C && (row.wCodePage == 932 || row.wCodePage == 949)) {
        *pfSpecial = true;
        return row.wCodePage == 932 ? kVwYenChar : kVwWonChar;
    }
    // A symbol font shows its own bytes: an upper key types the font's byte itself.
    if (g_vwWnd.fKeySymbolFont && !IsDbcsCodePage(row.wCodePage) && uKey >= 0x80 && uKey <= 0xFF)
        return static_cast<WCHAR16>(kVwSymbolByteBase | uKey);
    return WcvtNtvToQm(row.wCodePage, uKey);
}

void VwKeyboardNoteFont()
{
    VWWNDSTATE& w = g_vwWnd;
    const WORD wFont = g_eng.curFont.iEntry == 0xFFFF ? kVwNoKeyFont : g_eng.curFont.wFontId;
    if (w.fKeyFontSeen && w.wKeyFontId == wFont)
        return;
    w.fKeyFontSeen = TRUE;
    w.wKeyFontId = wFont;
    w.fKeySymbolFont = wFont != kVwNoKeyFont && IsSymbolFont(wFont);
}

void VwKeyboardForgetFont()
{
    g_vwWnd.fKeyFontSeen = FALSE;
}

void VwTypeChar(WCHAR16 ch)
{
    VWWNDSTATE& w = g_vwWnd;
    const BOOL fImmediate = w.fImmediateFlush;
    BYTE bSavedUpdate = g_eng.bUpdateRequest;
    if (fImmediate) {
        (void)EngCallHook(g_wndUpHooks.pfnFlushTypedChars, 0);
        bSavedUpdate = g_eng.bUpdateRequest;
        g_eng.bUpdateRequest = 0;
        (void)EngCallHook(g_wndUpHooks.pfnBarOfferChar, 0, ch);
    }
    if (w.cTypeAhead < kVwTypeAheadMax)
        w.awTypeAhead[w.cTypeAhead++] = ch;
    const bool fKeyWaiting = HIWORD(GetQueueStatus(QS_KEY)) != 0;
    if (w.cTypeAhead >= kVwTypeAheadMax || !fKeyWaiting || fImmediate) {
        (void)EngCallHook(g_wndUpHooks.pfnFlushTypedChars, 0);
        if (fImmediate)
            g_eng.bUpdateRequest = bSavedUpdate;
        w.fImmediateFlush = FALSE;
    }
}

LRESULT CDocClientWnd::OnChar(WPARAM wParam, LPARAM lParam)
{
    VWWNDSTATE& w = g_vwWnd;
    const UINT uKey = static_cast<UINT>(wParam);
    const bool fRegistered = uKey == kVwKeyRegistered;
    if (EngCallHook(g_wndUpHooks.pfnGfxBoxEditorTakesKey, FALSE, uKey) != FALSE)
        return 0;
    if (uKey == kKeyEsc && EscEndsDrag())
        return 0;
    if ((w.dwFlags & (kVwWndCapture | kVwWndDrag)) != 0)
        return 0;
    const bool fStyles = EngCallHook(g_wndUpHooks.pfnDlgStylesEditorActive, FALSE) != FALSE;
    if (fStyles && !fRegistered && IsStylesEditorKey(uKey))
        return 0;
    VwShowCaret(0);
    VwQuickFormatEnd();
    if (MouseOverClient(m_hWnd))
        VwSetMouseCursor(kVwCursorHide);
    VwKeyboardNoteFont();
    WCHAR16 ch = 0;
    bool fSpecial = false;
    if (fRegistered) {
        ch = LOWORD(lParam);
        if (ch == 0)
            return 0;
    } else {
        ch = VwKeyToDocChar(uKey, &fSpecial);
    }
    if (!fSpecial) {
        if (ch == kTpiEnterChar) {
            // What was typed before Enter goes first, whoever handles the command.
            (void)EngCallHook(g_wndUpHooks.pfnFlushTypedChars, 0);
            if (const HWND hMain = EngGetMainWnd(); hMain != nullptr)
                SendMessageA(hMain, WM_COMMAND, kCmdEnterKey, 0);
            return 0;
        }
        if (ch == 0xFFFF)
            return 0;
    }
    VwTypeChar(ch);
    // A character chosen in a characters palette or dialog becomes the bars' most recent one.
    if (fRegistered)
        EngCallHook(g_wndUpHooks.pfnBarAddTypedCharacter, WORD(ch));
    if (fRegistered && fStyles) {
        CQMToken tok(kCmdStylesCharNotice);
        tok.Send();
    }
    return 0;
}

// Shift over a box frame whose state asks for it: the window under the pointer sets its cursor
// again (Shift changes what a press on the frame would do).
static void ShiftRepostsOverBoxFrame(UINT uKey)
{
    if (uKey == VK_SHIFT && EngCallHook(g_wndUpHooks.pfnGfxShiftRefreshesCursor, FALSE) != FALSE)
        (void)AppRepostMouseMove();
}

LRESULT CDocClientWnd::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    const UINT uKey = static_cast<UINT>(wParam);
    const bool fShadow = VwShadowCursorMode() != FALSE;
    if (fShadow) {
        VwFlushPendingRedraw();
        g_vwCursor.dwClickTypeState &= kVwClickTypeKeep;
    }
    VwShowPrompt(m_hWnd, nullptr, kVwPromptRemove, 0);
    if (IsLockKey(uKey) && (lParam & 0x40000000) == 0)
        (void)EngCallHook(g_wndUpHooks.pfnRefreshLockKeys, 0);
    ShiftRepostsOverBoxFrame(uKey);
    if (fShadow)
        VwSetMouseCursor(kVwCursorDragCopyMove);
    if (uKey == VK_SHIFT && EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) != 0 && ToolFollowsKey())
        RepostToolMove(m_hWnd);
    return 0;
}

LRESULT CDocClientWnd::OnKeyUp(WPARAM wParam, LPARAM lParam)
{
    EngCallHook(g_wndUpHooks.pfnPrfAskRecheck);
    ShiftRepostsOverBoxFrame(static_cast<UINT>(wParam));
    if (VwShadowCursorMode())
        VwSetMouseCursor(kVwCursorDragCopyMove);
    if (wParam == VK_SHIFT && EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) == kTblToolJoin && EngCallHook(g_wndUpHooks.pfnTblActiveTool, WORD(0)) != kTblToolJoin)
        RepostToolMove(m_hWnd);
    return Default();
}

LRESULT CDocClientWnd::OnSysKeyDown(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (VwShadowCursorMode()) {
        VwFlushPendingRedraw();
        g_vwCursor.dwClickTypeState &= kVwClickTypeKeep;
    }
    if ((EngCallHook(g_wndUpHooks.pfnTblActiveTool, WORD(0)) & EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0))) != 0 && (g_vwWnd.dwFlags & kVwWndDrag) == 0)
        RepostToolMove(m_hWnd);
    return Default();
}

LRESULT CDocClientWnd::OnSysKeyUp(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if ((EngCallHook(g_wndUpHooks.pfnTblActiveTool, WORD(0)) & EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0))) == 0)
        RepostToolMove(m_hWnd);
    return Default();
}

LRESULT CDocClientWnd::OnSysChar(WPARAM wParam, LPARAM /*lParam*/)
{
    const UINT uChar = static_cast<UINT>(wParam);
    const bool fShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (fShift && g_eng.hDocActive != nullptr && EngCallHook(g_wndUpHooks.pfnReviewBarMnemonic, FALSE, uChar))
        return 0;
    if (EngCallHook(g_wndUpHooks.pfnBarKeyToBars, 0, m_hWnd, uChar) != 0)
        return 0;
    return Default();
}

LRESULT CDocClientWnd::OnInputLangChange(WPARAM /*wParam*/, LPARAM lParam)
{
    const WORD wLang = LOWORD(lParam);
    if (wLang != g_vwWnd.wKeyLanguage) {
        g_vwWnd.wKeyLanguage = wLang;
        (void)EngCallHook(g_wndUpHooks.pfnSetKeyboardCodePage, 0,
                          EngCallHook(g_wndUpHooks.pfnCharsetForLocale, 0U, wLang));
    }
    return 0;
}
