// imm.cpp: input contexts, the strings a window reads from them during a composition, and
// the message sequences with which a composition starts, changes, gives its result and ends.
#include "platform/win/imm.h"

#include "platform/win/codepage.h"
#include "platform/win/library.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct IMCOBJ {
    std::u16string strComp;          // the text being composed
    std::vector<BYTE> attr;          // one clause attribute per UTF-16 unit of strComp
    std::u16string strResult;        // the last confirmed text
    LONG nCursor = 0;                // UTF-16 units into strComp
    LONG nDeltaStart = 0;            // first unit that changed with the last update
    BOOL bOpen = TRUE;
    HWND hComposing = nullptr;       // the window a composition in progress goes to
    COMPOSITIONFORM cf{CFS_DEFAULT, {0, 0}, {0, 0, 0, 0}};
    CANDIDATEFORM cand[4]{};
    LOGFONTA lf{};
    bool bFont = false;
    bool bThreadDefault = false;
};

struct IMMSTATE {
    std::mutex lock;
    std::map<HIMC, std::unique_ptr<IMCOBJ>> contexts;
    std::map<HWND, HIMC> assoc;      // present: associated (null value: none); absent: default
    std::map<DWORD, HIMC> defaults;  // each thread's default context
    uintptr_t nNext = 0x4000;
    HWND hContextShown = nullptr;    // the window last told WM_IME_SETCONTEXT with TRUE
    void (*pfnReset)() = nullptr;
};

IMMSTATE& Imm()
{
    static IMMSTATE* s_p = new IMMSTATE;   // never destroyed: other static destructors may ask
    return *s_p;
}

HIMC ImmNewLocked(IMMSTATE& s, bool bThreadDefault)
{
    s.nNext += 4;
    HIMC h = reinterpret_cast<HIMC>(s.nNext);
    auto p = std::make_unique<IMCOBJ>();
    p->bThreadDefault = bThreadDefault;
    s.contexts[h] = std::move(p);
    return h;
}

IMCOBJ* ImmFromHandleLocked(IMMSTATE& s, HIMC h)
{
    auto it = s.contexts.find(h);
    return it == s.contexts.end() ? nullptr : it->second.get();
}

// Windows that are gone lose their association, so a handle value used again starts clean.
void ImmPruneLocked(IMMSTATE& s)
{
    for (auto it = s.assoc.begin(); it != s.assoc.end();) {
        if (!IsWindow(it->first))
            it = s.assoc.erase(it);
        else
            ++it;
    }
}

HIMC ImmContextOfLocked(IMMSTATE& s, HWND hWnd)
{
    auto it = s.assoc.find(hWnd);
    if (it != s.assoc.end())
        return it->second;
    const DWORD idThread = GetWindowThreadProcessId(hWnd, nullptr);
    auto d = s.defaults.find(idThread);
    if (d != s.defaults.end())
        return d->second;
    HIMC h = ImmNewLocked(s, /*bThreadDefault=*/true);
    s.defaults[idThread] = h;
    return h;
}

// The context through which an input method composes for the window: none when the window
// took input methods off or its context is closed.
IMCOBJ* ImmOpenContextLocked(IMMSTATE& s, HWND hWnd)
{
    IMCOBJ* p = ImmFromHandleLocked(s, ImmContextOfLocked(s, hWnd));
    if (p == nullptr || !p->bOpen)
        return nullptr;
    return p;
}

WPARAM ImmLastChar(const std::u16string& s)
{
    return s.empty() ? 0 : static_cast<WPARAM>(s.back());
}

// A window that is about to receive a composition is told first that its context is active,
// and the window that had that before is told that its context is not.
void ImmShowContextFor(HWND hWnd)
{
    HWND hOld = nullptr;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.hContextShown == hWnd)
            return;
        hOld = s.hContextShown;
        s.hContextShown = hWnd;
    }
    if (hOld != nullptr && IsWindow(hOld))
        SendMessageA(hOld, WM_IME_SETCONTEXT, FALSE, static_cast<LPARAM>(ISC_SHOWUIALL));
    SendMessageA(hWnd, WM_IME_SETCONTEXT, TRUE, static_cast<LPARAM>(ISC_SHOWUIALL));
}

