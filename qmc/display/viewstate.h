// viewstate.h: VIEWSTATE, the view record of every place the engine draws into: the operations
// table at its head, the extent block, the scales and zoom, the caret, the window, the drawing
// state that slots 12 and 13 push and pop whole, the drawing-state stack, the document shown and
// the transform last set. A plain record over the platform: the routines that make, bind, draw
// and free a view are in display/viewmake.h.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;
struct SCANCTX;
struct VIEWSTATE;
struct VIEWOPS;
class CActualFont;
struct CGIBASE;
class CPrinterObject;

// The drawing callback a document stores in its screen view: draws the document's rectangle
// (document units) into the view.
using VWDRAWPROC = void (*)(VIEWSTATE* pView, DOCSTATE* hDoc, LONG x, LONG y, LONG cx, LONG cy);
// The view's scroll setter: the document's scroll range and the cursor's line number.
using VWSCROLLSETTER = void (*)(VIEWSTATE* pView, WORD wRange, DWORD dwLineNumber);
inline constexpr BYTE kVwPosFixed = 0x04;   // VIEWSTATE::bPosFlags
// One representation of a picture in a graphics record, as the box engine's record reader
// offers them: kind 10 printer passthrough data, 18 and 34 an embedded object, 31 a metafile, 33
// bitmap data; flag kVwGfxNotPrinted leaves it out of printing. Its bytes are cbData bytes from
// dwOffset in the reader.
struct VWGFXALT {
    BYTE bKind;
    BYTE bFlags;
    DWORD dwOffset;
    DWORD cbData;
};
inline constexpr BYTE kVwGfxNotPrinted = 0x20;
struct GFXRECORDREADER;   // the box engine's reader of one graphics record (boxes/recordseams.h)
// A print view's graphics-record hooks: slot 0 chooses which of a picture's nAlts
// representations is played (its index, or -1 for none), slot 1 plays one.
using VWRECORDCHOOSER = int (*)(GFXRECORDREADER* pReader, const VWGFXALT* pAlts, int nAlts);
using VWRECORDPLAYER = int (*)(GFXRECORDREADER* pReader, const VWGFXALT* pRecord, int nKind);
struct VWRECORDHOOKS {
    VWRECORDCHOOSER pfnChoose;
    VWRECORDPLAYER pfnPlay;
};

// View kinds (VIEWSTATE::wKind).
inline constexpr WORD kVwKindPlain = 0;       // a document window
inline constexpr WORD kVwKindScreen = 2;      // a document's own first view, windowless
inline constexpr WORD kVwKindPrinter = 6;     // carries the current printer's font document
inline constexpr WORD kVwKindNoButtons = 12;  // the equation editor's editing view (no page buttons)
inline constexpr WORD kVwKindStyles = 16;     // the view inside the styles or variables editor
inline constexpr WORD kVwKindEquDisplay = 17; // the equation editor's display window
inline constexpr WORD kVwKindReduced = 20;    // a reduced view without a window of its own

// View modes (VIEWSTATE::wViewMode).
inline constexpr WORD kVwViewWeb = 0;
inline constexpr WORD kVwViewDraft = 1;
inline constexpr WORD kVwViewPage = 2;
inline constexpr WORD kVwModeCentredPages = kVwViewPage;   // page view: narrow pages are centred

// Record flags (VIEWSTATE::bFlags).
inline constexpr BYTE kVwFlagSetUp = 0x80;
inline constexpr BYTE kVwFlagNoTransformKey = 0x20;   // slot 0 always pushes, slot 1 pops
inline constexpr BYTE kVwFlagWindowless = 0x04;
inline constexpr BYTE kVwFlagModeSet = 0x02;          // cleared when the view mode is set

// Drawing flags (VWDRAWSTATE::drawFlags).
inline constexpr BYTE kVwDrawIntoWindow = 0x01;
inline constexpr BYTE kVwDrawLineOffscreen = 0x02;
inline constexpr BYTE kVwDrawMemoryDC = 0x04;

inline const HWND kVwReducedWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xFFFF));   // kind 20's window
inline constexpr BYTE kVwNoHilite = 0x81;   // hiliteKind: no highlight
inline constexpr LONG kVwNoDecoLimit = 0x7FFFFFFF;   // decoLimit: decorations run to their end

// One axis's scale: document units = pixels x wDen / wNum, times nFactor.
struct VWSCALE {
    WORD wNum;      // numerator
    WORD wDen;      // document units per pixel
    SHORT nFactor;  // multiplier
};

