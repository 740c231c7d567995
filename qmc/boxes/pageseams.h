// pageseams.h: what the page drawer's boxes ask of the box engine until it lands: linking,
// placing and preparing a page's boxes, registering new ones and loading a box's content.
#pragma once

#include "display/screen/boxcache.h"
#include "platform/win/wintypes.h"

struct DAMLIST;
struct DRAWCTX;
struct DSPBOX;
struct DSPPAGE;

// SEAM: the part of the box engine's working record (reached through DSPBOX::contentLink) that
// the display reads and keeps; tests fill it. The box engine will own the record.
struct BOXWORKREC {
    DSPBOXCACHE cache;        // the box's render cache
    BYTE bContentKind;        // kBoxContentControl: an embedded control
    BYTE bControlFlags;       // kBoxWorkControl: the control is in place
    BYTE bShape;              // non-zero: a shape box
    BOOL fChangePending;      // the content changed and is not drawn yet
    BOOL fNoCache;            // the content may not be cached
    BOOL fShapeActive;        // the shape object is active (being edited)
    HWND hwndControl;         // the control's window
    int iDrawResult;          // what the content drawer answers (1 drawn)
};
inline constexpr BYTE kBoxContentControl = 3;
inline constexpr BYTE kBoxWorkControl = 0x01;
// The box's working record, or null when its content is not linked.
[[nodiscard]] BOXWORKREC* BoxWorkRecord(const DSPBOX* pBox);

// What the stand-ins answer; tests set them. Box numbers are list-16 indices.
struct BOXPAGESEAMS {
    BOOL fInBoxTable = TRUE;        // the document's box table has every box
    DWORD iOtherContext = 0xFFFFFFFF;   // the box the engine reports as another context's
    BOOL fWantsPrepare = FALSE;     // every box asks to be prepared
    BOOL fRemovedFlowBox = FALSE;   // a removed position held a box that text flowed around
    DWORD iLoadFails = 0xFFFFFFFF;  // the box whose content cannot be loaded
};
extern BOXPAGESEAMS g_boxPageSeams;

// SEAM: whether the document's box table holds box iBox; answers g_boxPageSeams.fInBoxTable.
[[nodiscard]] BOOL BoxInTable(const DSPBOX* pBox, DWORD iBox);
// SEAM: links the box's content (its content reference becomes 0 or more); records iBox.
void BoxLinkContent(DSPBOX* pBox, DWORD iBox);
// SEAM: whether the box belongs to another drawing context; answers for iOtherContext.
[[nodiscard]] BOOL BoxOfOtherContext(const DSPBOX* pBox, DWORD iBox);
// SEAM: marks the box as standing on this page or not; records iBox, negated when not.
void BoxMarkOnPage(DSPBOX* pBox, DWORD iBox, BOOL fOnPage);
// SEAM: the box engine's two per-box steps for box iBox of pList on the page being drawn: clearing
// its overlap marks and marking the boxes it overlaps (nFlag 1 from the page drawer). Each records
// iBox; the full steps work on the box engine's records of the page.
void BoxClearOverlapMarks(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int nFlag);
void BoxMarkOverlaps(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int nFlag);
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
// SEAM: tells the box engine that drawing into the box's cache starts; records the box's x.
void BoxCacheDrawStarts(DSPBOX* pBox);
// SEAM: draws the box's content through its content drawer; records the box's x and answers the
// working record's iDrawResult (1 when no record).
[[nodiscard]] int BoxDrawContent(DSPBOX* pBox, DRAWCTX* pCtx);
