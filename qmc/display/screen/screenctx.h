// screenctx.h: DSPSCREENCTX, the one screen drawing context that every screen view operation
// shares (the view drawn, the DC drawing goes to, the origin, the caret state, the clip regions,
// the off-screen line DCs, the pending inversion and the paper colour), the display settings the
// screen operations read, and the small routines around the context: caret protection, text
// colours of a highlight kind, the paper colour and brush, and the pixel rounding they share.
#pragma once

#include "platform/win/wingdi.h"

struct VIEWSTATE;

// DSPSCREENCTX::screenFlags.
enum : BYTE {
    kDspScrTransformDirty = 0x01,   // the page transform must be set again
    kDspScrTransformKept = 0x02,    // the caret was hidden for a transformed drawing
    kDspScrCaretShown = 0x04,       // the caret is shown: hide it before drawing over it
};

// Page angles, 16.16 degrees, as the view's pageAngle holds them.
inline constexpr LONG kDspAngle90 = 0x5A0000;
inline constexpr LONG kDspAngle180 = 0xB40000;
inline constexpr LONG kDspAngle270 = 0x10E0000;
inline constexpr LONG kDspAngle360 = 0x1680000;

// Quarter turns 0 to 3 of a page angle: 90, 180 and 270 degrees exactly; 360 and every other
// angle count as 0.
[[nodiscard]] int DspQuarterTurns(LONG lPageAngle);

// textFlags bits (slot 16's first word).
enum : WORD {
    kDspTfOutline = 0x0200,        // outline face: three passes
    kDspTfRedline = 0x0400,        // redline text: red unless kept in its own colour
    kDspTfDoubleUnderline = 0x0800,
    kDspTfStrikeout = 0x2000,
    kDspTfUnderline = 0x4000,
    kDspTfUnderlines = kDspTfDoubleUnderline | kDspTfUnderline,
    kDspTfContinueDecor = 0x0020 | 0x0040,   // a run that continues the decoration of the last
};
// lineFlags bits (slot 16's second word).
enum : WORD {
    kDspLfUnderlineSpaces = 0x0001,
    kDspLfDecorateGaps = 0x0002,
    kDspLfSpellMark = 0x0008,
    kDspLfHighlight = 0x0010,
    kDspLfReviewer = 0x0020,
    kDspLfProofingOff = 0x0080,
    kDspLfGrammarMark = 0x0100,
    kDspLfStyleMask = 0x0E00,
    kDspLfOwnUnderlineColour = 0x1000,
};

// A rectangle in 16-bit pixels; width 0 means none.
struct DSPRECT16 {
    SHORT x, y, cx, cy;
};

struct DSPSCREENCTX {
    VIEWSTATE* curView;     // the view being drawn
    HDC curDC;              // where drawing goes: the window DC, or an off-screen DC during a line
    LONG originX;           // document units added to every page coordinate (the page's origin)
    LONG originY;
    HDC textDC;             // the DC whose text colours were set last; null none
    COLORREF textDCColor;   // the text colour set on it last
    BYTE screenFlags;       // kDspScr*
    HRGN baseClipRgn;       // the clip of the current level
    HRGN workClipRgn;       // a working copy rectangles are removed from
    int clipDepth;          // open clip levels
    HDC lineDC;             // the off-screen DC of one line, and its height in pixels
    WORD lineDCHeight;
    HDC altDC;              // the second off-screen DC of drawing mode 4, and its height
    WORD altDCHeight;
    DSPRECT16 pendingInvert;    // inverted after an off-screen line is copied; cx 0 none
    COLORREF paperColor;    // the configured page colour
    BOOL fPaperSet;         // paperColor has been computed
    HBRUSH paperBrush;      // a solid brush of paperBrushColor, or null
    COLORREF paperBrushColor;
    RECT trackRect;         // the drop bar, document units (left, top, right, bottom)
    RECT trackWindowRect;   // and where it was last inverted, window pixels
    LONG lineBaseline;      // the baseline offset of the line drawn off screen, document units
};
extern DSPSCREENCTX g_dspScreen;

// SEAM: the engine's display settings that the screen operations read, beside the settings
// readers' records; tests set them. The settings work will fill them from the display settings
// block and the registry.
struct DSPSCREENSETTINGS {
    BOOL fSystemColors;         // "Windows System Colors": the window colours stand for black text
    BOOL fShowSymbols;          // symbols of hidden codes are shown
    BOOL fKeepRedlineColor;     // redline text keeps its own colour
    BYTE abPaper[3] = {255, 255, 255};   // the configured page colour: red, green, blue
    BOOL fPageBackground;       // the page-background image is shown
    HBITMAP hPageBackground;    // the window's background image (not owned); null none
    BOOL fPaperColour;          // the paper colour is used in every view mode, not only mode 0
    BYTE abTextMode0[3];        // the configured text colour of view mode 0
    COLORREF crDefaultBorder;   // the default border colour
    BOOL fPaperOverride;        // crPaperOverride replaces the page colour
    COLORREF crPaperOverride;
    BOOL fSuppressProofing;     // the engine shows no proofing marks
    BOOL fOffscreenLines = TRUE;   // lines may be composed off screen
    BOOL fOutputDevice;         // drawing goes to an output device, not the screen
    int nEditLock;              // the edit-lock state; 2: highlight kinds set no colours
    BYTE bCaretStyle;           // the caret style setting 1 to 5 (others: the plain bar)
};
extern DSPSCREENSETTINGS g_dspScreenSettings;
// Back to the defaults: white paper, black text, off-screen lines on, everything else off.
void DspResetScreenSettings();

