// renderlayers.h: a box drawn in its layers: content, border, second content and caption.
#pragma once

#include "boxes/seams.h"
#include "platform/win/wintypes.h"

struct DRAWCTX;
struct VIEWOPS;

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
