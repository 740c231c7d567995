// revealseams.h: the reveal-codes pane's refresh that the command frame asks for, until the
// reveal-codes work lands.
#pragma once

// Brings the reveal-codes pane up to date with the text and cursor after an edit was finished.
void StyRevealCodesRefresh();

#include "platform/win/wintypes.h"

// Hides the reveal-codes pane of the document window.
void RvcHideRevealCodes(HWND hWnd);
// Makes the drawing resources that every reveal-codes pane shares (the one-row memory DC, the
// display fonts, the buttons' brushes and pens) for the given window's screen; the first pane
// runs it for the desktop window.
void RvcCreateDisplayResources(HWND hWnd);

struct RCWSTATE;
// SEAM: the state record of the reveal-codes window in a document frame's reveal pane (its
// window user data), or null without a pane or record; the reveal-codes work will keep the pane
// and its window apart.
[[nodiscard]] RCWSTATE* RvcPaneRecord(HWND hFrame);
// SEAM: redraws the reveal-codes window of a document frame and makes it the one last brought up
// to date (g_hRvcLastUpdated); the stand-in records the call and keeps the frame.
void RvcUpdateWindow(HWND hFrame);
// The document frame whose reveal-codes window was last brought up to date, or null.
extern HWND g_hRvcLastUpdated;

// What the reveal-codes display font set-up asks of the reveal-codes window; tests set it.
struct RVCFONTSEAMS {
    bool fHasSize;             // the window has a size record
    SIZE size;                 // and this size in it
};
extern RVCFONTSEAMS g_rvcFontSeams;
// SEAM: the size record of a reveal-codes window: TRUE and its size when it has one (from
// g_rvcFontSeams); the reveal-codes work will keep it in the window's state record.
[[nodiscard]] BOOL RvcWindowSizeRecord(HWND hWnd, SIZE* pSize);
// SEAM: refreshes the window's cache of code descriptions after its font changed; records the
// call. The reveal-codes work will measure every cached description again.
void RvcRefreshCodeDescriptions(HWND hWnd);
