// floatseams.h: the table layer's end of an open floating cell as the formatter's floating-cell
// code calls it, until the table engine lands.
#pragma once

// SEAM: ends the floating cell that is open (its value is computed and shown); records the call.
void TblEndFloatingCell();
