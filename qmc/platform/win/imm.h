// imm.h: input contexts of the input-method layer: the composition and result strings a
// window reads while an input method composes text for it, the composition and candidate
// window placement the window asks for, and the messages that tell it what happened.
#pragma once

#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <string>

QM_DECLARE_HANDLE(HIMC);

// What ImmGetCompositionString reads (dwIndex) and what WM_IME_COMPOSITION's lParam says changed.
#define GCS_COMPREADSTR 0x0001
#define GCS_COMPATTR 0x0010
#define GCS_COMPSTR 0x0008
#define GCS_CURSORPOS 0x0080
#define GCS_DELTASTART 0x0100
#define GCS_RESULTSTR 0x0800

// Clause attributes, one per character of the composition string.
#define ATTR_INPUT 0x00
#define ATTR_TARGET_CONVERTED 0x01
#define ATTR_CONVERTED 0x02
#define ATTR_TARGET_NOTCONVERTED 0x03
#define ATTR_INPUT_ERROR 0x04

#define IMM_ERROR_NODATA (-1)
#define IMM_ERROR_GENERAL (-2)

// Composition and candidate window styles.
#define CFS_DEFAULT 0x0000
#define CFS_RECT 0x0001
#define CFS_POINT 0x0002
#define CFS_FORCE_POSITION 0x0020
#define CFS_CANDIDATEPOS 0x0040
#define CFS_EXCLUDE 0x0080

// ImmNotifyIME.
#define NI_COMPOSITIONSTR 0x0015
#define CPS_COMPLETE 0x0001
#define CPS_CONVERT 0x0002
#define CPS_REVERT 0x0003
#define CPS_CANCEL 0x0004

// WM_IME_NOTIFY commands.
#define IMN_CLOSESTATUSWINDOW 0x0001
#define IMN_OPENSTATUSWINDOW 0x0002
#define IMN_CHANGECANDIDATE 0x0003
#define IMN_CLOSECANDIDATE 0x0004
#define IMN_OPENCANDIDATE 0x0005
#define IMN_SETCONVERSIONMODE 0x0006
#define IMN_SETSENTENCEMODE 0x0007
#define IMN_SETOPENSTATUS 0x0008
#define IMN_SETCANDIDATEPOS 0x0009
#define IMN_SETCOMPOSITIONFONT 0x000A
#define IMN_SETCOMPOSITIONWINDOW 0x000B

// WM_IME_SETCONTEXT's lParam: which parts of the input method's own windows may show.
#define ISC_SHOWUICANDIDATEWINDOW 0x00000001
#define ISC_SHOWUICOMPOSITIONWINDOW 0x80000000
#define ISC_SHOWUIGUIDELINE 0x40000000
#define ISC_SHOWUIALLCANDIDATEWINDOW 0x0000000F
#define ISC_SHOWUIALL 0xC000000F

struct COMPOSITIONFORM {
    DWORD dwStyle;          // CFS_DEFAULT, CFS_RECT, CFS_POINT, CFS_FORCE_POSITION
    POINT ptCurrentPos;     // client coordinates of the window the context serves
    RECT rcArea;            // CFS_RECT: where the composition may lie (client coordinates)
};
using LPCOMPOSITIONFORM = COMPOSITIONFORM*;

struct CANDIDATEFORM {
    DWORD dwIndex;          // which candidate list, 0 to 3
    DWORD dwStyle;          // CFS_CANDIDATEPOS or CFS_EXCLUDE
    POINT ptCurrentPos;
    RECT rcArea;            // CFS_EXCLUDE: the text the list must not cover
};
using LPCANDIDATEFORM = CANDIDATEFORM*;