// Ends the composition of a context without telling the desktop: with the composition string
// as the result (bComplete) or with nothing.
void ImmFinish(HIMC hIMC, bool bComplete)
{
    HWND hWnd = nullptr;
    std::u16string strResult;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
        if (p == nullptr || p->hComposing == nullptr)
            return;
        hWnd = p->hComposing;
        p->hComposing = nullptr;
        if (bComplete && !p->strComp.empty()) {
            p->strResult = p->strComp;
            strResult = p->strResult;
        }
        p->strComp.clear();
        p->attr.clear();
        p->nCursor = 0;
        p->nDeltaStart = 0;
    }
    if (!IsWindow(hWnd))
        return;
    if (!strResult.empty())
        SendMessageA(hWnd, WM_IME_COMPOSITION, ImmLastChar(strResult), GCS_RESULTSTR);
    else
        SendMessageA(hWnd, WM_IME_COMPOSITION, 0, 0);
    if (IsWindow(hWnd))
        SendMessageA(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
}

// The bytes of one string that ImmGetCompositionString answers for.
LONG ImmCopyOut(const void* pSrc, size_t cb, LPVOID lpBuf, DWORD dwBufLen)
{
    if (dwBufLen == 0)
        return static_cast<LONG>(cb);
    if (lpBuf == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return IMM_ERROR_GENERAL;
    }
    const size_t n = std::min<size_t>(cb, dwBufLen);
    std::memcpy(lpBuf, pSrc, n);
    return static_cast<LONG>(n);
}

// Byte offset in the UTF-8 form of s of the UTF-16 unit at index i.
LONG ImmUtf8Offset(const std::u16string& s, LONG i)
{
    const size_t n = std::clamp<size_t>(static_cast<size_t>(std::max<LONG>(i, 0)), 0, s.size());
    return static_cast<LONG>(PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(s.data()), n).size());
}

[[maybe_unused]] const bool s_bRegistered = (ImmRegisterComponent(), true);

}  // namespace

HIMC WINAPI ImmCreateContext()
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    return ImmNewLocked(s, /*bThreadDefault=*/false);
}

BOOL WINAPI ImmDestroyContext(HIMC hIMC)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    const IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
    if (p == nullptr || p->bThreadDefault) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (auto it = s.assoc.begin(); it != s.assoc.end();) {
        if (it->second == hIMC)
            it = s.assoc.erase(it);
        else
            ++it;
    }
    s.contexts.erase(hIMC);
    return TRUE;
}

HIMC WINAPI ImmGetContext(HWND hWnd)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    return ImmContextOfLocked(s, hWnd);
}

BOOL WINAPI ImmReleaseContext(HWND hWnd, HIMC hIMC)
{
    (void)hWnd;   // contexts are not counted: releasing only checks the handle
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    if (ImmFromHandleLocked(s, hIMC) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HIMC WINAPI ImmAssociateContext(HWND hWnd, HIMC hIMC)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    if (hIMC != nullptr && ImmFromHandleLocked(s, hIMC) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ImmPruneLocked(s);
    const HIMC hOld = ImmContextOfLocked(s, hWnd);
    s.assoc[hWnd] = hIMC;
    return hOld;
}

BOOL WINAPI ImmGetOpenStatus(HIMC hIMC)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    const IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
    return p != nullptr && p->bOpen;
}

BOOL WINAPI ImmSetOpenStatus(HIMC hIMC, BOOL fOpen)
{
    const bool bOpen = fOpen != FALSE;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if ((p->bOpen != FALSE) == bOpen)
            return TRUE;
        p->bOpen = bOpen ? TRUE : FALSE;
    }
    if (!bOpen) {
        ImmFinish(hIMC, /*bComplete=*/false);
        if (void (*pfn)() = Imm().pfnReset)
            pfn();
    }
    HWND hFocus = GetFocus();
    if (hFocus != nullptr && ImmGetContext(hFocus) == hIMC)
        SendMessageA(hFocus, WM_IME_NOTIFY, IMN_SETOPENSTATUS, 0);
    return TRUE;
}

