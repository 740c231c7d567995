// loopseams.h: the table position display, as idle job 12 calls it, until the tables work
// lands.
#pragma once

// Shows the current cell in the table position display.
void TblUpdatePositionDisplay();
