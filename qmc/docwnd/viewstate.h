// viewstate.h: the view record as far as documents need it today (kind, parent view, initial
// resolution, the document and its drawing callback, the scan context), made and freed
// for a document's screen and printer views, and the document-window list entry of a number.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;
struct SCANCTX;
struct VIEWSTATE;

// The drawing callback a document stores in its screen view.
using VWDRAWPROC = void (*)(VIEWSTATE* pView);

// View kinds.
inline constexpr WORD kVwKindPlain = 0;     // a view without screen behaviour
inline constexpr WORD kVwKindScreen = 2;    // a document's first view
inline constexpr WORD kVwKindPrinter = 6;   // carries the current printer's font document
inline constexpr WORD kVwKindNoButtons = 12; // a view whose browse pane never shows page buttons

// SEAM: the view record's first fields; the view operations table, scale fields, window and
// drawing state join it when the document window is built.
struct VIEWSTATE {
    WORD wKind;                // kVwKind*
    VIEWSTATE* pParent;        // the screen view of a printer view; null for a screen view
    LONG lResX;                // initial resolution, dots per inch (1 when not taken from a device)
    LONG lResY;
    DOCSTATE* hDoc;            // the document drawn in the view
    VWDRAWPROC pfnDraw;        // the document's drawing callback
    SCANCTX* pScan;            // the view's scan context (EngOpenScanContext), or null
    void* pScanData;           // the data pointer its scan context is opened with
    WORD wButtons;             // the browse pane's page buttons: 0 when the view shows none
    LONG lVisibleWidth;        // document units shown across the window
    LONG lDocWidth;            // document units across the whole document
    LONG lLeftPos;             // document units scrolled off the left edge
    LONG lTopPos;              // document units scrolled off the top edge
    LONG lVisibleHeight;       // document units shown down the window
    // Scale fields of the engine's unit arithmetic (engine/viewunits.h). A view made here starts
    // with each at 1; a field of 0 counts as 1 there.
    WORD wScaleDiv = 1;        // divisor f: document units per view unit
    WORD wScaleMul = 1;        // multiplier m
    WORD wUnitFactor = 1;      // unit factor u
    // Drawing state of rotated text (engine/windowglue.h, EngRotatedMoveTo).
    HDC hdc = nullptr;         // the drawing context the view draws into
    LONG lRotation = 0;        // the text's rotation, degrees in 16.16 form (0x5A0000 is 90)
    POINT ptTextOrigin{};      // the rotated text's origin, device units
    POINT ptViewOrigin{};      // the view's origin: EngMoveToViewPoint draws relative to it
    WORD wScrollMin = 1;       // the least scroll range the view shows (EngScrollRange)
};

// A new screen view (kind 2) with the initial resolution, on the engine heap; null when memory
// is short.
[[nodiscard]] VIEWSTATE* VwCreateScreenView(LONG lResX, LONG lResY);
// A new printer view (kind 6) whose parent is the screen view and whose resolution is the
// parent's; null when memory is short.
[[nodiscard]] VIEWSTATE* VwCreatePrinterView(VIEWSTATE* pScreen);
// Frees a view made by either; null does nothing. Its scan context is the caller's to free.
void DlgFreePreviewContext(VIEWSTATE* pView);
// The drawing callback of a document's screen view.
void VwDrawDocument(VIEWSTATE* pView);
// Removes the document-window list's entry of a document number.
void VwDocWindowListRemove(BYTE bNumber);
