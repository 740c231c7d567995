// ime.cpp: the input-method library reached by name, and the document window's input-method
// messages. Compositions show inline in the text (Japanese and Korean installations), between a
// start and an end code with the clause attributes, or in the input method's own window placed
// at the caret; the result string is typed as one KeyType.
#include "docwnd/ime.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/errreport.h"
#include "core/predispatch.h"
#include "core/qmexception.h"
#include "core/settings.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/screen.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "dialogs/24/seams.h"
#include "display/driver/update.h"
#include "engine/codeat.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/fonts/cursorstate.h"
#include "format/state/refresh.h"
#include "frame/docwndinfo.h"
#include "frame/panelayout.h"
#include "frame/seams.h"
#include "engine/textdelete.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/win/library.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kImmLibrary[] = "IMM32.DLL";
constexpr const char* kImmEntries[] = {
    "ImmCreateContext",        "ImmDestroyContext",        "ImmAssociateContext",
    "ImmGetContext",           "ImmReleaseContext",        "ImmGetOpenStatus",
    "ImmSetOpenStatus",        "ImmSetCompositionFontA",   "ImmGetCompositionWindow",
    "ImmSetCompositionWindow", "ImmGetCompositionStringA", "ImmNotifyIME",
    "ImmSetCandidateWindow",
};
enum {
    kCreate, kDestroy, kAssociate, kGet, kRelease, kGetOpen, kSetOpen, kSetFont, kGetWindow, kSetWindow,
    kGetString, kNotify, kSetCandidate,
};
// The built-in message of the error report when the library could not be loaded for memory.
constexpr int kImmNoMemoryError = 9;
constexpr WPARAM kImnCloseCandidate = 4;
constexpr WPARAM kImnOpenCandidate = 5;

// One character of a composition or result string: the offset of its first byte and the
// document character it types.
struct IMECHAR {
    size_t iByte;
    WCHAR16 ch;
};

// The characters of a UTF-8 text (up to its first 0), each as the keyboard converts it: 0x5C
// by the country (1: 0x040C, 2: 0x0456), the rest through the character table; characters the
// table has no place for are left out.
std::vector<IMECHAR> ImeDecode(const std::vector<BYTE>& ab)
{
    std::vector<IMECHAR> a;
    for (size_t i = 0; i < ab.size() && ab[i] != 0;) {
        UINT u = ab[i];
        size_t n = 1;
        if (u >= 0xF0 && i + 3 < ab.size()) {
            u = ((u & 0x07) << 18) | ((ab[i + 1] & 0x3F) << 12) | ((ab[i + 2] & 0x3F) << 6) | (ab[i + 3] & 0x3F);
            n = 4;
        } else if (u >= 0xE0 && i + 2 < ab.size()) {
            u = ((u & 0x0F) << 12) | ((ab[i + 1] & 0x3F) << 6) | (ab[i + 2] & 0x3F);
            n = 3;
        } else if (u >= 0xC0 && i + 1 < ab.size()) {
            u = ((u & 0x1F) << 6) | (ab[i + 1] & 0x3F);
            n = 2;
        }
        WCHAR16 ch = 0;
        if (u == 0x5C && (g_bAppCountryId == 1 || g_bAppCountryId == 2))
            ch = g_bAppCountryId == 1 ? 0x040C : 0x0456;
        else
            ch = TpiAnsiToQm(u);
        if (ch != 0xFFFF)
            a.push_back(IMECHAR{i, ch});
        i += n;
    }
    return a;
}

std::vector<WCHAR16> ImeDocChars(const std::vector<BYTE>& ab)
{
    std::vector<WCHAR16> aw;
    for (const IMECHAR& c : ImeDecode(ab))
        aw.push_back(c.ch);
    return aw;
}

// The string of one kind (GCS_COMPSTR, GCS_COMPATTR, GCS_RESULTSTR), zero-filled one byte past
// its end; empty when there is none or it cannot be read.
std::vector<BYTE> ImeReadString(CIMM32& imm, HIMC hImc, DWORD dwIndex)
{
    const LONG cb = imm.GetCompositionString(hImc, dwIndex, nullptr, 0);
    std::vector<BYTE> ab;
    if (cb <= 0)
        return ab;
    ab.assign(static_cast<size_t>(cb) + 1, 0);
    const LONG cbRead = imm.GetCompositionString(hImc, dwIndex, ab.data(), static_cast<DWORD>(cb));
    ab.resize(cbRead > 0 ? std::min<size_t>(static_cast<size_t>(cbRead), static_cast<size_t>(cb)) + 1 : 0);
    if (!ab.empty())
        ab.back() = 0;
    return ab;
}

