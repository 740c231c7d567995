// revealwnd.h: the reveal-codes window, as far as its creation: the state that every
// reveal-codes window shares and the state record each window keeps as its user data.
#pragma once

#include "platform/afx/wnd.h"

inline constexpr int kRcwLabelMax = 32;            // characters of the selection-end label
inline constexpr DWORD kRcwStateValue = 512;
inline constexpr int kRcwErrNoMemory = 3;

// Made by the first reveal-codes window; lives for the run.
struct RCWSHARED {
    HPEN hPen;                          // black
    BYTE abState[64];                   // cleared at set-up
    char szSelectionEnd[kRcwLabelMax + 1];   // resource text 6152
};
// Each window's own state, its user data (GWLP_USERDATA), freed with the window.
struct RCWSTATE {
    HWND hFrame;                        // the window's frame (its parent)
    DWORD dwValue;                      // kRcwStateValue
    BYTE bChanges;                      // change notices gathered since the last redraw
    BYTE bFlags;                        // kRcwFlag* bits
};
// Bits of RCWSTATE::bFlags.
inline constexpr BYTE kRcwFlagUpToDate = 0x01;   // redrawn after the last command
inline constexpr BYTE kRcwFlagRedraw = 0x02;     // a command asked for a redraw

// The shared state, or null before the first reveal-codes window.
[[nodiscard]] const RCWSHARED* RcwShared();

// The window; it deletes itself when its window is gone.
class CRevealCodesWnd : public CWnd {
    DECLARE_DYNCREATE(CRevealCodesWnd)
public:
    // The framework's creation; the first window makes the shared state; every window gets its
    // state record and the input context of the current document window. Memory that runs out
    // reports error 3 and answers -1 (the window is not made).
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
protected:
    void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};

// Reports the reveal codes' out-of-memory error (class 3, kRcwErrNoMemory) to the error report.
void RvcReportNoMemory();
