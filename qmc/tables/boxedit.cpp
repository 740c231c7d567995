// boxedit.cpp: the table layer kept in step with a box placement (see boxedit.h).
#include "tables/boxedit.h"

#include "tables/editedcell.h"

void TblSyncBoxEdit()
{
    TblCheckEditedCell();
}