// ---- The inline run in the text ------------------------------------------------------------

// The data byte of the run code after the cursor; -1 when the code after it is another one or
// the text ends.
int ImeRunCodeAfter()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || MAKEWORD(v.bGroup, v.bSubgroup) != kVwImeRunCode || v.cbData < 1)
        return -1;
    return v.pData[0];
}

// Writes one run code after the cursor and steps past it.
void ImePutRunCode(BYTE b)
{
    if (EngPutVarCodePlain(kVwImeRunCode, 1, &b) != nullptr)
        (void)EngTextSkipCode();
}

// Moves from the run's start past its start code and the first c characters (with the
// attribute codes among them); stops early at the end code or the end of the text.
void ImeSeekInRun(size_t c)
{
    EngMarkSeek(g_vwWnd.hImeRun);
    if (ImeRunCodeAfter() == kVwImeRunStart)
        (void)EngTextSkipCode();
    for (size_t i = 0; i < c && !EngTextCursorAtEnd();) {
        const int b = ImeRunCodeAfter();
        if (b == kVwImeRunEnd)
            break;
        if (b < 0)
            ++i;
        if (EngTextSkipCode() == 0)
            break;
    }
}

// Deletes from the cursor through the run's end code. A run whose end code is gone loses
// nothing after the cursor, so that no text of the document is taken for part of it.
void ImeCutToRunEnd()
{
    const BYTE hFrom = EngMarkSave();
    if (hFrom >= kEngMarkNone)
        return;
    DWORD cb = 0;
    bool fEnd = false;
    while (!EngTextCursorAtEnd()) {
        const int b = ImeRunCodeAfter();
        const DWORD n = EngTextSkipCode();
        if (n == 0)
            break;
        cb += n;
        if (b == kVwImeRunEnd) {
            fEnd = true;
            break;
        }
    }
    EngMarkSeekFree(hFrom);
    if (fEnd)
        EngDeleteBytes(cb);
}

// Takes the whole run out of the text (start code included); the cursor stays where it began.
void ImeRemoveRun()
{
    if (g_vwWnd.hImeRun == 0 || g_eng.pText == nullptr)
        return;
    EngMarkSeek(g_vwWnd.hImeRun);
    if (ImeRunCodeAfter() == kVwImeRunStart)
        ImeCutToRunEnd();
    EngMarkFree(g_vwWnd.hImeRun);
    g_vwWnd.hImeRun = 0;
}

// The attribute of the character whose bytes start at iByte; the run's own start and end
// values, which an input method has no business giving, count as plain input.
BYTE ImeAttrOf(const std::vector<BYTE>& abAttr, size_t iByte)
{
    const BYTE b = iByte < abAttr.size() ? abAttr[iByte] : ATTR_INPUT;
    return b == kVwImeRunStart || b == kVwImeRunEnd ? BYTE(ATTR_INPUT) : b;
}

// Writes the characters from iFirst on at the cursor, each after an attribute code when its
// attribute differs from the one before, then the end code, and steps past it. A run not open
// yet is opened with its start code and the marker before it.
void ImeWriteRun(const std::vector<IMECHAR>& chars, size_t iFirst, const std::vector<BYTE>& abAttr)
{
    if (g_vwWnd.hImeRun == 0) {
        BYTE b = kVwImeRunStart;
        if (EngPutVarCodePlain(kVwImeRunCode, 1, &b) == nullptr)
            return;
        const BYTE h = EngMarkSave();
        if (h >= kEngMarkNone) {
            // Without a marker the run could not be found again: write none.
            EngDeleteBytes(EngTextSkipCode());
            return;
        }
        g_vwWnd.hImeRun = h;
        (void)EngTextSkipCode();
        iFirst = 0;
    }
    int nPrev = iFirst > 0 && iFirst <= chars.size() ? ImeAttrOf(abAttr, chars[iFirst - 1].iByte) : -1;
    for (size_t i = iFirst; i < chars.size(); ++i) {
        const BYTE bAttr = ImeAttrOf(abAttr, chars[i].iByte);
        if (bAttr != nPrev) {
            ImePutRunCode(bAttr);
            nPrev = bAttr;
        }
        EngInsertCharCode(chars[i].ch);
        (void)EngTextSkipCode();
        ++g_eng.cTypedStats;
    }
    ImePutRunCode(kVwImeRunEnd);
}

