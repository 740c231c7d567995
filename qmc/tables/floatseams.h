// floatseams.h: the table layer's end of an open floating cell and its move to a row's first
// column, as the formatter's floating-cell and block-protect codes call them, until the table
// engine lands.
#pragma once

// SEAM: ends the floating cell that is open (its value is computed and shown); records the call.
void TblEndFloatingCell();