// A fresh context: closed composition, open status on, default placement. Null with
// ERROR_NOT_ENOUGH_MEMORY when none can be made.
HIMC WINAPI ImmCreateContext();
// FALSE with ERROR_INVALID_HANDLE for a context that is not one (a thread's default context
// is not destroyed this way). Windows associated with it fall back to the default context.
BOOL WINAPI ImmDestroyContext(HIMC hIMC);
// The context the window uses: the one associated with it, null when it was associated with
// none (input methods off for it), else its thread's default context. Null with
// ERROR_INVALID_WINDOW_HANDLE for a window that is not one.
HIMC WINAPI ImmGetContext(HWND hWnd);
BOOL WINAPI ImmReleaseContext(HWND hWnd, HIMC hIMC);
// Gives the window a context (null: none) and returns the one it had. Null and no change for a
// context or window that is not one.
HIMC WINAPI ImmAssociateContext(HWND hWnd, HIMC hIMC);

BOOL WINAPI ImmGetOpenStatus(HIMC hIMC);
// Switching changes the status and tells the focus window that uses the context
// (WM_IME_NOTIFY, IMN_SETOPENSTATUS); closing ends a composition in progress without a result.
BOOL WINAPI ImmSetOpenStatus(HIMC hIMC, BOOL fOpen);

// The composition string (GCS_COMPSTR), its attributes (GCS_COMPATTR, one per character),
// the result (GCS_RESULTSTR), or as the result itself the cursor (GCS_CURSORPOS) and the
// first changed character (GCS_DELTASTART). With dwBufLen 0 the size in bytes is answered;
// otherwise at most dwBufLen bytes are copied and their count answered. The W form counts
// UTF-16 units; the A form gives the ANSI (UTF-8) bytes, one attribute per byte, and byte
// positions. IMM_ERROR_GENERAL for an unknown index or context, or a missing buffer.
LONG WINAPI ImmGetCompositionStringW(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);
LONG WINAPI ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);

BOOL WINAPI ImmGetCompositionWindow(HIMC hIMC, LPCOMPOSITIONFORM lpCompForm);
BOOL WINAPI ImmSetCompositionWindow(HIMC hIMC, LPCOMPOSITIONFORM lpCompForm);
// dwIndex of the form must be below 4.
BOOL WINAPI ImmSetCandidateWindow(HIMC hIMC, LPCANDIDATEFORM lpCandidate);
// The form last set for candidate list dwIndex (below 4); all zero when none was.
BOOL WINAPI ImmGetCandidateWindow(HIMC hIMC, DWORD dwIndex, LPCANDIDATEFORM lpCandidate);
BOOL WINAPI ImmSetCompositionFontA(HIMC hIMC, LPLOGFONTA lplf);
BOOL WINAPI ImmGetCompositionFontA(HIMC hIMC, LPLOGFONTA lplf);

// NI_COMPOSITIONSTR with CPS_COMPLETE makes the composition string the result
// (WM_IME_COMPOSITION with GCS_RESULTSTR, then WM_IME_ENDCOMPOSITION); with CPS_CANCEL it is
// dropped (WM_IME_COMPOSITION with no flags, then WM_IME_ENDCOMPOSITION). Either way the
// desktop's input method is told to forget its own composition. FALSE for another action or
// value, or a context that is not one.
BOOL WINAPI ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD dwValue);

// --- fed by input.cpp: the desktop's (or a test's) input method acting on the focus window ---
// Each answers false when the window takes no input-method messages (no context, or the
// context is closed): the caller then types the text as characters.
bool ImmInputCompose(HWND hWnd, const std::u16string& strComp, LONG nCursor, const BYTE* pAttr);
bool ImmInputCommit(HWND hWnd, const std::u16string& strResult);
bool ImmInputCancel(HWND hWnd);
// The window whose composition is in progress, or null.
HWND ImmComposingWindow();
// Where the window asked its composition window to be, in its client coordinates; false for
// the default placement.
bool ImmCompositionPoint(HWND hWnd, POINT* ppt);
// Called after a completion or cancellation made by the program, so the desktop's input
// method drops its own composition (the presenter sets it; null: nobody listens).
void ImmSetResetListener(void (*pfn)());
// Registers the context functions as the component "IMM32.DLL", so a caller that loads the
// input-method library by name finds them. Done when the program starts; again is harmless.
void ImmRegisterComponent();