// The changed line is drawn again.
void ImeRedrawLine()
{
    EdtRequestLineRedraw();
    DspUpdateDisplay();
}

// The inline handling of a composition message's string and cursor (flags lParam).
void ImeUpdateRun(CIMM32& imm, HIMC hImc, LPARAM lParam)
{
    std::vector<IMECHAR> chars;
    bool fChanged = false;
    if ((lParam & GCS_COMPSTR) != 0) {
        const std::vector<BYTE> ab = ImeReadString(imm, hImc, GCS_COMPSTR);
        chars = ImeDecode(ab);
        if (ab.empty() || ab[0] == 0) {
            if (g_vwWnd.hImeRun != 0) {
                ImeRemoveRun();
                ImeRedrawLine();
            }
            return;
        }
        LONG iChanged = -1;
        if (g_bAppCountryId == 2)
            iChanged = 0;
        else if ((lParam & GCS_DELTASTART) != 0)
            iChanged = std::max<LONG>(imm.GetCompositionString(hImc, GCS_DELTASTART, nullptr, 0), 0);
        else if ((lParam & (GCS_RESULTSTR | GCS_CURSORPOS)) != 0)
            iChanged = 0;
        if (iChanged >= 0) {
            std::vector<BYTE> abAttr;
            if ((lParam & GCS_COMPATTR) != 0)
                abAttr = ImeReadString(imm, hImc, GCS_COMPATTR);
            size_t cKeep = 0;
            if (g_vwWnd.hImeRun != 0) {
                cKeep = static_cast<size_t>(std::count_if(chars.begin(), chars.end(), [iChanged](const IMECHAR& c) {
                    return c.iByte < static_cast<size_t>(iChanged);
                }));
                ImeSeekInRun(cKeep);
                ImeCutToRunEnd();
            }
            ImeWriteRun(chars, cKeep, abAttr);
            fChanged = true;
        }
    }
    if (g_vwWnd.hImeRun != 0 && (lParam & GCS_CURSORPOS) != 0) {
        if ((lParam & GCS_COMPSTR) == 0)
            chars = ImeDecode(ImeReadString(imm, hImc, GCS_COMPSTR));
        const LONG iCursor = imm.GetCompositionString(hImc, GCS_CURSORPOS, nullptr, 0);
        const size_t cBefore = static_cast<size_t>(std::count_if(chars.begin(), chars.end(), [iCursor](const IMECHAR& c) {
            return static_cast<LONG>(c.iByte) < iCursor;
        }));
        if (!fChanged || cBefore < chars.size()) {
            // In front of the input method's cursor character, past the attribute code before it.
            ImeSeekInRun(cBefore);
            while (ImeRunCodeAfter() >= 0 && ImeRunCodeAfter() != kVwImeRunEnd && EngTextSkipCode() != 0) {
            }
        }
    }
    ImeRedrawLine();
}

// Runs f on the context given, or when it is null on the window's own, taken and released
// around the call; nothing when the window has none.
template <typename F>
void ImeWithContext(CIMM32& imm, HWND hWnd, HIMC hImc, F f)
{
    const bool fOwn = hImc == nullptr;
    if (fOwn)
        hImc = imm.GetContext(hWnd);
    if (hImc == nullptr)
        return;
    f(hImc);
    if (fOwn)
        imm.ReleaseContext(hWnd, hImc);
}

// A text position in the view's window, pixels: the point left of the cursor's character at the
// top of its line, and the line's height.
struct IMEPOINT {
    LONG x;
    LONG y;
    LONG cy;
};

IMEPOINT ImePointAtCursor(const VIEWSTATE* pView)
{
    EngRemeasureLine();
    LONG x = 0;
    LONG y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    const LONG yTop = y - FrmGetPaneLayout(pView);
    return IMEPOINT{FrmScaleX(pView, VwGetLeftOrigin(pView) + x), FrmScaleY(pView, yTop),
                    FrmScaleY(pView, yTop + LOWORD(dwPlacement)) - FrmScaleY(pView, yTop)};
}

