// rulercommon.h: what every ruler window shares: the marker record with its kinds and flags, the
// six display units, the conversions between document units and pixels with grid snapping, the
// measurement formatter and the metric scale of the centimetre and millimetre units.
#pragma once

#include <cstddef>

#include "platform/win/wintypes.h"

// ---- Markers ----

// What a marker stands for. Kinds 0 to 5 sit on the ruler's list; 7 to 12 are guidelines of the
// document window (flag kRulerMarkGuideline); 13 is made by the document window on the ruler's list.
enum : int {
    kRulerKindLeftEdge = 0,        // left page margin, text column or table edge
    kRulerKindRightEdge = 1,       // right page margin, text column or table edge
    kRulerKindFirstIndent = 2,     // first-line indent (never inside a table)
    kRulerKindLeftIndent = 3,      // left indent; in a table the current cell's left margin
    kRulerKindRightIndent = 4,     // right indent; in a table the current cell's right margin
    kRulerKindColumnBoundary = 5,  // boundary between two table columns
    kRulerKindTopMargin = 7,
    kRulerKindBottomMargin = 8,
    kRulerKindHeaderDistance = 9,
    kRulerKindFooterDistance = 10,
    kRulerKindRowBottom = 11,      // bottom boundary of a table row
    kRulerKindRowSplit = 12,       // line along which a cell is split into rows
    kRulerKindColumnSplit = 13,    // line along which a cell is split into columns
};

// Marker flags.
enum : WORD {
    kRulerMarkDragged = 0x0001,      // the marker has a drag record
    kRulerMarkMatched = 0x0002,      // already matched by a column-edge search
    kRulerMarkTableEdge = 0x0004,    // kinds 0 and 1: edge of a table
    kRulerMarkColumnEdge = 0x0008,   // kinds 0 and 1: edge of a text column
    kRulerMarkCurrentLeft = 0x0010,  // left edge of the insertion point's column (or the left margin)
    kRulerMarkCurrentRight = 0x0020, // right edge of the insertion point's column (or the right margin)
    kRulerMarkFixedWidth = 0x0040,   // kind 5: the column to its right has a fixed width
    kRulerMarkGuideline = 0x0080,    // belongs to the document window's guideline list
    kRulerMarkAnchorLeft = 0x0400,   // left edge of the anchor cell of a cell-scope drag
    kRulerMarkAnchorRight = 0x0800,  // right edge of the anchor cell of a cell-scope drag
};

// One marker, allocated zero-filled from the engine's private heap and freed by the builder that
// rebuilds its list. Both lists are singly linked and ordered by position.
struct RULERMARKER {
    int nKind;              // kRulerKind*
    LONG lPos;              // 1/1200 inch: across for ruler markers, down from the page top for guidelines
    HBITMAP hImage;         // the kind's picture; null for guidelines
    RULERMARKER* pNext;     // next marker in position order
    WORD wFlags;            // kRulerMark*
};

// ---- Display units ----

// The ruler's display units: the first field of the margin scale's record, and the same numbers
// as the unit of the user's unit setting and of the dialogs' measure formatter.
enum : int {
    kRulerUnitInchMark = 0,   // inches with the inch mark
    kRulerUnitInchLetter = 1, // inches with the letter i
    kRulerUnitCentimetre = 2,
    kRulerUnitMillimetre = 3,
    kRulerUnitPoint = 4,
    kRulerUnitDocument = 5,   // document units of 1/1200 inch
    kRulerUnitCount = 6,
};

// Whether the unit draws its scale and snaps in millimetres.
[[nodiscard]] constexpr bool FrmRulerUnitIsMetric(int nUnit)
{
    return nUnit == kRulerUnitCentimetre || nUnit == kRulerUnitMillimetre;
}

// The readout suffix of a unit (" \"", " i", " cm", " mm", " pts", " w"); "" outside 0 to 5.
[[nodiscard]] const char* FrmRulerUnitSuffix(int nUnit);
// The width template of a readout in the unit: "000.000" for centimetres and millimetres, else
// "00.000".
[[nodiscard]] const char* FrmRulerReadoutTemplate(int nUnit);

// ---- Conversions and grid snapping ----

// One millimetre is 47244/1000 document units; the metric grid and the metric scale step by it.
inline constexpr LONG kRulerMmNumerator = 47244;
inline constexpr LONG kRulerMmDenominator = 1000;
// The inch grid: 1/16 inch.
inline constexpr LONG kRulerInchGrid = 75;

