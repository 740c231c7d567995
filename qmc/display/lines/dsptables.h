// dsptables.h: DSPTABLE (list 5), DSPCELL (list 7) with its CELLBORDERS, and DSPSEGMENT (list 12):
// a table, one of its cells as placed on a page (with its skew and text rotation), and the
// justification of a line's segment.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPTABLE::flags.
inline constexpr BYTE kDtbAttrBlocks = 0x02;   // a cell of the table has an attribute block
inline constexpr BYTE kDtbClosed = 0x10;       // the table is closed to cell editing
// Bits of DSPTABLE::skewFlags.
inline constexpr BYTE kDtbSkewJoined = 0x02;   // the skewed row and column meet in a joined corner
inline constexpr BYTE kDtbSkewLastColumn = 0x10; // the skewed column is the last one, else the first
// Bits of DSPTABLE::tableOptions.
inline constexpr BYTE kDtbOptAttrBlocks = 0x02;
inline constexpr BYTE kDtbOptHeaderRows = 0x04;
inline constexpr BYTE kDtbOptOwnLineColour = 0x08;   // the table sets its lines' colour (lineColour)
// Bits of DSPCELL::cellFlags.
inline constexpr BYTE kDceContinued = 0x01;    // the cell continues from an earlier page
inline constexpr BYTE kDceHeader = 0x02;       // a header cell
inline constexpr BYTE kDceColumnLayout = 0x40; // the cell carries a compiled formula
// Bits of DSPCELL::skewFlags.
inline constexpr BYTE kDceSkewColumn = 0x01;   // the cell lies in the skewed column
inline constexpr BYTE kDceTextSide = 0x02;     // its text side (with 0x04); a leaning cell's left side upright
inline constexpr BYTE kDceTextSideRight = 0x04; // the other text side; a leaning cell's right side upright
inline constexpr BYTE kDceSkewRow = 0x18;      // a skewed-row cell, of either direction
inline constexpr BYTE kDceRotated = 0x20;      // its text is turned by rotationAngle
inline constexpr BYTE kDceSkewed = 0x40;       // the cell's borders are skewed
// Bits of DSPSEGMENT::state.
inline constexpr BYTE kDsgSet = 0x01;          // the record has been filled
inline constexpr BYTE kDsgSpaceBased = 0x02;   // space-based
inline constexpr BYTE kDsgStretched = 0x04;    // the room is spread over the characters