// The inline run's text in the window, pixels: from its first character to its last on one
// line; when it wraps, the client's width from the top of its first line to the bottom of its
// last. The cursor comes back to where it was and its line is measured again.
RECT ImeRunRect(const VIEWSTATE* pView, HWND hWnd)
{
    const BYTE hBack = EngMarkSave();
    if (hBack >= kEngMarkNone)
        return RECT{};
    EngMarkSeek(g_vwWnd.hImeRun);
    if (ImeRunCodeAfter() == kVwImeRunStart)
        (void)EngTextSkipCode();
    const IMEPOINT first = ImePointAtCursor(pView);
    while (!EngTextCursorAtEnd() && ImeRunCodeAfter() != kVwImeRunEnd && EngTextSkipCode() != 0) {
    }
    const IMEPOINT last = ImePointAtCursor(pView);
    EngMarkSeekFree(hBack);
    EngRemeasureLine();
    RECT rc{first.x, first.y, last.x, last.y + last.cy};
    if (last.y != first.y) {
        RECT rcClient{};
        GetClientRect(hWnd, &rcClient);
        rc.left = rcClient.left;
        rc.right = rcClient.right;
    }
    return rc;
}

// The input method's window at the caret, pixels: its point where the cursor's font stands on
// the line (below the caret's top by what the line's tallest characters rise above that font),
// its area the current line's limits (the margins with the paragraph's indent) within the
// client, from that point down. Lines not laid out yet have no limits: the client's width.
void ImeCompositionPlace(const VIEWSTATE* pView, HWND hWnd, COMPOSITIONFORM* pForm)
{
    const FMTSTATE& f = g_fmt;
    const LONG xOrigin = VwGetLeftOrigin(pView);
    const LONG lRise = f.lineRec.ascent > f.fontAscent ? LONG(f.lineRec.ascent) - f.fontAscent : 0;
    pForm->ptCurrentPos = POINT{FrmScaleX(pView, xOrigin + pView->lCaretX),
                                FrmScaleY(pView, pView->lCaretY + lRise - FrmGetPaneLayout(pView))};
    RECT rc{};
    GetClientRect(hWnd, &rc);
    if (f.wLimitRight > f.wLimitLeft) {
        const LONG xLeft = std::clamp(FrmScaleX(pView, xOrigin + f.wLimitLeft), rc.left, rc.right);
        rc.right = std::clamp(FrmScaleX(pView, xOrigin + f.wLimitRight), xLeft, rc.right);
        rc.left = xLeft;
    }
    rc.top = pForm->ptCurrentPos.y;
    pForm->rcArea = rc;
}

// Sends the characters as one KeyType command with the display held, then lets the display
// catch up.
void TypeImeText(std::vector<WCHAR16> aw)
{
    if (aw.empty())
        return;
    aw.push_back(0);
    CQMToken tok(kCmdKeyType);
    tok.SetParamCount(1);
    tok.SetParamString(0, aw.data());
    ++g_eng.cRefreshHold;
    tok.Send();
    EngRefreshHoldRelease();
    DspUpdateDisplay();
}

}  // namespace

CIMM32::~CIMM32()
{
    if (m_hLib != nullptr)
        FreeLibrary(m_hLib);
}

FARPROC CIMM32::Entry(int i)
{
    if (!m_fTried) {
        m_fTried = true;
        m_hLib = LoadLibraryA(kImmLibrary);
        if (m_hLib == nullptr && GetLastError() == ERROR_NOT_ENOUGH_MEMORY)
            AppErrorSetFatal(kImmNoMemoryError);
    }
    if (m_hLib == nullptr || i < 0 || i >= kEntries)
        return nullptr;
    if (!m_afLooked[i]) {
        m_apfn[i] = GetProcAddress(m_hLib, kImmEntries[i]);
        m_afLooked[i] = true;
    }
    return m_apfn[i];
}

