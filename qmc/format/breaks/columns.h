// columns.h: the columns of a set as the line ends use them: their geometry and limits, the
// next column, the close of a column, the step back into the previous column, and the small
// column queries of the break handling.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

struct DSPCOLSET;
struct DSPCOLUMN;
struct DSPCOLGAP;

// List iList of the current document's layout lists.
inline DAMLIST& FmtLayoutList(UINT iList)
{
    return g_eng.doc.aLists[iList];
}
// The text being formatted is a note's (sub-document kinds 1, 2 and 14).
inline bool FmtInNoteText()
{
    const WORD k = g_eng.doc.wContextKind;
    return k == 1 || k == 2 || k == 14;
}
// The current record of list iList as a T, or null when none is current.
template <class T>
T* FmtLayoutCurrent(UINT iList)
{
    DAMLIST& l = FmtLayoutList(iList);
    return l.pCurrent != nullptr ? static_cast<T*>(static_cast<void*>(l.pCurrent)) : nullptr;
}

// The current column-set record, or null.
[[nodiscard]] DSPCOLSET* FmtCurrentColumnSet();
// The current column record, or null.
[[nodiscard]] DSPCOLUMN* FmtCurrentColumn();
// The geometry of column n (from 1) of the definition in force over the page body: left and
// width reach to the gutters' middles, the halves of the gutters on each side in *pwOffLeft and
// *pwOffRight. False without columns or for n out of range.
bool FmtColumnGeometry(UINT n, WORD* pwLeft, WORD* pwWidth, WORD* pwOffLeft, WORD* pwOffRight);
// The limits of column n's text; column 0 (or no columns) the page body limits. The right limit
// is at least left + 1.
void FmtColumnLimits(UINT n, WORD* pwLeft, WORD* pwRight);
// 2 when columns are off or x lies in the last column, 1 when x lies before the current
// column's left limit, 4 when x lies beyond the next column's left limit, else 2.
[[nodiscard]] int FmtColumnTest(LONG x);
// The space after the line: (advance - height, when positive) + height x spaceAfterFactor.
[[nodiscard]] WORD FmtSpaceAfterLine(BYTE bKind, BYTE bFlags);
// Copies the records of column n (from 1) of the current set: its gap record (*pGap) and its
// column record (*pCol), found from the set's first ones; the lists stay where they stood. False
// without a set, for n beyond the column count in force, or when the set's lists hold no such
// column.
bool FmtSetColumnRecords(UINT n, DSPCOLGAP* pGap, DSPCOLUMN* pCol);
// Where a column of the current set reached.
struct FMTCOLDEPTH {
    WORD top;           // its top on the page (its gap record's)
    WORD bottom;        // the bottom its text reached, raised to the current table row's bottom
    WORD bottom2;       // the same in the second measure
    WORD spaceAfter;    // the space after its last line (FmtSpaceAfterLine of bKind, bFlags)
};
// The top and bottoms reached in column n (from 1) of the current set, from its gap record, the
// bottoms raised to the current table row's bottom (FmtRaiseToRowBottom), and the space after a
// line of kind bKind and flags bFlags. False (*pOut cleared) when the set has no column n.
bool FmtColumnDepth(UINT n, BYTE bKind, BYTE bFlags, FMTCOLDEPTH* pOut);
// Inside a table with a row open: *pwBottom and *pwBottom2 (the page and the second measure) are
// raised to the row's bottoms (a kept row's: its current placement's bottoms; any other row's:
// its tops plus its heights), each plus the table's skew offset when that is positive. Nothing
// outside a table or without a row.
void FmtRaiseToRowBottom(WORD* pwBottom, WORD* pwBottom2);
// The depth of the next line: without columns (or with note continuation bit 0x04) the line
// advance + vPos2 + noteReserve; with columns the set's endPage + noteReserve.
[[nodiscard]] LONG FmtNextLineDepth();
// The horizontal centre between the current and the previous column; for column 0 or 1 the
// page record's left body limit.
[[nodiscard]] WORD FmtColumnGapCenter();
// Steps back over a column end with break flags bFlags: the column and gap lists step back,
// colCurrent goes down and wraps to colCount with the column-set list stepped back; the column's
// limits and remaining height come from its record. Inside a kept table row the row's placements
// step back with the column (FmtRowPlacementStepBack), unless the break ends a cell or bStepFlags
// has kFmtColumnBackNoTable.
inline constexpr BYTE kFmtColumnBackNoTable = 0x10;
void FmtColumnStepBack(BYTE bKind, BYTE bFlags, BYTE bStepFlags);
// Puts the column-set, column-gap and column lists back on the given records (a kept row's
// next cell starts over in the row's first column): colCurrent and colSetMaxPage come from the
// column record, the column's bottom, remaining depth and limits as after a step back. Nothing
// without columns or while the column list already stands there.
void FmtColumnReturn(DWORD iSet, DWORD iGap, DWORD iColumn);