LONG WINAPI ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    const IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return IMM_ERROR_GENERAL;
    }
    switch (dwIndex) {
    case GCS_COMPSTR:
        return ImmCopyOut(p->strComp.data(), p->strComp.size() * sizeof(char16_t), lpBuf, dwBufLen);
    case GCS_COMPATTR:
        return ImmCopyOut(p->attr.data(), p->attr.size(), lpBuf, dwBufLen);
    case GCS_RESULTSTR:
        return ImmCopyOut(p->strResult.data(), p->strResult.size() * sizeof(char16_t), lpBuf, dwBufLen);
    case GCS_CURSORPOS:
        return p->nCursor;
    case GCS_DELTASTART:
        return p->nDeltaStart;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return IMM_ERROR_GENERAL;
    }
}

LONG WINAPI ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    const IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return IMM_ERROR_GENERAL;
    }
    const auto utf8 = [](const std::u16string& w) {
        return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(w.data()), w.size());
    };
    switch (dwIndex) {
    case GCS_COMPSTR: {
        const std::string a = utf8(p->strComp);
        return ImmCopyOut(a.data(), a.size(), lpBuf, dwBufLen);
    }
    case GCS_RESULTSTR: {
        const std::string a = utf8(p->strResult);
        return ImmCopyOut(a.data(), a.size(), lpBuf, dwBufLen);
    }
    case GCS_COMPATTR: {
        // Each byte of a character's UTF-8 form carries that character's attribute.
        std::vector<BYTE> ab;
        for (size_t i = 0; i < p->strComp.size(); ++i) {
            const size_t cb = PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(&p->strComp[i]), 1).size();
            const BYTE b = i < p->attr.size() ? p->attr[i] : ATTR_INPUT;
            // A surrogate pair encodes as one 4-byte character, split over the pair's two units.
            const size_t n = PlatIsSurrogate(p->strComp[i]) ? 2 : std::max<size_t>(cb, 1);
            ab.insert(ab.end(), n, b);
        }
        return ImmCopyOut(ab.data(), ab.size(), lpBuf, dwBufLen);
    }
    case GCS_CURSORPOS:
        return ImmUtf8Offset(p->strComp, p->nCursor);
    case GCS_DELTASTART:
        return ImmUtf8Offset(p->strComp, p->nDeltaStart);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return IMM_ERROR_GENERAL;
    }
}

