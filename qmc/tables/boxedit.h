// boxedit.h: the table layer kept in step with a box command that moves the insertion point.
#pragma once

// Run before and after a box command places the box at a page point, which moves the insertion
// point (the box's code may go into another cell): the cell being edited is committed once the
// insertion point stands in another cell or outside the table (TblCheckEditedCell), so its text
// reaches the calculation before the box's cell changes under it.
void TblSyncBoxEdit();
