// records.h: the life of the border-style and fill records the page, paragraph and column border
// codes build for the formatter and the page display (the records: boxes/styles/borderfill.h): a
// border style packet ('D') read into a border edit with the code's overrides and measured, and a
// fill style packet ('C') with its overrides.
#pragma once

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/borderfill.h"
#include "platform/win/wintypes.h"

// Records from the engine heap; null when it is exhausted.
[[nodiscard]] BOXBORDERSTYLE* BoxBorderStyleNew();
// Reads border style packet wId of the bound area into the record: 0, or 1 when it yields no data
// (missing, damaged, not a border style).
[[nodiscard]] int BoxBorderStyleLoad(BOXBORDERSTYLE* pStyle, WORD wId);
// The five extents, line widths and separator of the record after its overrides: the spacings of
// a text border's kind (wCode: 0x10D1 page, 0x0FD3 paragraph, 0x03D2 column) under automatic
// spacing or without it (BoxTextBorderAutoSpacing), each side's line width plus its spacings and
// shadow.
void BoxBorderStyleMeasure(BOXBORDERSTYLE* pStyle, WORD wCode);
// 1 when every line style the record names is a line style packet; else 0.
[[nodiscard]] int BoxBorderStyleTest(const BOXBORDERSTYLE* pStyle);
void BoxBorderStyleFree(BOXBORDERSTYLE* pStyle);
[[nodiscard]] BOXFILL* BoxFillNew();
// Reads fill style packet wId: 0, or 1 when it yields no fill.
[[nodiscard]] int BoxFillLoad(BOXFILL* pFill, WORD wId);
// Derives wPattern, abColor and bExtent from the record's fill style.
void BoxFillRefresh(BOXFILL* pFill);
void BoxFillFree(BOXFILL* pFill);
// Frees the style and the fill of a border record and nulls both.
void BoxFreeStyleAndFill(BOXBORDERSTYLE** ppStyle, BOXFILL** ppFill);
// Records alive, for tests that check the records are freed.
[[nodiscard]] int BoxBorderStyleRecords();
[[nodiscard]] int BoxFillRecords();