// The records are byte-packed.
#pragma pack(push, 1)
// A cell's attribute block (the border block the display draws from): the table margins in
// force with their flag byte, and the cell's two border groups and its fill group (a group whose
// last byte is 0xFF is unset). Allocated on the engine heap, owned by its cell record.
struct CELLBORDERS {
    WORD margins[6];        // the cell's line-style ids (top, left, bottom, right), fill id, sixth id
    BYTE marginFlags;       // its line flags: sides with no line (kCbs* side bits), 0x10 no fill, diagonals
    BYTE groups[3][4];      // fill colours (first, second) and line colour: red, green, blue, shade
    // What the page display draws the cell with: the sides the block sets (kCbs* bits) with the
    // line-style number of each (0: the side has no line), its fill colour and its diagonals;
    // the formatter derives them from the part above (FmtCellBlockForDisplay).
    BYTE sides;
    WORD styleLeft;
    WORD styleBottom;
    WORD styleRight;
    WORD styleTop;
    BYTE fillColor[4];      // red, green, blue, shade
    BYTE diagonals;         // kCbsFalling, kCbsRising; a value above kCbsDiagonalMin draws
};
// Bits of CELLBORDERS::sides and diagonals.
inline constexpr BYTE kCbsLeft = 0x01;
inline constexpr BYTE kCbsRight = 0x02;
inline constexpr BYTE kCbsTop = 0x04;
inline constexpr BYTE kCbsBottom = 0x08;
inline constexpr BYTE kCbsAllSides = 0x0F;
inline constexpr BYTE kCbsFill = 0x10;          // the block carries a fill colour
inline constexpr BYTE kCbsFalling = 0x40;       // diagonal from the top left to the bottom right
inline constexpr BYTE kCbsRising = 0x80;        // diagonal from the bottom left to the top right
inline constexpr BYTE kCbsDiagonalMin = 63;
// Bit of CELLBORDERS::marginFlags: the cell's fill is none (neither its own nor the table's).
inline constexpr BYTE kCbLineNoFill = 0x10;
// A table's border definition (format/breaks/rowplace.h): on which side an outer adjustment
// applies (placementKind 1 or 2 the left, 3 or 4 the right) and the amount taken off that side.
struct BORDERDEF;
// A table's border settings (DSPTABLE::borders): the drawn widths of its outer sides, its border
// definition, and its loaded line styles for the sides left, top, bottom and right with the
// style number each was loaded from (0: none loaded for that side).
struct BORDERSETTINGS {
    WORD outerLeft;
    WORD outerRight;
    WORD outerTop;
    WORD outerBottom;
    const BORDERDEF* definition;   // null: no outer border
    void* styles[4];
    WORD sideNumbers[4];
};
// Kinds of DSPALTFILL::kind (its low two bits).
inline constexpr BYTE kDafNone = 0;            // no alternation: the first fill
inline constexpr BYTE kDafRows = 1;            // by rows
inline constexpr BYTE kDafColumns = 2;         // by columns
inline constexpr BYTE kDafBoth = 3;            // by rows and columns
inline constexpr BYTE kDafKindMask = 0x03;
// A table's alternating fills: the first fill for the first `firstCount` rows (or columns) of
// each period of firstCount + secondCount, the second for the rest. A null fill is absent.
struct DSPALTFILL {
    const void* first;      // the fill records (the box engine's BOXFILL), not owned
    const void* second;
    BYTE kind;              // kDaf* in its low two bits
    BYTE firstCount;        // g
    BYTE secondCount;       // h
};
// A table as laid out: the display reads flags to columnCount and the skew, the formatter fills
// the rest at the table's first line, its row starts and its end. Positions are document units.
struct DSPTABLE {
    BYTE flags;             // kDtb* bits
    WORD number;            // the table's number in the document
    DWORD firstCell;        // its first cell record in list 7
    WORD columnCount;       // its columns
    DWORD firstRow;         // its first row record, list 6
    DWORD rowListIndex;     // the header rows' list indexes
    DWORD tableFirstLine;   // the line of its first row, list 0
    WORD tablePage;         // the page it starts on
    SHORT rowLink;          // lines from the header rows to the current row; -1 none
    WORD headerRepeat;      // non-zero: its header rows repeat on every page
    WORD headerCount;       // how many rows the header holds
    WORD rowNumber;         // its row count, stored at the table end
    WORD tableDepth;        // depth added below the table at its end
    WORD tableLeft;         // its offset from the column's left limit
    SHORT rowSkew;          // skew angles, degrees; 0 none
    SHORT columnSkew;
    WORD skewOffset;        // the vertical room the skewed row takes
    WORD skewDepth;         // the skewed row's depth (line height + 148 when it was 0)
    double verticalSkewFactor;   // tan(90 - rowSkew), 1.0 without a row skew
    double horizontalSkewFactor; // tan(columnSkew), 1.0 without a column skew
    BYTE skewFlags;         // kDtbSkew* bits
    const BYTE* styleData;  // the table style's data (not owned); null without a style
    DWORD styleSize;        // its bytes
    BYTE rowCount;
    BYTE tableOptions;      // kDtbOpt* bits
    void* borders;          // the table's border definition; null until the borders work fills it
    void* defaultStyle;     // its default cell style; likewise
    // What the table drawing reads besides: the space kept free below the table, and its
    // alternating fills (DSPALTFILL).
    WORD gapBelow;
    DSPALTFILL altFill;
    // The colour of the table's lines between cells (red, green, blue, shade) when the table sets
    // one (kDtbOptOwnLineColour); a cell's own line colour goes before it.
    BYTE lineColour[4];
};
// A cell on one page (a cell continued across pages has a record on each); the cells of a page
// follow each other by row band, then from left to right. Positions are document units on the
// page, the vertical ones in the two measures (normal view, page view).
struct DSPCELL {
    DWORD table;            // its table, list 5
    WORD column;            // its column number
    BYTE cellFlags;         // the formatter's cell flags
    SHORT left;
    SHORT right;
    SHORT topNormal;
    SHORT topPage;
    SHORT bottomNormal;
    SHORT bottomPage;
    DWORD firstLine;        // its lines in list 0
    WORD lineCount;
    DWORD segment;          // its first line's first segment record, list 12
    BYTE skewFlags;         // kDce* bits
    WORD rotationAngle;     // of turned text (kDceRotated): tenths of a degree, 1 to 3599
    WORD width;             // its width over the columns it spans
    WORD height;            // 0xFFFF until the cell ends
    SHORT recordedHeight;   // its offset word: 0, or the negated skew offset in the skewed column
    WORD heightNormal;      // its first line's heights, both measures
    WORD heightPage;
    WORD work[2];           // the table drawing's own
    BYTE optionByte;        // the cell option byte
    BYTE firstColumn;       // the cell number
    BYTE columnSpan;        // the span flags (0x80: continued from a row above)
    BYTE rowSpan;           // the rows it spans
    BYTE rowsAbove;         // rows of the span still to come
    CELLBORDERS* borders;   // its attribute block on the engine heap, or null
    // What the table drawing reads and keeps besides. Distances are document units.
    BYTE alignKind;         // vertical alignment in its low four bits (0 top)
    WORD alignOffset;       // the vertical alignment offset the formatter asks for
    WORD appliedOffset;     // and the one the drawing applied
    WORD topSpacing;        // space above its text
    WORD indent;            // indent of turned text
    WORD drawnHeight;       // the row height (page view) and the row's low four flags recorded
    BYTE drawnFlags;        // at its last drawing
};
inline constexpr BYTE kDceAlignMask = 0x0F;    // DSPCELL::alignKind
inline constexpr BYTE kDceRedraw = 0x80;       // DSPCELL::cellFlags: its text must be drawn again
inline constexpr BYTE kDceOwnFrame = 0x10;     // its frame counts as drawn
inline constexpr BYTE kDceTopPiece = 0x04;     // drawn without its top side (row placement)
inline constexpr BYTE kDceBottomPiece = 0x08;  // drawn without its bottom side
// The justification of one segment of a line (the stretch between tabs, alignment codes and
// segment breaks): how the room between its limits and its text is spread or taken up.
// Widths are document units.
struct DSPSEGMENT {
    BYTE justification;     // the segment's alignment kind
    BYTE state;             // kDsg* bits
    WORD textChars;         // characters of text in the segment
    WORD charExtra;         // added after each character
    WORD spaceExtra;        // added to each space
    WORD spaces;            // the spaces that take spaceExtra
    WORD remainder;         // what the even shares leave over
    WORD endExtra;          // room left at the end
    WORD secondaryWidth[2]; // the widths in the second measure
    WORD limitLeft;         // the segment's left and right limits
    WORD limitRight;
};
#pragma pack(pop)

static_assert(sizeof(CELLBORDERS) == 39 && offsetof(CELLBORDERS, sides) == 25);
static_assert(offsetof(DSPTABLE, firstCell) == 3 && offsetof(DSPTABLE, firstRow) == 9);
static_assert(offsetof(DSPCELL, segment) == 25 && offsetof(DSPCELL, rotationAngle) == 30);
static_assert(sizeof(DSPSEGMENT) == 22 && offsetof(DSPSEGMENT, limitRight) == 20);
