// coldefseams.h: the table layer's rewrite of a table's column definition codes from its decoded
// columns, as the resolution of column widths calls it, until the table engine's code writers
// land.
#pragma once

// SEAM: the full routine goes to the current table's definition code, deletes its column
// definition codes up to the end of the column list and inserts new ones built from the
// formatter's column records (the stored width for relative and percentage widths, the effective
// width otherwise), keeps a skewed table's skew offset in step and asks for the redraw; it does
// nothing while the table codes are being rebuilt. The stand-in changes neither the text nor the
// column records; it records the call with the column count.
void TblWriteColumnDefs();
