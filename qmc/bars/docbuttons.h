// docbuttons.h: the application bar's document buttons: one per document frame in the pane's
// list (BARDOCBUTTONS), hit-testing, pressing and releasing with the mouse, the hover, the
// enabled flags, activating a document from its button, and the drop target that brings a
// document to the front when a drag waits over its button.
#pragma once

#include "platform/win/wintypes.h"

struct APPBARPANE;
struct BARDOCBUTTONS;
struct IDropTarget;

// The drop target's hover timer: its identifier and wait.
inline constexpr UINT_PTR kBarDropHoverTimer = 8;
inline constexpr UINT kBarDropHoverMs = 500;

// The button at pt (bar coordinates): the first whose rectangle holds the point, provided its
// right edge lies within the pane's visible width; -1 otherwise.
[[nodiscard]] int BarDocButtonHitTest(POINT pt);
// The index of the button of document frame hData; -1 when none.
[[nodiscard]] int BarFindItemIndex(const BARDOCBUTTONS* pStrip, HWND hData);

// A press on the pane: the button under pt is pressed (not the current one, not a disabled one)
// and the mouse captured; TRUE when that happened.
BOOL BarPaneMouseDown(APPBARPANE* pPane, POINT pt);
// The release: TRUE when it ended a press; over the pressed button it activates its document.
BOOL BarPaneMouseUp(APPBARPANE* pPane, POINT pt);
// With a button held the pressed look follows the pointer; otherwise the hot button does, and
// its document's name shows as a hint when the tips are on.
void BarPaneMouseMove(APPBARPANE* pPane, POINT pt);
// Whether pt lies on the button of the current document.
[[nodiscard]] BOOL BarPaneIsCurrentButton(APPBARPANE* pPane, POINT pt);
// Runs the hover again at the pointer's present place.
void BarPaneRecheckHover(APPBARPANE* pPane);
// Whether the pane's drop target runs its hover timer (a drag waits over a button).
[[nodiscard]] BOOL BarPaneDropHoverActive(APPBARPANE* pPane);
// The document window of the button a drag waits over, or null.
[[nodiscard]] HWND BarPaneDropHoverWindow(APPBARPANE* pPane);
// The drop target's timer step: timer 8 of the pane's window stops and the hovered document
// comes to the front.
void BarPaneDropTimer(APPBARPANE* pPane, HWND hWndBar, UINT_PTR uTimer);

// A new document frame gets its button at the end, titled by the frame's text; FALSE without
// a button list (no application bar) or memory.
BOOL BarDocButtonAdd(HWND hFrame);
// The button of a frame that goes; nothing when it has none.
void BarDocButtonRemoveWindow(HWND hFrame);
// Takes entry i out of the strip: a current button i leaves none current, a current button
// after i stays current one place lower.
void BarDocButtonsRemoveEntry(BARDOCBUTTONS* pStrip, int i);
// Brings the document of button i, or of the frame, to the front: a minimised frame is shown
// and restored, another is activated through the document-switch walk by its number.
void BarDocButtonActivate(int i);
void BarDocButtonActivateWindow(HWND hFrame);
// The enabled flags: every button, or the button of one frame; a change repaints the strip.
void BarDocButtonsSetAllEnabled(BOOL fEnabled);
void BarDocButtonsSetEnabledByWindow(HWND hFrame, BOOL fEnabled);

// The bars' drop targets: a window registered here takes drags through the drop registry, and
// the message filter leaves its keys alone.
HRESULT BarRegisterDropTarget(HWND hWnd, IDropTarget* pTarget);
HRESULT BarRevokeDropTarget(HWND hWnd);
// Whether the window is one of the bars' drop-target windows.
[[nodiscard]] BOOL BarInDragDropList(HWND hWnd);