// Units to pixels with the horizontal (X) or vertical (Y) scale of the engine:
// (units + scale / 2) / scale, integer division. A scale of 0 (no view set it yet) counts as 1.
[[nodiscard]] LONG FrmUnitsToPixelsX(LONG lUnits);
[[nodiscard]] LONG FrmUnitsToPixelsY(LONG lUnits);

// Pixels times the horizontal scale. In the metric units the value is first reduced to whole
// millimetres, and that value is used only when it converts back to exactly the same pixels.
[[nodiscard]] LONG FrmRulerPixelsToUnits(LONG lPixels, int nUnit);

// The grid of a unit: the nearest 1/16 inch for units 0, 1, 4 and 5, whole millimetres (truncated)
// for units 2 and 3; any other unit leaves the value. Works on the magnitude, keeps the sign.
[[nodiscard]] LONG FrmRulerSnapToGrid(LONG lUnits, int nUnit);

// Whether grid snapping is in force: the "Tabs Snap to Ruler Grid" setting, reversed while Shift
// is held when fShiftAware is set.
[[nodiscard]] BOOL FrmRulerSnapInForce(BOOL fShiftAware);

// The display unit of the ruler that the window belongs to (a ruler window, or the document
// window of an in-document tab bar); the user's unit setting for any other window.
[[nodiscard]] int FrmRulerWindowUnit(HWND hWnd);

// The units of the absolute pixels, snapped to the window's grid when snapping is in force, with
// the sign of the argument.
[[nodiscard]] LONG FrmRulerPixelsToSnappedUnits(HWND hWnd, LONG lPixels, BOOL fShiftAware);
// The same snapping for a value in pixels (result in pixels); without snapping the argument.
[[nodiscard]] LONG FrmRulerSnapPixels(HWND hWnd, LONG lPixels, BOOL fShiftAware);
// The same snapping for a value in units (result in units); without snapping the argument.
[[nodiscard]] LONG FrmRulerSnapUnits(HWND hWnd, LONG lUnits, BOOL fShiftAware);

// ---- Ruler windows ----

// The ruler frame a ruler window belongs to, by its control id: the frame itself, the parent of
// the margin scale and of the ruler's tab bar, the ruler frame of the current document window for
// the in-document tab bar; null for any other window.
[[nodiscard]] HWND FrmRulerFrameOf(HWND hWnd);

// ---- Measurement formatter ----

// The longest readout text with its terminator.
inline constexpr size_t kRulerMeasureMax = 40;

// The text of a measurement for readouts and drag tips: the value formatted in the unit by the
// dialogs' measure formatter, the unit's own letters (two for centimetres and millimetres, one
// otherwise) replaced by the unit's readout suffix. Writes at most cchOut bytes with the
// terminator; a unit outside 0 to 5 counts as inches.
void FrmFormatRulerMeasure(LONG lUnits, char* pszOut, size_t cchOut, int nUnit);

// ---- Metric scale ----

// A visible pixel range [xStart, xEnd) of the scale; a list of them ends with {0, 0}.
struct RULERSPAN {
    int xStart;
    int xEnd;
};

// Tick heights of the metric scale for a client height and label font height: h is the client
// height less the font height (not below 0); plain ticks h + 1, the middle tick of a block 9h/4 + 1.
struct RULERTICKS {
    int cyPlain;
    int cyMiddle;
};
[[nodiscard]] RULERTICKS FrmMetricTickHeights(int cyClient, int cyLabelFont);

// What the metric scale is drawn on: the client rectangle, the x of document position 0 in
// client pixels, the unit (2 numbers blocks 1, 2, ...; 3 numbers them 10, 20, ...) and the label
// font's height. Ticks hang from the client bottom.
struct RULERMETRICSCALE {
    RECT rcClient;
    int xZero;
    int nUnit;
    int cyLabelFont;
};
// Draws the millimetre ticks and block numbers of the scale into hdc with its selected pen and
// font, only inside the visible spans.
void FrmDrawMetricScaleOn(HDC hdc, const RULERMETRICSCALE& scale, const RULERSPAN* pSpans);
// The ruler's own call: the scale of the margin scale window hWnd in its unit, origin and label font.
void FrmDrawMetricScale(HWND hWnd, HDC hdc, const RULERSPAN* pSpans);
