// wndstate.h: VWWNDSTATE, the state that every document window shares: the current window and
// frame, the window count, the registered messages and timers, the module flags, the caret's
// process-wide state, the wheel, the box frame's counters and the window lock. One instance,
// g_vwWnd, beside the engine's state; the current view is the display's (g_dsp.pView), the
// refresh hold the engine's (g_eng.cRefreshHold).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct VIEWSTATE;

// VWWNDSTATE::dwFlags.
inline constexpr DWORD kVwWndCapture = 0x01;          // the mouse is captured
inline constexpr DWORD kVwWndDrag = 0x02;             // a drag runs
inline constexpr DWORD kVwWndShadowCaret = 0x04;      // the shadow cursor allows the caret
inline constexpr DWORD kVwWndObjectBalloon = 0x08;    // the object balloon is shown
inline constexpr DWORD kVwWndBalloons = 0x10;         // the balloon list is shown
inline constexpr DWORD kVwWndRelayout = 0x20;         // a size change asks for a new layout
inline constexpr DWORD kVwWndLivePreview = 0x800;     // the feature preview applies live

// The click-and-type bits that survive a loss of focus, and those that keep the caret away
// (the pointer is over white space).
inline constexpr DWORD kVwClickTypeKeep = 0x17A00;
inline constexpr DWORD kVwClickTypeNoCaret = 0x3E;
// Set while the engine places the shadow cursor for a mouse move.
inline constexpr DWORD kVwClickTypePlacing = 0x0200;

// The drawing caret state (VWWNDSTATE::bDrawCaret).
inline constexpr BYTE kVwDrawCaretHidden = 0x01;      // hidden when the drawing began
inline constexpr BYTE kVwDrawCaretOverlap = 0x02;     // hidden because a drawing overlapped it
inline constexpr BYTE kVwDrawCaretBlinkOn = 0x04;     // shown at the moment by the blink

// The box-frame redraw word (VWWNDSTATE::wBoxRedraw).
inline constexpr WORD kVwBoxRedrawOnPaint = 0x80;
inline constexpr WORD kVwBoxRelayout = 0x2000;
inline constexpr WORD kVwBoxHandlesPending = 0x4000;
inline constexpr WORD kVwBoxErasePending = 0x8000;

// The document window's timers and the index of each handle in VWWNDSTATE::auTimer.
inline constexpr UINT_PTR kVwTimerShadow = 7;         // 1000 ms
inline constexpr UINT_PTR kVwTimerMiddle = 9;         // the double-click time
inline constexpr UINT_PTR kVwTimerPreview = 10;       // 222 ms
inline constexpr UINT_PTR kVwTimerMenuClean = 11;     // 500 ms
inline constexpr int kVwTimerCount = 4;

// The characters the type-ahead buffer holds before it is sent.
inline constexpr int kVwTypeAheadMax = 10;

// Typing state bits (VWWNDSTATE::wTypingState).
inline constexpr WORD kVwTypingActive = 0x03;         // typing is under way

