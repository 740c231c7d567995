// ime.cpp: the input-method library reached by name, and the document window's input-method
// messages. Compositions show in the input method's own window, placed at the caret; the result
// string is typed as one KeyType.
#include "docwnd/ime.h"

#include "core/errreport.h"
#include "core/settings.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/screen.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/win/caret.h"
#include "platform/win/library.h"
#include "platform/win/winuser.h"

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
constexpr WORD kCmdKeyTypeIme = 2;
constexpr WPARAM kImnCloseCandidate = 4;
constexpr WPARAM kImnOpenCandidate = 5;

// The document characters of a UTF-8 text, each as the keyboard converts it: 0x5C by the
// country (1: 0x040C, 2: 0x0456), the rest through the character table; characters the table
// has no place for are left out.
std::vector<WCHAR16> ImeDocChars(const std::vector<BYTE>& ab)
{
    std::vector<WCHAR16> aw;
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
        i += n;
        WCHAR16 ch = 0;
        if (u == 0x5C && (g_bAppCountryId == 1 || g_bAppCountryId == 2))
            ch = g_bAppCountryId == 1 ? 0x040C : 0x0456;
        else
            ch = TpiAnsiToQm(u);
        if (ch != 0xFFFF)
            aw.push_back(ch);
    }
    return aw;
}

// Sends the characters as one KeyType command with the display held, then lets the display
// catch up.
void TypeImeText(std::vector<WCHAR16> aw)
{
    if (aw.empty())
        return;
    aw.push_back(0);
    CQMToken tok(kCmdKeyTypeIme);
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

void CIME32::MoveCompositionWindow(HIMC hImc, int nMode)
{
    if ((g_vwWnd.dwImeState & kVwImeOwnWindow) == 0 || (g_vwWnd.dwFlags & kVwWndDrag) != 0)
        return;
    const HWND hWnd = g_vwWnd.hCurWnd;
    if (hWnd == nullptr || VwActiveView() == nullptr)
        return;
    const bool fOwn = hImc == nullptr;
    if (fOwn)
        hImc = GetContext(hWnd);
    if (hImc == nullptr)
        return;
    COMPOSITIONFORM form{};
    bool fSet = true;
    if (nMode == kVwImeDefaultPlace) {
        form.dwStyle = CFS_DEFAULT;
    } else if (nMode == kVwImeAtCaret) {
        form.dwStyle = CFS_RECT;
    } else {
        fSet = GetCompositionWindow(hImc, &form) && form.dwStyle != CFS_DEFAULT;
    }
    if (fSet && form.dwStyle != CFS_DEFAULT) {
        POINT pt{};
        GetCaretPos(&pt);
        RECT rc{};
        GetClientRect(hWnd, &rc);
        rc.top = pt.y;
        form.ptCurrentPos = pt;
        form.rcArea = rc;
    }
    if (fSet)
        SetCompositionWindow(hImc, &form);
    if (fOwn)
        ReleaseContext(hWnd, hImc);
}

BOOL CIME32::OnStartComposition(HWND hWnd)
{
    const HIMC hImc = GetContext(hWnd);
    VwFlushPendingRedraw();
    ++m_cDepth;
    if (hImc == nullptr)
        return FALSE;
    g_vwWnd.dwImeState |= kVwImeOwnWindow;
    MoveCompositionWindow(hImc, kVwImeAtCaret);
    ReleaseContext(hWnd, hImc);
    return FALSE;   // the default procedure opens the input method's window
}

BOOL CIME32::OnComposition(HWND hWnd, WPARAM /*wParam*/, LPARAM lParam)
{
    if ((lParam & GCS_RESULTSTR) == 0)
        return FALSE;
    const HIMC hImc = GetContext(hWnd);
    if (hImc == nullptr)
        return FALSE;
    const LONG cb = GetCompositionString(hImc, GCS_RESULTSTR, nullptr, 0);
    std::vector<BYTE> ab;
    if (cb > 0) {
        ab.assign(static_cast<size_t>(cb) + 1, 0);
        GetCompositionString(hImc, GCS_RESULTSTR, ab.data(), static_cast<DWORD>(cb));
    }
    ReleaseContext(hWnd, hImc);
    TypeImeText(ImeDocChars(ab));
    return TRUE;
}

BOOL CIME32::OnEndComposition(HWND /*hWnd*/)
{
    if (m_cDepth > 0)
        --m_cDepth;
    VwSetMouseCursor(kVwCursorReset);
    g_vwWnd.dwImeState &= ~kVwImeOwnWindow;
    return FALSE;
}

BOOL CIME32::OnNotify(HWND /*hWnd*/, WPARAM wCommand)
{
    if (wCommand == kImnCloseCandidate)
        g_vwWnd.dwImeState &= ~kVwImeCandidates;
    else if (wCommand == kImnOpenCandidate)
        g_vwWnd.dwImeState |= kVwImeCandidates;
    return FALSE;
}

BOOL CIME32::OnCompositionFull(HWND /*hWnd*/)
{
    MoveCompositionWindow(nullptr, kVwImeDefaultPlace);
    return TRUE;
}

BOOL CIME32::OnImeChar(HWND /*hWnd*/, WPARAM wChar)
{
    const WCHAR16 ch = TpiAnsiToQm(static_cast<UINT>(wChar));
    if (ch == 0xFFFF)
        return TRUE;
    WCHAR16 aw[2] = {ch, 0};
    CQMToken tok(kCmdKeyTypeIme);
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

LRESULT CDocClientWnd::OnImeSetContext(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CDocClientWnd::OnImeCompositionFull(WPARAM, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnCompositionFull(m_hWnd) ? 0 : Default();
}

LRESULT CDocClientWnd::OnImeChar(WPARAM wParam, LPARAM)
{
    return g_pAppIme != nullptr && g_pAppIme->OnImeChar(m_hWnd, wParam) ? 0 : Default();
}