HIMC CIMM32::CreateContext() { return Call<HIMC>(kCreate); }
BOOL CIMM32::DestroyContext(HIMC hImc) { return Call<BOOL>(kDestroy, hImc); }
HIMC CIMM32::AssociateContext(HWND hWnd, HIMC hImc) { return Call<HIMC>(kAssociate, hWnd, hImc); }
HIMC CIMM32::GetContext(HWND hWnd) { return Call<HIMC>(kGet, hWnd); }
BOOL CIMM32::ReleaseContext(HWND hWnd, HIMC hImc) { return Call<BOOL>(kRelease, hWnd, hImc); }
BOOL CIMM32::GetOpenStatus(HIMC hImc) { return Call<BOOL>(kGetOpen, hImc); }
BOOL CIMM32::SetOpenStatus(HIMC hImc, BOOL fOpen) { return Call<BOOL>(kSetOpen, hImc, fOpen); }
BOOL CIMM32::SetCompositionFont(HIMC hImc, LPLOGFONTA plf) { return Call<BOOL>(kSetFont, hImc, plf); }
BOOL CIMM32::GetCompositionWindow(HIMC hImc, LPCOMPOSITIONFORM pForm) { return Call<BOOL>(kGetWindow, hImc, pForm); }
BOOL CIMM32::SetCompositionWindow(HIMC hImc, LPCOMPOSITIONFORM pForm) { return Call<BOOL>(kSetWindow, hImc, pForm); }
LONG CIMM32::GetCompositionString(HIMC hImc, DWORD dwIndex, LPVOID pBuf, DWORD cbBuf)
{
    return Call<LONG>(kGetString, hImc, dwIndex, pBuf, cbBuf);
}
BOOL CIMM32::NotifyIME(HIMC hImc, DWORD dwAction, DWORD dwIndex, DWORD dwValue)
{
    return Call<BOOL>(kNotify, hImc, dwAction, dwIndex, dwValue);
}
BOOL CIMM32::SetCandidateWindow(HIMC hImc, LPCANDIDATEFORM pForm) { return Call<BOOL>(kSetCandidate, hImc, pForm); }

void CIME32::AttachContext(HWND hWnd)
{
    if (const HIMC hImc = CreateContext(); hImc != nullptr)
        AssociateContext(hWnd, hImc);
}

void CIME32::DestroyWindowContext(HWND hWnd)
{
    if (const HIMC hImc = AssociateContext(hWnd, nullptr); hImc != nullptr)
        DestroyContext(hImc);
}

void CIME32::DetachContext(HWND hWnd)
{
    (void)AssociateContext(hWnd, nullptr);
}

void CIME32::MoveContext(HWND hFrom, HWND hTo)
{
    if (const HIMC hImc = GetContext(hFrom); hImc != nullptr) {
        (void)AssociateContext(hTo, hImc);
        ReleaseContext(hFrom, hImc);
    }
}

void CIME32::SwitchOpenState(HWND hWnd, BOOL fOpen)
{
    if (const HIMC hImc = GetContext(hWnd); hImc != nullptr) {
        m_fSavedOpen = GetOpenStatus(hImc);
        SetOpenStatus(hImc, fOpen);
        ReleaseContext(hWnd, hImc);
    }
}

void CIME32::RestoreOpenState(HWND hWnd)
{
    if (const HIMC hImc = GetContext(hWnd); hImc != nullptr) {
        SetOpenStatus(hImc, m_fSavedOpen);
        ReleaseContext(hWnd, hImc);
    }
}

void CIME32::MoveCompositionWindow(HIMC hImc, int nMode)
{
    if ((g_vwWnd.dwImeState & kVwImeOwnWindow) == 0 || g_vwWnd.fNoCaret || (g_vwWnd.dwFlags & kVwWndDrag) != 0)
        return;
    const HWND hWnd = g_vwWnd.hCurWnd;
    const VIEWSTATE* pView = VwActiveView();
    if (hWnd == nullptr || pView == nullptr)
        return;
    ImeWithContext(*this, hWnd, hImc, [&](HIMC h) {
        COMPOSITIONFORM form{};
        bool fSet = true;
        // Two pages side by side leave the window's place to the input method.
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        if (nMode == kVwImeDefaultPlace || (pInfo != nullptr && pInfo->facingPages != nullptr)) {
            form.dwStyle = CFS_DEFAULT;
        } else if (nMode == kVwImeAtCaret) {
            form.dwStyle = CFS_RECT;
        } else {
            fSet = GetCompositionWindow(h, &form) && form.dwStyle != CFS_DEFAULT;
        }
        if (fSet && form.dwStyle != CFS_DEFAULT)
            ImeCompositionPlace(pView, hWnd, &form);
        if (fSet)
            SetCompositionWindow(h, &form);
    });
}