struct VWWNDSTATE {
    HWND hCurWnd;                 // the window of the last WM_CREATE or WM_SETFOCUS
    HWND hCurFrame;               // its grandparent, the document frame
    int cWindows;                 // live document windows; facing-pages windows not counted
    HDC hdcCurrent;               // the DC the view operations draw with
    HRGN hPendingClip;            // a clip region the next drawing of a reduced view (kind 20)
                                  // selects into its DC and deletes; null none
    UINT uQmCharMsg;              // the registered "QM_CHAR"
    UINT uLinkMsg;                // the link window's registered message
    UINT_PTR auTimer[kVwTimerCount];   // handles of timers 7, 9, 10 and 11, 0 when stopped
    int nSizeDepth;               // nesting of the deferred-size message
    DWORD dwFlags;                // kVwWnd*
    BOOL fImmediateFlush;         // a character came by "QM_CHAR": typing is sent at once
    BOOL fDrawOff;                // no window draws
    WORD wTypingState;            // kVwTyping*
    BOOL fIdleEnabled;            // the document windows let idle work run
    // The caret.
    BOOL fNoCaret;                // caret placement does nothing
    BOOL fCaretExists;            // the caret has been made for the focused view
    HBITMAP hbmCaret;             // the bitmap of a slanted caret, or null
    int nCaretAngle;              // the slant the caret was made for
    BYTE bDrawCaret;              // kVwDrawCaret*
    DWORD dwDrawTick;             // when the drawing hid the caret
    UINT uDrawBlink;              // the blink time then
    // The wheel accumulator, in wheel units (120 a notch).
    SHORT nWheel;
    // The graphics-box frame.
    WORD cBoxHide;                // hides of the box frame
    WORD wBoxRedraw;              // kVwBox*
    HWND hBoxWnd;                 // the window carrying the box frame, or null
    RECT rcBox;                   // the box frame's rectangle in that window, pixels
    // The window lock (windowlock.h). While the count is non-zero, repaint and scroll requests
    // only mark their window.
    int cWindowLock;
    int nLockValue;               // the caller's argument of the first lock
    WORD wLockPumpDepth;          // the nested-pump depth at the first lock, 0 none
    WORD cLockPendingEnd;         // ends asked for while the engine was busy
    HWND hLockFocus;              // the focus at the first lock
    BOOL fLockSuspended;          // the lock is taken off for a while
    int cLockSaved;               // the count kept while suspended
    BOOL fUnlocking;              // the end of the lock runs
    BOOL fLockTimerMissed;        // a timer tick came while locked
    BOOL fCancel;                 // SetCancel was asked for
    BOOL fStatusCancel;           // the status box's Cancel was pressed
    // The type-ahead buffer (keyboard.cpp): up to ten document characters and the 0 that the
    // flush writes after them.
    WCHAR16 awTypeAhead[kVwTypeAheadMax + 1];
    WORD cTypeAhead;
    WORD wKeyLanguage;            // the input language last seen
    // The current font the keyboard saw last (read only while fKeyFontSeen; the focus coming
    // clears it) and whether it is a symbol font, whose upper keys type the font's own bytes.
    BOOL fKeyFontSeen;
    WORD wKeyFontId;
    BOOL fKeySymbolFont;
    DWORD dwImeState;             // kVwIme* (ime.h)
    BYTE hImeRun;                 // the marker before the inline composition run, 0: none
    BOOL fImeForceWindow;         // compose in the input method's own window, never inline
    BOOL fLogicalScroll;          // a command scrolls without drawing
    // A paint that arrived while its view was being drawn: invalidated again at the drawing's
    // end (slot 10).
    HWND hPaintLater;
    RECT rcPaintLater;
};
extern VWWNDSTATE g_vwWnd;

// Whether the id is one of the document window's four timers.
[[nodiscard]] constexpr bool VwIsWndTimer(UINT_PTR uId)
{
    return uId == kVwTimerShadow || uId == kVwTimerMiddle || uId == kVwTimerPreview || uId == kVwTimerMenuClean;
}
// Index of a document-window timer's handle in VWWNDSTATE::auTimer.
[[nodiscard]] constexpr int VwTimerIndex(UINT_PTR uId)
{
    return uId == kVwTimerShadow ? 0 : uId == kVwTimerMiddle ? 1 : uId == kVwTimerPreview ? 2 : 3;
}
// Starts (or restarts) a timer of a document window through the shared timers and keeps its
// handle; FALSE when it could not start.
BOOL VwSetTimer(HWND hWnd, UINT_PTR uId, UINT uMilliseconds);
// Stops it and forgets its handle.
void VwKillTimer(HWND hWnd, UINT_PTR uId);

// The view record of the current document window, or null.
[[nodiscard]] VIEWSTATE* VwActiveView();
// The view record of the document window hWnd (its frame's record), or null.
[[nodiscard]] VIEWSTATE* VwWindowView(HWND hWnd);
// Puts every value back to its start (tests).
void VwWndStateReset();