// One end of the selection as the view shows it: its line in the line list, its x on the page
// and the handle's vertical offset from the line's top (the end handle's square ends at that
// offset plus the line's height). fShown clear: no handle is drawn at this end.
struct VWSELHANDLE {
    BYTE fShown;
    DWORD iLine;
    LONG x;
    LONG yOffset;
};

// Slot 25's alignment of the segment that starts.
struct VWJUSTIFY {
    BYTE bKind;
    WORD wStart;
    WORD wCount;
    WORD wSpacing;
    WORD wExtra;
};

// Slot 27's segment values.
struct VWSEGMENT {
    WORD wX;
    WORD wWidth;
    WORD wIndex;
    BYTE bLeader;
    WORD wReset;   // 0 after every slot 27
};

// Slot 28's spacing above and below the baseline.
struct VWSPACING {
    WORD wAbove;
    WORD wBelow;
};

// The off-screen line rectangle, pixels.
struct VWRECT16 {
    WORD x, y, cx, cy, wExtra;
};

// The drawing state: pushed and popped as one block by slots 12 and 13.
struct VWDRAWSTATE {
    DWORD dwFirst;
    LONG pageLeft;           // page offset, document units
    LONG pageTop;
    LONG pageX;              // origin, document units
    LONG pageY;
    LONG pageAngle;          // 16.16 degrees: 0, 0x5A0000, 0xB40000, 0x10E0000
    SHORT textAngle;         // slot 67, tenths of a degree
    LONG penX;               // pen, document units
    LONG penY;
    SHORT textRaise;         // slot 21
    CActualFont* curFont;
    DWORD textRgb;           // red, green, blue, shade (one byte each, red lowest)
    WORD textFlags;          // slot 16's two words
    WORD lineFlags;
    DWORD fillColor1;        // slot 77
    DWORD fillColor2;        // slot 76
    BYTE hiliteKind;         // kVwNoHilite after slot 11
    VWJUSTIFY justify;
    VWSEGMENT segment;
    VWSPACING lineSpacing;
    WORD wUnused;
    BYTE drawFlags;          // kVwDraw*
    VWRECT16 pendingLine;
    DWORD dwUnused;
};

// What slot 0 compared before it set the device's transform again.
struct VWTRANSFORMKEY {
    VWSCALE scaleH;
    VWSCALE scaleV;
    LONG originX, originY;       // pageX, pageY
    LONG pageLeft, pageTop;
    LONG scrollX;
    LONG paneOrigin;
    LONG rotation;
};

// The embedded-object callbacks that every view shares.
struct VWOBJCALLBACKS {
    int (*pfnQuery)(VIEWSTATE* pView, void* pObject);
    int (*pfnAction)(VIEWSTATE* pView, void* pObject, UINT uAction);
};

