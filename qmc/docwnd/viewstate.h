// viewstate.h: the view record as far as documents need it today (kind, parent view, initial
// resolution, the document and its drawing callback, the scan context), made and freed
// for a document's screen and printer views, and the document-window list entry of a number.
#pragma once

#include "platform/win/wintypes.h"

struct CGIBASE;
struct DOCSTATE;
struct SCANCTX;
struct VIEWOPS;
struct VIEWSTATE;
class CPrinterObject;

// The drawing callback a document stores in its screen view.
using VWDRAWPROC = void (*)(VIEWSTATE* pView);
// An image operation of a view's two-slot image table.
using VWIMAGEOP = int (*)(VIEWSTATE* pView, void* pImage);
inline constexpr int kVwImageOps = 2;

// A scale of a view: document units = pixels x denominator / numerator, times the factor.
struct VWSCALE {
    WORD wNum;
    WORD wDen;                 // document units per pixel
    SHORT nFactor;
};

// View kinds.
inline constexpr WORD kVwKindPlain = 0;     // a view without screen behaviour
inline constexpr WORD kVwKindScreen = 2;    // a document's first view
inline constexpr WORD kVwKindPrinter = 6;   // carries the current printer's font document
inline constexpr WORD kVwKindNoButtons = 12; // a view whose browse pane never shows page buttons
inline constexpr WORD kVwKindReduced = 20;  // a reduced copy of a view

// Modes of VIEWSTATE::bViewMode.
inline constexpr BYTE kVwModeCentredPages = 2;

// SEAM: the view record's first fields; the view operations table, scale fields, window and
// drawing state join it when the document window is built.
struct VIEWSTATE {
    const VIEWOPS* ops = nullptr;   // the view's operations table, at the head of the record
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
    LONG lDocHeight = 0;       // document units down the whole document (VwSetDocExtent)
    BYTE bViewMode = 0;        // kVwModeCentredPages: page view with the pages centred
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
    // A print view's device (format/fonts/fontdoc.h: FntSetupPrintDevice).
    const VWIMAGEOP* imageOps = nullptr;   // the two image operations
    CGIBASE* gfxBase = nullptr;            // the graphics base the printer draws through
    CPrinterObject* printer = nullptr;     // the print engine's printer object; null: no printer
    WORD wFlags = 0;                       // 3 for a print view
    BYTE bFlags2 = 0;                      // 0x01: the printer prints in colour
    RECT rcPage{};                         // the page, document units
    VWSCALE baseScaleH{}, baseScaleV{};
    VWSCALE scaleH{}, scaleV{};
    WORD wDevice = 0;                      // the device number mixed into font signatures
    WORD wScrollMin = 1;       // the least scroll range the view shows (EngScrollRange)
};

// A new screen view (kind 2) with the initial resolution, on the engine heap; null when memory
// is short.
[[nodiscard]] VIEWSTATE* VwCreateScreenView(LONG lResX, LONG lResY);
// A new printer view (kind 6) whose parent is the screen view and whose resolution is the
// parent's, set up as a print view of a Letter page bound to the printer (its font document in
// the current document's FNTDOCREC); null when memory is short. A view the printer could not
// be bound to is still given: it has no printer and its document no FNTDOCREC.
[[nodiscard]] VIEWSTATE* VwCreatePrinterView(VIEWSTATE* pScreen);
// Frees a view made by either, a printer view with its graphics base and its document's
// FNTDOCREC; null does nothing. Its scan context is the caller's to free.
void DlgFreePreviewContext(VIEWSTATE* pView);
// The drawing callback of a document's screen view.
void VwDrawDocument(VIEWSTATE* pView);
// Removes the document-window list's entry of a document number.
void VwDocWindowListRemove(BYTE bNumber);
// SEAM: the read-only template of the 78 view operations that print views copy; the document
// window will build it from the display's, the box engine's and its own bodies. Until then each
// slot answers 0 and records its call.
[[nodiscard]] const VIEWOPS& VwViewOpsTemplate();
