// delseams.h: what the table layer does while text is deleted, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: moves a range deletion on to the next cell of its table block.
void TblSkipToNextCell();