struct VIEWSTATE {
    const VIEWOPS* ops;            // the operations table in use
    VWOBJCALLBACKS* pObjCallbacks; // the shared pair
    CGIBASE* pDevice;              // the screen device, owned by the record
    void* pUnused;
    WORD wViewMode;                // kVwMode*
    // The extent block, document units.
    LONG lExtent1;
    LONG lExtent2;
    LONG lDocWidth;                // document units across the whole document
    LONG lDocHeight;
    LONG lLeftPos;                 // horizontal scroll position
    LONG lTopPos;                  // vertical scroll position
    LONG lVisibleWidth;            // window width
    LONG lVisibleHeight;           // window height
    VWSCALE baseScaleH;            // at 100 %
    VWSCALE baseScaleV;
    WORD wZoom;                    // percent
    VWSCALE scaleH;                // in use
    VWSCALE scaleV;
    LONG lCaretX;
    LONG lCaretY;
    DWORD dwCaretPlacement;        // height in bits 0-15, flags in 28-31
    SHORT nCaretSlant;             // degrees
    DWORD dwCaretHeight;           // of the caret now created; 0 = create anew
    WORD wCaretHide;               // hide count, 1 at creation
    WORD wMarkerWidth;             // bitmap 7349 in document units
    WORD wMarkerHeight;
    WORD wFixed;                   // 50 at creation
    HWND hWnd;                     // 0 windowless; kVwReducedWindow for kind 20
    BYTE bFlags;                   // kVwFlag*
    BYTE bUnused;
    WORD wKind;                    // kVwKind*
    VIEWSTATE* pParent;            // the view whose measures this one copied, or null
    VWDRAWSTATE draw;
    DAMLIST drawStack;             // saved drawing states, one a record
    DAMLIST printList;             // a print view's display list (EngInitPrintView)
    DOCSTATE* hDoc;                // the document drawn in the view
    VWDRAWPROC pfnDraw;            // the document's drawing callback
    VWTRANSFORMKEY transformKey;   // the transform slot 1 kept
    // How the view follows the caret (display/viewcaret.h).
    BYTE bPosFlags;                // kVwPosFixed: the horizontal position stays where it is
    LONG lDisplayUnit;             // one display unit (a pixel), document units
    LONG lLineSize;                // the least step of a smooth scroll, document units
    VWSCROLLSETTER pfnSetScroll;   // takes the scroll range and the line number; null none
    HBITMAP hbmOffscreen;          // the off-screen bitmap the view draws into, or null
    void (*pfnPositionHook)(VIEWSTATE* pView);   // runs after the cursor was placed at a point; null none
    BYTE bShowCodes;               // the frame's show-codes state
    // Kept beside the record's own fields.
    LONG lResX;                    // initial resolution, dots per inch
    LONG lResY;
    SCANCTX* pScan;                // the view's scan context (EngOpenScanContext), or null
    void* pScanData;               // the data pointer its scan context is opened with
    WORD wButtons;                 // the browse pane's page buttons: 0 when the view shows none
    BOOL fTransformKept;           // slot 1 kept transformKey and the transform is still pushed
    // Scale fields of the engine's unit arithmetic (display/viewunits.h). A view made here starts
    // with each at 1; a field of 0 counts as 1 there.
    WORD wScaleDiv = 1;            // divisor f: document units per view unit
    WORD wScaleMul = 1;            // multiplier m
    WORD wUnitFactor = 1;          // unit factor u
    // Drawing state of rotated text (engine/windowglue.h, EngRotatedMoveTo).
    HDC hdc = nullptr;             // the drawing context the view draws into
    LONG lRotation = 0;            // the text's rotation, degrees in 16.16 form (0x5A0000 is 90)
    POINT ptTextOrigin{};          // the rotated text's origin, device units
    POINT ptViewOrigin{};          // the view's origin: EngMoveToViewPoint draws relative to it
    // A print view's device (print/fontdoc.h: FntSetupPrintDevice).
    const VWRECORDHOOKS* recordHooks = nullptr;   // the graphics-record hooks (printerops.h)
    CGIBASE* gfxBase = nullptr;            // the graphics base the printer draws through
    CPrinterObject* printer = nullptr;     // the print engine's printer object; null: no printer
    WORD wFlags = 0;                       // 3 for a print view
    BYTE bFlags2 = 0;                      // 0x01: the printer prints in colour
    RECT rcPage{};                         // the page, document units
    WORD wDevice = 0;                      // the device number mixed into font signatures
    WORD wScrollMin = 1;       // the least scroll range the view shows (EngScrollRange)
    // What hit-testing reads of the view (docwnd/hittest.h): the guidelines shown, the outline
    // family icons' width and the selection handles.
    BYTE bGuides = 0;              // kVwGuide* bits
    WORD wOutlineIconWidth = 0;    // document units; 0 while the icons are not shown
    WORD wIconMargin = 0;          // space around a code placeholder's box, document units
    VWSELHANDLE selStart{};        // the start handle (top-left corner of its square)
    VWSELHANDLE selEnd{};          // the end handle (bottom-right corner of its square)
    BYTE bHitFlags = 0;            // kVwHit*: what the caller of the hit test asks it for
    // What the screen view operations read and keep of the view (display/screen/).
    LONG decoLimit = kVwNoDecoLimit;   // far end of text decorations, absolute document units
    WORD textBandHalf = 0;         // half the height of the caret band text output tests
    LONG spacingCarry = 0;         // fractions of spacing carried between characters, 1/256 units
    BYTE spacingTarget = 0;        // 0: the fraction goes onto spaces; else onto other characters
    DWORD fontUse = 0;             // the font use slot 12 registers
    DAMLIST fontUses{};            // the view's font-use list
    BYTE bTextFlags = 0;           // kVwText*: how the line drawer hands text runs to the view
};

// Bits of VIEWSTATE::bHitFlags.
// The hit list is for the context menu: hyperlinks count whether or not hypertext is active,
// since the menu offers to open and edit them.
inline constexpr BYTE kVwHitForMenu = 0x01;

// Bits of VIEWSTATE::bTextFlags.
inline constexpr BYTE kVwTextTwoByte = 0x02;   // runs carry two bytes a character
inline constexpr BYTE kVwTextWidths = 0x80;    // runs go out with explicit widths (slot 30)

// Bits of VIEWSTATE::bGuides: which guidelines the view shows.
inline constexpr BYTE kVwGuideMargins = 0x02;
inline constexpr BYTE kVwGuideColumns = 0x04;
inline constexpr BYTE kVwGuideHeaders = 0x08;
