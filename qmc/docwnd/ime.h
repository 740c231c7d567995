// ime.h: the input-method support. CIMM32 reaches the input-method library's functions by name,
// loading "IMM32.DLL" on first use, so that the program runs where none is installed; every
// wrapper answers 0 or null when the library or the function is missing. CIME32 adds the
// document window's handling of the input-method messages: the input method's own composition
// window placed at the caret, the candidate list state, the result string typed as one KeyType.
#pragma once

#include "display/wndservices.h"
#include "platform/win/imm.h"
#include "platform/win/library.h"
#include "platform/win/wintypes.h"

// The state bits of the input method (VWWNDSTATE::dwImeState).
inline constexpr DWORD kVwImeOwnWindow = 0x01;    // the program showed the composition window
inline constexpr DWORD kVwImeCandidates = 0x04;   // the candidate list is open
// Composition window placement modes.
inline constexpr int kVwImeAtCaret = 269;
inline constexpr int kVwImeDefaultPlace = 644;
// The inline composition run in the text: code 0x0CE2 with one data byte, 128 before the run,
// 129 after it, any other value the clause attribute of the characters that follow.
inline constexpr WORD kVwImeRunCode = 0x0CE2;
inline constexpr BYTE kVwImeRunStart = 128;
inline constexpr BYTE kVwImeRunEnd = 129;

// Whether compositions are written into the document (country 1 or 2, the input method's own
// window not forced, not in the styles editor's view).
[[nodiscard]] bool VwImeInline();
// Whether an inline composition run is in the text: VwCompositionShown (display/wndservices.h).

class CIMM32 {
public:
    CIMM32() = default;
    virtual ~CIMM32();
    CIMM32(const CIMM32&) = delete;
    CIMM32& operator=(const CIMM32&) = delete;

    HIMC CreateContext();
    BOOL DestroyContext(HIMC hImc);
    HIMC AssociateContext(HWND hWnd, HIMC hImc);
    HIMC GetContext(HWND hWnd);
    BOOL ReleaseContext(HWND hWnd, HIMC hImc);
    BOOL GetOpenStatus(HIMC hImc);
    BOOL SetOpenStatus(HIMC hImc, BOOL fOpen);
    BOOL SetCompositionFont(HIMC hImc, LPLOGFONTA plf);
    BOOL GetCompositionWindow(HIMC hImc, LPCOMPOSITIONFORM pForm);
    BOOL SetCompositionWindow(HIMC hImc, LPCOMPOSITIONFORM pForm);
    LONG GetCompositionString(HIMC hImc, DWORD dwIndex, LPVOID pBuf, DWORD cbBuf);
    BOOL NotifyIME(HIMC hImc, DWORD dwAction, DWORD dwIndex, DWORD dwValue);
    BOOL SetCandidateWindow(HIMC hImc, LPCANDIDATEFORM pForm);

    // Whether the library was loaded (tests).
    [[nodiscard]] bool Loaded() const { return m_hLib != nullptr; }

private:
    static constexpr int kEntries = 13;
    // The entry point i (by its name), the library loaded on the first call; null when missing.
    FARPROC Entry(int i);
    // Calls entry point i with the arguments; 0 or null when it is missing.
    template <typename R, typename... A>
    R Call(int i, A... args)
    {
        auto* pfn = reinterpret_cast<R (*)(A...)>(reinterpret_cast<void (*)()>(Entry(i)));
        return pfn != nullptr ? pfn(args...) : R{};
    }

    bool m_fTried = false;
    HMODULE m_hLib = nullptr;
    FARPROC m_apfn[kEntries] = {};
    bool m_afLooked[kEntries] = {};
};

class CIME32 : public CIMM32 {
public:
    CIME32() = default;

    // The handlers; TRUE when the message was taken, FALSE when the default procedure is to
    // run (*plResult then unused).
    BOOL OnStartComposition(HWND hWnd);
    BOOL OnComposition(HWND hWnd, WPARAM wParam, LPARAM lParam);
    BOOL OnEndComposition(HWND hWnd);
    BOOL OnNotify(HWND hWnd, WPARAM wCommand);
    BOOL OnCompositionFull(HWND hWnd);
    BOOL OnImeChar(HWND hWnd, WPARAM wChar);
    // Inline, the default procedure's answer with the input method's composition window
    // hidden (*plResult); otherwise FALSE.
    BOOL OnSetContext(HWND hWnd, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
    // Asks the input method to drop (cancel) or to finish (complete) the composition of the
    // window (complete: the active view's), when an inline run or the program's composition
    // window shows one.
    void CancelComposition(HWND hWnd);
    void CompleteComposition();
    // Moves the composition window of the context (null: the active view's) for a mode.
    void MoveCompositionWindow(HIMC hImc, int nMode);
    // Places candidate list 0 of the context (null: the active view's) below the caret, keeping
    // it off the inline run's text.
    void MoveCandidateWindow(HIMC hImc);
    // Gives the context the platform font of the cursor's current font, when that font has a
    // character set of its own (not 0); a plain font leaves the input method's choice.
    void SetCompositionFontFromCursor(HIMC hImc);
    // Gives the window its own context and takes it away again.
    void AttachContext(HWND hWnd);
    void DestroyWindowContext(HWND hWnd);
    // Input-method input off for the window: it keeps no context.
    void DetachContext(HWND hWnd);
    // Gives hTo the context hFrom uses.
    void MoveContext(HWND hFrom, HWND hTo);
    // Switches the window's input method open or closed, keeping the state it had; the restore
    // sets that state again.
    void SwitchOpenState(HWND hWnd, BOOL fOpen);
    void RestoreOpenState(HWND hWnd);

    [[nodiscard]] int CompositionDepth() const { return m_cDepth; }

private:
    int m_cDepth = 0;
    BOOL m_fSavedOpen = FALSE;
};

// The input-method support of the document windows, or null: made at start-up for an
// installation whose country asks for it, freed at the main window's close.
extern CIME32* g_pAppIme;