void CIME32::MoveCandidateWindow(HIMC hImc)
{
    const VIEWSTATE* pView = VwActiveView();
    const HWND hWnd = pView != nullptr ? pView->hWnd : nullptr;
    if (hWnd == nullptr || hWnd == kVwReducedWindow)
        return;
    ImeWithContext(*this, hWnd, hImc, [&](HIMC h) {
        // At the caret's lower point; the run's text, or else the caret itself, kept uncovered.
        const LONG yTop = pView->lCaretY - FrmGetPaneLayout(pView);
        const LONG x = FrmScaleX(pView, VwGetLeftOrigin(pView) + pView->lCaretX);
        const LONG y = FrmScaleY(pView, yTop + LOWORD(pView->dwCaretPlacement));
        CANDIDATEFORM form{};
        form.dwIndex = 0;
        form.dwStyle = CFS_EXCLUDE;
        form.ptCurrentPos = POINT{x, y};
        form.rcArea = RECT{x, FrmScaleY(pView, yTop), x, y};
        if (g_vwWnd.hImeRun != 0 && g_eng.pText != nullptr)
            form.rcArea = ImeRunRect(pView, hWnd);
        SetCandidateWindow(h, &form);
    });
}

void CIME32::SetCompositionFontFromCursor(HIMC hImc)
{
    QMFM q{};
    LOGFONTA lf{};
    if (FntSelectedFontMetrics(kFntCurrentFont, &q, &lf) && lf.lfCharSet != 0)
        SetCompositionFont(hImc, &lf);
}

bool VwImeInline()
{
    return g_vwWnd.fImeForceWindow == FALSE && DlgStylesEditorActive() == FALSE &&
           (g_bAppCountryId == 1 || g_bAppCountryId == 2);
}

BOOL VwCompositionShown()
{
    return g_vwWnd.hImeRun != 0 ? TRUE : FALSE;
}

BOOL CIME32::OnStartComposition(HWND hWnd)
{
    const HIMC hImc = GetContext(hWnd);
    VwFlushPendingRedraw();
    ++m_cDepth;
    if (hImc == nullptr)
        return FALSE;
    if (VwImeInline()) {
        // The composition replaces a selection as typing does.
        CQMToken tok(kCmdKeyType);
        EdtDeselectForCommand(&tok);
        SetCompositionFontFromCursor(hImc);
        ReleaseContext(hWnd, hImc);
        return TRUE;   // the composition shows in the text, the input method draws nothing
    }
    g_vwWnd.dwImeState |= kVwImeOwnWindow;
    MoveCompositionWindow(hImc, kVwImeAtCaret);
    SetCompositionFontFromCursor(hImc);
    ReleaseContext(hWnd, hImc);
    return FALSE;   // the default procedure opens the input method's window
}

BOOL CIME32::OnComposition(HWND hWnd, WPARAM /*wParam*/, LPARAM lParam)
{
    const bool fInline = VwImeInline();
    if (!fInline && (lParam & GCS_RESULTSTR) == 0)
        return FALSE;
    if (lParam == 0) {
        // Cancelled: the text is as it was before the composition.
        if (g_vwWnd.hImeRun != 0) {
            ImeRemoveRun();
            ImeRedrawLine();
        }
        return TRUE;
    }
    if ((lParam & (GCS_RESULTSTR | GCS_CURSORPOS | GCS_COMPATTR | GCS_COMPSTR)) == 0)
        return TRUE;
    const HIMC hImc = GetContext(hWnd);
    if (hImc == nullptr)
        return FALSE;
    try {
        if ((lParam & GCS_RESULTSTR) != 0) {
            if (g_vwWnd.hImeRun != 0) {
                ++g_eng.cRefreshHold;
                ImeRemoveRun();
                if (g_eng.cRefreshHold > 0)
                    --g_eng.cRefreshHold;
            }
            const std::vector<BYTE> ab = ImeReadString(*this, hImc, GCS_RESULTSTR);
            TypeImeText(ImeDocChars(ab));
        }
        // Without a current text there is nowhere to write the run.
        if (fInline && g_eng.pText != nullptr && (lParam & (GCS_COMPSTR | GCS_CURSORPOS)) != 0)
            ImeUpdateRun(*this, hImc, lParam);
    } catch (const CQuillmarkException&) {
        // No room for the run: what was written stays; the next message rewrites it.
    }
    ReleaseContext(hWnd, hImc);
    return TRUE;
}

