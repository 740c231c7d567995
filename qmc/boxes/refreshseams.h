// refreshseams.h: what the box text routines ask of the box engine after a measurement.
#pragma once

// SEAM: brings the box under editing up to date with its measured text. The full routine lays
// the box out again and redraws it; the stand-in records its call.
void BoxRefreshEditedBox();