// Runs f on the context under the lock; FALSE with ERROR_INVALID_HANDLE for an unknown context
// and ERROR_INVALID_PARAMETER when the caller's arguments are not usable.
template <class F>
BOOL ImmWithContext(HIMC hIMC, bool fArgsOk, F f)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
    if (p == nullptr || !fArgsOk) {
        SetLastError(p == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    f(*p);
    return TRUE;
}

BOOL WINAPI ImmGetCompositionWindow(HIMC hIMC, LPCOMPOSITIONFORM lpCompForm)
{
    return ImmWithContext(hIMC, lpCompForm != nullptr, [&](IMCOBJ& c) {
        *lpCompForm = c.cf;
    });
}

BOOL WINAPI ImmSetCompositionWindow(HIMC hIMC, LPCOMPOSITIONFORM lpCompForm)
{
    return ImmWithContext(hIMC, lpCompForm != nullptr, [&](IMCOBJ& c) {
        c.cf = *lpCompForm;
    });
}

BOOL WINAPI ImmSetCandidateWindow(HIMC hIMC, LPCANDIDATEFORM lpCandidate)
{
    const bool fArgsOk = lpCandidate != nullptr && lpCandidate->dwIndex < 4;
    return ImmWithContext(hIMC, fArgsOk, [&](IMCOBJ& c) {
        c.cand[lpCandidate->dwIndex] = *lpCandidate;
    });
}

BOOL WINAPI ImmGetCandidateWindow(HIMC hIMC, DWORD dwIndex, LPCANDIDATEFORM lpCandidate)
{
    return ImmWithContext(hIMC, lpCandidate != nullptr && dwIndex < 4, [&](IMCOBJ& c) {
        *lpCandidate = c.cand[dwIndex];
    });
}

BOOL WINAPI ImmSetCompositionFontA(HIMC hIMC, LPLOGFONTA lplf)
{
    return ImmWithContext(hIMC, lplf != nullptr, [&](IMCOBJ& c) {
        c.lf = *lplf;
        c.bFont = true;
    });
}

BOOL WINAPI ImmGetCompositionFontA(HIMC hIMC, LPLOGFONTA lplf)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    const IMCOBJ* p = ImmFromHandleLocked(s, hIMC);
    if (p == nullptr || lplf == nullptr || !p->bFont) {
        SetLastError(p == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lplf = p->lf;
    return TRUE;
}

BOOL WINAPI ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue)
{
    (void)dwValue;
    if (dwAction != NI_COMPOSITIONSTR || (dwIndex != CPS_COMPLETE && dwIndex != CPS_CANCEL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        if (ImmFromHandleLocked(s, hIMC) == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    ImmFinish(hIMC, dwIndex == CPS_COMPLETE);
    if (void (*pfn)() = Imm().pfnReset)
        pfn();
    return TRUE;
}

namespace {

// A composition still open for another window (the focus moved on) ends there, without a
// result, before hWnd's starts: each window sees its compositions begin and end.
void ImmEndElsewhere(HWND hWnd)
{
    HIMC h = nullptr;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        if (!IsWindow(hWnd))
            return;
        h = ImmContextOfLocked(s, hWnd);
        for (const auto& [hIMC, p] : s.contexts) {
            if (p->hComposing != nullptr && p->hComposing != hWnd) {
                h = hIMC;
                break;
            }
        }
        const IMCOBJ* p = ImmFromHandleLocked(s, h);
        if (p == nullptr || p->hComposing == nullptr || p->hComposing == hWnd)
            return;
    }
    ImmFinish(h, /*bComplete=*/false);
}

}  // namespace

bool ImmInputCompose(HWND hWnd, const std::u16string& strComp, LONG nCursor, const BYTE* pAttr)
{
    ImmEndElsewhere(hWnd);
    bool bStart = false;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        if (!IsWindow(hWnd))
            return false;
        IMCOBJ* p = ImmOpenContextLocked(s, hWnd);
        if (p == nullptr)
            return false;
        // A composition whose window went away, or that the focus left, starts again here.
        bStart = p->hComposing != hWnd;
        size_t nSame = 0;
        if (!bStart)
            while (nSame < strComp.size() && nSame < p->strComp.size() && strComp[nSame] == p->strComp[nSame])
                ++nSame;
        p->hComposing = hWnd;
        p->strComp = strComp;
        p->attr.assign(strComp.size(), ATTR_INPUT);
        if (pAttr != nullptr)
            p->attr.assign(pAttr, pAttr + strComp.size());
        p->nCursor = std::clamp<LONG>(nCursor, 0, static_cast<LONG>(strComp.size()));
        p->nDeltaStart = static_cast<LONG>(nSame);
    }
    if (bStart) {
        ImmShowContextFor(hWnd);
        SendMessageA(hWnd, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    if (IsWindow(hWnd))
        SendMessageA(hWnd, WM_IME_COMPOSITION, ImmLastChar(strComp),
                     GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS | GCS_DELTASTART);
    return true;
}

bool ImmInputCommit(HWND hWnd, const std::u16string& strResult)
{
    ImmEndElsewhere(hWnd);
    bool bStart = false;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        if (!IsWindow(hWnd))
            return false;
        IMCOBJ* p = ImmOpenContextLocked(s, hWnd);
        if (p == nullptr)
            return false;
        // A result without a composition before it still comes as a whole composition.
        bStart = p->hComposing != hWnd;
        p->hComposing = nullptr;
        p->strComp.clear();
        p->attr.clear();
        p->nCursor = 0;
        p->nDeltaStart = 0;
        p->strResult = strResult;
    }
    if (bStart) {
        ImmShowContextFor(hWnd);
        SendMessageA(hWnd, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    if (IsWindow(hWnd))
        SendMessageA(hWnd, WM_IME_COMPOSITION, ImmLastChar(strResult), GCS_RESULTSTR);
    if (IsWindow(hWnd))
        SendMessageA(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
    return true;
}

bool ImmInputCancel(HWND hWnd)
{
    HIMC h = nullptr;
    {
        IMMSTATE& s = Imm();
        std::lock_guard<std::mutex> guard(s.lock);
        if (!IsWindow(hWnd))
            return false;
        h = ImmContextOfLocked(s, hWnd);
        const IMCOBJ* p = ImmFromHandleLocked(s, h);
        if (p == nullptr || p->hComposing != hWnd)
            return false;
    }
    ImmFinish(h, /*bComplete=*/false);
    return true;
}

HWND ImmComposingWindow()
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    for (const auto& [h, p] : s.contexts)
        if (p->hComposing != nullptr && IsWindow(p->hComposing))
            return p->hComposing;
    return nullptr;
}

bool ImmCompositionPoint(HWND hWnd, POINT* ppt)
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!IsWindow(hWnd))
        return false;
    const IMCOBJ* p = ImmFromHandleLocked(s, ImmContextOfLocked(s, hWnd));
    if (p == nullptr || p->cf.dwStyle == CFS_DEFAULT)
        return false;
    *ppt = p->cf.ptCurrentPos;
    return true;
}

void ImmSetResetListener(void (*pfn)())
{
    IMMSTATE& s = Imm();
    std::lock_guard<std::mutex> guard(s.lock);
    s.pfnReset = pfn;
}

void ImmRegisterComponent()
{
    // Callers cast each entry back to its own type; going through void (*)() says the
    // signature change is meant.
    const auto fn = [](auto pfn) { return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn)); };
    PlatRegisterComponent("IMM32.DLL", {
        {"ImmCreateContext", fn(&ImmCreateContext)},
        {"ImmDestroyContext", fn(&ImmDestroyContext)},
        {"ImmAssociateContext", fn(&ImmAssociateContext)},
        {"ImmGetContext", fn(&ImmGetContext)},
        {"ImmReleaseContext", fn(&ImmReleaseContext)},
        {"ImmGetOpenStatus", fn(&ImmGetOpenStatus)},
        {"ImmSetOpenStatus", fn(&ImmSetOpenStatus)},
        {"ImmSetCompositionFontA", fn(&ImmSetCompositionFontA)},
        {"ImmGetCompositionFontA", fn(&ImmGetCompositionFontA)},
        {"ImmGetCompositionWindow", fn(&ImmGetCompositionWindow)},
        {"ImmSetCompositionWindow", fn(&ImmSetCompositionWindow)},
        {"ImmGetCompositionStringA", fn(&ImmGetCompositionStringA)},
        {"ImmGetCompositionStringW", fn(&ImmGetCompositionStringW)},
        {"ImmNotifyIME", fn(&ImmNotifyIME)},
        {"ImmSetCandidateWindow", fn(&ImmSetCandidateWindow)},
    });
}
