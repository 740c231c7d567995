// boxeditseams.h: stand-in for the table layer's synchronisation of a box being edited, until
// the table layer builds it.
#pragma once

// SEAM: brings the table layer's state up to date with the box being edited (run before and
// after a box command places the box). The full routine keeps a table box's cell records in step
// with the box. The stand-in records its call.
void TblSyncBoxEdit();
