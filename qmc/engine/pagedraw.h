// pagedraw.h: pieces of page drawing: a box drawn in its layers, the margin guide, the band
// between pages and the copy of a view's off-screen bitmap to the screen.
#pragma once

#include "boxes/seams.h"
#include "platform/win/wintypes.h"

struct DRAWCTX;
struct VIEWOPS;
struct VIEWSTATE;

inline constexpr BYTE kBoxKindCollected = 6;     // BOXRECORD::bKind whose rectangle is collected
inline constexpr BYTE kBoxStateDrawn = 0x01;     // BOXRECORD::bState
inline constexpr SHORT kBoxPassLayers = -2;      // BOXRECORD::nDrawPass while the layers are drawn
inline constexpr int kBoxLayerStop = 0x01;       // a layer's answer bit that ends the drawing

// Draws a box in layers: its content with wContentFlags (unless fSkipContent), its border, its
// content again with wSecondFlags when they are not 0, then its caption. The first answer with
// bit 0x01 ends the drawing and is answered. Otherwise a box of kind 6 not drawn yet sets the
// context's kDcRectsCollected and adds its rectangle to the context's rectangles; 0. The box's
// drawing pass is -2 meanwhile and restored after.
int BoxRenderLayers(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx, BOOL fSkipContent, WORD wSecondFlags,
                    WORD wContentFlags);

// Draws the margin guide of the context's page through the current view's slot 36: one
// vertical stroke over the context's height at the smaller of the page's edge positions, or at
// the context's left when that lies less than two display units right of it. Nothing in the
// printer view, on a page without kDpTypingTest, with the guide switched off or with the
// narrow-margin display option.
void DspDrawMarginGuide(DRAWCTX* pCtx);

// Paints the band between pages of a page view: the button-shadow colour with a black line
// along its top and bottom edges. Nothing in other views.
void DspDrawPageGap(const VIEWSTATE* pView, HDC hdc, const RECT* prcBand);
// Copies the rectangle of the view's off-screen bitmap to the same place on hdc through a
// compatible device context; FALSE without a bitmap or when the copy fails.
BOOL DspBlitOffscreen(const VIEWSTATE* pView, HDC hdc, const RECT* prc);

// Lets go of a view's window: the stock font goes back into the view's device context; the
// document window holding the view is destroyed through its MDI client (WM_MDIDESTROY), or, for
// a view of the main window, the language box is refreshed instead.
void VwReleaseViewWindow(VIEWSTATE* pView);

// The callback of EnumChildWindows that hands each window to the enumerator object lParam
// (a CFrmWindowEnumerator); its answer goes on or ends the walk. FALSE for a null object.
BOOL CALLBACK FrmEnumChildProc(HWND hWnd, LPARAM lParam);
