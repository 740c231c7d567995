// zoomseams.h: the engine's table-edit flush that display commands run first, until the table
// editing work lands.
#pragma once

// SEAM: writes a held table edit (ENGSTATE::bTableEditFlags) into the document before a command
// changes what the window shows; records its call.
void EngFlushTableEdit();