BOOL CIME32::OnEndComposition(HWND /*hWnd*/)
{
    if (m_cDepth > 0)
        --m_cDepth;
    VwSetMouseCursor(kVwCursorReset);
    if (VwImeInline())
        return TRUE;
    g_vwWnd.dwImeState &= ~kVwImeOwnWindow;
    return FALSE;
}

BOOL CIME32::OnSetContext(HWND hWnd, WPARAM wParam, LPARAM lParam, LRESULT* plResult)
{
    if (!VwImeInline())
        return FALSE;
    *plResult = DefWindowProcA(hWnd, WM_IME_SETCONTEXT, wParam,
                               static_cast<LPARAM>(static_cast<DWORD>(lParam) & ~DWORD(ISC_SHOWUICOMPOSITIONWINDOW)));
    return TRUE;
}

void CIME32::CancelComposition(HWND hWnd)
{
    if (g_vwWnd.hImeRun == 0 && (g_vwWnd.dwImeState & kVwImeOwnWindow) == 0)
        return;
    if (const HIMC hImc = GetContext(hWnd); hImc != nullptr) {
        NotifyIME(hImc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ReleaseContext(hWnd, hImc);
    }
}

void CIME32::CompleteComposition()
{
    const VIEWSTATE* pView = VwActiveView();
    if (g_vwWnd.hImeRun == 0 || pView == nullptr || pView->hWnd == nullptr)
        return;
    if (const HIMC hImc = GetContext(pView->hWnd); hImc != nullptr) {
        NotifyIME(hImc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ReleaseContext(pView->hWnd, hImc);
    }
}

BOOL CIME32::OnNotify(HWND hWnd, WPARAM wCommand)
{
    if (wCommand == kImnCloseCandidate) {
        g_vwWnd.dwImeState &= ~kVwImeCandidates;
    } else if (wCommand == kImnOpenCandidate) {
        g_vwWnd.dwImeState |= kVwImeCandidates;
        if (VwImeInline()) {
            if (const HIMC hImc = GetContext(hWnd); hImc != nullptr) {
                SetCompositionFontFromCursor(hImc);
                MoveCandidateWindow(hImc);
                ReleaseContext(hWnd, hImc);
            }
        }
    }
    return FALSE;   // the input method's own handling runs as well
}

BOOL CIME32::OnCompositionFull(HWND /*hWnd*/)
{
    if (VwImeInline())
        return FALSE;
    MoveCompositionWindow(nullptr, kVwImeDefaultPlace);
    return TRUE;
}

BOOL CIME32::OnImeChar(HWND /*hWnd*/, WPARAM wChar)
{
    const WCHAR16 ch = TpiAnsiToQm(static_cast<UINT>(wChar));
    if (ch == 0xFFFF)
        return TRUE;
    WCHAR16 aw[2] = {ch, 0};
    CQMToken tok(kCmdKeyType);
    tok.SetParamCount(1);
    tok.SetParamString(0, aw, 4);
    ++g_eng.cRefreshHold;
    tok.Send();
    if (g_eng.cRefreshHold > 0)
        --g_eng.cRefreshHold;
    return TRUE;
}

// The document window's routes: the input-method object when there is one, else (or when it
// does not take the message) the default procedure.
LRESULT CDocClientWnd::OnImeStartComposition(WPARAM, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnStartComposition(m_hWnd) ? 0 : Default();
}

LRESULT CDocClientWnd::OnImeComposition(WPARAM wParam, LPARAM lParam)
{
    return g_pAppIme != nullptr && g_pAppIme->OnComposition(m_hWnd, wParam, lParam) ? 0 : Default();
}

LRESULT CDocClientWnd::OnImeEndComposition(WPARAM, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnEndComposition(m_hWnd) ? 0 : Default();
}

LRESULT CDocClientWnd::OnImeNotify(WPARAM wParam, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnNotify(m_hWnd, wParam) ? 0 : Default();
}

LRESULT CDocClientWnd::OnImeSetContext(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    return g_pAppIme != nullptr && g_pAppIme->OnSetContext(m_hWnd, wParam, lParam, &lResult) ? lResult : Default();
}

LRESULT CDocClientWnd::OnImeCompositionFull(WPARAM, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnCompositionFull(m_hWnd) ? 0 : Default();
}

LRESULT CDocClientWnd::OnImeChar(WPARAM wParam, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnImeChar(m_hWnd, wParam) ? 0 : Default();
}
