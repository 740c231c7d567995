// pageseams.h: what the page drawer's boxes ask of the box engine until it lands: linking,
// placing and preparing a page's boxes, registering new ones and loading a box's content.
#pragma once

#include "boxes/draw/boxdraw.h"
#include "display/screen/boxcache.h"
#include "platform/win/wintypes.h"

struct DAMLIST;
struct DRAWCTX;
struct DSPBOX;
struct DSPPAGE;

// The box's working record (BOXWORKREC, BoxWorkRecord): boxes/draw/boxworkrec.h; its content
// drawer (BoxDrawContent, BoxCacheDrawStarts): boxes/draw/boxdraw.h. The page drawer reaches
// these stand-ins and the box engine's routines through the engine's hooks record.

// What the stand-ins answer; tests set them. Box numbers are list-16 indices.
struct BOXPAGESEAMS {
    DWORD iOtherContext = 0xFFFFFFFF;   // the box the engine reports as another context's
    BOOL fWantsPrepare = FALSE;     // every box asks to be prepared
    BOOL fRemovedFlowBox = FALSE;   // a removed position held a box that text flowed around
    DWORD iLoadFails = 0xFFFFFFFF;  // the box whose content cannot be loaded
};
extern BOXPAGESEAMS g_boxPageSeams;

// Whether the box list holds the box (BoxInTable) and linking its content (BoxLinkContent):
// boxes/draw/boxwork.h.
// SEAM: whether the box belongs to another drawing context; answers for iOtherContext.
[[nodiscard]] BOOL BoxOfOtherContext(const DSPBOX* pBox, DWORD iBox);
// SEAM: marks the box as standing on this page or not; records iBox, negated when not.
void BoxMarkOnPage(DSPBOX* pBox, DWORD iBox, BOOL fOnPage);
// The two per-box steps of the page's overlaps (BoxClearOverlapMarks, BoxMarkOverlaps):
// boxes/select/overlaps.h.
// SEAM: whether the box asks to be prepared (fWantsPrepare) and preparing it (records iBox).
[[nodiscard]] BOOL BoxWantsPrepare(const DSPBOX* pBox, DWORD iBox);
void BoxPrepare(DSPBOX* pBox, DWORD iBox);
// SEAM: registers a box new on the page; records iBox.
void BoxRegisterNew(DSPBOX* pBox, DWORD iBox);
// SEAM: whether one of the page's box positions from wFrom on (the boxes removed since the last
// drawing) held a box that text flowed around; records wFrom, answers fRemovedFlowBox.
[[nodiscard]] BOOL BoxRemovedFlowBox(const DSPPAGE* pPage, WORD wFrom);
// SEAM: loads the box's content for drawing; records iBox, 0 for iLoadFails, else 1.
[[nodiscard]] int BoxLoadContent(DSPBOX* pBox, DWORD iBox);
// SEAM: the placeholder drawing of box iBox before the box itself: its placeholder contents (the
// boxes that overlap it, each drawn as the display's current box) and its placeholder frame
// (with the hide-boxes flag forced on). Records iBox; the box display options will draw them.
void BoxDrawPlaceholder(DRAWCTX* pCtx, DSPBOX* pBox, DWORD iBox);