// Binds the context to a view drawing into hdc (it becomes the drawing view too): curView, curDC,
// the origin 0, no text DC; the
// caret counts as shown when the view's window has the caret and its hide count is 0. The line
// DC is the engine's off-screen DC with its band height.
void DspScreenBind(VIEWSTATE* pView, HDC hdc);
// The drawing view (that of the last BeginDraw) with the context bound to it: a view other than
// curView binds the context to it and the DC it draws into. Every screen slot starts here.
[[nodiscard]] VIEWSTATE* DspScreenView();
// Clears the context (regions deleted, paper brush deleted) as at process start.
void DspScreenReset();

// A signed vertical document distance in pixels, halves away from zero: (d + q) / D times the
// view's vertical factor, D its document units per pixel and q = D / 2 for d >= 0, D / -2
// otherwise; divisions truncate towards zero.
[[nodiscard]] LONG DspSnapToPixelYSigned(const VIEWSTATE* pView, LONG d);
// The horizontal twin of DspSnapToPixelYSigned.
[[nodiscard]] LONG DspSnapToPixelXSigned(const VIEWSTATE* pView, LONG d);

// Caret protection. The caret's rectangle: from VwGetLeftOrigin plus the caret x, width
// VwMulViewUnit(view, 2); from the caret top less the pane offset, the caret height. The
// rectangle argument is page-relative and moved by the origin.
[[nodiscard]] BOOL DspRectHitsCaret(LONG x, LONG y, LONG width, LONG height);
// Hides the caret over the rectangle: only when it is shown, the view is not drawing off screen
// and DspRectHitsCaret holds; clears kDspScrCaretShown.
void DspHideCaretOver(LONG x, LONG y, LONG width, LONG height);
// Hides the caret when it is shown, shows it otherwise, and flips kDspScrCaretShown.
void DspToggleCaret();
// Hides the caret when it is shown; then kDspScrCaretShown and kDspScrTransformDirty are clear
// and kDspScrTransformKept set.
void DspHideCaretForDrawing();
// The page transform must be set again: kDspScrTransformKept clear, kDspScrTransformDirty set.
void DspMarkTransformChanged();

// The text DC of the drawing: the alternate DC in drawing mode 4 (drawFlags 0x04), else curDC.
[[nodiscard]] HDC DspTextDC();
// The colour of text drawn in textRgb: the window-text colour for black under system colours.
[[nodiscard]] COLORREF DspTextColor();
// Sets the DC's text colour only when it differs from the last one set on that DC.
void DspSetTextColorOnce(HDC hdc, COLORREF cr);
// Sets the text colours of a highlight kind on the text DC (kVwNoHilite none): 0x81 twice does
// nothing; 1 opaque (highlight, highlight text), 3 the reverse with bit 0x40 of the attribute
// byte, 4 opaque (inactive caption, its text), the two swapped when the background equals the
// paper colour; 0 and 2 set bit 0x40 and use normal colours; 0x80 nothing more; every other kind
// normal colours: DspTextColor, transparent, the paper colour as background.
void DspSetHighlightKind(BYTE bKind);
// The text attribute byte whose bit 0x40 kinds 0, 2 and 3 set.
extern BYTE g_dspTextAttrByte;

// A DC taken for drawing with what it had before: restored and released together.
struct DSPSAVEDDC {
    HWND hWnd;
    HDC hdc;
    COLORREF crText;
    COLORREF crBack;
    int nBkMode;
    HGDIOBJ hFont;
};
// Puts the text colour, background colour, background mode and font back into the DC and
// releases it to its window; nothing without a DC.
void DspReleaseSavedDC(DSPSAVEDDC* pSaved);

// The page colour: the override, else the window colour under system colours, else white
// outside view mode 0, else paperColor.
[[nodiscard]] COLORREF DspGetPaperColor();
// The page background brush: the view's own (white) brush outside view mode 0; else a solid
// brush of paperColor made again only when the colour changed (the old one deleted); the stock
// light-grey brush when none can be made.
[[nodiscard]] HBRUSH DspGetPaperBrush();
// A test hook: brushes cannot be made while set.
extern BOOL g_dspFailBrushes;
