// tblselblock.h: the selected block of table cells, which the engine's insertion asks the
// tables for: a plain record, below the table navigation that fills it (tables/tblnav.h).
#pragma once

// The selected block of cells and the table's extent, columns and rows from 0.
struct TBLSELBLOCK {
    int iFirstColumn;
    int iLastColumn;
    int iFirstRow;
    int iLastRow;
    int iTableLastColumn;
    int iTableLastRow;
};
