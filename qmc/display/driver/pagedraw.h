// pagedraw.h: what the document window draws on a page for the page drawer: the page's
// watermark areas and its placed controls.
#pragma once

struct DRAWCTX;

// Draws the page's three watermark areas (DSPPAGE::areaIds kDpAreaWatermarkA to kDpAreaSeventh,
// list 8) in their order, each a sub-document drawn through DspDrawSubDocArea with area kind 7
// (kDrawAreaWatermark: the page set-up centres it on the page), from the request every area of
// the page starts from (DspAreaRequest). An area that is absent or cannot be read is passed
// over; nothing without a page, lists or a view.
void VwDrawWatermarks(DRAWCTX* pCtx);
// Draws the page's placed controls; 1 when input interrupted the drawing. No record of placed
// controls is written (the page's list 18 holds its box depth entries): nothing is drawn and
// the answer is 0.
[[nodiscard]] int VwDrawPlacedControls(DRAWCTX* pCtx);
