// revealwnd.h: the reveal-codes window, as far as its creation: the state that every
// reveal-codes window shares and the state record each window keeps as its user data.
#pragma once

#include "platform/afx/wnd.h"

inline constexpr int kRcwLabelMax = 32;            // characters of the selection-end label
inline constexpr DWORD kRcwStateValue = 512;
inline constexpr int kRcwErrNoMemory = 3;

// Made by the first reveal-codes window; lives until the program exits (RcwFreeShared).
struct RCWSHARED {
    HPEN hPen;                          // black
    BYTE abState[64];                   // cleared at set-up
    char szSelectionEnd[kRcwLabelMax + 1];   // resource text 6152
};
// Each window's own state, its user data (GWLP_USERDATA), freed with the window.
struct RCWSTATE {
    HWND hFrame;                        // the window's frame (its parent)
    DWORD dwValue;                      // the display list's capacity, bytes (kRcwStateValue at first)
    BYTE bChanges;                      // repaint bits gathered since the last redraw (kRcwRepaintWhole)
    BYTE bFlags;                        // kRcwFlag* bits
    HWND hFocusWnd;                     // takes the focus on a click; null in a document frame
    int rowsLaidOut;                    // rows in the display list
    int rowsVisible;                    // rows that fit, one shown in part counted
    int height, width;                  // client size, pixels (from WM_SIZE)
    int originX;                        // the non-wrapping mode's scroll origin, pixels
    int partialRow;                     // 1 when the last visible row is shown in part
    int skipRefresh;                    // the next refresh does nothing (and clears it)
    int full;                           // the list holds every visible row and the cursor
    int rowFull;                        // a row was cut at the window's edge
    BOOL fSized;                        // WM_SIZE came
    BYTE* pList;                        // the display list (dwValue bytes), null until drawn
    DWORD cbList;                       // bytes of it in use
};
// Bits of RCWSTATE::bFlags.
inline constexpr BYTE kRcwFlagUpToDate = 0x01;   // redrawn after the last command
inline constexpr BYTE kRcwFlagRedraw = 0x02;     // a command asked for a redraw (force: even with input waiting)
// Bit of RCWSTATE::bChanges: the next refresh repaints the whole pane.
inline constexpr BYTE kRcwRepaintWhole = 0x04;

// The shared state, or null before the first reveal-codes window.
[[nodiscard]] const RCWSHARED* RcwShared();
// At the program's exit: the shared state goes with the heap it was made on (a later start makes
// it again, its label read from the language library then).
void RcwFreeShared();

// The window; it deletes itself when its window is gone.
class CRevealCodesWnd : public CWnd {
    DECLARE_DYNCREATE(CRevealCodesWnd)
public:
    // Size, paint, erase and border here; mouse, caret and keys go to the pane's mouse routines.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The framework's creation; the first window makes the shared state; every window gets its
    // state record and the input context of the current document window. Memory that runs out
    // reports error 3 and answers -1 (the window is not made).
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The pane's own window class: redrawn whole when sized, the button face behind it, and no
    // double-click messages: the pane counts its clicks itself, so a second
    // press comes as a press (a double click on a code edits it).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
protected:
    void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};

// Reports the reveal codes' out-of-memory error (class 3, kRcwErrNoMemory) to the error report.
void RvcReportNoMemory();
