// gfxseams.h: graphics editing services that the dispatcher and the pre-dispatch switch call,
// until the graphics editing work lands.
#pragma once

#include "graphics/boxend.h"
#include "graphics/editmode.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The interactive shape-drawing state: active while a shape is drawn; bit 0x08 of its flag byte
// keeps drawing across commands.
struct GFXSHAPEDRAW {
    BOOL fActive;
    BYTE bFlags;
};
inline constexpr BYTE kGfxShapeKeep = 0x08;
extern GFXSHAPEDRAW g_gfxShapeDraw;

void GfxEndShapeDrawMode();
// SEAM: starts drawing the shape of that number with the mouse (the shape-drawing state becomes
// active); records the number. The graphics editor will take the next drag as the shape's box.
void GfxBeginShapeDraw(int nShape);
int GfxRunDynamicItem(CQMToken* pToken);
void GfxDeleteEditedGraphic();
void AppEndLineEditMode();
// Hides the selection handles of a selected graphic.
void GfxHideSelectionHandles();
// SEAM: sends the token as the box dialog sends its commands and keeps its result in the box
// dialog's result cell (g_nGfxBoxDialogResult); TRUE when the result is 0. Records the command's
// number. The graphics editor will keep the result with its box dialog.
BOOL GfxSendTokenRecordResult(CQMToken* pToken);
extern int g_nGfxBoxDialogResult;
// SEAM: prepares a box dialog (leaves the box's caption or text editing, or selects the box);
// FALSE when no box dialog can run. The stand-in records the call and answers whether a box is
// being edited (g_eng.pEditedBox). The graphics editor will leave and select as it says.
BOOL GfxBeginBoxDialog();
// SEAM: after a box dialog, goes back to the editing left by GfxBeginBoxDialog or redraws the
// box; the stand-in records the call.
void GfxEndBoxDialog();
// Choosing an image file for a box (GfxBrowseGraphicForBox): graphics/imagebrowse.h.
// SEAM: lets a box's cached image go (pImage, null none); records the call. The graphics layer
// will free the bitmap it cached for the box.
void GfxReleaseCachedBitmap(void* pImage);
// SEAM: copies (xSrc, ySrc, cx, cy) of hdcSrc to (x, y) of hdcDest leaving the pixels of crKey
// out; records the call with cx. The graphics layer will do the keyed transfer; the stand-in
// copies the whole rectangle (BitBlt).
void GfxKeyedCopy(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, COLORREF crKey);

// The shape palette's identifiers all start shape kind 109.
inline constexpr int kGfxShapePaletteKind = 109;
// Starts drawing a shape of a kind: records the kind as pending, prepares the graphics state and
// sends FigureRetrieveDlg; 0, or -96 for a kind it does not know.
int GfxStartShapeTool(int nKind);

// SEAM: the graphics styles submenu of the menu bar hBar (run after the graphics styles settings
// were read): records the call. The graphics editing work will fill it with the styles.
void GfxStylesMenu(HMENU hBar);
