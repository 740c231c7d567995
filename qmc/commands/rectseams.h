// rectseams.h: the column-block delete of a rectangle or tabular selection, until the clip
// files and their column walks are built.
#pragma once

// SEAM: walks the lines of the selection column by column and deletes the selected columns;
// records the call.
void EdtRectangleLines();
