// gridmetrics.h: the geometry of the grid picker that drops down from bar buttons (the table size
// picker): its caption text measured in the bar font, its cell size and its least columns and rows.
#pragma once

#include "platform/win/wintypes.h"

// The caption a grid picker shows while nothing is chosen, and the most characters kept of it.
inline constexpr UINT kBarStrGridCaption = 3600;
inline constexpr int kBarGridCaptionChars = 40;
// The grid's least and most columns, the step by which the least grows to fit the caption, and its
// least rows.
inline constexpr int kBarGridMinColumns = 13;
inline constexpr int kBarGridColumnStep = 5;
inline constexpr int kBarGridMaxColumns = 32;
inline constexpr int kBarGridMinRows = 10;
// The cell size when the system's menu height cannot be read.
inline constexpr int kBarGridDefaultCell = 10;

// What the metrics keep; all pixels. Zero until computed.
struct BARGRIDMETRICS {
    char szCaption[kBarGridCaptionChars + 1];   // string 3600, at most 40 characters
    int cxText;                // the caption's width + 4
    int cyText;                // the caption's height + 2: the picker's caption strip
    int cCell;                 // C: half the menu height of the non-client metrics
    int cMinColumns;           // 13, widened by five at a time to hold the caption, at most 32
    int cMinRows;              // 10
    int cxGrid;                // cMinColumns x C + 1
    int cyGrid;                // cMinRows x C + 1
    int cyPicker;              // cyText + cyGrid
};
extern BARGRIDMETRICS g_barGrid;

// SEAM: the bars' own font; answers the menu font (the stock GUI font before the menu font is
// made) until the bars' drawing resources make theirs.
[[nodiscard]] HFONT BarBarFont();

// Loads string 3600 (at most 40 characters; empty when missing), measures it in the bar font and
// keeps width + 4 and height + 2. FALSE when no device context could be had (nothing changes).
BOOL BarMeasureGridText();
// The cell size from the non-client metrics' menu height (half of it, 10 when the metrics cannot
// be read or give no height), the least columns grown from 13 by five while 13 x C + 1 (so
// widened) does not exceed the measured text width, at most 32, and the sizes that follow.
void BarComputeGridMetrics();
// Makes the bars' shared drawing resources once: the pens and brushes of the menu colours (menu
// text, menu, highlight text, highlight: DspCreateMenuObjects) and the grid picker's metrics. 1
// when the pens and brushes exist, 0 when one cannot be made; the metrics are computed either way
// (the picker needs its geometry) and a later call tries the objects again.
int BarInitDrawingResources();
// The metrics, the drawing resources made first when they are not computed yet.
[[nodiscard]] const BARGRIDMETRICS& BarGridMetrics();
