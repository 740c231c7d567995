// clickandtype.h: click and type into white space: where a click beside, below or right of the
// text would put new text, and the ordinary codes (hard returns, a column break, a centring or
// flush-right code, tabs or indents, spaces) that fill the gap when the click is made.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;
struct DSPPAGE;

// Bits of the click-and-type state word (VWCURSORSTATE::dwClickTypeState). The bits below
// kVwCtComputing are rebuilt by every computation; those of kVwClickTypeKeep survive it.
enum : DWORD {
    kVwCtLeft = 0x0002,            // place at the left: returns, then tabs, indents or spaces
    kVwCtCentre = 0x0004,          // centre the new text
    kVwCtRight = 0x0008,           // flush the new text right
    kVwCtTabRight = 0x0010,        // the stop reached is right-aligned
    kVwCtTabCentre = 0x0020,       // the stop reached is centred
    kVwCtBeside = 0x0040,          // vertical kind: beside the current line
    kVwCtBelow = 0x0080,           // vertical kind: below the current line (hard returns)
    kVwCtAfterText = 0x0100,       // vertical kind: on the current line after its text
    kVwCtComputing = 0x0200,       // a placement is computed for the shadow cursor
    kVwCtColumnsOff = 0x0400,      // the point lies below a column layout's end
    kVwCtShapeDraw = 0x0800,       // a shape is drawn from a drag that began in white space
    kVwCtDragShape = 0x1000,       // a drag from the click position draws a shape instead
    kVwCtNoFill = 0x2000,          // the next click does not fill white space
    kVwCtExact = 0x4000,           // place at the exact point (a drop)
    kVwCtInTable = 0x8000,         // the click was in a table
};
inline constexpr DWORD kVwCtKinds = kVwCtLeft | kVwCtCentre | kVwCtRight;
inline constexpr DWORD kVwCtVerticalKinds = kVwCtBeside | kVwCtBelow | kVwCtAfterText;

// Bits of VwClickAndType's mode.
inline constexpr DWORD kVwCtModeExecute = 0x01;
inline constexpr DWORD kVwCtModeDrop = 0x02;
inline constexpr DWORD kVwCtModeNoVertical = 0x80000000;

// A column-break count that asks for the columns to be turned off first.
inline constexpr DWORD kVwCtColumnsOffCount = 0xFFFF;

// Bits of the "Shadow Cursor Snap" setting.
inline constexpr BYTE kVwSnapTabs = 0x0E;      // any of them snaps a left placement to tab stops
inline constexpr BYTE kVwSnapIndent = 0x04;    // Indent in place of Tab
inline constexpr BYTE kVwSnapSpaces = 0x08;    // spaces after the last stop

// The shadow cursor's state bit that holds it (and click and type) off.
inline constexpr DWORD kVwShadowHeldOff = 0x100;

// The alignment (bits 0x60) of a tab stop.
inline constexpr BYTE kVwTabAlignCentre = 0x20;
inline constexpr BYTE kVwTabAlignRight = 0x40;

// The justification kinds the placement reads.
inline constexpr BYTE kVwJustCentre = 2;
inline constexpr BYTE kVwJustRight = 3;

inline constexpr UINT kVwCtColumnsMax = 24;
inline constexpr UINT kVwCtTabsMax = 40;         // a line's tab set

struct VWCTTAB {
    LONG x;                    // page-relative position, document units
    BYTE bAlign;               // bits 0x60
};
struct VWCTCOLUMN {
    LONG left, right;          // the column's text edges, document units
};

// The geometry of the clicked line and what lies around it, page-relative document units.
struct VWCTGEOM {
    LONG lLeftEdge;            // the line's left edge: a placement is stored relative to it
    LONG lLeftMargin;          // the line's left and right margins
    LONG lRightMargin;
    LONG lLeftLimit;           // no placement left of it (page view: the line's origin)
    LONG lTop;                 // the clicked line's top, the page offset added
    LONG lHeight;              // the view's line height for the current font; 0 none
    LONG lPageBottom;          // the bottom of the page's text
    LONG lLineEnd;             // where the current line's text ends: a point left of it lies
                               // over the text, where a click is a plain click
    bool fAfterTextAllowed;    // the next code is a break after which the line allows typing
    bool fBesideForbidden;     // the line may not be filled beside it
    bool fInTable;
    BYTE bJustify;             // the current justification (kVwJust*)
    BYTE bSnap;                // the "Shadow Cursor Snap" setting (kVwSnap*)
    LONG lSpaceWidth;          // the width of a space; at least 1
    LONG lMinWidth;            // the font's minimum width: a stop closer than that is passed
    UINT cTabs;                // the line's tab set, ascending
    VWCTTAB aTabs[kVwCtTabsMax];
    bool fColumns;             // a column layout is on
    bool fColumnGiveUp;        // the layout allows giving up right of a column below its text
    UINT iColumn;              // the current column in aColumns
    UINT cColumns;
    VWCTCOLUMN aColumns[kVwCtColumnsMax];
    LONG lColumnTextBottom;    // the bottom of the current column's last text
};

// The placement computed last.
struct VWCTPLACE {
    DWORD cReturns;
    DWORD cTabs;               // tabs or indents
    DWORD cSpaces;
    DWORD cColumnBreaks;       // kVwCtColumnsOffCount: turn the columns off first
    LONG xTarget, yTarget;     // where the new text goes
    DWORD dwSavedState;        // the state bits for the insertion
    LONG lUndoStep;            // the undo step of the last click-and-type insertion, -1 none
    LONG lLineSpacing;         // the shadow cursor's line height
    VWCTGEOM geom;             // the geometry of the placement, for its recomputation
    BOOL fPending;             // a placement waits for its execution
};
extern VWCTPLACE g_vwCt;

// Puts the placement back to its start (no placement, no undo step).
void VwClickAndTypeReset();
// Leaves no placement pending: the state keeps only its kept bits; answers the state.
DWORD VwClickAndTypeDrop();

// Whether click and type may run: the shadow cursor is not suspended and not held off, click
// and type is on (shadow state bit 0x02) and no table drawing tool is active. Otherwise the state
// is reduced to its kept bits.
[[nodiscard]] bool VwClickAndTypeAllowed();

// Computes the placement for the page-relative point (x, y) over the geometry: rebuilds the
// state bits below kVwCtComputing and the counts of g_vwCt. Answers the new state word.
DWORD VwClickAndTypeCompute(const VWCTGEOM& g, LONG x, LONG y, DWORD dwMode);

// The geometry of line record iLine at the current document's state: its margins, edges and top
// (with the page offset), where its text ends (walked as a click walks the line), the line
// height, the engine's tab stops, the justification and the snap setting; with its page, the
// bottom of the page's text; with a column set of more than one column in the current display
// lists, the columns' text edges and the current column's bottom.
// lSegment is the line's first segment record (list 12), -1 for a line without segments.
void VwClickAndTypeGeometry(const DSPLINE& line, DWORD iLine, LONG lSegment, LONG lPageOffset, const DSPPAGE* pPage,
                            VWCTGEOM* pGeom);

// Click and type at a point of line record iLine, whose first segment record is lSegment
// (compute), or of the placement computed last (mode bit kVwCtModeExecute; kVwCtModeDrop marks a
// drop).
void VwClickAndType(const DSPLINE* pLine, DWORD iLine, LONG lSegment, LONG lPageOffset, LONG x, LONG y,
                    DWORD dwMode, const DSPPAGE* pPage = nullptr);
// The execution that the press (mode 1) and the drop of dragged text (mode 3) run.
void VwClickAndType(int nMode);
