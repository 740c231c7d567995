// cellrange.h: a rectangle of cells of one table, as the table navigation answers the
// selected cells (TblGetSelectedCellRange, tables/tblnav.h).
#pragma once

// A rectangle of cells of one table, and the table's size.
struct TBLCELLRANGE {
    int iFirstCol, iLastCol;   // 0-based, inclusive
    int iFirstRow, iLastRow;
    int cCols, cRows;          // the table's column and row counts
};
