// tblskew.h: a table's skew (its slanted first row and its slanted first or last column, their
// texts, square ends and joined corners), the six commands that set it, the skew palette's entry,
// and the settings a table's style gives its layout record until a command overrides them.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TBLSTYLE;

// Skew flags (TBLLAYOUT::skewFlags, the skew flags byte of the definition's fill and skew block).
inline constexpr BYTE kTblSkewRowText = 0x01;
inline constexpr BYTE kTblSkewColumnText = 0x02;
inline constexpr BYTE kTblSkewSquareFirst = 0x04;    // the skewed row's first column drawn square
inline constexpr BYTE kTblSkewSquareLast = 0x08;     // ... its last column
inline constexpr BYTE kTblSkewLastColumn = 0x10;     // the skewed column is the last (else the first)
inline constexpr BYTE kTblSkewJoinedCorners = 0x20;
// The layout's settings byte (TBLLAYOUT::bSettings): the skew came from the table's style (the
// other families' bits are in tbllines.h and altfill.h).
inline constexpr BYTE kTblFollowSkew = 0x04;
// The layout's change byte (TBLLAYOUT::bChange): a skew command was given, the style's skew no
// longer applies.
inline constexpr BYTE kTblChangedSkew = 0x20;
// Angles a skew may take, whole degrees either way.
inline constexpr int kTblSkewMaxAngle = 70;

// An angle as the skew keeps it: the value when it lies in -70 to 70, else 0 (no skew).
[[nodiscard]] SHORT TblSkewAngle(LONG lDegrees);
// The row tangent tan(90 - angle) and the column tangent tan(angle) of angles in degrees; 1.0 for
// an angle of 0 or one outside -70 to 70 (which means no skew, so nothing is computed for it).
[[nodiscard]] double TblSkewRowTangent(SHORT nAngle);
[[nodiscard]] double TblSkewColumnTangent(SHORT nAngle);
// The height of a skewed first row whose corner joins the skewed column: -(width x tangent of the
// column angle), truncated toward zero after a product within 1e-6 of a whole unit is taken as
// that unit (so 1,440 at -45 degrees gives 1,440, not the 1,439 the rounding of the tangent
// would). 0 for a column angle that is 0 or outside -70 to 70; at most 0xFFFF.
[[nodiscard]] WORD TblSkewCornerHeight(WORD wColumnWidth, SHORT nColumnAngle);
// The width of the skewed column of a table with these skew flags: the last column's with
// kTblSkewLastColumn, else the first's; 0 before the columns are read.
[[nodiscard]] WORD TblSkewedColumnWidth(BYTE bFlags);

// The handler of the six skew commands, told apart by the token's number: TableSkewRow (angle,
// optional row height), TableSkewColumn (1 first or 2 last, angle), TableSkewRowText,
// TableSkewJoinCorners, TableSkewColumnText (state) and TableSquareSkewedRow (1 first or 2 last,
// state). The row and the column skew rewrite the definition at once and clear the pending
// change; the others change the layout record for the pending definition rewrite (joined corners
// rewrite at once when they size the first row). Each marks the skew as the table's own (change
// bit 0x20). Nothing outside a table. Answers 0.
int TableSkew(CQMToken* pToken);

// Whether a skew flag command (text, squared ends, joined corners without a new row height) has
// changed the skew since the last call: the rewrite of kind 0x100 that writes it then lays the
// table's rows out again, so that the page shows it. The row and column skews, which rewrite the
// definition at once, lay the table out again themselves.
[[nodiscard]] bool TblTakeSkewChange();

// The eight values of one skew as the skew palette gives them: the row angle and whether it
// applies, two unused words, the column angle and which column leans (1 first, 2 last), whether
// the column skew applies, and whether the corners are joined.
struct TBLSKEW {
    int nRowAngle, nRowKind, nReserved1, nReserved2, nColumnAngle, nColumnKind, fColumns, fJoinCorners;
};
// Skews the current table as one palette choice says, by sending the skew commands (so that a
// recorded macro replays them): the column skew, the joined corners and then the row skew, whose
// height follows the corners (outside a table the commands change nothing). Answers 0.
int TblSetSkew(const TBLSKEW& skew);

// Gives the table's layout record (g_tblLayout) the settings of its style that the table does
// not set itself: the border, fills, default line and alternation (TblLayoutTakeStyle), and the
// skew (angles, flags and tangents) unless a skew command was given; an angle outside -70 to 70
// in the style means no skew in that direction. Nothing without a style or while skew handling
// is off (the web view).
void TblLayoutApplyStyle(const TBLSTYLE* pStyle);
// Reads the style packet the table's layout record names and applies it (TblLayoutApplyStyle);
// nothing when it names none or its packet cannot be read.
void TblLayoutApplyStylePacket();
